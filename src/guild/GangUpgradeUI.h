#pragma once

#include "uikit/PopUI.h"

// The guild upgrade popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangUpgradeUI : public PopUI {
 public:
  static GangUpgradeUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(666.0f, 701.0f); }
};
