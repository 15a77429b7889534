#pragma once

#include "uikit/PopUI.h"

// The fragment-exchange popup, opened on a tab (the lucky wheel opens its points tab, 4).
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class PatchExchangeUI : public PopUI {
 public:
  static PatchExchangeUI* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  int m_Tab = 0;
};
