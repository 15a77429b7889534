/*
 * Declares the messages of module 204 and the records nested in them. Data is built bottom up:
 * fighters and a fight log go into a pair, pairs go into a final round or straight into a message,
 * and ranks go into a rank update. Lists of records hold unique_ptr elements, so a message owns
 * its whole tree and frees it when destroyed. Each class states its wire order once in
 * WUXIA_FIELDS, from which encoding and decoding are derived. Lists of plain values need extra
 * care on reset, which is why a few classes extend it.
 */
#pragma once

// Module 204: traffic between the game servers and the central server for cross-server guild
// fights and the martial convention's stages. Carried for completeness; the client never uses it.
//
// Sections: records; requests (204101-204116); responses (204201-204206).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/BattleMessages.h"
#include "protocol/Message.h"
#include "protocol/ServerListMessages.h"

// ---- Records ----

struct PublicGangInfo final : Record<PublicGangInfo> {
  WUXIA_RECORD(PublicGangInfo)
  int32_t value1 = 0;
  int64_t value2 = 0;
  std::string text1;
  std::string text2;
  int32_t value3 = 0;
  int32_t value4 = 0;
  int32_t value5 = 0;
  int8_t flag1 = 0;
  std::string text3;
  // Members of equal type sit next to each other here, so swapping two names in this list still
  // compiles but changes the meaning of the bytes on the wire.
  WUXIA_FIELDS(value1, value2, text1, text2, value3, value4, value5, flag1, text3)
};

struct WinnerInfo final : Record<WinnerInfo> {
  WUXIA_RECORD(WinnerInfo)
  int32_t value1 = 0;
  int32_t value2 = 0;
  std::vector<int64_t> ids;
  WUXIA_FIELDS(value1, value2, ids)

  // Also empties the list of ids; the record owns nothing else.
  void reset() {
    // The qualified name runs the base version; a plain reset() would call this method again
    // without end.
    Record::reset();
    // The base reset deals with owned records, and these ids are plain numbers, so without this
    // line a reused record would keep its old ids and new ones could be added behind them.
    ids.clear();
  }
};

struct WulinFightLog final : Record<WulinFightLog> {
  WUXIA_RECORD(WulinFightLog)
  int64_t value1 = 0;
  int64_t value2 = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  // waves comes last, after the two numbers. VsInfoLog is not declared in this header; it arrives
  // through the includes.
  WUXIA_FIELDS(value1, value2, waves)
};

// From value2 on, the layout of the first six fields of WulinPlayer.
struct WulinFighter final : Record<WulinFighter> {
  WUXIA_RECORD(WulinFighter)
  int32_t value1 = 0;
  int64_t value2 = 0;
  std::string text1;
  // Stands for four separate numbers of WulinPlayer in the same order: values[0] is level,
  // values[1] power, values[2] cheers and values[3] cheerBonus. The length is fixed at 4 and the
  // braces set all four to 0. WulinPlayer's last field, guessed, has no counterpart here.
  std::array<int32_t, 4> values{};
  WUXIA_FIELDS(value1, value2, text1, values)
};

// fighters, value2 and value3 mirror WulinFightPair.
struct WulinPair final : Record<WulinPair> {
  WUXIA_RECORD(WulinPair)
  int32_t value1 = 0;
  // Matches players in WulinFightPair, as value2 matches fightLogId and value3 matches winner.
  // value1 in front of them has no counterpart there.
  std::vector<std::unique_ptr<WulinFighter>> fighters;
  int64_t value2 = 0;
  int64_t value3 = 0;
  // Always on the wire (an unset log goes out empty); clone() keeps an absent log absent.
  std::unique_ptr<WulinFightLog> log;
  int32_t value4 = 0;
  int64_t value5 = 0;
  // The log sits between value3 and value4. Because it is written even when unset, as two zeros
  // and an empty list, a reader finds value4 after a complete log in either case. Leaving out an
  // absent log would shift everything behind it.
  WUXIA_FIELDS(value1, fighters, value2, value3, log, value4, value5)
};

struct WulinFinalRound final : Record<WulinFinalRound> {
  WUXIA_RECORD(WulinFinalRound)
  int32_t value1 = 0;
  std::vector<std::unique_ptr<WulinPair>> pairs1;
  std::vector<std::unique_ptr<WulinPair>> pairs2;
  std::vector<std::unique_ptr<WulinPair>> pairs3;
  std::vector<std::unique_ptr<WulinPair>> pairs4;
  std::vector<std::unique_ptr<WulinPair>> pairs5;
  // All five lists have the same type, so the compiler cannot notice if two of them change places.
  // Only this order tells a receiver which list is which.
  WUXIA_FIELDS(value1, pairs1, pairs2, pairs3, pairs4, pairs5)
};

