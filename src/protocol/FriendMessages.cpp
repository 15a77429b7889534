#include "protocol/FriendMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_FRIEND_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_FRIEND_RECORDS(WUXIA_INSTANTIATE_RECORD)
