#include "protocol/CommandMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_COMMAND_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_COMMAND_RECORDS(WUXIA_INSTANTIATE_RECORD)
