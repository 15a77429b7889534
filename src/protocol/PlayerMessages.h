#pragma once

// Module 102: the player's own record and its changes (login record, attribute updates, another
// player's profile, level gifts, check-in, hook settings, countdowns, the money tree, the demon
// king's blessings, first charges, item uses, opening day, seven-day logins, gift codes).
//
// [SECTION] Records: PlayerAttbute, PropUseNum, FirstPlay, PlayerInfo, OtherPlayerInfo,
//           GuaJiSetBean, PlayerYaoWangBuff
// [SECTION] Messages 1021xx: the requests, with the responses 102110 and 102111 among them
// [SECTION] Responses 1022xx

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// ---- Records --------------------------------------------------------------------------------

struct PlayerAttbute final : Record<PlayerAttbute> {
  WUXIA_RECORD(PlayerAttbute)
  int16_t attrId = 0;
  int64_t value = 0;
  WUXIA_FIELDS(attrId, value)
};

// How many times the player has used an item; the medicine popup limits further use by it.
struct PropUseNum final : Record<PropUseNum> {
  WUXIA_RECORD(PropUseNum)
  int32_t itemId = 0;
  int8_t useCount = 0;
  WUXIA_FIELDS(itemId, useCount)
};

// used is 0 while the first-charge bonus of that recharge row is still open.
struct FirstPlay final : Record<FirstPlay> {
  WUXIA_RECORD(FirstPlay)
  int32_t chargeId = 0;
  int8_t used = 0;
  WUXIA_FIELDS(chargeId, used)
};

struct PlayerInfo final : Record<PlayerInfo> {
  WUXIA_RECORD(PlayerInfo)
  int64_t value1 = 0;
  int64_t playerId = 0;
  int32_t level = 0;
  int64_t exp = 0;
  std::string name;
  // silver, gold ingots, prestige, honour, tribute, actor type
  std::array<int32_t, 6> values{};
  // daily counters: 0 boss challenges, 1 quick battles, 2 free forge refreshes, 3 team contests,
  // 4 solo arena, 5 attribute 51, 6 boss purchases, 7 boss purchases/day, 9 quick battles/day,
  // 11 team contests/day; 8, 10, 12 and 13 are carried unread
  std::array<int8_t, 14> counters{};
  int32_t vipExp = 0;  // recharge total deciding the VIP level
  int8_t vipLevel = 0;
  int32_t bestStage = 0;  // 1000 + highest map number reached
  int32_t stage = 0;  // copy the idle battles run in; -1 before the first copy
  int16_t attr42 = 0;
  int32_t smeltValue = 0;
  int8_t hasGang = 0;
  std::string accountName;
  std::string text2;
  int8_t conventionSignUp = 0;
  std::vector<int16_t> levelGifts;  // levels whose gift was taken
  std::vector<std::unique_ptr<PropUseNum>> itemUses;
  std::vector<std::unique_ptr<FirstPlay>> firstCharges;
  std::vector<int32_t> statuses;
  WUXIA_FIELDS(value1, playerId, level, exp, name, values, counters, vipExp, vipLevel, bestStage,
               stage, attr42, smeltValue, hasGang, accountName, text2, conventionSignUp,
               levelGifts, itemUses, firstCharges, statuses)
};

struct OtherPlayerInfo final : Record<OtherPlayerInfo> {
  WUXIA_RECORD(OtherPlayerInfo)
  int64_t playerId = 0;
  int32_t level = 0;
  std::string name;
  int32_t actorType = 0;
  WUXIA_FIELDS(playerId, level, name, actorType)
};

// Hook (automatic play) settings: 0-3 sell white/green/blue/purple equipment, 5 chat closed;
// the others are carried and stored as they come.
struct GuaJiSetBean final : Record<GuaJiSetBean> {
  WUXIA_RECORD(GuaJiSetBean)
  std::array<int8_t, 9> settings{};
  int32_t inviteFightPower = 0;  // least fight power of a player who may invite into a team
  WUXIA_FIELDS(settings, inviteFightPower)
};

