#pragma once

// Every message and record class of the protocol, by module. Each module header defines
// WUXIA_<MODULE>_MESSAGES(X) and WUXIA_<MODULE>_RECORDS(X) listing its classes; the lists below
// join them for catalogue-wide tables (schema, JSON, tests).

#include "protocol/CommonRecords.h"
#include "protocol/LoginMessages.h"

#define WUXIA_ALL_MESSAGES(X) \
  WUXIA_LOGIN_MESSAGES(X)

#define WUXIA_ALL_RECORDS(X) \
  WUXIA_COMMON_RECORDS(X) \
  WUXIA_LOGIN_RECORDS(X)
