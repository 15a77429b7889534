#include "shop/ShopSlots.h"

void fillShopSlots(Switchboard::Shop& slots) { (void)slots; }
