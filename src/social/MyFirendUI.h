#pragma once

#include "uikit/PopUI.h"

// The friend list popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class MyFirendUI : public PopUI {
 public:
  static MyFirendUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
