/*
 * Carries calls from C++ to Java by class name, method name and signature. Both public call
 * methods end in call(), which checks the arguments against the parsed signature and then picks a
 * route: callThroughVm() once setJavaVM() has stored a VM, callThroughSide() otherwise. Threads
 * are attached on demand by attachCurrentThread(), and a pthread key marks those that the bridge
 * itself attached. Text crosses the VM border as UTF-16, through the two converters at the end.
 */
#include "platform/device/JniHelper.h"

#include <atomic>
#include <mutex>
#include <pthread.h>

#include "platform/base/Log.h"

namespace platform {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
// The value is non-null only on threads that the bridge attached, which is how the detaching code
// tells them from the VM's own threads.
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

std::mutex& sideMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<JavaSide>& sideSlot() {
  static std::shared_ptr<JavaSide> side;
  return side;
}

// Pthreads runs this at thread exit only where the key's value is non-null, so threads attached by
// someone else are left alone.
void detachAtThreadExit(void*) {
  if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&g_detachKey, detachAtThreadExit); }

// FindClass wants the slash form: "org.example.Activity" becomes "org/example/Activity", and a
// name already in that form passes unchanged.
std::string slashed(std::string name) {
  for (auto& c : name) {
    if (c == '.') c = '/';
  }
  return name;
}

// Most JNI functions must not be called while an exception is pending, so the failure paths come
// here before their next JNI call.
void clearException(JNIEnv* env) {
  if (env->ExceptionCheck()) env->ExceptionClear();
}

