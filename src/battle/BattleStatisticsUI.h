#pragma once

#include "uikit/PopUI.h"

// The hourly rates of the player's idle battles, with the time left to the next level.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class BattleStatisticsUI : public PopUI {
 public:
  static BattleStatisticsUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 700.0f); }
};
