#include "protocol/ServerListMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_SERVER_LIST_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_SERVER_LIST_RECORDS(WUXIA_INSTANTIATE_RECORD)
