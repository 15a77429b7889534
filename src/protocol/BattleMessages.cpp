#include "protocol/BattleMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_BATTLE_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_BATTLE_RECORDS(WUXIA_INSTANTIATE_RECORD)
