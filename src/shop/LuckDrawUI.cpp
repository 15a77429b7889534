#include "shop/LuckDrawUI.h"

LuckDrawUI* LuckDrawUI::create(platform::Node* parent) { return platform::createWithInit<LuckDrawUI>(parent); }

bool LuckDrawUI::init(platform::Node* parent) {
  if (parent == nullptr || !platform::Layer::init()) return false;
  setContentSize(parent->getContentSize());
  parent->addChild(this);
  return true;
}
