#include "protocol/KungfuMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_KUNGFU_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_KUNGFU_RECORDS(WUXIA_INSTANTIATE_RECORD)
