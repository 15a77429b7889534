#include "social/TeamScene.h"

TeamScene* TeamScene::create() { return platform::createWithInit<TeamScene>(); }

bool TeamScene::init() {
  return SceneBase::init();
}
