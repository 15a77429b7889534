#pragma once

#include "uikit/TabLayer.h"

// FIXME: a placeholder tab page of the market scene until its own screen is built.
class ActityShopPage : public TabLayer {
 public:
  static ActityShopPage* create();
};
