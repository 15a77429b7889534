#include "platform/device/JniHelper.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

#include "platform/device/RecordingJavaSide.h"
#include "support/LogCapture.h"
#include "support/TestJavaVm.h"

namespace {

using namespace platform;

const std::string kProbe = "BridgeProbe";
const std::string kChinese = "青峰剑影录";
const std::string kFourByte = "剑𠀋😀𝄞";  // each of the last three needs four bytes

// ---- without a VM: the recording stand-in

class JavaSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A VM left set by another suite would make these tests run against the wrong side, so the
    // setup stops here in that case. JavaVmTest clears its VM on teardown for the same reason.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    m_side = std::make_shared<RecordingJavaSide>();
    JniHelper::setJavaSide(m_side);
  }
  void TearDown() override { JniHelper::setJavaSide(nullptr); }
  std::shared_ptr<RecordingJavaSide> m_side;
};

TEST_F(JavaSideTest, CallsAreRecordedWithTheirArguments) {
  EXPECT_TRUE(JniHelper::callStaticMethod("org.wuxia.App", "doLogin", "()V").ok());
  JavaResult self = JniHelper::callStaticMethod("org/wuxia/App", "getObj", "()Ljava/lang/Object;");
  ASSERT_TRUE(self.ok());
  ASSERT_FALSE(self.object.isNull());
  EXPECT_EQ(JniHelper::callStaticMethod("org/wuxia/App", "getObj", "()Ljava/lang/Object;").object.standInId(),
            self.object.standInId());
  const char* sig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
  EXPECT_TRUE(JniHelper::callMethod(self.object, "org/wuxia/App", "sendRoleInfo", sig,
                                    {JavaArg::string("1"), JavaArg::string(kChinese), JavaArg::string("3"), JavaArg::string("4"),
                                     JavaArg::string("5"), JavaArg::string(kFourByte), JavaArg::integer(42)})
                  .ok());

  auto calls = m_side->calls();
  ASSERT_EQ(calls.size(), 4u);
  // The call was made with dots as "org.wuxia.App" and is recorded with slashes, the form JNI uses
  // for class names.
  EXPECT_EQ(calls[0].className, "org/wuxia/App");
  EXPECT_EQ(calls[0].methodName, "doLogin");
  EXPECT_TRUE(calls[0].isStatic);
  // Index 3 is sendRoleInfo: doLogin came first, followed by two calls of getObj.
  const JavaCall& role = calls[3];
  EXPECT_FALSE(role.isStatic);
  EXPECT_EQ(role.target.standInId(), self.object.standInId());
  ASSERT_EQ(role.args.size(), 7u);
  EXPECT_EQ(role.args[1].text, kChinese);
  EXPECT_EQ(role.args[5].text, kFourByte);
  EXPECT_EQ(role.args[6].number, 42);
}

TEST_F(JavaSideTest, MissingMethodsAndBadArgumentsAreReportedNotCalled) {
  m_side->removeMethod("org.wuxia.App", "getMeteDataID");
  EXPECT_EQ(JniHelper::callStaticMethod("org/wuxia/App", "getMeteDataID", "(Ljava/lang/String;)V", {JavaArg::string("k")}).status,
            JavaResult::Status::NotFound);
  testing_support::LogCapture logs;
  // In order: a string where an int is declared, a missing argument, an int where J asks for a
  // long, and a signature without its closing parenthesis. Arguments are checked against the
  // signature before the call goes out.
  for (auto [sig, args] : std::vector<std::pair<std::string, std::vector<JavaArg>>>{
           {"(I)V", {JavaArg::string("x")}},
           {"(Ljava/lang/String;)V", {}},
           {"(J)V", {JavaArg::integer(1)}},
           {"(Ljava/lang/String;", {JavaArg::string("x")}},
       }) {
    EXPECT_EQ(JniHelper::callStaticMethod("org/wuxia/App", "f", sig, args).status, JavaResult::Status::Failed) << sig;
  }
  // The removed method counts here too: neither NotFound nor Failed leaves a recorded call.
  EXPECT_TRUE(m_side->calls().empty());
  EXPECT_TRUE(logs.contains("do not fit"));

  JniHelper::setJavaSide(nullptr);
  EXPECT_EQ(JniHelper::callStaticMethod("org/wuxia/App", "doLogin", "()V").status, JavaResult::Status::NotFound);
}

TEST(Utf16Conversion, ReplacesWhatIsNotValidAndRoundTripsWhatIs) {
  EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(kFourByte)), kFourByte);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800 and its lower
  // ten, 0x200, to 0xDC00.
  EXPECT_EQ(utf8ToUtf16("😀"), (std::u16string{0xD83D, 0xDE00}));
  // EF BF BD is U+FFFD, the replacement character. Each rejected byte gives one of its own, so the
  // two bytes of the cut-short sequence become two. The literals are split before "b" because it
  // would otherwise be read as another hex digit of the escape.
  const std::vector<std::pair<std::string, std::string>> invalid = {
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},        // stray byte
      {"\xc0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong NUL
      {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
      {"\xe4\xb8", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
      {"\xf4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
  };
  for (const auto& [in, out] : invalid) EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(in)), out);
  // A low surrogate without a high one in front is replaced, and the letter after it survives.
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00, u'a'}), "\xEF\xBF\xBD" "a");
}

// ---- a real VM from the JDK, made once per process and kept

JavaVM* sharedVm() { return testing_support::sharedJavaVm(WUXIA_JAVA_CLASS_DIR); }

class JavaVmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(sharedVm(), nullptr) << "JNI_CreateJavaVM failed";
    JniHelper::setJavaVM(sharedVm());
  }
  void TearDown() override {
    JNIEnv* env = JniHelper::getEnv();
    EXPECT_FALSE(env->ExceptionCheck());
    // -Xcheck:jni reports misuse (an unchecked exception, a leaked local frame) as warnings.
    const std::string output = testing_support::takeJavaVmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    // The VM stays for the process; later suites run as if there were none.
    JniHelper::setJavaVM(nullptr);
  }
};

TEST_F(JavaVmTest, StaticAndInstanceCallsCarryChineseAndFourByteTextIntact) {
  // JNI's own string functions use a modified UTF-8 that writes such characters as two surrogates
  // of three bytes each. Standard UTF-8 passed straight through them would not come back the same.
  for (const std::string& text : {kChinese, kFourByte, std::string()}) {
    JavaResult echoed = JniHelper::callStaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {JavaArg::string(text)});
    ASSERT_TRUE(echoed.ok());
    EXPECT_EQ(echoed.text, text);
  }
  // kFourByte is 15 bytes of UTF-8 and 7 UTF-16 units, but 4 code points, so the count tells which
  // of them Java received.
  JavaResult count = JniHelper::callStaticMethod(kProbe, "codePoints", "(Ljava/lang/String;)I", {JavaArg::string(kFourByte)});
  EXPECT_EQ(count.number, 4);  // real characters, not bytes or broken halves

  JavaResult self = JniHelper::callStaticMethod(kProbe, "getObj", "()Ljava/lang/Object;");
  ASSERT_TRUE(self.ok());
  ASSERT_NE(self.object.get(), nullptr);
  JavaResult role = JniHelper::callMethod(self.object, kProbe, "sendRoleInfo", "(Ljava/lang/String;Ljava/lang/Object;I)Ljava/lang/String;",
                                          {JavaArg::string(kFourByte + kChinese), JavaArg::obj(self.object), JavaArg::integer(42)});
  ASSERT_TRUE(role.ok());
  EXPECT_EQ(role.text, kFourByte + kChinese + "#42");
  EXPECT_EQ(JniHelper::callStaticMethod(kProbe, "lastCall", "()Ljava/lang/String;").text,
            "sendRoleInfo:" + kFourByte + kChinese + ":42:true");

  // Invalid UTF-8 reaches Java replaced, never as is.
  EXPECT_EQ(JniHelper::callStaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {JavaArg::string("a\xff\xc0")}).text,
            "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(JavaVmTest, MissingMethodsReportNotFoundWithoutAPendingException) {
  JNIEnv* env = JniHelper::getEnv();
  JniMethodInfo info;
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kProbe.c_str(), "noSuchMethod", "()V"));
  // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed until
  // it is cleared. The helper has to clear it before it returns.
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "no/such/Class", "doLogin", "()V"));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(JniHelper::getMethodInfo(info, kProbe.c_str(), "echo", "(Ljava/lang/String;)Ljava/lang/String;"));  // static, not instance
  EXPECT_FALSE(env->ExceptionCheck());
  // doLogin exists as "()V" only; the signature is part of the lookup, so the same name with
  // "(I)V" is not found.
  EXPECT_EQ(JniHelper::callStaticMethod(kProbe, "doLogin", "(I)V", {JavaArg::integer(1)}).status, JavaResult::Status::NotFound);
  EXPECT_FALSE(env->ExceptionCheck());

  ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe.c_str(), "doLogin", "()V"));
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  EXPECT_FALSE(info.env->ExceptionCheck());
  // After a successful lookup the caller owns the local class reference. No Java frame returns
  // here to release it, so it has to be deleted by hand.
  info.env->DeleteLocalRef(info.classID);
  EXPECT_EQ(JniHelper::callStaticMethod(kProbe, "lastCall", "()Ljava/lang/String;").text, "doLogin");
}

TEST_F(JavaVmTest, AnotherThreadIsAttachedAndDetached) {
  std::string fromThread;
  std::thread worker([&] {
    fromThread = JniHelper::callStaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {JavaArg::string(kChinese)}).text;
    JNIEnv* env = nullptr;
    // GetEnv only asks and never attaches, so JNI_OK shows that the call above attached this
    // thread by itself.
    EXPECT_EQ(sharedVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
    JniHelper::detachCurrentThread();
    EXPECT_EQ(sharedVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_EDETACHED);
    // Attached again on use, then detached by the thread's end.
    EXPECT_TRUE(JniHelper::callStaticMethod(kProbe, "doLogin", "()V").ok());
  });
  // The join comes before fromThread is read, as the worker writes it without a lock.
  worker.join();
  EXPECT_EQ(fromThread, kChinese);
}

TEST_F(JavaVmTest, AThreadAttachesUnderItsName) {
  std::string name;
  std::thread worker([&] {
    JNIEnv* env = JniHelper::attachCurrentThread("Socket Load");
    // A failed ASSERT leaves only the lambda, not the test. The name then stays empty and the
    // comparison after the join fails as well.
    ASSERT_NE(env, nullptr);
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    ASSERT_FALSE(env->ExceptionCheck());
    auto text = static_cast<jstring>(env->CallObjectMethod(thread, getName));
    ASSERT_FALSE(env->ExceptionCheck());
    // The text is copied into a C++ string before its reference is deleted, and it stays valid
    // after the thread detaches.
    name = JniHelper::jstringToString(env, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    JniHelper::detachCurrentThread();
  });
  worker.join();
  EXPECT_EQ(name, "Socket Load");
}

}  // namespace
