#pragma once

#include "uikit/PopUI.h"

// The recharge and VIP popup: tab 1 the recharge list, tab 2 the VIP page.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class ChargeAndVipUI : public PopUI {
 public:
  static ChargeAndVipUI* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  int m_Tab = 0;
};
