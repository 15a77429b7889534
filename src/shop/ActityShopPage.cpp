#include "shop/ActityShopPage.h"

ActityShopPage* ActityShopPage::create() { return platform::createWithInit<ActityShopPage>(); }