// A demon-king blessing; gainTime in milliseconds, a blessing lasts 7 days.
struct PlayerYaoWangBuff final : Record<PlayerYaoWangBuff> {
  WUXIA_RECORD(PlayerYaoWangBuff)
  int32_t buffId = 0;
  int64_t gainTime = 0;
  WUXIA_FIELDS(buffId, gainTime)
};

// ---- Messages 1021xx -------------------------------------------------------------------------

struct ReqUpTeamIdMessage final : MessageOf<ReqUpTeamIdMessage> {
  WUXIA_MESSAGE(ReqUpTeamIdMessage, 102101)
  int64_t teamId = 0;
  WUXIA_FIELDS(teamId)
};

struct ReqOtherInfoMessage final : MessageOf<ReqOtherInfoMessage> {
  WUXIA_MESSAGE(ReqOtherInfoMessage, 102102)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqSaveGuaJiSetingMessage final : MessageOf<ReqSaveGuaJiSetingMessage> {
  WUXIA_MESSAGE(ReqSaveGuaJiSetingMessage, 102103)
  std::unique_ptr<GuaJiSetBean> settings;
  WUXIA_FIELDS(settings)
};

struct ReqMySignInMessage final : MessageOf<ReqMySignInMessage> {
  WUXIA_MESSAGE(ReqMySignInMessage, 102104)
  WUXIA_FIELDS()
};

struct ReqCDKExchangeMessage final : MessageOf<ReqCDKExchangeMessage> {
  WUXIA_MESSAGE(ReqCDKExchangeMessage, 102105)
  std::string code;
  WUXIA_FIELDS(code)
};

struct ReqRefrensTimeMessage final : MessageOf<ReqRefrensTimeMessage> {
  WUXIA_MESSAGE(ReqRefrensTimeMessage, 102106)
  WUXIA_FIELDS()
};

// Always four entries, attributes 5, 7, 6 and 8, each with the points added.
struct ReqAllocationAttMessage final : MessageOf<ReqAllocationAttMessage> {
  WUXIA_MESSAGE(ReqAllocationAttMessage, 102107)
  std::vector<std::unique_ptr<PlayerAttbute>> points;
  WUXIA_FIELDS(points)
};

struct ReqDrawLvGiftMessage final : MessageOf<ReqDrawLvGiftMessage> {
  WUXIA_MESSAGE(ReqDrawLvGiftMessage, 102108)
  int16_t level = 0;
  WUXIA_FIELDS(level)
};

struct ReqPlayerBuffMessage final : MessageOf<ReqPlayerBuffMessage> {
  WUXIA_MESSAGE(ReqPlayerBuffMessage, 102109)
  WUXIA_FIELDS()
};

// The whole attribute map comes in the order the client keeps for listing.
struct ResPlayerInfoMessage final : MessageOf<ResPlayerInfoMessage> {
  WUXIA_MESSAGE(ResPlayerInfoMessage, 102110)
  std::unique_ptr<PlayerInfo> player;
  std::vector<std::unique_ptr<PlayerAttbute>> attributes;
  WUXIA_FIELDS(player, attributes)
};

// New absolute values of the attributes that changed.
struct ResAttbuteUpMessage final : MessageOf<ResAttbuteUpMessage> {
  WUXIA_MESSAGE(ResAttbuteUpMessage, 102111)
  std::vector<std::unique_ptr<PlayerAttbute>> attributes;
  WUXIA_FIELDS(attributes)
};

struct ReqYaowangBuffIdsMessage final : MessageOf<ReqYaowangBuffIdsMessage> {
  WUXIA_MESSAGE(ReqYaowangBuffIdsMessage, 102112)
  WUXIA_FIELDS()
};

struct ReqSetYaowangIdMessage final : MessageOf<ReqSetYaowangIdMessage> {
  WUXIA_MESSAGE(ReqSetYaowangIdMessage, 102113)
  int32_t buffId = 0;
  WUXIA_FIELDS(buffId)
};

struct ReqMoneyTreeInfoMessage final : MessageOf<ReqMoneyTreeInfoMessage> {
  WUXIA_MESSAGE(ReqMoneyTreeInfoMessage, 102114)
  WUXIA_FIELDS()
};

// kind 1 to 3: the tribute cooldown to clear.
struct ReqResetDonateTimeMessage final : MessageOf<ReqResetDonateTimeMessage> {
  WUXIA_MESSAGE(ReqResetDonateTimeMessage, 102115)
  int8_t kind = 0;
  WUXIA_FIELDS(kind)
};

struct ReqDonateValueMessage final : MessageOf<ReqDonateValueMessage> {
  WUXIA_MESSAGE(ReqDonateValueMessage, 102116)
  int64_t value1 = 0;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, value2)
};

