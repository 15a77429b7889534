#include "protocol/BackpackMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_BACKPACK_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_BACKPACK_RECORDS(WUXIA_INSTANTIATE_RECORD)
