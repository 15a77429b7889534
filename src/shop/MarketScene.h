#pragma once

#include "uikit/SceneBase.h"

// The market scene, opened on a first tab (1 market, 3 dragon-soul shop).
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class MarketScene : public SceneBase {
 public:
  static MarketScene* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

 private:
  int m_Tab = 0;
};
