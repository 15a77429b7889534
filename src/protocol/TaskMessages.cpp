#include "protocol/TaskMessages.h"

// Instantiating every class here compiles each encoding once, in its module.
WUXIA_TASK_MESSAGES(WUXIA_INSTANTIATE_MESSAGE)
WUXIA_TASK_RECORDS(WUXIA_INSTANTIATE_RECORD)
