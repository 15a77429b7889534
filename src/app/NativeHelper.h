#pragma once

#include <jni.h>

// Kept beside the natives; holds nothing. The natives' work is NativeCodeHelper's.
class NativeHelper {
 public:
  virtual ~NativeHelper() = default;
};

// Exported to the Java side: JNI_OnLoad, and the static natives of Jni.NativeCodeHelper.
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_onGetAuthCode(JNIEnv* env, jclass cls, jstring channel,
                                                               jstring openId, jstring authCode);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_switchAccount(JNIEnv* env, jclass cls, jstring channel,
                                                               jstring openId, jstring authCode);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_relogin(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_gameExit(JNIEnv* env, jclass cls, jint type);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_setChannelId(JNIEnv* env, jclass cls, jstring id);
JNIEXPORT void JNICALL Java_Jni_NativeCodeHelper_setChannel(JNIEnv* env, jclass cls, jstring id);
}
