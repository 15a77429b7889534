#pragma once

#include "uikit/PopUI.h"

// The popup that buys one more challenge for gold ingots: kind 1 a boss challenge, 6 a team-copy
// challenge.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class PurchaseTimesUI : public PopUI {
 public:
  enum TimesType { BOSS = 1, TEAM_COPY = 6 };

  static PurchaseTimesUI* create(int type);
  bool init(int type);

  int getType() const { return m_Type; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 500.0f); }

 private:
  int m_Type = BOSS;
};
