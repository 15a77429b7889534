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
  // The page to show (1 the ore compound) and the ore stack handed to the compound page.
  void SetTabIndex(int index) { m_Tab = index; }
  void SetMine(long long oreId) { m_Mine = oreId; }
  long long getMine() const { return m_Mine; }

 private:
  int m_Tab = 0;
  long long m_Mine = 0;
};
