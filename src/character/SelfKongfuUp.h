#pragma once

#include "uikit/PopUI.h"

// The comprehension popup of the player's own kung-fu.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class SelfKongfuUp : public PopUI {
 public:
  static SelfKongfuUp* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
