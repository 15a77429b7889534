#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The Java bridge. On a phone the VM comes from JNI_OnLoad (setJavaVM) and calls go through JNI.
// Where no VM was handed over (the desktop host, unit tests) the same calls go to a JavaSide
// stand-in that the host or the test installs. Callable from any thread: a thread the VM does not
// know is attached on first use and detached when it ends.

// What a low-level lookup yields. `classID` is a local reference the caller deletes.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

// A Java object kept across calls: a global reference in the VM, or a stand-in's handle.
class JavaObject {
 public:
  JavaObject() = default;
  // Takes a new global reference to `local` (the local one stays the caller's).
  static JavaObject fromLocal(JNIEnv* env, jobject local);
  static JavaObject standIn(int64_t id) {
    JavaObject object;
    object.m_standInId = id;
    return object;
  }

  bool isNull() const { return !m_global && m_standInId == 0; }
  jobject get() const { return m_global ? m_global.get() : nullptr; }
  int64_t standInId() const { return m_standInId; }

 private:
  std::shared_ptr<_jobject> m_global;
  int64_t m_standInId = 0;
};

struct JavaArg {
  enum class Type { String, Int, Object };
  Type type = Type::Int;
  std::string text;
  int32_t number = 0;
  JavaObject object;

  static JavaArg string(std::string value) {
    JavaArg arg;
    arg.type = Type::String;
    arg.text = std::move(value);
    return arg;
  }
  static JavaArg integer(int32_t value) {
    JavaArg arg;
    arg.number = value;
    return arg;
  }
  static JavaArg obj(JavaObject value) {
    JavaArg arg;
    arg.type = Type::Object;
    arg.object = std::move(value);
    return arg;
  }
};

struct JavaResult {
  enum class Status { Done, NotFound, Failed };
  Status status = Status::NotFound;
  // The returned value, by the signature's return type (void leaves all empty).
  int32_t number = 0;
  std::string text;
  JavaObject object;

  bool ok() const { return status == Status::Done; }
};

// One call as the stand-in sees it.
struct JavaCall {
  std::string className;  // slash form, "org/example/Activity"
  std::string methodName;
  std::string signature;
  bool isStatic = true;
  JavaObject target;  // instance calls only
  std::vector<JavaArg> args;
};

// The Java side where there is no VM. Return NotFound for a method the side does not have.
class JavaSide {
 public:
  virtual ~JavaSide() = default;
  virtual JavaResult invoke(const JavaCall& call) = 0;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The current thread's environment, attaching the thread when needed; null without a VM.
  static JNIEnv* getEnv();
  // The same, attaching under `threadName` when the thread is not attached yet (the VM shows
  // the name in its thread list). Null without a VM.
  static JNIEnv* attachCurrentThread(const char* threadName);
  // Detaches the current thread if the bridge attached it.
  static void detachCurrentThread();

  // Lookups by class (slash or dot form), name and signature. A failed lookup clears the pending
  // Java exception and returns false.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);
  static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                            const char* signature);

  // A Java string from UTF-8 text. Invalid UTF-8 is replaced by U+FFFD before the VM sees it, and
  // characters outside the BMP become surrogate pairs (the VM's own UTF-8 flavour cannot take
  // four-byte sequences). A local reference; null when the VM cannot make it.
  static jstring newJavaString(JNIEnv* env, const std::string& utf8);
  // UTF-8 text of a Java string; a lone surrogate becomes U+FFFD. Empty for null.
  static std::string jstringToString(JNIEnv* env, jstring text);

  // Where calls go without a VM; null removes it (calls then report NotFound).
  static void setJavaSide(std::shared_ptr<JavaSide> side);

  // Calls by signature; the return types handled are V, I, Z, String and other objects, the
  // argument types I, Z, String and other objects. Arguments that do not fit the signature are
  // refused (Failed) before anything reaches the VM. A Java exception is logged, cleared and
  // reported as Failed. Every local reference made here is released before returning.
  static JavaResult callStaticMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, const std::vector<JavaArg>& args = {});
  static JavaResult callMethod(const JavaObject& target, const std::string& className,
                               const std::string& methodName, const std::string& signature,
                               const std::vector<JavaArg>& args = {});
};

// UTF-8 <-> UTF-16 with replacement of what is not valid; shared with the tests.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace platform
