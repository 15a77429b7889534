#include "protocol/PlayerMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_PLAYER_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_PLAYER_RECORDS(WUXIA_INSTANTIATE_RECORD)
