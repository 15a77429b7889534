#pragma once

// Module 112: operations on a token (wear, take off, refine an aptitude, inject a dragon soul).
// The token records themselves travel in module 105.

#include <cstdint>
#include <vector>

#include "protocol/Message.h"

struct ReqWearTokenMessage final : MessageOf<ReqWearTokenMessage> {
  WUXIA_MESSAGE(ReqWearTokenMessage, 112101)
  int64_t tokenId = 0;
  WUXIA_FIELDS(tokenId)
};

struct ReqDischargeTokenMessage final : MessageOf<ReqDischargeTokenMessage> {
  WUXIA_MESSAGE(ReqDischargeTokenMessage, 112102)
  int64_t tokenId = 0;
  WUXIA_FIELDS(tokenId)
};

struct ReqExtractMessage final : MessageOf<ReqExtractMessage> {
  WUXIA_MESSAGE(ReqExtractMessage, 112103)
  int64_t tokenId = 0;
  int8_t aptitude = 0;  // aptitude id 38 to 41
  WUXIA_FIELDS(tokenId, aptitude)
};

struct ReqInjectDragonMessage final : MessageOf<ReqInjectDragonMessage> {
  WUXIA_MESSAGE(ReqInjectDragonMessage, 112104)
  int64_t tokenId = 0;
  int32_t dragonPropId = 0;
  WUXIA_FIELDS(tokenId, dragonPropId)
};

struct ResDelTokenMessage final : MessageOf<ResDelTokenMessage> {
  WUXIA_MESSAGE(ResDelTokenMessage, 112201)
  std::vector<int64_t> ids;
  WUXIA_FIELDS(ids)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_TOKEN_MESSAGES(X)                                                                  \
  X(ReqWearTokenMessage) X(ReqDischargeTokenMessage) X(ReqExtractMessage)                        \
  X(ReqInjectDragonMessage) X(ResDelTokenMessage)
#define WUXIA_TOKEN_RECORDS(X)
