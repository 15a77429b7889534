#include "protocol/MeridianMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_MERIDIAN_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_MERIDIAN_RECORDS(WUXIA_INSTANTIATE_RECORD)
