#pragma once

#include "shop/PatchExchangePage.h"

// The ten-level kung-fu tab of the fragment exchange: four sections paid in fragments of prop
// 26200, the sect section by the player's actor type.
class PatchExchangeShiChongUI : public PatchExchangePage {
 public:
  static constexpr int32_t FRAGMENT = 26200;
  static constexpr float INNER_HEIGHT = 2850.0f;

  static PatchExchangeShiChongUI* create();
  bool init() override;
  bool needs(int32_t prop, int32_t& fragmentProp, int32_t& count) const override;

 private:
  void addWugongLayer();
};
