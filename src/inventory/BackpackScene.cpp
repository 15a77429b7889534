#include "inventory/BackpackScene.h"

#include "uikit/SceneBottomBar.h"

BackpackScene* BackpackScene::create(bool secondTab, int guideStep) { return platform::createWithInit<BackpackScene>(secondTab, guideStep); }

bool BackpackScene::init(bool secondTab, int guideStep) {
  if (!SceneBase::init()) return false;
  m_SecondTab = secondTab;
  m_GuideStep = guideStep;
  m_BottomBar = SceneBottomBar::create(3);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}
