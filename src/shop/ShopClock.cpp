/*
 * Reads the installed source, or else the steady clock, whose values only mean something as
 * differences.
 */
#include "shop/ShopClock.h"

#include <chrono>

std::function<int64_t()> ShopClock::source;

int64_t ShopClock::nowMillis() {
  if (source) return source();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
