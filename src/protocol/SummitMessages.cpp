#include "protocol/SummitMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_SUMMIT_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_SUMMIT_RECORDS(WUXIA_INSTANTIATE_RECORD)
