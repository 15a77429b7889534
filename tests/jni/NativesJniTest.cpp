/*
 * Runs the bridge between C++ and Java in both directions against a real Java VM inside the test
 * process. Outgoing calls reach a recording activity class, and takeCalls() reads and empties its
 * log; incoming natives are called through the VM, and their work takes effect on a later engine
 * frame. The VM, the loaded library and the globals are shared by the tests, so SetUp clears the
 * log and the login values, and TearDown restores them and fails on a pending exception or a VM
 * warning.
 */
#include <gtest/gtest.h>

#include "app/AndroidSdkHelp.h"
#include "core/AppSettings.h"
#include "core/GlobalData.h"
#include "app/NativeCodeHelper.h"
#include "app/PayOrder.h"
#include "app/PlatformHelper.h"
#include "character/model/PlayerManager.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"
#include "protocol/AccountMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "support/DialogHarness.h"
#include "support/TestJavaVm.h"
#include "uikit/MessageUI.h"

// The VM allocates for its whole life and is never destroyed here; its blocks are not ours to
// report. Leaks with our code on the stack are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
// The VM synchronises through its own primitives, which ThreadSanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libjvm.so\nmutex:libjvm.so\ndeadlock:libjvm.so\nsignal:libjvm.so\ncalled_from_lib:libjvm.so\n";
}

namespace {

using platform::JniHelper;
using testing_support::CapturedLink;

const std::string kActivity = "Jni/RecordingActivity";
// Five common characters and two outside the basic plane. Those two take four bytes each in UTF-8
// but a surrogate pair in Java, so the text has 5 + 2 * 2 = 9 Java units and shows up any mix-up
// with JNI's modified UTF-8.
const std::string kText = "青峰剑影录𠀋😀";

JavaVM* sharedVm() { return testing_support::sharedJavaVm(WUXIA_JNI_CLASS_DIR); }

// A JNIEnv belongs to one thread, so it is asked for at each use instead of being stored.
JNIEnv* env() {
  JNIEnv* out = nullptr;
  sharedVm()->GetEnv(reinterpret_cast<void**>(&out), JNI_VERSION_1_4);
  return out;
}

// Calls a static method of a test class by hand, as Java code would.
void callStatic(const char* cls, const char* name, const char* signature, ...) {
  JNIEnv* e = env();
  jclass found = e->FindClass(cls);
  ASSERT_NE(found, nullptr) << cls;
  jmethodID method = e->GetStaticMethodID(found, name, signature);
  ASSERT_NE(method, nullptr) << name << signature;
  va_list args;
  va_start(args, signature);
  e->CallStaticVoidMethodV(found, method, args);
  va_end(args);
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    ADD_FAILURE() << name << " threw";
  }
  // The test thread does not return to Java, so local references are not freed by themselves and
  // have to be deleted by hand.
  e->DeleteLocalRef(found);
}

// A native of Jni.NativeCodeHelper called through the VM, with Java strings made here.
void callNative(const char* name, const char* signature, std::vector<const char*> texts, int number = 0) {
  JNIEnv* e = env();
  std::vector<jvalue> values;
  std::vector<jstring> locals;
  for (const char* text : texts) {
    // A null text is passed on as a Java null, which lets a test check how a native takes it.
    jstring s = text != nullptr ? e->NewStringUTF(text) : nullptr;
    locals.push_back(s);
    jvalue v;
    v.l = s;
    values.push_back(v);
  }
  // The number is used only for a native that takes a single int; for the others it is ignored.
  if (texts.empty() && std::string(signature) == "(I)V") {
    jvalue v;
    v.i = number;
    values.push_back(v);
  }
  jclass cls = e->FindClass("Jni/NativeCodeHelper");
  ASSERT_NE(cls, nullptr);
  jmethodID method = e->GetStaticMethodID(cls, name, signature);
  ASSERT_NE(method, nullptr) << name;
  e->CallStaticVoidMethodA(cls, method, values.empty() ? nullptr : values.data());
  // A native the VM cannot find in the library throws UnsatisfiedLinkError, so a pending exception
  // here means the exported name or signature does not match.
  EXPECT_FALSE(e->ExceptionCheck()) << name << " did not resolve";
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before the
    // test goes on.
    e->ExceptionClear();
  }
  for (jstring s : locals) {
    if (s) e->DeleteLocalRef(s);
  }
  e->DeleteLocalRef(cls);
}

