/*
 * Starts one Java VM per process and collects what it prints in a mutex-guarded string, which
 * tests take and empty between checks.
 */
#include "support/TestJavaVm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace testing_support {
namespace {

std::mutex g_outputMutex;
std::string g_output;

jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[2048];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  // The lock is needed because the VM may print from several threads. Text beyond 2047 characters
  // in one call is cut off.
  std::lock_guard<std::mutex> lock(g_outputMutex);
  g_output += buffer;
  return length;
}

}  // namespace

JavaVM* sharedJavaVm(const std::string& classPath) {
  // The static runs this once, so later calls ignore their classPath, and a failed start stays
  // null.
  static JavaVM* vm = [&classPath] {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[3];
    options[0].optionString = const_cast<char*>(classPathOption.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureVmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option the VM doesn't know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}

std::string takeJavaVmOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::string output;
  output.swap(g_output);
  return output;
}

}  // namespace testing_support