// On success the caller owns the local reference in info.classID. On failure info is left
// untouched and the class reference, if one was made, is released here.
bool lookup(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
            bool isStatic) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env || !className || !methodName || !signature) return false;
  jclass cls = env->FindClass(slashed(className).c_str());
  if (!cls) {
    clearException(env);
    log("JniHelper: class %s not found", className);
    return false;
  }
  jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                              : env->GetMethodID(cls, methodName, signature);
  if (!method) {
    clearException(env);
    env->DeleteLocalRef(cls);
    log("JniHelper: method %s.%s%s not found", className, methodName, signature);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

// The JNI type letters of a signature's parameters and its return type: 'L' is any object other
// than a String, 'S' a String. False for anything this bridge does not pass.
bool parseSignature(const std::string& signature, std::string& params, char& result) {
  // Reads one type at i and moves i past it. Arrays and the other primitive types fail here, which
  // makes the whole signature unacceptable.
  auto readType = [&](size_t& i, char& type) {
    if (i >= signature.size()) return false;
    char c = signature[i];
    if (c == 'I' || c == 'Z' || c == 'V') {
      type = c;
      ++i;
      return true;
    }
    if (c == 'L') {
      size_t end = signature.find(';', i);
      if (end == std::string::npos) return false;
      type = signature.compare(i, end - i + 1, "Ljava/lang/String;") == 0 ? 'S' : 'L';
      i = end + 1;
      return true;
    }
    return false;
  };
  // For example, "(ILjava/lang/String;)V" gives params "IS" and result 'V', while "(I)VV" fails
  // because a character is left after the return type.
  if (signature.empty() || signature[0] != '(') return false;
  size_t i = 1;
  params.clear();
  while (i < signature.size() && signature[i] != ')') {
    char type = 0;
    // 'V' is valid only as a return type, so "(V)V" is refused.
    if (!readType(i, type) || type == 'V') return false;
    params.push_back(type);
  }
  if (i >= signature.size()) return false;
  ++i;
  return readType(i, result) && i == signature.size();
}

// Booleans travel as Int arguments, so "(IZ)V" takes two integers. A String parameter needs a text
// argument; an Object argument is refused for it.
bool argsFit(const std::string& params, const std::vector<JavaArg>& args) {
  if (params.size() != args.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    switch (params[i]) {
      case 'I':
      case 'Z': if (args[i].type != JavaArg::Type::Int) return false; break;
      case 'S': if (args[i].type != JavaArg::Type::String) return false; break;
      case 'L': if (args[i].type != JavaArg::Type::Object) return false; break;
      default: return false;
    }
  }
  return true;
}

JavaResult callThroughSide(JavaCall call) {
  // The pointer is copied under the lock and invoked without it. The side may therefore call
  // setJavaSide() itself, and it stays alive if another thread replaces it during the call.
  std::shared_ptr<JavaSide> side;
  {
    std::lock_guard<std::mutex> lock(sideMutex());
    side = sideSlot();
  }
  if (!side) {
    log("JniHelper: no VM and no Java-side stand-in for %s.%s", call.className.c_str(), call.methodName.c_str());
    return {};
  }
  return side->invoke(call);
}

// Relies on call() having matched args to params, since both are read with the same index. A null
// target means a static call.
JavaResult callThroughVm(const JavaObject* target, const std::string& className, const std::string& methodName,
                         const std::string& signature, const std::vector<JavaArg>& args, char result,
                         const std::string& params) {
  JavaResult out;
  JniMethodInfo info;
  bool found = target ? JniHelper::getMethodInfo(info, className.c_str(), methodName.c_str(), signature.c_str())
                      : JniHelper::getStaticMethodInfo(info, className.c_str(), methodName.c_str(), signature.c_str());
  if (!found) return out;
  JNIEnv* env = info.env;
  if (target && !target->get()) {
    env->DeleteLocalRef(info.classID);
    log("JniHelper: %s.%s called on a null object", className.c_str(), methodName.c_str());
    out.status = JavaResult::Status::Failed;
    return out;
  }

  std::vector<jvalue> values(args.size());
  // Collects the strings made for this call. On a native thread that stays attached, local
  // references would otherwise pile up until it detaches.
  std::vector<jobject> locals;
  bool built = true;
  for (size_t i = 0; i < args.size(); ++i) {
    switch (params[i]) {
      case 'I': values[i].i = args[i].number; break;
      case 'Z': values[i].z = args[i].number != 0 ? JNI_TRUE : JNI_FALSE; break;
      case 'S': {
        jstring text = JniHelper::newJavaString(env, args[i].text);
        // A string that could not be made only clears the flag; the loop goes on, the Java call is
        // skipped, and the cleanup passes over the null entry.
        if (!text) built = false;
        locals.push_back(text);
        values[i].l = text;
        break;
      }
      // This reference still belongs to the caller's JavaObject, so it is not added to locals.
      default: values[i].l = args[i].object.get(); break;
    }
  }

  jobject returned = nullptr;
  if (built) {
    const jvalue* argv = values.empty() ? nullptr : values.data();
    if (target) {
      jobject self = target->get();
      switch (result) {
        case 'V': env->CallVoidMethodA(self, info.methodID, argv); break;
        case 'I': out.number = env->CallIntMethodA(self, info.methodID, argv); break;
        case 'Z': out.number = env->CallBooleanMethodA(self, info.methodID, argv) ? 1 : 0; break;
        // Strings and other objects both come back as a jobject; they are told apart below, once
        // it is known that no exception was thrown.
        default: returned = env->CallObjectMethodA(self, info.methodID, argv); break;
      }
    } else {
      switch (result) {
        case 'V': env->CallStaticVoidMethodA(info.classID, info.methodID, argv); break;
        case 'I': out.number = env->CallStaticIntMethodA(info.classID, info.methodID, argv); break;
        case 'Z': out.number = env->CallStaticBooleanMethodA(info.classID, info.methodID, argv) ? 1 : 0; break;
        default: returned = env->CallStaticObjectMethodA(info.classID, info.methodID, argv); break;
      }
    }
  }

  // The exception check has to come before the returned value is used or another Java call is
  // made.
  if (!built || env->ExceptionCheck()) {
    clearException(env);
    log("JniHelper: %s.%s%s failed in Java", className.c_str(), methodName.c_str(), signature.c_str());
    out.status = JavaResult::Status::Failed;
  } else {
    out.status = JavaResult::Status::Done;
    if (result == 'S') out.text = JniHelper::jstringToString(env, static_cast<jstring>(returned));
    // fromLocal() takes a global reference of its own, so the local one can be deleted just below.
    // A null returned by Java still counts as Done, with a null object.
    if (result == 'L' && returned) out.object = JavaObject::fromLocal(env, returned);
  }
  if (returned) env->DeleteLocalRef(returned);
  for (jobject local : locals) {
    if (local) env->DeleteLocalRef(local);
  }
  env->DeleteLocalRef(info.classID);
  return out;
}

JavaResult call(const JavaObject* target, const std::string& className, const std::string& methodName,
                const std::string& signature, const std::vector<JavaArg>& args) {
  std::string params;
  char result = 0;
  if (!parseSignature(signature, params, result) || !argsFit(params, args)) {
    log("JniHelper: arguments do not fit %s.%s%s", className.c_str(), methodName.c_str(), signature.c_str());
    JavaResult refused;
    refused.status = JavaResult::Status::Failed;
    return refused;
  }
  if (!g_vm.load()) {
    JavaCall record{slashed(className), methodName, signature, target == nullptr, target ? *target : JavaObject(), args};
    return callThroughSide(std::move(record));
  }
  return callThroughVm(target, className, methodName, signature, args, result, params);
}

}  // namespace

