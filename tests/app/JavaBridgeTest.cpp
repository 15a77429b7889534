/*
 * Checks the calls that PlatformHelper and AndroidSdkHelp make into Java, with a RecordingJavaSide
 * behind JniHelper in place of a VM. A test makes its calls and then compares the text form that
 * calls() builds from the recording. The activity class name and the Java side are process-wide,
 * so SetUp installs the test's own and TearDown removes the recorder and puts the saved name back.
 */
#include "app/PlatformHelper.h"

#include <gtest/gtest.h>

#include "app/AndroidSdkHelp.h"
#include "core/AppSettings.h"
#include "platform/device/RecordingJavaSide.h"

namespace {

using platform::JavaCall;
using platform::RecordingJavaSide;

// The JNI descriptor of a Java string. A signature repeats it once for each string argument, so
// two strings and an int with no result read "(" + kS + kS + "I)V".
const std::string kS = "Ljava/lang/String;";

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedClass = AppSettings::ActivityClassName;
    // The setting uses dots, while the recorded calls carry the class name with slashes, the form
    // JNI looks classes up by.
    AppSettings::ActivityClassName = "org.wuxia.Activity";
    m_side = std::make_shared<RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_side);
  }
  void TearDown() override {
    platform::JniHelper::setJavaSide(nullptr);
    AppSettings::ActivityClassName = m_savedClass;
  }

  // The calls other than the getObj lookups, as "name signature static arg|arg|...".
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const JavaCall& call : m_side->calls()) {
      // Checked here so that every test reading the calls also checks the class they went to.
      EXPECT_EQ(call.className, "org/wuxia/Activity");
      if (call.methodName == "getObj") continue;
      std::string line = call.methodName + " " + call.signature + (call.isStatic ? " static" : " object");
      for (size_t i = 0; i < call.args.size(); ++i) {
        // Numbers are written in decimal and joined with strings by bars. An empty last argument
        // still leaves its bar, which is why the expected Pay line ends in "6|".
        line += (i == 0 ? " " : "|") + (call.args[i].type == platform::JavaArg::Type::Int ? std::to_string(call.args[i].number)
                                                                                             : call.args[i].text);
      }
      out.push_back(line);
    }
    return out;
  }

  std::shared_ptr<RecordingJavaSide> m_side;
  std::string m_savedClass;
};

TEST_F(JavaBridgeTest, EveryCallReachesItsMethodWithItsSignatureAndStrings) {
  PlatformHelper::doLogin();
  PlatformHelper::getChannelId();
  PlatformHelper::getMeteDataID("UMENG_CHANNEL");
  PlatformHelper::Pay({"3", "青峰一区", "7001", "张三", "20", "600", "6", ""});
  PlatformHelper::dataEyePaymentSuccess("7001", "单号", "6");
  PlatformHelper::dataEyeLogin("7001");
  PlatformHelper::dataEyeCreateRole("7001");
  PlatformHelper::sendRoleInfo("3", "青峰一区", "7001", "张三", "20", "5", 1);
  PlatformHelper::doExit();

  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "doLogin ()V static",
                         "getChannelId ()V static",
                         "getMeteDataID (" + kS + ")V object UMENG_CHANNEL",
                         "Pay (" + kS + kS + kS + kS + kS + kS + kS + kS + ")V object 3|青峰一区|7001|张三|20|600|6|",
                         "dataEyePaymentSuccess (" + kS + kS + kS + ")V object 7001|单号|6",
                         "dataEyeLogin (" + kS + ")V object 7001",
                         "dataEyeCreateRole (" + kS + ")V object 7001",
                         "sendRoleInfo (" + kS + kS + kS + kS + kS + kS + "I)V object 3|青峰一区|7001|张三|20|5|1",
                         "doExit ()V object",
                     }));
  // Every instance call asked for the activity object first.
  EXPECT_EQ(m_side->callsTo("getObj").size(), 7u);
  // This lookup has to follow the count above: nine calls less the two static ones make seven, and
  // asking earlier would add an eighth.
  EXPECT_FALSE(PlatformHelper::getObj().isNull());
}

TEST_F(JavaBridgeTest, MissingMethodsAndAMissingActivityAreSkipped) {
  m_side->removeMethod("org.wuxia.Activity", "dataEyeLogin");
  PlatformHelper::dataEyeLogin("1");
  EXPECT_TRUE(calls().empty());
  // Without getObj there is no activity object, so instance calls end before their own method is
  // reached.
  m_side->removeMethod("org.wuxia.Activity", "getObj");
  PlatformHelper::doExit();
  PlatformHelper::Pay({"too", "few"});
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(PlatformHelper::getObj().isNull());
  PlatformHelper::doLogin();  // static calls need no object
  EXPECT_EQ(calls(), (std::vector<std::string>{"doLogin ()V static"}));
}

TEST_F(JavaBridgeTest, SdkHelpersCallThroughAndMetaDataIsAlwaysEmpty) {
  // The Java method returns void, so the request goes out but brings no value back.
  EXPECT_EQ(AndroidSdkHelp::getMeteData("UMENG_CHANNEL"), "");
  AndroidSdkHelp::sdkFuncStaticRun("showToolBar");
  AndroidSdkHelp::sdkFuncRun("hideToolBar");
  EXPECT_EQ(calls(), (std::vector<std::string>{"getMeteDataID (" + kS + ")V object UMENG_CHANNEL",
                                               "showToolBar ()V static", "hideToolBar ()V object"}));
  // Without a VM there is no environment to make strings in.
  EXPECT_EQ(PlatformHelper::stoJstring(nullptr, "x"), nullptr);
}

}  // namespace
