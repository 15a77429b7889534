#pragma once

#include <functional>
#include <string>

namespace platform {

// printf-style log line without levels; goes to standard error unless a sink is set.
// Safe to call from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (tests capture them); an empty sink restores standard error. Once it
// returns no thread is still running the old sink. A sink must not call setLogSink.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace platform
