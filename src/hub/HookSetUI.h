#pragma once

#include "uikit/PopUI.h"

// The auto-play settings popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class HookSetUI : public PopUI {
 public:
  static HookSetUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
