#pragma once

#include "uikit/PopUI.h"

// The quick-battle popup of the lower battle panel.
//
// FIXME: a placeholder until the battle screen is built: the bare board with its close button.
class QuickBattleUI : public PopUI {
 public:
  static QuickBattleUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 600.0f); }
};
