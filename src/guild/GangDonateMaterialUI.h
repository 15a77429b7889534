#pragma once

#include "uikit/PopUI.h"

// The building-material donation popup: mode 0 from the guild affairs, mode 1 from the backpack.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangDonateMaterialUI : public PopUI {
 public:
  static GangDonateMaterialUI* create(int mode);
  bool init(int mode);

  int getMode() const { return m_Mode; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 752.0f); }

 private:
  int m_Mode = 0;
};
