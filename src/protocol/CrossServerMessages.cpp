#include "protocol/CrossServerMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_CROSS_SERVER_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_CROSS_SERVER_RECORDS(WUXIA_INSTANTIATE_RECORD)
