#pragma once

#include "uikit/PopUI.h"

// The guild depot with its shop and warehouse pages.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangDepot : public PopUI {
 public:
  static GangDepot* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(685.0f, 1039.0f); }
};
