#include "protocol/BuffMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_BUFF_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_BUFF_RECORDS(WUXIA_INSTANTIATE_RECORD)
