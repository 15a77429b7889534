#include "guild/GangScene.h"

GangScene* GangScene::create() { return platform::createWithInit<GangScene>(); }

bool GangScene::init() {
  return SceneBase::init();
}
