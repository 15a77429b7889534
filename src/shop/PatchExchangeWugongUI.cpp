/*
 * Supplies the data of the kung-fu tab: two sections of books, laid out by the shared page's
 * build(), and the price lookup needs().
 */
#include "shop/PatchExchangeWugongUI.h"

PatchExchangeWugongUI* PatchExchangeWugongUI::create() { return platform::createWithInit<PatchExchangeWugongUI>(); }

bool PatchExchangeWugongUI::init() {
  if (!TabLayer::init()) return false;
  addWugongLayer();
  return true;
}

void PatchExchangeWugongUI::addWugongLayer() {
  build(INNER_HEIGHT, {
                          {"绝世武功", 1147, KUNGFU_FRAGMENT, KUNGFU_PRICE, "juewu01", "juewu02", propRange(20225, 20232), {1040, 780}},
                          {"绝世内功", 540, INNER_FRAGMENT, INNER_PRICE, "juenei01", "juenei02", propRange(20233, 20240), {435, 175}},
                      });
}

// The ranges, fragments and prices must agree with the sections built above. For 20230 it gives 20
// of prop 21116, for 20233 it gives 50 of 21117; for other props it returns false and leaves both
// outputs untouched.
bool PatchExchangeWugongUI::needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const {
  if (prop >= 20225 && prop <= 20232) {
    fragmentProp = KUNGFU_FRAGMENT;
    count = KUNGFU_PRICE;
    return true;
  }
  if (prop >= 20233 && prop <= 20240) {
    fragmentProp = INNER_FRAGMENT;
    count = INNER_PRICE;
    return true;
  }
  return false;
}