// Gives the calls recorded since the last time it was used, in order, and empties the record. On a
// Java exception or a null array it fails the test and returns an empty list.
std::vector<std::string> takeCalls() {
  JNIEnv* e = env();
  jclass cls = e->FindClass(kActivity.c_str());
  jmethodID method = e->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
  auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, method));
  std::vector<std::string> out;
  if (e->ExceptionCheck() || array == nullptr) {
    e->ExceptionClear();
    ADD_FAILURE() << "takeCalls threw";
    e->DeleteLocalRef(cls);
    return out;
  }
  for (jsize i = 0; i < e->GetArrayLength(array); ++i) {
    auto text = static_cast<jstring>(e->GetObjectArrayElement(array, i));
    out.push_back(JniHelper::jstringToString(e, text));
    // Dropped inside the loop, or a log of 200 calls would hold 200 local references at once.
    e->DeleteLocalRef(text);
  }
  e->DeleteLocalRef(array);
  e->DeleteLocalRef(cls);
  return out;
}

class NativesJniTest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_NE(sharedVm(), nullptr) << "JNI_CreateJavaVM failed";
    // The flag is static, so the library is loaded once for the process, by the first test that
    // runs.
    static bool loaded = false;
    if (!loaded) {
      JNIEnv* e = env();
      jstring path = e->NewStringUTF(WUXIA_LIBRARY_FILE);
      callStatic(kActivity.c_str(), "load", "(Ljava/lang/String;)V", path);
      e->DeleteLocalRef(path);
      loaded = true;
    }
    m_savedClass = AppSettings::ActivityClassName;
    AppSettings::ActivityClassName = kActivity;
    GlobalData::channelID.clear();
    GlobalData::OpenId.clear();
    GlobalData::AuthCode.clear();
    // Throws away calls recorded before the test, so that each test compares with its own calls
    // only.
    takeCalls();
  }
  void TearDown() override {
    AppSettings::ActivityClassName = m_savedClass;
    // The scene callbacks capture a test's local variables by reference, so they must not outlive
    // the test.
    NativeCodeHelper::loginScenes = {};
    GlobalData::channelID.clear();
    GlobalData::OpenId.clear();
    GlobalData::AuthCode.clear();
    EXPECT_FALSE(env()->ExceptionCheck());
    // -Xcheck:jni reports misuse (an uncleared exception, too many local references) as warnings.
    const std::string output = testing_support::takeJavaVmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    DialogTest::TearDown();
  }

  std::string m_savedClass;
};

TEST_F(NativesJniTest, LoadingTheLibraryHandsTheVmToTheBridgeAndTheAnalyticsKit) {
  // The VM runs JNI_OnLoad when the library is loaded in SetUp, and that is where both modules get
  // their VM.
  EXPECT_EQ(JniHelper::getJavaVM(), sharedVm());
  EXPECT_EQ(umeng::MobClickCpp::getJavaVM(), sharedVm());
  EXPECT_EQ(JNI_OnLoad(sharedVm(), nullptr), JNI_VERSION_1_4);
}

