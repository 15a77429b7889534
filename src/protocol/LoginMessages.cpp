#include "protocol/LoginMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_LOGIN_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
