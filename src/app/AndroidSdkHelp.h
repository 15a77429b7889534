#pragma once

#include <jni.h>

#include <string>

// Older helpers around the same activity as PlatformHelper. Only getMeteData is used (at launch).
class AndroidSdkHelp {
 public:
  // Asks the activity to look up a manifest meta-data entry. The Java method returns nothing,
  // so the result is always empty.
  static std::string getMeteData(std::string key);
  // A "()V" method of the activity class, or of the activity object.
  static void sdkFuncStaticRun(std::string name);
  static void sdkFuncRun(std::string name);
  // PlatformHelper::stoJstring with the charset "GB2312".
  static jstring stoJstring(JNIEnv* env, const char* text);
};
