#pragma once

// Module 110: the solo arena, the sect contest, the arena fight logs, the friendly challenge and
// the martial convention (state, sign-up, preselection, points ranking, knock-out, cheers and
// guesses). The fights themselves come back as battle results of module 103.
//
// Sections: [Records] AreaBean, AreaFightLog, MenPaiBean, WulinFightLog1, WulinFightRank;
// [Requests] 110101 .. 110113; [Responses] 110201 .. 110211; [Class lists].

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

// [Records] ------------------------------------------------------------------------------------

// A solo-arena entry; player ids up to 9999 are not real players.
struct AreaBean final : Record<AreaBean> {
  WUXIA_RECORD(AreaBean)
  int64_t playerId = 0;
  int8_t actorType = 0;  // head picture; below 1 means nobody
  std::string name;
  int32_t fightPower = 0;
  int32_t rank = 0;
  WUXIA_FIELDS(playerId, actorType, name, fightPower, rank)
};

// kind: 1 solo-arena log, 2 sect-contest log.
struct AreaFightLog final : Record<AreaFightLog> {
  WUXIA_RECORD(AreaFightLog)
  int8_t kind = 0;
  int64_t logId = 0;
  std::string name;  // the challenger
  int8_t won = 0;
  int64_t time = 0;  // milliseconds since 1970
  int32_t value1 = 0;
  WUXIA_FIELDS(kind, logId, name, won, time, value1)
};

struct MenPaiBean final : Record<MenPaiBean> {
  WUXIA_RECORD(MenPaiBean)
  int64_t playerId = 0;
  std::string name;
  int8_t actorType = 0;
  int32_t fightPower = 0;
  int32_t rank = 0;
  WUXIA_FIELDS(playerId, name, actorType, fightPower, rank)
};

// One preselection fight of the convention.
struct WulinFightLog1 final : Record<WulinFightLog1> {
  WUXIA_RECORD(WulinFightLog1)
  int32_t fightNo = 0;  // sent back to fight it
  int64_t logId = 0;    // for the replay
  int64_t opponentId = 0;
  std::string opponentName;
  int8_t won = 0;
  int64_t fightState = 0;  // 1 not fought yet, anything else fought
  WUXIA_FIELDS(fightNo, logId, opponentId, opponentName, won, fightState)
};

struct WulinFightRank final : Record<WulinFightRank> {
  WUXIA_RECORD(WulinFightRank)
  int32_t rank = 0;
  std::string name;
  int32_t points = 0;
  WUXIA_FIELDS(rank, name, points)
};

// [Requests] -----------------------------------------------------------------------------------

// Three new solo-arena candidates.
struct ReqAreaMatchingMessage final : MessageOf<ReqAreaMatchingMessage> {
  WUXIA_MESSAGE(ReqAreaMatchingMessage, 110101)
  WUXIA_FIELDS()
};

