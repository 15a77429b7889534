#include "shop/MarketScene.h"

MarketScene* MarketScene::create(int tab) { return platform::createWithInit<MarketScene>(tab); }

bool MarketScene::init(int tab) {
  m_Tab = tab;
  return SceneBase::init();
}
