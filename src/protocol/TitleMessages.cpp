#include "protocol/TitleMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_TITLE_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_TITLE_RECORDS(WUXIA_INSTANTIATE_RECORD)
