#pragma once

#include "shop/PatchExchangePage.h"

// The dragon-soul tab of the fragment exchange: fine souls for 20 fragments of prop 21118, superb
// souls for 50 of prop 21119.
class PatchExchangeLonghunUI : public PatchExchangePage {
 public:
  static constexpr float INNER_HEIGHT = 2780.0f;

  static PatchExchangeLonghunUI* create();
  bool init() override;
  bool needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const override;

 private:
  void addLonghunLayer();
};
