#include "battle/ContestScene.h"

ContestScene* ContestScene::create(bool flag) { return platform::createWithInit<ContestScene>(flag); }

bool ContestScene::init(bool flag) {
  m_Flag = flag;
  return SceneBase::init();
}