struct WulinRank final : Record<WulinRank> {
  WUXIA_RECORD(WulinRank)
  int64_t value1 = 0;
  int32_t value2 = 0;
  std::string text1;
  int32_t value3 = 0;
  WUXIA_FIELDS(value1, value2, text1, value3)
};

struct WulinRankUpdate final : Record<WulinRankUpdate> {
  WUXIA_RECORD(WulinRankUpdate)
  int32_t value1 = 0;
  std::vector<std::unique_ptr<WulinRank>> ranks;
  // Carried by both 204111 and 204115, so a change to this record alters both messages.
  WUXIA_FIELDS(value1, ranks)
};

// ---- Requests ----

struct ReqConnGameServerMessage final : MessageOf<ReqConnGameServerMessage> {
  WUXIA_MESSAGE(ReqConnGameServerMessage, 204101)
  std::unique_ptr<ServerInfo> server;
  // server is null in a new message until someone sets it. Assigning a ServerInfo hands its
  // ownership to the message.
  WUXIA_FIELDS(server)
};

struct ReqPublicFightMessage final : MessageOf<ReqPublicFightMessage> {
  WUXIA_MESSAGE(ReqPublicFightMessage, 204102)
  int64_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqRemoveGangMessage final : MessageOf<ReqRemoveGangMessage> {
  WUXIA_MESSAGE(ReqRemoveGangMessage, 204103)
  int8_t flag1 = 0;
  int64_t value1 = 0;
  WUXIA_FIELDS(flag1, value1)
};

struct ReqSendPublicFightResultMessage final : MessageOf<ReqSendPublicFightResultMessage> {
  WUXIA_MESSAGE(ReqSendPublicFightResultMessage, 204104)
  int64_t value1 = 0;
  int32_t value2 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, value2, text1)
};

struct ReqSendPublicFightRankMessage final : MessageOf<ReqSendPublicFightRankMessage> {
  WUXIA_MESSAGE(ReqSendPublicFightRankMessage, 204105)
  int8_t flag1 = 0;
  std::string text1;
  WUXIA_FIELDS(flag1, text1)
};

struct ReqUpdateServerTimeMessage final : MessageOf<ReqUpdateServerTimeMessage> {
  WUXIA_MESSAGE(ReqUpdateServerTimeMessage, 204106)
  int64_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqFightSucceedMessage final : MessageOf<ReqFightSucceedMessage> {
  WUXIA_MESSAGE(ReqFightSucceedMessage, 204107)
  int64_t value1 = 0;
  int64_t value2 = 0;
  int8_t flag1 = 0;
  WUXIA_FIELDS(value1, value2, flag1)
};

struct ReqWulinPickoutMessage final : MessageOf<ReqWulinPickoutMessage> {
  WUXIA_MESSAGE(ReqWulinPickoutMessage, 204108)
  WUXIA_FIELDS()
};

struct ReqWulinFirstRoundArrangeMessage final : MessageOf<ReqWulinFirstRoundArrangeMessage> {
  WUXIA_MESSAGE(ReqWulinFirstRoundArrangeMessage, 204109)
  std::vector<std::unique_ptr<WulinPair>> pairs;
  WUXIA_FIELDS(pairs)
};

struct ReqWulinFirstRoundUpdateMessage final : MessageOf<ReqWulinFirstRoundUpdateMessage> {
  WUXIA_MESSAGE(ReqWulinFirstRoundUpdateMessage, 204110)
  std::vector<std::unique_ptr<WulinPair>> pairs;
  // Same payload as 204109; only the message id tells an arrangement from an update.
  WUXIA_FIELDS(pairs)
};

struct ReqWulinFirstRoundRankMessage final : MessageOf<ReqWulinFirstRoundRankMessage> {
  WUXIA_MESSAGE(ReqWulinFirstRoundRankMessage, 204111)
  std::vector<std::unique_ptr<WulinRankUpdate>> groups;
  WUXIA_FIELDS(groups)
};

struct ReqWulinPlayerInfoMessage final : MessageOf<ReqWulinPlayerInfoMessage> {
  WUXIA_MESSAGE(ReqWulinPlayerInfoMessage, 204112)
  std::vector<int64_t> ids;
  WUXIA_FIELDS(ids)

