/*
 * Unless source is set, truncates steady-clock time to whole seconds, meaningful only as
 * differences.
 */
#include "guild/GangClock.h"

#include <chrono>

std::function<int64_t()> GangClock::source;

int64_t GangClock::nowSeconds() {
  if (source) return source();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
