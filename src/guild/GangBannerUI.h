#pragma once

#include "uikit/PopUI.h"

// The war-banner donation popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangBannerUI : public PopUI {
 public:
  static GangBannerUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 752.0f); }
};
