#pragma once

#include <cstdint>

// How often a limited pill may still be taken, and whether qi pills fit into the dantian. The
// backpack's pill dialogs ask here, and so can any other screen that hands out the same pills.
// Counts are 64-bit: the table and the server's counters are added, never wrapped.
class PillUseLimits {
 public:
  static constexpr int DAILY_PILL = 3;      // a use limit per day
  static constexpr int QI_PILL = 22;        // qi into the dantian
  static constexpr int ATTRIBUTE_PILL = 24; // a fixed number of uses
  // The four aptitude pills that share one displayed daily count.
  static constexpr int GROUP_FIRST = 20011;
  static constexpr int GROUP_LAST = 20014;
  // Daily pills above this id cannot be taken from the backpack.
  static constexpr int LAST_USABLE_DAILY = 20015;
  static constexpr int GROUP_BONUS = 10;

  struct Uses {
    int64_t shown = 0;  // what the dialog says is left
    int64_t left = 0;   // what the use check tests
  };

  // The one rule for a pill of effect DAILY_PILL or ATTRIBUTE_PILL; zeros for other effects.
  // Daily: the player's own counter of the pill, else the VIP level's "medicine"; a pill of the
  // group shows the first counter of any group pill, else "medicine" + 10. Attribute: the
  // player's counter of the pill, else its "number1".
  static Uses uses(int effect, int configId);

  // Whether `count` pills of `qiPerPill` overflow a dantian of `capacity` holding `held`.
  static bool overflows(int64_t held, int64_t capacity, int64_t qiPerPill, int64_t count);
  // The player's qi held (attribute 103) and the capacity of the dantian's level (attribute 104).
  static int64_t heldQi();
  static int64_t qiCapacity();

  PillUseLimits() = delete;
};
