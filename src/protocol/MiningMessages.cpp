#include "protocol/MiningMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_MINING_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_MINING_RECORDS(WUXIA_INSTANTIATE_RECORD)
