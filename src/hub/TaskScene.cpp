#include "hub/TaskScene.h"

#include "uikit/SceneBottomBar.h"

TaskScene* TaskScene::create() { return platform::createWithInit<TaskScene>(); }

bool TaskScene::init() {
  if (!SceneBase::init()) return false;
  m_BottomBar = SceneBottomBar::create(5);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}
