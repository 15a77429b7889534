#include "protocol/TeamMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_TEAM_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_TEAM_RECORDS(WUXIA_INSTANTIATE_RECORD)
