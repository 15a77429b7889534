#pragma once

#include "uikit/TabLayer.h"

// The backpack's goods page: tokens and prop stacks.
//
// FIXME: a placeholder until its own page is built: the bare page only.
class BackpackGoodsUI : public TabLayer {
 public:
  static BackpackGoodsUI* create();
  bool init() override;
};
