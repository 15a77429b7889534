#include "protocol/ArenaMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_ARENA_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_ARENA_RECORDS(WUXIA_INSTANTIATE_RECORD)
