#include "character/KongfuScene.h"

#include "uikit/SceneBottomBar.h"

KongfuScene* KongfuScene::create(bool fourthTab) { return platform::createWithInit<KongfuScene>(fourthTab); }

bool KongfuScene::init(bool fourthTab) {
  if (!SceneBase::init()) return false;
  m_FourthTab = fourthTab;
  m_BottomBar = SceneBottomBar::create(4);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}