TEST_F(NativesJniTest, EveryJavaCallArrivesWithItsSignatureAndText) {
  PlatformHelper::doLogin();
  PlatformHelper::getChannelId();
  PlatformHelper::getMeteDataID("UMENG_CHANNEL");
  EXPECT_EQ(AndroidSdkHelp::getMeteData("UMENG_CHANNEL"), "");
  // The empty eighth string still arrives as a field of its own, which is why the expected line
  // ends with a bar after the 6.
  PlatformHelper::Pay({"3", kText, "7001", "张三", "20", "600", "6", ""});
  PlatformHelper::dataEyePaymentSuccess("7001", "单号", "6");
  PlatformHelper::dataEyeLogin("7001");
  PlatformHelper::dataEyeCreateRole("7002");
  PlatformHelper::sendRoleInfo("3", kText, "7001", "张三", "20", "5", 1);
  PlatformHelper::doExit();
  // getMeteDataID is listed twice because PlatformHelper and AndroidSdkHelp both end in the same
  // Java method.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "doLogin", "getChannelId", "getMeteDataID:UMENG_CHANNEL", "getMeteDataID:UMENG_CHANNEL",
                             "Pay:3|" + kText + "|7001|张三|20|600|6|", "dataEyePaymentSuccess:7001|单号|6",
                             "dataEyeLogin:7001", "dataEyeCreateRole:7002", "sendRoleInfo:3|" + kText + "|7001|张三|20|5|1",
                             "doExit"}));
  // getChannelId answered through the native during the call; the id lands on the next frame.
  EXPECT_EQ(GlobalData::channelID, "");
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "3");

  // Many calls leave no local references behind (-Xcheck:jni would warn).
  for (int i = 0; i < 200; ++i) PlatformHelper::dataEyeLogin(std::to_string(i));
  EXPECT_EQ(takeCalls().size(), 200u);

  // With a class the VM cannot find, the calls do nothing: no crash, no pending exception, and
  // getObj() gives a null object.
  AppSettings::ActivityClassName = "Jni/NoSuchActivity";
  PlatformHelper::doLogin();
  PlatformHelper::doExit();
  EXPECT_FALSE(env()->ExceptionCheck());
  EXPECT_TRUE(PlatformHelper::getObj().isNull());
}

TEST_F(NativesJniTest, StringsGoOverAsUtf8BytesWithTheirCharsetName) {
  JNIEnv* e = env();
  struct Case {
    const char* bytes;
    const char* charset;
    std::string expected;
    jsize units;
  };
  // The byte 0xff is not valid UTF-8 and becomes U+FFFD, which is EF BF BD, so that text has 3
  // units. The literal is split because "\xffb" would be read as one longer hex escape. A null
  // pointer gives an empty string, not a null one.
  for (const Case& c : {Case{kText.c_str(), "utf-8", kText, 9}, Case{"a\xff" "b", "utf-8", "a\xEF\xBF\xBD" "b", 3},
                        Case{nullptr, "utf-8", "", 0}, Case{"\xD6\xD0", "GB2312", "中", 1}}) {
    // Neither call names a charset, so this checks the default of each helper: GB2312 for
    // AndroidSdkHelp and utf-8 for PlatformHelper.
    jstring text = std::string(c.charset) == "GB2312" ? AndroidSdkHelp::stoJstring(e, c.bytes)
                                                      : PlatformHelper::stoJstring(e, c.bytes);
    ASSERT_NE(text, nullptr) << c.expected;
    EXPECT_EQ(e->GetStringLength(text), c.units) << c.expected;
    EXPECT_EQ(JniHelper::jstringToString(e, text), c.expected);
    e->DeleteLocalRef(text);
  }
  // An unknown charset gives null, and the Java exception it raises is cleared before the helper
  // returns.
  EXPECT_EQ(PlatformHelper::stoJstring(e, "x", "no-such-charset"), nullptr);
  EXPECT_FALSE(e->ExceptionCheck());
}

