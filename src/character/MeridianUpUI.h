#pragma once

#include "uikit/PopUI.h"

// The popup that raises a meridian's rank by one step.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class MeridianUpUI : public PopUI {
 public:
  static MeridianUpUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
