#include "shop/MoneyTreeLayer.h"

MoneyTreeLayer* MoneyTreeLayer::create() { return platform::createWithInit<MoneyTreeLayer>(); }
