#pragma once

// Module 122: the paid cultivation buff: buying a speed-up offer, and the buff list and buff
// changes from which the client runs the buff countdown.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Message.h"

struct PlayerBufferBean final : Record<PlayerBufferBean> {
  WUXIA_RECORD(PlayerBufferBean)
  int64_t id = 0;
  int32_t buffId = 0;
  int32_t seconds = 0;  // how long the buff still runs
  WUXIA_FIELDS(id, buffId, seconds)
};

struct ReqBuyXiuLianBufferMessage final : MessageOf<ReqBuyXiuLianBufferMessage> {
  WUXIA_MESSAGE(ReqBuyXiuLianBufferMessage, 122101)
  int32_t option = 0;  // 1-4: which speed-up offer
  WUXIA_FIELDS(option)
};

struct ResPlayerBufsMessage final : MessageOf<ResPlayerBufsMessage> {
  WUXIA_MESSAGE(ResPlayerBufsMessage, 122201)
  std::vector<std::unique_ptr<PlayerBufferBean>> buffs;
  WUXIA_FIELDS(buffs)
};

struct ResUpBufMessage final : MessageOf<ResUpBufMessage> {
  WUXIA_MESSAGE(ResUpBufMessage, 122202)
  int8_t op = 0;  // 1 added, 2 ended, 3 updated
  std::vector<std::unique_ptr<PlayerBufferBean>> buffs;
  WUXIA_FIELDS(op, buffs)
};

#define WUXIA_BUFF_MESSAGES(X) X(ReqBuyXiuLianBufferMessage) X(ResPlayerBufsMessage) X(ResUpBufMessage)
#define WUXIA_BUFF_RECORDS(X) X(PlayerBufferBean)
