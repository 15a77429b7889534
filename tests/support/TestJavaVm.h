#pragma once

#include <jni.h>

#include <string>

namespace testing_support {

// A real VM from the JDK, made on first use with `classPath` and -Xcheck:jni, and kept for the
// process (a VM cannot be made twice). Null when the VM cannot start. Only programs that link
// libjvm may call it.
JavaVM* sharedJavaVm(const std::string& classPath);

// What the VM printed since the last call (its -Xcheck:jni warnings among it), then forgotten.
std::string takeJavaVmOutput();

}  // namespace testing_support