TEST_F(NativesJniTest, EveryNativeResolvesAndHandsItsWorkToTheMainThread) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  std::vector<std::string> made;
  // Answers that the running scene is not a login scene, so the account switch and the relogin
  // below have to build new ones.
  NativeCodeHelper::loginScenes.isLoginScene = [](platform::Scene*) { return false; };
  NativeCodeHelper::loginScenes.createLoadingScene = [&](bool isFirst) {
    made.push_back(isFirst ? "loading first" : "loading again");
    return platform::Scene::create();
  };
  NativeCodeHelper::loginScenes.createSelectServerScene = [&](bool isFirst) {
    made.push_back(isFirst ? "select first" : "select again");
    return platform::Scene::create();
  };

  callNative("setChannelId", "(Ljava/lang/String;)V", {"12"});
  // The value is still empty because the native only queues its work; the next frame carries it
  // out.
  EXPECT_EQ(GlobalData::channelID, "");
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "12");
  // A Java null counts as empty text and clears the 12 set before.
  callNative("setChannelId", "(Ljava/lang/String;)V", {nullptr});
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "");
  // Two calls are queued before a single frame, first null and then 7. Ending with 7 shows that
  // they run in the order they were made.
  callStatic(kActivity.c_str(), "setChannelFromJavaThread", "(Ljava/lang/String;)V", nullptr);
  JNIEnv* e = env();
  jstring seven = e->NewStringUTF("7");
  callStatic(kActivity.c_str(), "setChannelFromJavaThread", "(Ljava/lang/String;)V", seven);
  e->DeleteLocalRef(seven);
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "7");

  callNative("onGetAuthCode", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"3", "open-1", "码-1"});
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "3");
  EXPECT_EQ(GlobalData::OpenId, "open-1");
  EXPECT_EQ(GlobalData::AuthCode, "码-1");
  // The link reconnects on its own thread; the login leaves on a later frame.
  ASSERT_TRUE(testing_support::waitUntil([&link] { return link.peer().frameCount() >= 1; }, std::chrono::seconds(10),
                                         [this] { engine.frame(); }));
  auto login = link.request<ReqAgentLoginNewMessage>(0);
  ASSERT_TRUE(login);
  // The code is 60003 for the channel id 3 passed above.
  EXPECT_EQ(login->channelCode, 60003);

  callNative("switchAccount", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"4", "open-2", "码-2"});
  engine.frame();
  engine.frame();
  EXPECT_EQ(GlobalData::AuthCode, "码-2");
  callNative("relogin", "()V", {});
  engine.frame();
  engine.frame();
  // The account switch builds the server selection and the relogin builds the loading scene, both
  // with isFirst false.
  EXPECT_EQ(made, (std::vector<std::string>{"select again", "loading again"}));

  // Code 1 opens a message box and leaves the game running, while code 2 below ends the director.
  callNative("gameExit", "(I)V", {}, 1);
  engine.frame();
  settle();
  EXPECT_EQ(popups<MessageUI>().size(), 1u);
  callNative("gameExit", "(I)V", {}, 2);
  engine.frame();
  engine.frame();
  EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(NativesJniTest, APendingPurchaseReachesJavaPayWithItsEightStrings) {
  PlayerManager::init();
  ResPlayerInfoMessage info;
  info.player = std::make_unique<PlayerInfo>();
  info.player->playerId = 7001;
  info.player->level = 20;
  info.player->name = kText;
  GlobalData::serverID = 3;
  GlobalData::serverName = "青峰一区";
  PlayerManager::ProcessMsgData(&info);
  // The login's role report reaches the same activity.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sendRoleInfo:3|青峰一区|7001|" + kText + "|20|0|0"}));
  // Connected after the player record, whose own requests would go out first.
  CapturedLink link;
  ASSERT_TRUE(link.connected());

  ResPlayMoneyMessage order;
  order.value1 = 6;
  order.value2 = 600;
  order.text2 = "签名";
  // No purchase has been marked as pending yet, so this order is dropped and Java sees nothing.
  // The same order goes through once markPurchasePending() has been called.
  PayOrder::handlePayOrder(&order);
  EXPECT_TRUE(takeCalls().empty());
  PayOrder::markPurchasePending();
  PayOrder::handlePayOrder(&order);
  ResPlaySuccessMessage success;
  success.amount = 6;
  success.orderText = "单号";
  PayOrder::reportPaySuccess(&success);
  // The order's value2 (600) comes before value1 (6) in the Java call, and text2 goes last. The
  // server and player fields come from the globals and the player record set above.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Pay:3|青峰一区|7001|" + kText + "|20|600|6|签名",
                                                   "dataEyePaymentSuccess:7001|单号|6"}));
  // The dropped order, the accepted one and the success report together send exactly one message
  // to the server.
  EXPECT_EQ(link.flush(), (std::vector<int32_t>{ReqAgentMessage::_ID}));

  PlayerManager::Release();
  // TearDown does not reset these globals, so the test puts them back itself.
  GlobalData::serverID = -1;
  GlobalData::serverName.clear();
  GlobalData::loginStatus = LOGIN_STATUS_NONE;
}

}  // namespace
