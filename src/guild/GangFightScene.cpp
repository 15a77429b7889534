#include "guild/GangFightScene.h"

GangFightScene* GangFightScene::create() { return platform::createWithInit<GangFightScene>(); }

bool GangFightScene::init() {
  return SceneBase::init();
}