// kind: tribute kind 1 to 3; option: the chosen row of the tribute popup.
struct ReqDonateMessage final : MessageOf<ReqDonateMessage> {
  WUXIA_MESSAGE(ReqDonateMessage, 102117)
  int8_t kind = 0;
  int8_t option = 0;
  WUXIA_FIELDS(kind, option)
};

// type 1 a running report, 2 the final one; counts are clicks, critical clicks, gold-ingot
// clicks, silver won and gold ingots won since the last report.
struct ReqMoneyTreeCheckMessage final : MessageOf<ReqMoneyTreeCheckMessage> {
  WUXIA_MESSAGE(ReqMoneyTreeCheckMessage, 102118)
  int8_t type = 0;
  std::array<int32_t, 5> counts{};
  WUXIA_FIELDS(type, counts)
};

// ---- Responses 1022xx ------------------------------------------------------------------------

// viewMode 1 hides the private-chat, team-invitation and message buttons of the profile.
struct ResOtherPlayerMessage final : MessageOf<ResOtherPlayerMessage> {
  WUXIA_MESSAGE(ResOtherPlayerMessage, 102201)
  std::unique_ptr<OtherPlayerInfo> player;
  int8_t gemBonusLevel = 0;
  int8_t viewMode = 0;
  std::vector<int32_t> titleIds;
  std::vector<std::unique_ptr<PlayerAttbute>> attributes;
  WUXIA_FIELDS(player, gemBonusLevel, viewMode, titleIds, attributes)
};

struct ResGuaJiSetingMessage final : MessageOf<ResGuaJiSetingMessage> {
  WUXIA_MESSAGE(ResGuaJiSetingMessage, 102202)
  std::unique_ptr<GuaJiSetBean> settings;
  WUXIA_FIELDS(settings)
};

struct ResPropUseNumMessage final : MessageOf<ResPropUseNumMessage> {
  WUXIA_MESSAGE(ResPropUseNumMessage, 102203)
  std::unique_ptr<PropUseNum> useNum;
  WUXIA_FIELDS(useNum)
};

// Seconds left: team level-up, market refresh, boss challenge, summit free attempt, free draw.
struct ResRefrensTimeMessage final : MessageOf<ResRefrensTimeMessage> {
  WUXIA_MESSAGE(ResRefrensTimeMessage, 102204)
  std::array<int32_t, 5> times{};
  WUXIA_FIELDS(times)
};

struct ResUpFirstPlayMessage final : MessageOf<ResUpFirstPlayMessage> {
  WUXIA_MESSAGE(ResUpFirstPlayMessage, 102205)
  std::unique_ptr<FirstPlay> firstPlay;
  WUXIA_FIELDS(firstPlay)
};

struct ResPassLvGiftMessage final : MessageOf<ResPassLvGiftMessage> {
  WUXIA_MESSAGE(ResPassLvGiftMessage, 102206)
  int16_t level = 0;
  WUXIA_FIELDS(level)
};

struct ResPlayerBuffsMessage final : MessageOf<ResPlayerBuffsMessage> {
  WUXIA_MESSAGE(ResPlayerBuffsMessage, 102207)
  int16_t levelGap = 0;
  int16_t expBonus = 0;  // percent
  WUXIA_FIELDS(levelGap, expBonus)
};

// op 1 adds status unless present, 2 removes every entry equal to it.
struct ResOtherStatusMessage final : MessageOf<ResOtherStatusMessage> {
  WUXIA_MESSAGE(ResOtherStatusMessage, 102208)
  int8_t op = 0;
  int32_t status = 0;
  WUXIA_FIELDS(op, status)
};

struct ResServerOpenDayMessage final : MessageOf<ResServerOpenDayMessage> {
  WUXIA_MESSAGE(ResServerOpenDayMessage, 102209)
  int32_t openDay = 0;
  WUXIA_FIELDS(openDay)
};

