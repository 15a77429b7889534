#include "protocol/RechargeMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_RECHARGE_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_RECHARGE_RECORDS(WUXIA_INSTANTIATE_RECORD)
