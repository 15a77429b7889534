/*
 * Calls the methods of the app's Java activity, whose class name comes from AppSettings. The
 * public functions each fix a Java name and signature, which must match the Java method exactly,
 * and go through callJava. With a Java VM set, callJava makes the JNI call itself in
 * callThroughVm; without one it uses JniHelper's own call functions. An instance method first
 * needs the activity object, fetched through the static getObj. Failures come back as false from
 * callVoid and callStaticVoid, and the named calls such as doLogin and Pay ignore that result.
 */
#include "app/PlatformHelper.h"

#include <climits>
#include <cstring>

#include "core/AppSettings.h"
#include "platform/base/Log.h"

using platform::JavaArg;
using platform::JavaResult;
using platform::JniHelper;
using platform::JniMethodInfo;

namespace {

constexpr const char* kGetObjSignature = "()Ljava/lang/Object;";

// Most JNI functions must not be called while a Java exception is pending, so a failure path
// clears it before going on.
void clearPending(JNIEnv* env) {
  if (env->ExceptionCheck()) env->ExceptionClear();
}

// The activity object as a local reference, or null.
jobject activityObject(JNIEnv* env, const std::string& className) {
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, className.c_str(), "getObj", kGetObjSignature)) return nullptr;
  jobject self = env->CallStaticObjectMethod(info.classID, info.methodID);
  const bool threw = env->ExceptionCheck();
  if (threw) env->ExceptionClear();
  // The lookup leaves a class reference in info, and whoever made the lookup has to release it.
  env->DeleteLocalRef(info.classID);
  if (threw) {
    platform::log("PlatformHelper: getObj failed in Java");
    if (self) env->DeleteLocalRef(self);
    return nullptr;
  }
  // May be null when getObj returned null. Otherwise the caller owns the local reference and must
  // delete it.
  return self;
}

bool callThroughVm(JNIEnv* env, bool instance, const std::string& name, const std::string& signature,
                   const std::vector<JavaArg>& args) {
  const std::string& className = AppSettings::ActivityClassName;
  jobject self = nullptr;
  if (instance) {
    // Fetched before the method lookup, so without an activity object the call ends here with
    // nothing to release.
    self = activityObject(env, className);
    if (!self) return false;
  }
  JniMethodInfo info;
  bool found = instance ? JniHelper::getMethodInfo(info, className.c_str(), name.c_str(), signature.c_str())
                        : JniHelper::getStaticMethodInfo(info, className.c_str(), name.c_str(), signature.c_str());
  if (!found) {
    if (self) env->DeleteLocalRef(self);
    return false;
  }

  std::vector<jvalue> values(args.size());
  // Holds just the strings made in this function. Object arguments belong to their JavaArg and
  // must not be deleted here.
  std::vector<jobject> locals;
  bool built = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].type == JavaArg::Type::String) {
      jstring text = PlatformHelper::stoJstring(env, args[i].text.c_str());
      // One failed string cancels the whole call, but the loop goes on. That is possible because
      // stoJstring clears its own exception, and the release loop skips the null entry.
      if (!text) built = false;
      locals.push_back(text);
      values[i].l = text;
    } else if (args[i].type == JavaArg::Type::Int) {
      values[i].i = args[i].number;
    } else {
      values[i].l = args[i].object.get();
    }
  }
  bool ok = false;
  if (built) {
    const jvalue* argv = values.empty() ? nullptr : values.data();
    if (instance) {
      env->CallVoidMethodA(self, info.methodID, argv);
    } else {
      env->CallStaticVoidMethodA(info.classID, info.methodID, argv);
    }
    // A void method returns nothing, so a pending exception is the only sign that it failed.
    ok = !env->ExceptionCheck();
    if (!ok) {
      env->ExceptionClear();
      platform::log("PlatformHelper: %s failed in Java", name.c_str());
    }
  }
  // Local references last until control returns to Java, which can take long on a native thread,
  // and the table for them is limited. They are therefore released after each call, also when the
  // call was skipped.
  for (jobject local : locals) {
    if (local) env->DeleteLocalRef(local);
  }
  if (self) env->DeleteLocalRef(self);
  env->DeleteLocalRef(info.classID);
  return ok;
}

bool callJava(bool instance, const std::string& name, const std::string& signature, const std::vector<JavaArg>& args) {
  if (JniHelper::getJavaVM() != nullptr) {
    JNIEnv* env = JniHelper::getEnv();
    // With a VM but no environment for this thread the call fails; it does not fall back to the
    // route below.
    return env != nullptr && callThroughVm(env, instance, name, signature, args);
  }
  const std::string& className = AppSettings::ActivityClassName;
  if (!instance) return JniHelper::callStaticMethod(className, name, signature, args).ok();
  // The same two steps as in callThroughVm: the activity object first, then the method on it. A
  // null object counts as a failure.
  JavaResult self = JniHelper::callStaticMethod(className, "getObj", kGetObjSignature);
  if (!self.ok() || self.object.isNull()) return false;
  return JniHelper::callMethod(self.object, className, name, signature, args).ok();
}

// Takes pointers because the elements of an initializer list are copies, and this spares copying
// the texts into it. The order given here is the order of the Java parameters.
std::vector<JavaArg> strings(std::initializer_list<const std::string*> texts) {
  std::vector<JavaArg> args;
  for (const std::string* text : texts) args.push_back(JavaArg::string(*text));
  return args;
}

}  // namespace

jstring PlatformHelper::stoJstring(JNIEnv* env, const char* text) { return stoJstring(env, text, "utf-8"); }

