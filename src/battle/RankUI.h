#pragma once

#include "uikit/PopUI.h"

// The ranking popup, opened on a tab (the hub passes 0).
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class RankUI : public PopUI {
 public:
  static RankUI* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  int m_Tab = 0;
};
