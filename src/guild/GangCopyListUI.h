#pragma once

#include "uikit/PopUI.h"

// The list of guild copies.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GangCopyListUI : public PopUI {
 public:
  static GangCopyListUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }
};
