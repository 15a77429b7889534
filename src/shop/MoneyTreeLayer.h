#pragma once

#include "uikit/TabLayer.h"

// FIXME: a placeholder tab page of the market scene until its own screen is built.
class MoneyTreeLayer : public TabLayer {
 public:
  static MoneyTreeLayer* create();
};
