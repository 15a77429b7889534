#pragma once

#include "uikit/SceneBase.h"

// The mine scene, opened on a tab (the hub passes 0).
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class MineScene : public SceneBase {
 public:
  static MineScene* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

 private:
  int m_Tab = 0;
};
