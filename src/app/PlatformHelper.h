#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "platform/device/JniHelper.h"

// The library's calls into the Java activity (AppSettings::ActivityClassName). Static methods are
// called on the class; the others on the activity object that the static getObj() returns. A
// method the runtime cannot find is skipped. With a VM every string goes to Java through
// stoJstring; without one (desktop host, tests) the calls go to the Java-side stand-in of
// platform::JniHelper. Any thread the VM may be used from; in practice the main thread.
class PlatformHelper {
 public:
  // A new local Java string made by String(byte[], charset) from the bytes of `text` (null is
  // empty text). With "utf-8", text that is not valid UTF-8 is mended first, so Java never sees
  // a broken sequence. Null (logged, no pending exception) when String or its constructor cannot
  // be found or the VM cannot make it.
  static jstring stoJstring(JNIEnv* env, const char* text);
  static jstring stoJstring(JNIEnv* env, const char* text, const char* charset);

  // The activity object (a stand-in handle without a VM); null when there is none.
  static platform::JavaObject getObj();

  static void doLogin();
  static void getChannelId();
  static void getMeteDataID(const std::string& key);
  // Eight strings in the order the payment hand-off builds them.
  static void Pay(const std::vector<std::string>& order);
  static void dataEyePaymentSuccess(const std::string& roleId, const std::string& orderText,
                                    const std::string& amount);
  static void dataEyeLogin(const std::string& roleId);
  static void dataEyeCreateRole(const std::string& roleId);
  static void sendRoleInfo(const std::string& serverId, const std::string& serverName,
                           const std::string& roleId, const std::string& roleName,
                           const std::string& level, const std::string& value, int kind);
  static void doExit();

  // A void method with String and int arguments; true when it was found and returned normally.
  static bool callStaticVoid(const std::string& name, const std::string& signature,
                             const std::vector<platform::JavaArg>& args = {});
  static bool callVoid(const std::string& name, const std::string& signature,
                       const std::vector<platform::JavaArg>& args = {});

  static constexpr const char* kPaySignature =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
      "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  static constexpr const char* kRoleInfoSignature =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
      "Ljava/lang/String;Ljava/lang/String;I)V";
};
