/*
 * Thin wrappers that pass calls and string conversion on to PlatformHelper.
 */
#include "app/AndroidSdkHelp.h"

#include "app/PlatformHelper.h"
#include "platform/base/Log.h"

std::string AndroidSdkHelp::getMeteData(std::string key) {
  // The result of callVoid decides only whether the line is logged; the returned string is empty
  // either way.
  if (PlatformHelper::callVoid("getMeteDataID", "(Ljava/lang/String;)V", {platform::JavaArg::string(key)})) {
    platform::log("call no-static method");
  }
  return std::string();
}

void AndroidSdkHelp::sdkFuncStaticRun(std::string name) { PlatformHelper::callStaticVoid(name, "()V"); }

void AndroidSdkHelp::sdkFuncRun(std::string name) { PlatformHelper::callVoid(name, "()V"); }

jstring AndroidSdkHelp::stoJstring(JNIEnv* env, const char* text) {
  return PlatformHelper::stoJstring(env, text, "GB2312");
}