JavaObject JavaObject::fromLocal(JNIEnv* env, jobject local) {
  JavaObject object;
  if (!env || !local) return object;
  jobject global = env->NewGlobalRef(local);
  if (!global) return object;
  // Copies of the object share one global reference, deleted with the last copy on whichever
  // thread drops it; getEnv() attaches that thread if necessary. Without a VM the deletion is
  // skipped.
  object.m_global = std::shared_ptr<_jobject>(global, [](jobject ref) {
    if (JNIEnv* current = JniHelper::getEnv()) current->DeleteGlobalRef(ref);
  });
  return object;
}

void JniHelper::setJavaVM(JavaVM* vm) {
  // The key is made before the VM is published, so a thread that sees the VM also finds a usable
  // key. Later calls replace the VM but keep the key.
  pthread_once(&g_detachKeyOnce, makeDetachKey);
  g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() { return attachCurrentThread(nullptr); }

JNIEnv* JniHelper::attachCurrentThread(const char* threadName) {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  // Threads already known to the VM return here without setting the key, so the bridge does not
  // detach them.
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) {
    log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
    return nullptr;
  }
  JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>(threadName), nullptr};
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    log("JniHelper: cannot attach the thread to the VM");
    return nullptr;
  }
  // Remembered so that the thread is detached when it ends.
  pthread_setspecific(g_detachKey, env);
  return env;
}

void JniHelper::detachCurrentThread() {
  JavaVM* vm = g_vm.load();
  if (!vm || !pthread_getspecific(g_detachKey)) return;
  // Cleared first so that detachAtThreadExit does not detach the thread a second time when it
  // ends.
  pthread_setspecific(g_detachKey, nullptr);
  vm->DetachCurrentThread();
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  return lookup(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
  return lookup(info, className, methodName, signature, false);
}

jstring JniHelper::newJavaString(JNIEnv* env, const std::string& utf8) {
  if (!env) return nullptr;
  // NewString takes UTF-16 with an explicit length, so zero characters inside the text survive.
  std::u16string utf16 = utf8ToUtf16(utf8);
  jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
  if (!text) {
    clearException(env);
    log("JniHelper: cannot make a Java string of %zu bytes", utf8.size());
  }
  return text;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env);
    return {};
  }
  // Copied before the release, after which chars is no longer valid. The length is passed because
  // the VM's array need not end in a zero.
  std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  env->ReleaseStringChars(text, chars);
  return utf16ToUtf8(utf16);
}

void JniHelper::setJavaSide(std::shared_ptr<JavaSide> side) {
  std::lock_guard<std::mutex> lock(sideMutex());
  sideSlot() = std::move(side);
}

JavaResult JniHelper::callStaticMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature, const std::vector<JavaArg>& args) {
  return call(nullptr, className, methodName, signature, args);
}

JavaResult JniHelper::callMethod(const JavaObject& target, const std::string& className,
                                 const std::string& methodName, const std::string& signature,
                                 const std::vector<JavaArg>& args) {
  return call(&target, className, methodName, signature, args);
}

std::u16string utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // These defaults stand unless a whole sequence proves valid: one replacement character, then
    // decoding resumes at the very next byte.
    uint32_t code = 0xFFFD;
    size_t consumed = 1;
    if (length == 1) {
      code = lead;
    } else if (length > 1 && i + length <= utf8.size()) {
      // The mask keeps the lead's payload bits. For C3 A9 the length is 2 and the mask 0x1F,
      // leaving 3; adding six bits from A9 gives 0xE9.
      uint32_t value = lead & (0x7F >> length);
      bool valid = true;
      for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        value = (value << 6) | (next & 0x3F);
      }
      // The smallest value allowed for each length, which rules out overlong forms: C0 80 decodes
      // to 0, below 0x80, and comes out as two U+FFFD.
      static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (valid && value >= minimum[length] && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
        code = value;
        consumed = length;
      }
    }
    if (code >= 0x10000) {
      // U+1F600 becomes 0xF600 here; its upper ten bits give D83D and its lower ten DE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += consumed;
  }
  return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    uint32_t code = utf16[i];
    // Joins a high unit with the low unit after it, so D83D DE00 gives 0x1F600 again. A high unit
    // at the end of the text has no partner and falls to the replacement branch.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    // Each continuation byte carries six bits, so 0x20AC takes three bytes: E2 82 AC.
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace platform
