/*
 * Describes four sections of martial-arts props, paid for with one shared fragment prop, and
 * prices each id by its range.
 */
#include "shop/PatchExchangeShiChongUI.h"

#include "character/model/PlayerManager.h"

PatchExchangeShiChongUI* PatchExchangeShiChongUI::create() { return platform::createWithInit<PatchExchangeShiChongUI>(); }

bool PatchExchangeShiChongUI::init() {
  if (!TabLayer::init()) return false;
  addWugongLayer();
  return true;
}

void PatchExchangeShiChongUI::addWugongLayer() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a player, sect 1 is shown. Sects are 10 ids apart with six props each: sect 2 gives
  // 26211 to 26216.
  const int32_t t = player != nullptr ? player->values[5] : 1;
  const int32_t sect = 26201 + 10 * (t - 1);
  build(INNER_HEIGHT, {
                          {"江湖武功", 2807, FRAGMENT, 10, "jianghu01", "jianghu02", propRange(26301, 26314), {2700, 2440, 2180, 1920}},
                          {"门派武功", 1705, FRAGMENT, 20, "menpai01", "menpai02", propRange(sect, sect + 5), {1605, 1345}},
                          {"绝世武功", 1130, FRAGMENT, 30, "juewu01", "juewu02", propRange(26315, 26322), {1030, 770}},
                          {"绝世内功", 555, FRAGMENT, 50, "juenei01", "juenei02", propRange(26323, 26330), {455, 195}},
                      });
}

// The sect range spans eight sects, 26201 to 26276, whichever one the page shows. Counts must
// match those in addWugongLayer. count stays untouched for a refused id.
bool PatchExchangeShiChongUI::needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const {
  fragmentProp = FRAGMENT;
  if (prop >= 26301 && prop <= 26314) {
    count = 10;
  } else if (prop >= 26201 && prop <= 26276) {
    count = 20;
  } else if (prop >= 26315 && prop <= 26322) {
    count = 30;
  } else if (prop >= 26323 && prop <= 26330) {
    count = 50;
  } else {
    return false;
  }
  return true;
}
