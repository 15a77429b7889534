#include "shop/BuyDragonUI.h"

BuyDragonUI* BuyDragonUI::create() { return platform::createWithInit<BuyDragonUI>(); }
