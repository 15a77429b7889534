#pragma once

#include "uikit/PopUI.h"

// The suit gallery popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class SuitShowUI : public PopUI {
 public:
  static SuitShowUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
