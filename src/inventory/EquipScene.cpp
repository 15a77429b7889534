#include "inventory/EquipScene.h"

#include "uikit/SceneBottomBar.h"

EquipScene* EquipScene::create() { return platform::createWithInit<EquipScene>(); }

bool EquipScene::init() {
  if (!SceneBase::init()) return false;

  m_BottomBar = SceneBottomBar::create(2);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}
