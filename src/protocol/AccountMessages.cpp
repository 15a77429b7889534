#include "protocol/AccountMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_ACCOUNT_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_ACCOUNT_RECORDS(WUXIA_INSTANTIATE_RECORD)
