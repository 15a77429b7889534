#include "protocol/TokenMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_TOKEN_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_TOKEN_RECORDS(WUXIA_INSTANTIATE_RECORD)
