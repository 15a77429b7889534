/*
 * Describes the two dragon-soul sections that the shared page draws, and prices each soul by its
 * id.
 */
#include "shop/PatchExchangeLonghunUI.h"

namespace {

// Twenty ids, 100 apart: a last digit of 2 gives 30102, 30202 and so on up to 32002.
std::vector<int32_t> souls(int32_t last) {
  std::vector<int32_t> ids;
  for (int32_t j = 1; j <= 20; ++j) ids.push_back(30000 + last + 100 * j);
  return ids;
}

}  // namespace

PatchExchangeLonghunUI* PatchExchangeLonghunUI::create() { return platform::createWithInit<PatchExchangeLonghunUI>(); }

bool PatchExchangeLonghunUI::init() {
  if (!TabLayer::init()) return false;
  addLonghunLayer();
  return true;
}

void PatchExchangeLonghunUI::addLonghunLayer() {
  build(INNER_HEIGHT, {
                          {"上品龙魂", 2737, 21118, 20, "longhunA01", "longhunA02", souls(2), {2630, 2365, 2100, 1835, 1570}},
                          {"绝品龙魂", 1340, 21119, 50, "longhunS01", "longhunS02", souls(3), {1230, 965, 700, 435, 170}},
                      });
}

// The last digit picks the grade; these prices must match the sections above.
bool PatchExchangeLonghunUI::needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const {
  if (prop <= 30000) return false;
  if (prop % 10 == 2) {
    fragmentProp = 21118;
    count = 20;
    return true;
  }
  if (prop % 10 == 3) {
    fragmentProp = 21119;
    count = 50;
    return true;
  }
  return false;
}
