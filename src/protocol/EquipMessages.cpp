#include "protocol/EquipMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_EQUIP_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_EQUIP_RECORDS(WUXIA_INSTANTIATE_RECORD)
