#pragma once

#include <cstdint>
#include <functional>

// The monotonic millisecond clock of the shop screens' throttles and tap intervals. Tests put a
// clock of their own in `source`; an empty source reads the steady clock.
class ShopClock {
 public:
  static int64_t nowMillis();
  static std::function<int64_t()> source;

  ShopClock() = delete;
};
