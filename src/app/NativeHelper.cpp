/*
 * Entry points that the Java VM calls for the class Jni.NativeCodeHelper. The natives with text
 * copy it on the calling thread, and each native passes a lambda to
 * NativeCodeHelper::runOnMainThread, where the function of the same name does the work. The VM
 * finds the natives by their exported names, so a change to the Java class, its package or a
 * method name needs the same change here.
 */
#include "app/NativeHelper.h"

#include <string>

#include "app/NativeCodeHelper.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"

namespace {

// Copies the text and lets go of the Java characters at once; null is empty text.
std::string copyString(JNIEnv* env, jstring text) { return platform::JniHelper::jstringToString(env, text); }

}  // namespace

// ---- the natives: copy, release, hand over

extern "C" {

// The VM calls this when the library is loaded, before any native in it can run, so both helpers
// have the VM by then. The returned value is the JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  platform::JniHelper::setJavaVM(vm);
  umeng::MobClickCpp::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_onGetAuthCode(JNIEnv* env, jclass, jstring channel, jstring openId,
                                                               jstring authCode) {
  // The jstring references and env are valid only during this call and on this thread, so the
  // lambda may capture the std::string copies but never the Java references.
  std::string c = copyString(env, channel), o = copyString(env, openId), a = copyString(env, authCode);
  NativeCodeHelper::runOnMainThread([c, o, a] { NativeCodeHelper::onGetAuthCode(c, o, a); });
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_switchAccount(JNIEnv* env, jclass, jstring channel, jstring openId,
                                                               jstring authCode) {
  std::string c = copyString(env, channel), o = copyString(env, openId), a = copyString(env, authCode);
  NativeCodeHelper::runOnMainThread([c, o, a] { NativeCodeHelper::switchAccount(c, o, a); });
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_relogin(JNIEnv*, jclass) {
  NativeCodeHelper::runOnMainThread([] { NativeCodeHelper::relogin(); });
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_gameExit(JNIEnv*, jclass, jint type) {
  const int value = type;
  NativeCodeHelper::runOnMainThread([value] { NativeCodeHelper::gameExit(value); });
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_setChannelId(JNIEnv* env, jclass, jstring id) {
  std::string text = copyString(env, id);
  NativeCodeHelper::runOnMainThread([text] { NativeCodeHelper::setChannelId(text); });
}

JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_setChannel(JNIEnv* env, jclass, jstring id) {
  std::string text = copyString(env, id);
  NativeCodeHelper::runOnMainThread([text] { NativeCodeHelper::setChannel(text); });
}

}  // extern "C"
