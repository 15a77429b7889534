/*
 * Gives the fuzz targets a common way to abort on a failed property, silence the log and keep
 * files in a scratch folder that is created on first use and shared by the process.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "FuzzTargets.h"
#include "platform/base/Log.h"

namespace fuzz {

void fail(const char* target, const char* what) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, what);
  std::fflush(stderr);
  std::abort();
}

void quietLogs() {
  static std::once_flag once;
  std::call_once(once, [] { platform::setLogSink([](const std::string&) {}); });
}

const std::string& scratchDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    std::string pattern = base + "/wuxia-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) fail("support", "cannot create a scratch folder");
    // Static because the exit handler captures nothing. It is built before the handler is
    // registered and therefore outlives it.
    static std::string made = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return made + "/";
  }();
  return dir;
}

void writeScratchFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) fail("support", "cannot write a scratch file");
}

}  // namespace fuzz
