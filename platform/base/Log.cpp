#include "platform/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Recursive, so that a sink that logs does not deadlock.
std::recursive_mutex& sinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);

  // The sink runs under the lock: once setLogSink has returned, no thread is still inside the old
  // sink, so a sink may point at an object that ends right after it is replaced.
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  const LogSink& sink = currentSink();
  if (sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

}  // namespace platform
