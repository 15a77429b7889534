#pragma once

// Module 116: guilds (list, search, creation, members, jobs, notice, shop, donations, sneak
// attacks), the weekly guild battle, and the famous-sect boss battle with its warehouse.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

// Index:
// [SECTION] Records: own guild, members and logs, other guilds, guild battle, famous sect
// [SECTION] Requests 116101-116130
// [SECTION] Responses 116201-116214

// [SECTION] Records

struct MemberBean final : Record<MemberBean> {
  WUXIA_RECORD(MemberBean)
  int64_t playerId = 0;
  // 4 master, 3 deputy master, 2 elder, any other value member.
  int8_t job = 0;
  std::string name;
  int32_t contribution = 0;
  int8_t level = 0;
  int32_t minutesOffline = 0;
  int32_t fightPower = 0;
  // 1: online.
  int8_t online = 0;
  int8_t actorType = 0;
  int32_t liveness = 0;
  // Row of Config/GangLivelyConfig.xml.
  int32_t livenessLevel = 0;
  WUXIA_FIELDS(playerId, job, name, contribution, level, minutesOffline, fightPower, online,
               actorType, liveness, livenessLevel)
};

struct GangLogBean final : Record<GangLogBean> {
  WUXIA_RECORD(GangLogBean)
  // Pieces split at "|"; every second piece is an item id.
  std::string text;
  // Never read.
  int64_t value1 = 0;
  WUXIA_FIELDS(text, value1)
};

struct GangBean final : Record<GangBean> {
  WUXIA_RECORD(GangBean)
  int64_t gangId = 0;
  int32_t gangNo = 0;
  std::string name;
  // 1 to 9.
  int8_t level = 0;
  // Never read; kind 2 of ResGangAttbutsMessage adds to it.
  int32_t value1 = 0;
  // Applicants need more fighting power than this; 0 none.
  int32_t minFightPower = 0;
  int32_t banners = 0;
  // Never read.
  int8_t value2 = 0;
  // Famous-sect challenge declared today; 0 none.
  int32_t challengeId = 0;
  std::string notice;
  // Below the sneak-attack threshold the guild is hidden.
  int32_t fame = 0;
  // Non-zero: the day's one sneak attack is used.
  int8_t sneakedToday = 0;
  std::vector<std::unique_ptr<MemberBean>> members;
  std::vector<std::unique_ptr<GangLogBean>> logs;
  WUXIA_FIELDS(gangId, gangNo, name, level, value1, minFightPower, banners, value2, challengeId,
               notice, fame, sneakedToday, members, logs)
};

struct GangList final : Record<GangList> {
  WUXIA_RECORD(GangList)
  int64_t gangId = 0;
  int8_t level = 0;
  std::string name;
  int8_t memberCount = 0;
  int32_t fame = 0;
  WUXIA_FIELDS(gangId, level, name, memberCount, fame)
};

struct OtherGangBean final : Record<OtherGangBean> {
  WUXIA_RECORD(OtherGangBean)
  int64_t gangId = 0;
  int32_t gangNo = 0;
  std::string name;
  int8_t level = 0;
  // Never read.
  int32_t value1 = 0;
  int32_t fame = 0;
  std::vector<std::unique_ptr<MemberBean>> members;
  WUXIA_FIELDS(gangId, gangNo, name, level, value1, fame, members)
};

struct GangFightRankBean final : Record<GangFightRankBean> {
  WUXIA_RECORD(GangFightRankBean)
  int64_t gangId = 0;
  std::string name;
  int16_t serverId = 0;
  int16_t rank = 0;
  int16_t points = 0;
  // Battle zone 1 to 5.
  int8_t zone = 0;
  WUXIA_FIELDS(gangId, name, serverId, rank, points, zone)
};

