/*
 * Declares plain data records that messages and other records carry as parts. Each one lists its
 * members through WUXIA_FIELDS, and the visitors generated from that list drive encoding, decoding
 * and cloning. The list order is the wire order, so sender and receiver must agree on it. Numbers
 * default to 0 and strings and lists to empty.
 */
#pragma once

// Records that no single module owns: carried by titles, kung-fu, guild, convention, mine and
// summit messages (and two carried by no message at all).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"

struct DonateItem final : Record<DonateItem> {
  WUXIA_RECORD(DonateItem)
  int64_t value1 = 0;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, value2)
};

struct GangFightBean final : Record<GangFightBean> {
  WUXIA_RECORD(GangFightBean)
  int64_t battleId = 0;
  int8_t slot = 0;
  WUXIA_FIELDS(battleId, slot)
};

struct GangRankBean final : Record<GangRankBean> {
  WUXIA_RECORD(GangRankBean)
  std::string gangName;
  int16_t zoneRank = 0;
  std::string leaderName;
  int8_t zone = 0;
  WUXIA_FIELDS(gangName, zoneRank, leaderName, zone)
};

struct KungfuGrid final : Record<KungfuGrid> {
  WUXIA_RECORD(KungfuGrid)
  int64_t gridId = 0;
  int32_t skillId = 0;
  WUXIA_FIELDS(gridId, skillId)
};

struct MiningAddress final : Record<MiningAddress> {
  WUXIA_RECORD(MiningAddress)
  int8_t pointId = 0;
  int8_t ore = 0;
  int64_t occupantId = 0;
  std::string occupantName;
  WUXIA_FIELDS(pointId, ore, occupantId, occupantName)
};

struct TeamFightLogBean final : Record<TeamFightLogBean> {
  WUXIA_RECORD(TeamFightLogBean)
  int64_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct TitleBean final : Record<TitleBean> {
  WUXIA_RECORD(TitleBean)
  int16_t titleId = 0;
  WUXIA_FIELDS(titleId)
};

struct WulinPlayer final : Record<WulinPlayer> {
  WUXIA_RECORD(WulinPlayer)
  int64_t playerId = 0;
  std::string name;
  int32_t level = 0;
  int32_t power = 0;
  int32_t cheers = 0;
  int32_t cheerBonus = 0;
  int8_t guessed = 0;
  // WulinFighter in the cross-server module repeats the layout of the first six fields, so a
  // change to their order or width must be made there too.
  WUXIA_FIELDS(playerId, name, level, power, cheers, cheerBonus, guessed)
};

// Owns its players, so they are destroyed with the pair. WulinPair repeats this layout after a
// leading number.
struct WulinFightPair final : Record<WulinFightPair> {
  WUXIA_RECORD(WulinFightPair)
  std::vector<std::unique_ptr<WulinPlayer>> players;
  int64_t fightLogId = 0;
  int64_t winner = 0;
  WUXIA_FIELDS(players, fightLogId, winner)
};

struct ZhenFaSimple final : Record<ZhenFaSimple> {
  WUXIA_RECORD(ZhenFaSimple)
  int64_t sid = 0;
  int32_t artId = 0;
  int16_t level = 0;
  int32_t quality = 0;
  int8_t flag = 0;
  WUXIA_FIELDS(sid, artId, level, quality, flag)
};

// Empty, and not joined into WUXIA_ALL_MESSAGES.
#define WUXIA_COMMON_MESSAGES(X)
// A record missing from this list is neither instantiated in CommonRecords.cpp nor present in the
// catalogue.
#define WUXIA_COMMON_RECORDS(X)                                                                  \
  X(DonateItem) X(GangFightBean) X(GangRankBean) X(KungfuGrid) X(MiningAddress)                  \
  X(TeamFightLogBean) X(TitleBean) X(WulinPlayer) X(WulinFightPair) X(ZhenFaSimple)
