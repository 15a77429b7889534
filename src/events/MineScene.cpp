#include "events/MineScene.h"

MineScene* MineScene::create(int tab) { return platform::createWithInit<MineScene>(tab); }

bool MineScene::init(int tab) {
  m_Tab = tab;
  return SceneBase::init();
}
