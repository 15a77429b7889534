#include "protocol/LadderMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_LADDER_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_LADDER_RECORDS(WUXIA_INSTANTIATE_RECORD)