struct GangNO1Bean final : Record<GangNO1Bean> {
  WUXIA_RECORD(GangNO1Bean)
  std::string name;
  int16_t serverId = 0;
  // Never read.
  int8_t value1 = 0;
  // The master's name, "|", then the members' names.
  std::string roster;
  WUXIA_FIELDS(name, serverId, value1, roster)
};

struct MingMenMenberBean final : Record<MingMenMenberBean> {
  WUXIA_RECORD(MingMenMenberBean)
  std::string name;
  int16_t level = 0;
  int32_t fightPower = 0;
  // Non-zero: signed up.
  int8_t signedUp = 0;
  WUXIA_FIELDS(name, level, fightPower, signedUp)
};

struct FightMMLog final : Record<FightMMLog> {
  WUXIA_RECORD(FightMMLog)
  std::string bossName;
  // Non-zero: today's battle, which has no result yet.
  int8_t today = 0;
  std::string time;
  // Non-zero: victory.
  int8_t won = 0;
  int64_t logId = 0;
  WUXIA_FIELDS(bossName, today, time, won, logId)
};

struct MMProp final : Record<MMProp> {
  WUXIA_RECORD(MMProp)
  int32_t itemId = 0;
  int32_t count = 0;
  // Contribution needed to take one.
  int32_t price = 0;
  WUXIA_FIELDS(itemId, count, price)
};

struct DonorItem final : Record<DonorItem> {
  WUXIA_RECORD(DonorItem)
  int32_t itemId = 0;
  int32_t count = 0;
  WUXIA_FIELDS(itemId, count)
};

// [SECTION] Requests

struct ReqCreateGangMessage final : MessageOf<ReqCreateGangMessage> {
  WUXIA_MESSAGE(ReqCreateGangMessage, 116101)
  std::string name;
  WUXIA_FIELDS(name)
};

struct ReqEnterGangMessage final : MessageOf<ReqEnterGangMessage> {
  WUXIA_MESSAGE(ReqEnterGangMessage, 116102)
  int64_t gangId = 0;
  WUXIA_FIELDS(gangId)
};

struct ReqGangListMessage final : MessageOf<ReqGangListMessage> {
  WUXIA_MESSAGE(ReqGangListMessage, 116103)
  WUXIA_FIELDS()
};

struct ReqGangByNameMessage final : MessageOf<ReqGangByNameMessage> {
  WUXIA_MESSAGE(ReqGangByNameMessage, 116104)
  // 1: text is a guild number; 2: a guild name.
  int8_t searchBy = 0;
  std::string text;
  WUXIA_FIELDS(searchBy, text)
};

struct ReqSetRuBangForceMessage final : MessageOf<ReqSetRuBangForceMessage> {
  WUXIA_MESSAGE(ReqSetRuBangForceMessage, 116105)
  int32_t minFightPower = 0;
  WUXIA_FIELDS(minFightPower)
};

