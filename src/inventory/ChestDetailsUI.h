#pragma once

#include "uikit/PopUI.h"

// The treasure chest popup: kind 1 the gold chest, 2 the silver chest.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class ChestDetailsUI : public PopUI {
 public:
  static constexpr int GOLD = 1;
  static constexpr int SILVER = 2;

  static ChestDetailsUI* create(int kind);
  bool init(int kind);

  int getKind() const { return m_Kind; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 800.0f); }

 private:
  int m_Kind = GOLD;
};
