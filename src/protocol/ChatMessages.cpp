#include "protocol/ChatMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_CHAT_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_CHAT_RECORDS(WUXIA_INSTANTIATE_RECORD)
