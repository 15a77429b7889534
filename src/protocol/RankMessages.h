#pragma once

// Module 114: the server's player rankings by wealth, fighting power and level.
// Each line carries enough to draw it and to ask for the ranked player's details.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Message.h"

struct RankInfo final : Record<RankInfo> {
  WUXIA_RECORD(RankInfo)
  int64_t playerId = 0;
  // Position from 1.
  int8_t rank = 0;
  int8_t vipLevel = 0;
  // Shown in place of the VIP level on the wealth ranking.
  int32_t value1 = 0;
  std::string name;
  // Wealth, fighting power or level, by list.
  int32_t rankValue = 0;
  int8_t actorType = 0;
  // Non-zero draws the line in gold with a red outline.
  int8_t highlight = 0;
  WUXIA_FIELDS(playerId, rank, vipLevel, value1, name, rankValue, actorType, highlight)
};

struct ReqRankingMessage final : MessageOf<ReqRankingMessage> {
  WUXIA_MESSAGE(ReqRankingMessage, 114101)
  WUXIA_FIELDS()
};

struct ResRankingInfosMessage final : MessageOf<ResRankingInfosMessage> {
  WUXIA_MESSAGE(ResRankingInfosMessage, 114201)
  std::vector<std::unique_ptr<RankInfo>> wealthRanks;
  std::vector<std::unique_ptr<RankInfo>> powerRanks;
  std::vector<std::unique_ptr<RankInfo>> levelRanks;
  WUXIA_FIELDS(wealthRanks, powerRanks, levelRanks)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_RANK_MESSAGES(X)                                                                     \
  X(ReqRankingMessage) X(ResRankingInfosMessage)
#define WUXIA_RANK_RECORDS(X)                                                                      \
  X(RankInfo)