// "day:state" entries separated by ",".
struct ResSevenLoginInfoMessage final : MessageOf<ResSevenLoginInfoMessage> {
  WUXIA_MESSAGE(ResSevenLoginInfoMessage, 102210)
  std::string loginDays;
  WUXIA_FIELDS(loginDays)
};

// activeBuffId counts only when the list is not empty.
struct ResYaowangBuffIdsMessage final : MessageOf<ResYaowangBuffIdsMessage> {
  WUXIA_MESSAGE(ResYaowangBuffIdsMessage, 102211)
  int32_t activeBuffId = 0;
  std::vector<std::unique_ptr<PlayerYaoWangBuff>> buffs;
  WUXIA_FIELDS(activeBuffId, buffs)
};

// times: cooldowns of tribute kinds 1, 2 and 3, then the click countdown, in seconds.
struct ResMoneyTreeInfoMessage final : MessageOf<ResMoneyTreeInfoMessage> {
  WUXIA_MESSAGE(ResMoneyTreeInfoMessage, 102212)
  int32_t getSilverNum = 0;
  int32_t getDollarNum = 0;
  int8_t gongXiangTimes = 0;  // tributes left
  std::array<int32_t, 4> times{};
  WUXIA_FIELDS(getSilverNum, getDollarNum, gongXiangTimes, times)
};

struct ResResetDonateTimeMessage final : MessageOf<ResResetDonateTimeMessage> {
  WUXIA_MESSAGE(ResResetDonateTimeMessage, 102213)
  int8_t kind = 0;
  int32_t coolTime = 0;  // seconds
  WUXIA_FIELDS(kind, coolTime)
};

// critLevel indexes, from 1, the "critmoney" list of the tribute's row.
struct ResDonateMessage final : MessageOf<ResDonateMessage> {
  WUXIA_MESSAGE(ResDonateMessage, 102214)
  int8_t kind = 0;
  int8_t critLevel = 0;
  WUXIA_FIELDS(kind, critLevel)
};

// results: clicks, critical clicks, silver won, gold ingots won.
struct ResMoneyTreeCheckMessage final : MessageOf<ResMoneyTreeCheckMessage> {
  WUXIA_MESSAGE(ResMoneyTreeCheckMessage, 102215)
  int8_t type = 0;
  std::array<int32_t, 4> results{};
  WUXIA_FIELDS(type, results)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_PLAYER_MESSAGES(X)                                                                 \
  X(ReqUpTeamIdMessage) X(ReqOtherInfoMessage) X(ReqSaveGuaJiSetingMessage) X(ReqMySignInMessage) \
  X(ReqCDKExchangeMessage) X(ReqRefrensTimeMessage) X(ReqAllocationAttMessage)                   \
  X(ReqDrawLvGiftMessage) X(ReqPlayerBuffMessage) X(ResPlayerInfoMessage)                        \
  X(ResAttbuteUpMessage) X(ReqYaowangBuffIdsMessage) X(ReqSetYaowangIdMessage)                   \
  X(ReqMoneyTreeInfoMessage) X(ReqResetDonateTimeMessage) X(ReqDonateValueMessage)               \
  X(ReqDonateMessage) X(ReqMoneyTreeCheckMessage) X(ResOtherPlayerMessage)                       \
  X(ResGuaJiSetingMessage) X(ResPropUseNumMessage) X(ResRefrensTimeMessage)                      \
  X(ResUpFirstPlayMessage) X(ResPassLvGiftMessage) X(ResPlayerBuffsMessage)                      \
  X(ResOtherStatusMessage) X(ResServerOpenDayMessage) X(ResSevenLoginInfoMessage)                \
  X(ResYaowangBuffIdsMessage) X(ResMoneyTreeInfoMessage) X(ResResetDonateTimeMessage)            \
  X(ResDonateMessage) X(ResMoneyTreeCheckMessage)
#define WUXIA_PLAYER_RECORDS(X)                                                                  \
  X(PlayerAttbute) X(PropUseNum) X(FirstPlay) X(PlayerInfo) X(OtherPlayerInfo) X(GuaJiSetBean)   \
  X(PlayerYaoWangBuff)