  // Also empties the list of ids, not only owned records.
  void reset() override {
    // Runs the base version first, by its qualified name, since an unqualified call would recurse.
    MessageOf::reset();
    // Without this, ids from an earlier use would survive in a message object that is reset and
    // filled again.
    ids.clear();
  }
};

struct ReqWulinFinalRoundUpdateMessage final : MessageOf<ReqWulinFinalRoundUpdateMessage> {
  WUXIA_MESSAGE(ReqWulinFinalRoundUpdateMessage, 204113)
  std::vector<std::unique_ptr<WulinFinalRound>> finals;
  WUXIA_FIELDS(finals)
};

struct ReqWulinFinalRoundRewardMessage final : MessageOf<ReqWulinFinalRoundRewardMessage> {
  WUXIA_MESSAGE(ReqWulinFinalRoundRewardMessage, 204114)
  std::vector<std::unique_ptr<WinnerInfo>> winners;
  WUXIA_FIELDS(winners)
};

struct ReqWulinFirstRoundRewardMessage final : MessageOf<ReqWulinFirstRoundRewardMessage> {
  WUXIA_MESSAGE(ReqWulinFirstRoundRewardMessage, 204115)
  std::vector<std::unique_ptr<WulinRankUpdate>> groups;
  WUXIA_FIELDS(groups)
};

struct ReqWulinLastRoundRewardMessage final : MessageOf<ReqWulinLastRoundRewardMessage> {
  WUXIA_MESSAGE(ReqWulinLastRoundRewardMessage, 204116)
  std::vector<std::unique_ptr<WulinFinalRound>> finals;
  // Has the same payload as 204113, so the id alone tells the receiver which of the two it holds.
  WUXIA_FIELDS(finals)
};

// ---- Responses (there is no 204202) ----

struct ResConnGameServerMessage final : MessageOf<ResConnGameServerMessage> {
  WUXIA_MESSAGE(ResConnGameServerMessage, 204201)
  int8_t flag1 = 0;
  WUXIA_FIELDS(flag1)
};

struct ResGangPlayerInfosMessage final : MessageOf<ResGangPlayerInfosMessage> {
  WUXIA_MESSAGE(ResGangPlayerInfosMessage, 204203)
  int8_t flag1 = 0;
  std::vector<std::unique_ptr<PublicGangInfo>> gangs;
  // flag1 precedes the list, so a reader has it before the first gang is decoded.
  WUXIA_FIELDS(flag1, gangs)
};

struct ResWulinPickoutMessage final : MessageOf<ResWulinPickoutMessage> {
  WUXIA_MESSAGE(ResWulinPickoutMessage, 204204)
  std::string text1;
  int32_t value1 = 0;
  WUXIA_FIELDS(text1, value1)
};

struct ResWulinPlayerInfoMessage final : MessageOf<ResWulinPlayerInfoMessage> {
  WUXIA_MESSAGE(ResWulinPlayerInfoMessage, 204205)
  std::vector<std::string> texts;
  WUXIA_FIELDS(texts)

  // Also empties the list of strings, not only owned records.
  void reset() override {
    MessageOf::reset();
    // The strings are held by value and are not records, so the base reset does not empty this
    // list.
    texts.clear();
  }
};

struct ResWulinEncourageMessage final : MessageOf<ResWulinEncourageMessage> {
  WUXIA_MESSAGE(ResWulinEncourageMessage, 204206)
  int64_t value1 = 0;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, value2)
};

// Holds the 16 requests and then the 5 responses. CrossServerMessages.cpp and the catalogue both
// work from this list, so a message declared above but not entered here is missed by both.
#define WUXIA_CROSS_SERVER_MESSAGES(X)                                                           \
  X(ReqConnGameServerMessage) X(ReqPublicFightMessage) X(ReqRemoveGangMessage)                   \
  X(ReqSendPublicFightResultMessage) X(ReqSendPublicFightRankMessage)                            \
  X(ReqUpdateServerTimeMessage) X(ReqFightSucceedMessage) X(ReqWulinPickoutMessage)              \
  X(ReqWulinFirstRoundArrangeMessage) X(ReqWulinFirstRoundUpdateMessage)                         \
  X(ReqWulinFirstRoundRankMessage) X(ReqWulinPlayerInfoMessage)                                  \
  X(ReqWulinFinalRoundUpdateMessage) X(ReqWulinFinalRoundRewardMessage)                          \
  X(ReqWulinFirstRoundRewardMessage) X(ReqWulinLastRoundRewardMessage)                           \
  X(ResConnGameServerMessage) X(ResGangPlayerInfosMessage) X(ResWulinPickoutMessage)             \
  X(ResWulinPlayerInfoMessage) X(ResWulinEncourageMessage)
// Names only the records declared in this header. ServerInfo and VsInfoLog are used here but come
// from other headers, and entering them again could give the joined catalogue duplicates.
#define WUXIA_CROSS_SERVER_RECORDS(X)                                                            \
  X(PublicGangInfo) X(WinnerInfo) X(WulinFightLog) X(WulinFighter) X(WulinPair)                  \
  X(WulinFinalRound) X(WulinRank) X(WulinRankUpdate)
