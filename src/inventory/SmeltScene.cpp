#include "inventory/SmeltScene.h"

SmeltScene* SmeltScene::create() { return platform::createWithInit<SmeltScene>(); }

bool SmeltScene::init() {
  return SceneBase::init();
}
