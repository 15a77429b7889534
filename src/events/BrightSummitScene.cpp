#include "events/BrightSummitScene.h"

BrightSummitScene* BrightSummitScene::create() { return platform::createWithInit<BrightSummitScene>(); }

bool BrightSummitScene::init() {
  return SceneBase::init();
}
