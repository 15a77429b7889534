#include "inventory/BackpackGoodsUI.h"

BackpackGoodsUI* BackpackGoodsUI::create() { return platform::createWithInit<BackpackGoodsUI>(); }

bool BackpackGoodsUI::init() { return TabLayer::init(); }
