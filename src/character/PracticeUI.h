#pragma once

#include "uikit/PopUI.h"

// The practice popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class PracticeUI : public PopUI {
 public:
  static PracticeUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
