#include "protocol/ActivityMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_ACTIVITY_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_ACTIVITY_RECORDS(WUXIA_INSTANTIATE_RECORD)
