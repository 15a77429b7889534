#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Dictionary;
}

// What a tap on a held prop does, chosen by its props row: "use" 1 only describes it, else its
// "effect" picks a dialog, a popup or a scene, and the request the player confirms. Every
// callback keeps the stack's id and the page's own callbacks, never a record of the store.
class PropActions {
 public:
  enum Effect : int {
    GEM = 2,
    DAILY_PILL = 3,
    RIVERS_MANUAL = 4,
    DESCRIPTION = 5,
    USE_COUNT = 7,
    HEART_METHOD = 8,
    DECOMPOSABLE = 9,
    SUIT_PIECE = 10,
    VOUCHER = 12,
    ORE = 13,
    PLAIN_USE = 14,
    PLAIN_USE_B = 15,
    CHEST = 16,
    RENAME_CARD = 17,
    USE_COUNT_B = 18,
    USE_COUNT_C = 19,
    REMAKE_STONE = 20,
    QI_PILL = 22,
    LEARNABLE = 23,
    ATTRIBUTE_PILL = 24,
    SELL_ONLY = 26,
    USE_WITH_COUNT = 27,
    GUILD_MATERIAL = 29,
  };
  static constexpr int GOLD_CHEST = 21122;
  static constexpr int SILVER_CHEST = 21123;
  static constexpr int RENAME_MODE = 18;
  static constexpr int PILL_READY_CODE = 7009;

  // What the opening page lends the actions: its redraw, and whether it is the selected page.
  struct Page {
    std::function<void()> refresh;
    std::function<bool()> active;
  };

  // Acts on the held stack with that id; nothing when it or its row is gone.
  static void run(long long stackId, const Page& page);

  // The read-only dialog: the row's "description" under "确认".
  static void showDescription(const platform::Dictionary* row);
  // "分解后将获得道具碎片…": its OK sends the decomposition of the stack.
  static void confirmDecompose(long long stackId);
  // The fragment exchange page a voucher opens; -1 keeps the exchange's own page.
  static int voucherPage(int configId);

  // Sends and forgets; false when the link refused the request.
  static bool useGoods(long long stackId, int32_t count, int8_t option, int8_t oneKey = 0);
  static bool sellProp(long long stackId, int32_t count);
  // The sale that waits under the spinner for the props tab's success answer or its refusal.
  static bool sellPropWaiting(long long stackId, int32_t count);
  static bool resolveProp(long long stackId);

  PropActions() = delete;

 private:
  static void dailyPill(long long stackId, int configId, const platform::Dictionary* row, const Page& page);
  static void attributePill(long long stackId, int configId, const platform::Dictionary* row);
  static void qiPill(long long stackId, const platform::Dictionary* row);
  static void remake(long long stackId, const platform::Dictionary* row);
};
