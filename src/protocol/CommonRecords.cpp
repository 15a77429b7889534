/*
 * Compiles the shared records' encodings once, by instantiating each listed class.
 */
#include "protocol/CommonRecords.h"

#include "protocol/Message.h"

WUXIA_COMMON_RECORDS(WUXIA_INSTANTIATE_RECORD)
