#pragma once

#include "uikit/PopUI.h"

// The creation popup of the player's own kung-fu.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class SelfKongfuCreate : public PopUI {
 public:
  static SelfKongfuCreate* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
