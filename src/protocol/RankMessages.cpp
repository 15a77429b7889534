#include "protocol/RankMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_RANK_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_RANK_RECORDS(WUXIA_INSTANTIATE_RECORD)
