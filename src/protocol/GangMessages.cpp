#include "protocol/GangMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_GANG_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_GANG_RECORDS(WUXIA_INSTANTIATE_RECORD)
