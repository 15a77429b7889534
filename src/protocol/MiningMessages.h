#pragma once

// Module 121: the mines and the demon kings that guard them, the points of a mine with their
// occupiers, the demon-king fight and ranking, a point's time figures, and digging on a point.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

struct YaoWangBean final : Record<YaoWangBean> {
  WUXIA_RECORD(YaoWangBean)
  int32_t kingId = 0;
  int8_t beaten = 0;  // non-zero once the king is beaten
  std::string firstKiller;
  WUXIA_FIELDS(kingId, beaten, firstKiller)
};

struct MiningBean final : Record<MiningBean> {
  WUXIA_RECORD(MiningBean)
  int32_t mineId = 0;
  int8_t open = 0;  // 0 closed
  std::vector<std::unique_ptr<YaoWangBean>> kings;
  WUXIA_FIELDS(mineId, open, kings)
};

struct YaoWangRankBean final : Record<YaoWangRankBean> {
  WUXIA_RECORD(YaoWangRankBean)
  int8_t kingIndex = 0;  // the board line this entry fills
  std::string firstKiller;
  int64_t value1 = 0;
  WUXIA_FIELDS(kingIndex, firstKiller, value1)
};

struct ReqOpenMiningMessage final : MessageOf<ReqOpenMiningMessage> {
  WUXIA_MESSAGE(ReqOpenMiningMessage, 121101)
  WUXIA_FIELDS()
};

struct ReqOpenMiningAddresMessage final : MessageOf<ReqOpenMiningAddresMessage> {
  WUXIA_MESSAGE(ReqOpenMiningAddresMessage, 121102)
  int32_t mineId = 0;
  WUXIA_FIELDS(mineId)
};

struct ReqFightYaoWangMessage final : MessageOf<ReqFightYaoWangMessage> {
  WUXIA_MESSAGE(ReqFightYaoWangMessage, 121103)
  int32_t mineId = 0;
  int32_t kingId = 0;
  WUXIA_FIELDS(mineId, kingId)
};

struct ReqYaoWangRankMessage final : MessageOf<ReqYaoWangRankMessage> {
  WUXIA_MESSAGE(ReqYaoWangRankMessage, 121104)
  WUXIA_FIELDS()
};

struct ReqMiningAddressTimeMessage final : MessageOf<ReqMiningAddressTimeMessage> {
  WUXIA_MESSAGE(ReqMiningAddressTimeMessage, 121105)
  int32_t mineId = 0;
  int32_t pointId = 0;  // MiningAddress::pointId, widened
  WUXIA_FIELDS(mineId, pointId)
};

struct ResMiningMessage final : MessageOf<ResMiningMessage> {
  WUXIA_MESSAGE(ResMiningMessage, 121201)
  std::vector<std::unique_ptr<MiningBean>> mines;
  WUXIA_FIELDS(mines)
};

struct ResMiningAddresssMessage final : MessageOf<ResMiningAddresssMessage> {
  WUXIA_MESSAGE(ResMiningAddresssMessage, 121202)
  std::vector<std::unique_ptr<MiningAddress>> points;
  WUXIA_FIELDS(points)
};

struct ResYaoWangRankMessage final : MessageOf<ResYaoWangRankMessage> {
  WUXIA_MESSAGE(ResYaoWangRankMessage, 121203)
  std::vector<std::unique_ptr<YaoWangRankBean>> ranks;
  WUXIA_FIELDS(ranks)
};

struct ResMiningAddressTimeMessage final : MessageOf<ResMiningAddressTimeMessage> {
  WUXIA_MESSAGE(ResMiningAddressTimeMessage, 121204)
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t digSeconds = 0;    // left of the player's dig on this point
  int32_t todaySeconds = 0;  // mining time the player has left today
  WUXIA_FIELDS(value1, value2, digSeconds, todaySeconds)
};

// Named as a response, but the client fills and sends it like a request; the factory never
// builds it from an incoming frame.
struct ResStartMiningMessage final : MessageOf<ResStartMiningMessage> {
  WUXIA_MESSAGE(ResStartMiningMessage, 121301)
  int32_t mineId = 0;
  int32_t pointId = 0;
  int8_t action = 0;  // 1 start digging, 2 rob the point, 3 stop digging
  WUXIA_FIELDS(mineId, pointId, action)
};

#define WUXIA_MINING_MESSAGES(X)                                                                 \
  X(ReqOpenMiningMessage) X(ReqOpenMiningAddresMessage) X(ReqFightYaoWangMessage)                \
  X(ReqYaoWangRankMessage) X(ReqMiningAddressTimeMessage) X(ResMiningMessage)                    \
  X(ResMiningAddresssMessage) X(ResYaoWangRankMessage) X(ResMiningAddressTimeMessage)            \
  X(ResStartMiningMessage)
#define WUXIA_MINING_RECORDS(X) X(YaoWangBean) X(MiningBean) X(YaoWangRankBean)