// Builds the string from bytes and a charset name instead of passing the text to NewStringUTF,
// which expects modified UTF-8 and so encodes characters beyond the 16-bit range, such as emoji,
// differently. A null text gives an empty Java string. On success the caller owns the local
// reference.
jstring PlatformHelper::stoJstring(JNIEnv* env, const char* text, const char* charset) {
  if (env == nullptr || charset == nullptr) return nullptr;
  std::string bytes = text != nullptr ? text : "";
  // Only UTF-8 text takes the way through UTF-16 and back; bytes in another charset are passed on
  // unchanged. The comparison ignores case, so "UTF-8" counts as well.
  if (strcasecmp(charset, "utf-8") == 0) bytes = platform::utf16ToUtf8(platform::utf8ToUtf16(bytes));
  // Java array lengths are signed 32-bit numbers; this limit keeps the cast to jsize below from
  // changing the length.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    platform::log("stoJstring: text of %zu bytes is too long", bytes.size());
    return nullptr;
  }
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) {
    clearPending(env);
    platform::log("stoJstring: class java/lang/String not found");
    return nullptr;
  }
  jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
  if (!constructor) {
    clearPending(env);
    env->DeleteLocalRef(stringClass);
    platform::log("stoJstring: String(byte[], String) not found");
    return nullptr;
  }
  const jsize length = static_cast<jsize>(bytes.size());
  jbyteArray array = env->NewByteArray(length);
  // Not tried when the array could not be made, since an out-of-memory exception is then pending.
  jstring encoding = array ? env->NewStringUTF(charset) : nullptr;
  jstring result = nullptr;
  if (array && encoding) {
    env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
    result = static_cast<jstring>(env->NewObject(stringClass, constructor, array, encoding));
  }
  // Failures of the array, the charset name and the constructor all meet here, including a charset
  // that Java does not know, for which the constructor throws.
  if (env->ExceptionCheck() || !result) {
    clearPending(env);
    if (result) env->DeleteLocalRef(result);
    result = nullptr;
    platform::log("stoJstring: cannot make a Java string of %zu bytes", bytes.size());
  }
  if (encoding) env->DeleteLocalRef(encoding);
  if (array) env->DeleteLocalRef(array);
  env->DeleteLocalRef(stringClass);
  return result;
}

platform::JavaObject PlatformHelper::getObj() {
  const std::string& className = AppSettings::ActivityClassName;
  if (JniHelper::getJavaVM() != nullptr) {
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return {};
    jobject self = activityObject(env, className);
    platform::JavaObject object = platform::JavaObject::fromLocal(env, self);
    // The local reference is released once the JavaObject has been made from it, so the caller has
    // no JNI reference to delete.
    if (self) env->DeleteLocalRef(self);
    return object;
  }
  JavaResult self = JniHelper::callStaticMethod(className, "getObj", kGetObjSignature);
  // A failed call gives an empty object, so callers have to test for null.
  return self.ok() ? self.object : platform::JavaObject();
}

bool PlatformHelper::callStaticVoid(const std::string& name, const std::string& signature,
                                    const std::vector<JavaArg>& args) {
  return callJava(false, name, signature, args);
}

bool PlatformHelper::callVoid(const std::string& name, const std::string& signature, const std::vector<JavaArg>& args) {
  return callJava(true, name, signature, args);
}

// This and getChannelId are static methods of the activity class. The named calls after them work
// on the activity object and do nothing when there is none.
void PlatformHelper::doLogin() { callStaticVoid("doLogin", "()V"); }

void PlatformHelper::getChannelId() { callStaticVoid("getChannelId", "()V"); }

void PlatformHelper::getMeteDataID(const std::string& key) {
  callVoid("getMeteDataID", "(Ljava/lang/String;)V", strings({&key}));
}

void PlatformHelper::Pay(const std::vector<std::string>& order) {
  // JNI does not compare the number of arguments with the signature, so a list that is too short
  // would be read past its end.
  if (order.size() != 8) {
    platform::log("PlatformHelper: a payment needs 8 values, got %zu", order.size());
    return;
  }
  std::vector<JavaArg> args;
  for (const auto& value : order) args.push_back(JavaArg::string(value));
  callVoid("Pay", kPaySignature, args);
}

void PlatformHelper::dataEyePaymentSuccess(const std::string& roleId, const std::string& orderText,
                                           const std::string& amount) {
  callVoid("dataEyePaymentSuccess", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           strings({&roleId, &orderText, &amount}));
}

void PlatformHelper::dataEyeLogin(const std::string& roleId) {
  callVoid("dataEyeLogin", "(Ljava/lang/String;)V", strings({&roleId}));
}

void PlatformHelper::dataEyeCreateRole(const std::string& roleId) {
  callVoid("dataEyeCreateRole", "(Ljava/lang/String;)V", strings({&roleId}));
}

void PlatformHelper::sendRoleInfo(const std::string& serverId, const std::string& serverName, const std::string& roleId,
                                  const std::string& roleName, const std::string& level, const std::string& value,
                                  int kind) {
  std::vector<JavaArg> args = strings({&serverId, &serverName, &roleId, &roleName, &level, &value});
  // The number comes last, after the six strings, and must stay in the place kRoleInfoSignature
  // gives it.
  args.push_back(JavaArg::integer(kind));
  callVoid("sendRoleInfo", kRoleInfoSignature, args);
}

void PlatformHelper::doExit() { callVoid("doExit", "()V"); }
