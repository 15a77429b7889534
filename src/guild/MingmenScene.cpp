#include "guild/MingmenScene.h"

MingmenScene* MingmenScene::create() { return platform::createWithInit<MingmenScene>(); }

bool MingmenScene::init() {
  return SceneBase::init();
}
