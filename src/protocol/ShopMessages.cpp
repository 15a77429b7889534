#include "protocol/ShopMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_SHOP_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_SHOP_RECORDS(WUXIA_INSTANTIATE_RECORD)
