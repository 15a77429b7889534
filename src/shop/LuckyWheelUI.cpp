#include "shop/LuckyWheelUI.h"

LuckyWheelUI* LuckyWheelUI::create(platform::Node* parent) { return platform::createWithInit<LuckyWheelUI>(parent); }

bool LuckyWheelUI::init(platform::Node* parent) {
  if (parent == nullptr || !platform::Layer::init()) return false;
  setContentSize(parent->getContentSize());
  parent->addChild(this);
  return true;
}
