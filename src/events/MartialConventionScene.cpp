#include "events/MartialConventionScene.h"

MartialConventionScene* MartialConventionScene::create() { return platform::createWithInit<MartialConventionScene>(); }

bool MartialConventionScene::init() {
  return SceneBase::init();
}
