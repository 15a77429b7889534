#pragma once

#include <cstdint>
#include <functional>

// The monotonic second clock of the guild screens' spacings (the recruit post). Tests put a
// clock of their own in `source`; an empty source reads the steady clock.
class GangClock {
 public:
  static int64_t nowSeconds();
  static std::function<int64_t()> source;

  GangClock() = delete;
};
