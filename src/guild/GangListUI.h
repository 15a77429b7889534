#pragma once

#include "uikit/PopUI.h"

// The guild list popup for a player without a guild.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangListUI : public PopUI {
 public:
  static GangListUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
