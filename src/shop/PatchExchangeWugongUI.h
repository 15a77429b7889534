#pragma once

#include "shop/PatchExchangePage.h"

// The kung-fu tab of the fragment exchange: eight peerless kung-fu books for 20 fragments of
// prop 21116 each, eight peerless inner-art books for 50 fragments of prop 21117 each.
class PatchExchangeWugongUI : public PatchExchangePage {
 public:
  static constexpr int32_t KUNGFU_FRAGMENT = 21116;
  static constexpr int32_t INNER_FRAGMENT = 21117;
  static constexpr int32_t KUNGFU_PRICE = 20;
  static constexpr int32_t INNER_PRICE = 50;
  static constexpr float INNER_HEIGHT = 1190.0f;

  static PatchExchangeWugongUI* create();
  bool init() override;
  bool needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const override;

  // The kung-fu page's own operations are the shared page's.
  using PatchExchangePage::exchangeProp;
  using PatchExchangePage::getItemBox;
  using PatchExchangePage::refresh;
  using PatchExchangePage::showPropMessage;

 private:
  void addWugongLayer();
};