struct ReqFightPlayerMessage final : MessageOf<ReqFightPlayerMessage> {
  WUXIA_MESSAGE(ReqFightPlayerMessage, 110102)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

// A friendly challenge from a profile.
struct ReqPlayerPersonageMessage final : MessageOf<ReqPlayerPersonageMessage> {
  WUXIA_MESSAGE(ReqPlayerPersonageMessage, 110103)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqMenPaiMatchingMessage final : MessageOf<ReqMenPaiMatchingMessage> {
  WUXIA_MESSAGE(ReqMenPaiMatchingMessage, 110104)
  WUXIA_FIELDS()
};

struct ReqMenPaiFightMessage final : MessageOf<ReqMenPaiFightMessage> {
  WUXIA_MESSAGE(ReqMenPaiFightMessage, 110105)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqWulinFight1Message final : MessageOf<ReqWulinFight1Message> {
  WUXIA_MESSAGE(ReqWulinFight1Message, 110106)
  WUXIA_FIELDS()
};

// group: 1 newcomers, 2 masters, 3 grandmasters.
struct ReqWulinRankMessage final : MessageOf<ReqWulinRankMessage> {
  WUXIA_MESSAGE(ReqWulinRankMessage, 110107)
  int32_t group = 0;
  WUXIA_FIELDS(group)
};

struct ReqWulinFight2Message final : MessageOf<ReqWulinFight2Message> {
  WUXIA_MESSAGE(ReqWulinFight2Message, 110108)
  int32_t group = 0;
  WUXIA_FIELDS(group)
};

// A cheer for a fighter.
struct ReqWulinEncourageMessage final : MessageOf<ReqWulinEncourageMessage> {
  WUXIA_MESSAGE(ReqWulinEncourageMessage, 110109)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

// A guess on the winner of a pair.
struct ReqWulinGuessMessage final : MessageOf<ReqWulinGuessMessage> {
  WUXIA_MESSAGE(ReqWulinGuessMessage, 110110)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqWulinApplyMessage final : MessageOf<ReqWulinApplyMessage> {
  WUXIA_MESSAGE(ReqWulinApplyMessage, 110111)
  WUXIA_FIELDS()
};

// fightNo of the chosen preselection row.
struct ReqFightWuLinPlayerMessage final : MessageOf<ReqFightWuLinPlayerMessage> {
  WUXIA_MESSAGE(ReqFightWuLinPlayerMessage, 110112)
  int32_t fightNo = 0;
  WUXIA_FIELDS(fightNo)
};

struct ReqWuLinStateMessage final : MessageOf<ReqWuLinStateMessage> {
  WUXIA_MESSAGE(ReqWuLinStateMessage, 110113)
  WUXIA_FIELDS()
};

// [Responses] ----------------------------------------------------------------------------------

struct ResSoloAreaMessage final : MessageOf<ResSoloAreaMessage> {
  WUXIA_MESSAGE(ResSoloAreaMessage, 110201)
  int32_t myRank = 0;
  std::unique_ptr<AreaBean> first;
  WUXIA_FIELDS(myRank, first)
};

struct ResAreaMatchingMessage final : MessageOf<ResAreaMatchingMessage> {
  WUXIA_MESSAGE(ResAreaMatchingMessage, 110202)
  std::vector<std::unique_ptr<AreaBean>> candidates;
  WUXIA_FIELDS(candidates)
};

// The new first-placed player.
struct ResOnePlayerUpMessage final : MessageOf<ResOnePlayerUpMessage> {
  WUXIA_MESSAGE(ResOnePlayerUpMessage, 110203)
  std::unique_ptr<AreaBean> first;
  WUXIA_FIELDS(first)
};

struct ResMenPaiMatchingMessage final : MessageOf<ResMenPaiMatchingMessage> {
  WUXIA_MESSAGE(ResMenPaiMatchingMessage, 110204)
  int32_t myRank = 0;
  std::vector<std::unique_ptr<MenPaiBean>> candidates;
  WUXIA_FIELDS(myRank, candidates)
};

// The top three of the sect contest.
struct ResFirstMenpaiMessage final : MessageOf<ResFirstMenpaiMessage> {
  WUXIA_MESSAGE(ResFirstMenpaiMessage, 110205)
  std::vector<std::unique_ptr<MenPaiBean>> firsts;
  WUXIA_FIELDS(firsts)
};

struct ResAreaFightLogsMessage final : MessageOf<ResAreaFightLogsMessage> {
  WUXIA_MESSAGE(ResAreaFightLogsMessage, 110206)
  std::vector<std::unique_ptr<AreaFightLog>> logs;
  WUXIA_FIELDS(logs)
};

// op: 1 append log, 2 remove every entry with its logId, 3 replace the entry with its logId.
struct ResUpAreaFightLogsMessage final : MessageOf<ResUpAreaFightLogsMessage> {
  WUXIA_MESSAGE(ResUpAreaFightLogsMessage, 110207)
  int8_t op = 0;
  std::unique_ptr<AreaFightLog> log;
  WUXIA_FIELDS(op, log)
};

struct ResWulinFight1Message final : MessageOf<ResWulinFight1Message> {
  WUXIA_MESSAGE(ResWulinFight1Message, 110208)
  std::vector<std::unique_ptr<WulinFightLog1>> fights;
  WUXIA_FIELDS(fights)
};

// myRank is taken only when the list is not empty.
struct ResWulinRankMessage final : MessageOf<ResWulinRankMessage> {
  WUXIA_MESSAGE(ResWulinRankMessage, 110209)
  std::vector<std::unique_ptr<WulinFightRank>> ranks;
  int32_t myRank = 0;
  WUXIA_FIELDS(ranks, myRank)
};

// The knock-out pairs of a group, one list per stage of the tree. state 1 keeps the pairs the
// page had; any other value replaces them.
struct ResWulinFight2Message final : MessageOf<ResWulinFight2Message> {
  WUXIA_MESSAGE(ResWulinFight2Message, 110210)
  std::vector<std::unique_ptr<WulinFightPair>> stage1;
  std::vector<std::unique_ptr<WulinFightPair>> stage2;
  std::vector<std::unique_ptr<WulinFightPair>> stage3;
  std::vector<std::unique_ptr<WulinFightPair>> stage4;
  std::vector<std::unique_ptr<WulinFightPair>> stage5;
  int32_t state = 0;
  int32_t value2 = 0;
  WUXIA_FIELDS(stage1, stage2, stage3, stage4, stage5, state, value2)
};

struct ResWuLinStateMessage final : MessageOf<ResWuLinStateMessage> {
  WUXIA_MESSAGE(ResWuLinStateMessage, 110211)
  // 0 the phase (6: over), 1 the sub-phase, 2 and 3 for the pages (3: the ranking's group).
  std::array<int8_t, 4> state{};
  WUXIA_FIELDS(state)
};

// [Class lists] --------------------------------------------------------------------------------
#define WUXIA_ARENA_MESSAGES(X)                                                                  \
  X(ReqAreaMatchingMessage) X(ReqFightPlayerMessage) X(ReqPlayerPersonageMessage)                \
  X(ReqMenPaiMatchingMessage) X(ReqMenPaiFightMessage) X(ReqWulinFight1Message)                  \
  X(ReqWulinRankMessage) X(ReqWulinFight2Message) X(ReqWulinEncourageMessage)                    \
  X(ReqWulinGuessMessage) X(ReqWulinApplyMessage) X(ReqFightWuLinPlayerMessage)                  \
  X(ReqWuLinStateMessage) X(ResSoloAreaMessage) X(ResAreaMatchingMessage)                        \
  X(ResOnePlayerUpMessage) X(ResMenPaiMatchingMessage) X(ResFirstMenpaiMessage)                  \
  X(ResAreaFightLogsMessage) X(ResUpAreaFightLogsMessage) X(ResWulinFight1Message)               \
  X(ResWulinRankMessage) X(ResWulinFight2Message) X(ResWuLinStateMessage)
#define WUXIA_ARENA_RECORDS(X)                                                                   \
  X(AreaBean) X(AreaFightLog) X(MenPaiBean) X(WulinFightLog1) X(WulinFightRank)