struct ReqExitMessage final : MessageOf<ReqExitMessage> {
  WUXIA_MESSAGE(ReqExitMessage, 116106)
  // 0: the player leaves; otherwise the member expelled.
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqUpJobMessage final : MessageOf<ReqUpJobMessage> {
  WUXIA_MESSAGE(ReqUpJobMessage, 116107)
  // 0 promotes, 1 demotes.
  int8_t op = 0;
  int64_t playerId = 0;
  WUXIA_FIELDS(op, playerId)
};

struct ReqGnagBeanMessage final : MessageOf<ReqGnagBeanMessage> {
  WUXIA_MESSAGE(ReqGnagBeanMessage, 116108)
  WUXIA_FIELDS()
};

struct ReqExchangePropMessage final : MessageOf<ReqExchangePropMessage> {
  WUXIA_MESSAGE(ReqExchangePropMessage, 116109)
  // Row of Config/GangStorageConfig.xml.
  int8_t storageId = 0;
  WUXIA_FIELDS(storageId)
};

struct ReqMySignMessage final : MessageOf<ReqMySignMessage> {
  WUXIA_MESSAGE(ReqMySignMessage, 116110)
  WUXIA_FIELDS()
};

struct ReqGangRankMessage final : MessageOf<ReqGangRankMessage> {
  WUXIA_MESSAGE(ReqGangRankMessage, 116111)
  WUXIA_FIELDS()
};

struct ReqGangFightRankMessage final : MessageOf<ReqGangFightRankMessage> {
  WUXIA_MESSAGE(ReqGangFightRankMessage, 116112)
  // Which of the two rankings, 1 or 2.
  int8_t rankKind = 0;
  // Battle zone 1 to 5.
  int8_t zone = 0;
  WUXIA_FIELDS(rankKind, zone)
};

struct ReqGangFightApplyMessage final : MessageOf<ReqGangFightApplyMessage> {
  WUXIA_MESSAGE(ReqGangFightApplyMessage, 116113)
  WUXIA_FIELDS()
};

struct ReqSetNoticeMessage final : MessageOf<ReqSetNoticeMessage> {
  WUXIA_MESSAGE(ReqSetNoticeMessage, 116114)
  std::string notice;
  WUXIA_FIELDS(notice)
};

struct ReqExchangeMessage final : MessageOf<ReqExchangeMessage> {
  WUXIA_MESSAGE(ReqExchangeMessage, 116115)
  // War banners donated, at least 1.
  int8_t count = 0;
  WUXIA_FIELDS(count)
};

struct ReqDeclareFightMessage final : MessageOf<ReqDeclareFightMessage> {
  WUXIA_MESSAGE(ReqDeclareFightMessage, 116116)
  // Row of Config/MmChallengeConfig.xml: ten times the difficulty plus the stage.
  int32_t challengeId = 0;
  WUXIA_FIELDS(challengeId)
};

struct ReqMemberApplyMessage final : MessageOf<ReqMemberApplyMessage> {
  WUXIA_MESSAGE(ReqMemberApplyMessage, 116117)
  WUXIA_FIELDS()
};

struct ReqEnterListMessage final : MessageOf<ReqEnterListMessage> {
  WUXIA_MESSAGE(ReqEnterListMessage, 116118)
  WUXIA_FIELDS()
};

struct ReqFightMMLogMessage final : MessageOf<ReqFightMMLogMessage> {
  WUXIA_MESSAGE(ReqFightMMLogMessage, 116119)
  WUXIA_FIELDS()
};

struct ReqOpenMMWarehouseMessage final : MessageOf<ReqOpenMMWarehouseMessage> {
  WUXIA_MESSAGE(ReqOpenMMWarehouseMessage, 116120)
  WUXIA_FIELDS()
};

struct ReqDuiHuanMMPropMessage final : MessageOf<ReqDuiHuanMMPropMessage> {
  WUXIA_MESSAGE(ReqDuiHuanMMPropMessage, 116121)
  int32_t itemId = 0;
  WUXIA_FIELDS(itemId)
};

struct ReqSendGangMailMessage final : MessageOf<ReqSendGangMailMessage> {
  WUXIA_MESSAGE(ReqSendGangMailMessage, 116122)
  std::string text;
  WUXIA_FIELDS(text)
};

struct ReqSendGangNO1Message final : MessageOf<ReqSendGangNO1Message> {
  WUXIA_MESSAGE(ReqSendGangNO1Message, 116123)
  // Always 0.
  int8_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqChangeGangNameMessage final : MessageOf<ReqChangeGangNameMessage> {
  WUXIA_MESSAGE(ReqChangeGangNameMessage, 116124)
  std::string name;
  WUXIA_FIELDS(name)
};

struct ReqGangRecruitMessage final : MessageOf<ReqGangRecruitMessage> {
  WUXIA_MESSAGE(ReqGangRecruitMessage, 116125)
  WUXIA_FIELDS()
};

struct ReqBangZhuFightMessage final : MessageOf<ReqBangZhuFightMessage> {
  WUXIA_MESSAGE(ReqBangZhuFightMessage, 116126)
  WUXIA_FIELDS()
};

struct ReqOtherGnagBeanMessage final : MessageOf<ReqOtherGnagBeanMessage> {
  WUXIA_MESSAGE(ReqOtherGnagBeanMessage, 116127)
  int64_t gangId = 0;
  WUXIA_FIELDS(gangId)
};

struct ReqSneakGangMessage final : MessageOf<ReqSneakGangMessage> {
  WUXIA_MESSAGE(ReqSneakGangMessage, 116128)
  // Always 1.
  int8_t kind = 0;
  int64_t gangId = 0;
  WUXIA_FIELDS(kind, gangId)
};

struct ReqDonorItemMessage final : MessageOf<ReqDonorItemMessage> {
  WUXIA_MESSAGE(ReqDonorItemMessage, 116129)
  // Materials with a count above 0, at most four.
  std::vector<std::unique_ptr<DonorItem>> items;
  WUXIA_FIELDS(items)
};

struct ReqUpGanglevelMessage final : MessageOf<ReqUpGanglevelMessage> {
  WUXIA_MESSAGE(ReqUpGanglevelMessage, 116130)
  WUXIA_FIELDS()
};

// [SECTION] Responses

struct ResGangInfoMessage final : MessageOf<ResGangInfoMessage> {
  WUXIA_MESSAGE(ResGangInfoMessage, 116201)
  std::unique_ptr<GangBean> gang;
  WUXIA_FIELDS(gang)
};

struct ResGangListsMessage final : MessageOf<ResGangListsMessage> {
  WUXIA_MESSAGE(ResGangListsMessage, 116202)
  std::vector<std::unique_ptr<GangList>> gangs;
  WUXIA_FIELDS(gangs)
};

struct ResMyMemberMessage final : MessageOf<ResMyMemberMessage> {
  WUXIA_MESSAGE(ResMyMemberMessage, 116203)
  // 1 adds the member, 3 updates the one with its playerId.
  int8_t op = 0;
  std::unique_ptr<MemberBean> member;
  WUXIA_FIELDS(op, member)
};

struct ResDelMemberMessage final : MessageOf<ResDelMemberMessage> {
  WUXIA_MESSAGE(ResDelMemberMessage, 116204)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ResGangAttbutsMessage final : MessageOf<ResGangAttbutsMessage> {
  WUXIA_MESSAGE(ResGangAttbutsMessage, 116205)
  // The guild field amount is added to: 1 level, 2 value1, 3 banners.
  int8_t kind = 0;
  int32_t amount = 0;
  WUXIA_FIELDS(kind, amount)
};

struct ResGangRankListMessage final : MessageOf<ResGangRankListMessage> {
  WUXIA_MESSAGE(ResGangRankListMessage, 116206)
  std::vector<std::unique_ptr<GangRankBean>> ranks;
  WUXIA_FIELDS(ranks)
};

struct ResGangFightRankMessage final : MessageOf<ResGangFightRankMessage> {
  WUXIA_MESSAGE(ResGangFightRankMessage, 116207)
  // The player's guild.
  int64_t myGangId = 0;
  std::vector<std::unique_ptr<GangFightRankBean>> ranks;
  WUXIA_FIELDS(myGangId, ranks)
};

struct ResGangFightInfosMessage final : MessageOf<ResGangFightInfosMessage> {
  WUXIA_MESSAGE(ResGangFightInfosMessage, 116208)
  // Guild-battle points; below 1 the guild is not signed up.
  int16_t score = 0;
  // 1: signed up for the guild battle.
  int8_t signedUp = 0;
  // 2: the schedule is last week's.
  int8_t weekFlag = 0;
  std::vector<std::unique_ptr<GangFightBean>> fights;
  WUXIA_FIELDS(score, signedUp, weekFlag, fights)
};

struct ResEnterListMessage final : MessageOf<ResEnterListMessage> {
  WUXIA_MESSAGE(ResEnterListMessage, 116209)
  // 1: the player has signed up for today's battle.
  int8_t signedUp = 0;
  std::vector<std::unique_ptr<MingMenMenberBean>> members;
  WUXIA_FIELDS(signedUp, members)
};

struct ResFightMMLogMessage final : MessageOf<ResFightMMLogMessage> {
  WUXIA_MESSAGE(ResFightMMLogMessage, 116210)
  std::vector<std::unique_ptr<FightMMLog>> logs;
  WUXIA_FIELDS(logs)
};

struct ResMMWarehouseMessage final : MessageOf<ResMMWarehouseMessage> {
  WUXIA_MESSAGE(ResMMWarehouseMessage, 116211)
  std::vector<std::unique_ptr<MMProp>> props;
  WUXIA_FIELDS(props)
};

struct ResSendGangNO1Message final : MessageOf<ResSendGangNO1Message> {
  WUXIA_MESSAGE(ResSendGangNO1Message, 116212)
  // Zone page shown first, 1 to 5.
  int8_t zone = 0;
  // Entry n is the first guild of zone n.
  std::vector<std::unique_ptr<GangNO1Bean>> gangs;
  WUXIA_FIELDS(zone, gangs)
};

struct ResOtherGnagBeanMessage final : MessageOf<ResOtherGnagBeanMessage> {
  WUXIA_MESSAGE(ResOtherGnagBeanMessage, 116213)
  std::unique_ptr<OtherGangBean> gang;
  WUXIA_FIELDS(gang)
};

struct ResGangShowValueMessage final : MessageOf<ResGangShowValueMessage> {
  WUXIA_MESSAGE(ResGangShowValueMessage, 116214)
  int32_t fame = 0;
  WUXIA_FIELDS(fame)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_GANG_MESSAGES(X)                                                                     \
  X(ReqCreateGangMessage) X(ReqEnterGangMessage) X(ReqGangListMessage) X(ReqGangByNameMessage)     \
  X(ReqSetRuBangForceMessage) X(ReqExitMessage) X(ReqUpJobMessage) X(ReqGnagBeanMessage)           \
  X(ReqExchangePropMessage) X(ReqMySignMessage) X(ReqGangRankMessage) X(ReqGangFightRankMessage)   \
  X(ReqGangFightApplyMessage) X(ReqSetNoticeMessage) X(ReqExchangeMessage)                         \
  X(ReqDeclareFightMessage) X(ReqMemberApplyMessage) X(ReqEnterListMessage)                        \
  X(ReqFightMMLogMessage) X(ReqOpenMMWarehouseMessage) X(ReqDuiHuanMMPropMessage)                  \
  X(ReqSendGangMailMessage) X(ReqSendGangNO1Message) X(ReqChangeGangNameMessage)                   \
  X(ReqGangRecruitMessage) X(ReqBangZhuFightMessage) X(ReqOtherGnagBeanMessage)                    \
  X(ReqSneakGangMessage) X(ReqDonorItemMessage) X(ReqUpGanglevelMessage) X(ResGangInfoMessage)     \
  X(ResGangListsMessage) X(ResMyMemberMessage) X(ResDelMemberMessage) X(ResGangAttbutsMessage)     \
  X(ResGangRankListMessage) X(ResGangFightRankMessage) X(ResGangFightInfosMessage)                 \
  X(ResEnterListMessage) X(ResFightMMLogMessage) X(ResMMWarehouseMessage)                          \
  X(ResSendGangNO1Message) X(ResOtherGnagBeanMessage) X(ResGangShowValueMessage)
#define WUXIA_GANG_RECORDS(X)                                                                      \
  X(MemberBean) X(GangLogBean) X(GangBean) X(GangList) X(OtherGangBean) X(GangFightRankBean)       \
  X(GangNO1Bean) X(MingMenMenberBean) X(FightMMLog) X(MMProp) X(DonorItem)
