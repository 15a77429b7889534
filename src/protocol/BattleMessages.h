#pragma once

// Module 103: the fights. The client asks for a fight and the server answers with a finished
// battle result (waves > turns > actions) that the playback replays; plus map, boss, sweep,
// offline, statistics, world-boss and guild-copy screens.
//
// Sections:
//   [Battle result tree]  FightBuff, Oneself, JoinWar, FigtLog, Huihe, FigtSimpleInfo, VsInfoLog
//   [Other records]       FightGoods, FigtEquip, GangMapMonsterInfo, WorldBossRankData
//   [Requests]            103101 .. 103119
//   [Responses]           103201 .. 103220
//   [Class lists]

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// [Battle result tree] -------------------------------------------------------------------------
// Fighters are matched across the whole tree by their 64-bit fighter id.

// One effect: types 1 and 2 are damage (hit numbers), 3 to 5 are icons picked with subType.
struct FightBuff final : Record<FightBuff> {
  WUXIA_RECORD(FightBuff)
  int8_t type = 0;
  int8_t subType = 0;
  int32_t value = 0;
  WUXIA_FIELDS(type, subType, value)
};

// The acting fighter of one action; skill ids above 130999 are the fighter's own kung-fu.
struct Oneself final : Record<Oneself> {
  WUXIA_RECORD(Oneself)
  int64_t fighterId = 0;
  int8_t value1 = 0;
  int32_t skillId = 0;
  std::vector<std::unique_ptr<FightBuff>> buffs;
  int32_t hp = 0;  // life after the action
  int32_t spirit = 0;
  WUXIA_FIELDS(fighterId, value1, skillId, buffs, hp, spirit)
};

// One target of an action.
struct JoinWar final : Record<JoinWar> {
  WUXIA_RECORD(JoinWar)
  int64_t fighterId = 0;
  int8_t value1 = 0;
  std::vector<std::unique_ptr<FightBuff>> buffs;
  int32_t hp = 0;  // life after the action
  int32_t spirit = 0;
  WUXIA_FIELDS(fighterId, value1, buffs, hp, spirit)
};

// One action. Damage to targets2 is also written to the battle log as spirit lost.
struct FigtLog final : Record<FigtLog> {
  WUXIA_RECORD(FigtLog)
  int8_t value1 = 0;
  std::unique_ptr<Oneself> actor;
  std::vector<std::unique_ptr<JoinWar>> targets;
  std::vector<std::unique_ptr<JoinWar>> targets2;
  WUXIA_FIELDS(value1, actor, targets, targets2)
};

// One turn: its actions in playing order.
struct Huihe final : Record<Huihe> {
  WUXIA_RECORD(Huihe)
  std::vector<std::unique_ptr<FigtLog>> actions;
  WUXIA_FIELDS(actions)
};

// A fighter at the start of a wave.
struct FigtSimpleInfo final : Record<FigtSimpleInfo> {
  WUXIA_RECORD(FigtSimpleInfo)
  int64_t fighterId = 0;
  int8_t value1 = 0;
  std::string name;
  // 0 level, 1 model id (animation), 2 life maximum, 3 spirit maximum, 4 life, 5 spirit.
  std::array<int32_t, 6> stats{};
  std::string ownSkillName;  // name of the fighter's own created kung-fu
  WUXIA_FIELDS(fighterId, value1, name, stats, ownSkillName)
};

// One wave: both sides' fighters (left is the player's) and its turns.
struct VsInfoLog final : Record<VsInfoLog> {
  WUXIA_RECORD(VsInfoLog)
  std::vector<std::unique_ptr<FigtSimpleInfo>> leftFighters;
  std::vector<std::unique_ptr<FigtSimpleInfo>> rightFighters;
  std::vector<std::unique_ptr<Huihe>> turns;
  WUXIA_FIELDS(leftFighters, rightFighters, turns)
};

// [Other records] ------------------------------------------------------------------------------

struct FightGoods final : Record<FightGoods> {
  WUXIA_RECORD(FightGoods)
  int32_t itemId = 0;
  int16_t count = 0;
  WUXIA_FIELDS(itemId, count)
};

// Pieces of equipment won of one quality (1 white .. 5 orange).
struct FigtEquip final : Record<FigtEquip> {
  WUXIA_RECORD(FigtEquip)
  int8_t quality = 0;
  int16_t count = 0;
  WUXIA_FIELDS(quality, count)
};

struct GangMapMonsterInfo final : Record<GangMapMonsterInfo> {
  WUXIA_RECORD(GangMapMonsterInfo)
  // 0 monster id, 1 fight power, 2 life left, 3 life left in percent.
  std::array<int32_t, 4> values{};
  std::string defeatedBy;
  WUXIA_FIELDS(values, defeatedBy)
};

struct WorldBossRankData final : Record<WorldBossRankData> {
  WUXIA_RECORD(WorldBossRankData)
  std::string name;
  std::string damageShare;  // already formatted, shown with "%" after it
  int32_t honour = 0;
  int32_t silver = 0;
  WUXIA_FIELDS(name, damageShare, honour, silver)
};

// [Requests] -----------------------------------------------------------------------------------

struct ReqEnterMapMessage final : MessageOf<ReqEnterMapMessage> {
  WUXIA_MESSAGE(ReqEnterMapMessage, 103101)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

struct ReqStartFightMessage final : MessageOf<ReqStartFightMessage> {
  WUXIA_MESSAGE(ReqStartFightMessage, 103102)
  WUXIA_FIELDS()
};

// Two hours of fights at once, paid in gold ingots.
struct ReqCelerityMessage final : MessageOf<ReqCelerityMessage> {
  WUXIA_MESSAGE(ReqCelerityMessage, 103103)
  WUXIA_FIELDS()
};

struct ReqOpenFightStatiMessage final : MessageOf<ReqOpenFightStatiMessage> {
  WUXIA_MESSAGE(ReqOpenFightStatiMessage, 103104)
  WUXIA_FIELDS()
};

// Part of the protocol; the client never sends it.
struct ReqEexFightResultMessage final : MessageOf<ReqEexFightResultMessage> {
  WUXIA_MESSAGE(ReqEexFightResultMessage, 103105)
  WUXIA_FIELDS()
};

// Sweep: the ordinary copy id plus 10000 for the boss or 20000 for the elite.
struct ReqShaoDangMessage final : MessageOf<ReqShaoDangMessage> {
  WUXIA_MESSAGE(ReqShaoDangMessage, 103106)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

struct ReqPlayFightLogMessage final : MessageOf<ReqPlayFightLogMessage> {
  WUXIA_MESSAGE(ReqPlayFightLogMessage, 103107)
  int64_t logId = 0;
  WUXIA_FIELDS(logId)
};

// 1 when a search for an opponent starts, 0 when it ends.
struct ReqUpFightStatusMessage final : MessageOf<ReqUpFightStatusMessage> {
  WUXIA_MESSAGE(ReqUpFightStatusMessage, 103108)
  int8_t status = 0;
  WUXIA_FIELDS(status)
};

// copyId = city number * 100 + map number.
struct ReqTeamFightMessage final : MessageOf<ReqTeamFightMessage> {
  WUXIA_MESSAGE(ReqTeamFightMessage, 103109)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

struct ReqFightBossMessage final : MessageOf<ReqFightBossMessage> {
  WUXIA_MESSAGE(ReqFightBossMessage, 103110)
  WUXIA_FIELDS()
};

struct ReqEliteBossMessage final : MessageOf<ReqEliteBossMessage> {
  WUXIA_MESSAGE(ReqEliteBossMessage, 103111)
  WUXIA_FIELDS()
};

struct ReqFindBossRateMessage final : MessageOf<ReqFindBossRateMessage> {
  WUXIA_MESSAGE(ReqFindBossRateMessage, 103112)
  WUXIA_FIELDS()
};

struct ReqAttackWorldBossMessage final : MessageOf<ReqAttackWorldBossMessage> {
  WUXIA_MESSAGE(ReqAttackWorldBossMessage, 103113)
  WUXIA_FIELDS()
};

struct ReqOpenWorldBossMessage final : MessageOf<ReqOpenWorldBossMessage> {
  WUXIA_MESSAGE(ReqOpenWorldBossMessage, 103114)
  WUXIA_FIELDS()
};

struct ReqWorldBossInfoMessage final : MessageOf<ReqWorldBossInfoMessage> {
  WUXIA_MESSAGE(ReqWorldBossInfoMessage, 103115)
  WUXIA_FIELDS()
};

// monsterId is value 0 of the chosen GangMapMonsterInfo.
struct ReqAttackGangMapMessage final : MessageOf<ReqAttackGangMapMessage> {
  WUXIA_MESSAGE(ReqAttackGangMapMessage, 103116)
  int32_t copyId = 0;
  int32_t monsterId = 0;
  WUXIA_FIELDS(copyId, monsterId)
};

struct ReqTomorrowAttackGangMapMessage final : MessageOf<ReqTomorrowAttackGangMapMessage> {
  WUXIA_MESSAGE(ReqTomorrowAttackGangMapMessage, 103117)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

struct ReqGangMapInfoMessage final : MessageOf<ReqGangMapInfoMessage> {
  WUXIA_MESSAGE(ReqGangMapInfoMessage, 103118)
  WUXIA_FIELDS()
};

struct ReqGangMapMonsterInfoMessage final : MessageOf<ReqGangMapMonsterInfoMessage> {
  WUXIA_MESSAGE(ReqGangMapMonsterInfoMessage, 103119)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

// [Responses] ----------------------------------------------------------------------------------

// An idle, boss, elite, team-copy or summit fight.
struct ResResultMessage final : MessageOf<ResResultMessage> {
  WUXIA_MESSAGE(ResResultMessage, 103201)
  int32_t silver = 0;
  int32_t exp = 0;
  int8_t battleType = 0;
  int32_t copyId = 0;
  std::vector<std::unique_ptr<FightGoods>> goods;
  int8_t won = 0;
  int32_t soldSilver = 0;  // from equipment sold automatically
  int32_t trueQi = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(silver, exp, battleType, copyId, goods, won, soldSilver, trueQi, waves)
};

// What was fought while the player was away.
struct ResOffLineResultMessage final : MessageOf<ResOffLineResultMessage> {
  WUXIA_MESSAGE(ResOffLineResultMessage, 103202)
  int32_t copyId = 0;
  int32_t seconds = 0;
  int8_t value1 = 0;  // picks the popup's title picture
  int16_t fights = 0;
  int16_t wins = 0;
  int16_t value2 = 0;
  // Experience, silver, true qi, silver from equipment sold automatically.
  std::array<int32_t, 4> gains{};
  std::vector<std::unique_ptr<FightGoods>> goods;
  std::vector<std::unique_ptr<FigtEquip>> equips;
  WUXIA_FIELDS(copyId, seconds, value1, fights, wins, value2, gains, goods, equips)
};

struct ResFightStatiMessage final : MessageOf<ResFightStatiMessage> {
  WUXIA_MESSAGE(ResFightStatiMessage, 103203)
  int16_t fightsPerHour = 0;
  int8_t secondsPerFight = 0;
  int8_t winRate = 0;  // percent
  int8_t value1 = 0;
  int32_t expPerHour = 0;
  int32_t silverPerHour = 0;
  int32_t trueQiPerHour = 0;
  WUXIA_FIELDS(fightsPerHour, secondsPerFight, winRate, value1, expPerHour, silverPerHour,
               trueQiPerHour)
};

// A solo-arena or team-ladder fight.
struct ResMatchingResultMessage final : MessageOf<ResMatchingResultMessage> {
  WUXIA_MESSAGE(ResMatchingResultMessage, 103204)
  // 0 battle type, 1 won, 2 battle kind, 3 ladder score won.
  std::array<int8_t, 4> flags{};
  int32_t rank = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(flags, rank, waves)
};

struct ResShaoDangResultMessage final : MessageOf<ResShaoDangResultMessage> {
  WUXIA_MESSAGE(ResShaoDangResultMessage, 103205)
  int32_t exp = 0;
  int32_t silver = 0;
  int32_t value3 = 0;
  std::vector<std::unique_ptr<FightGoods>> goods;
  int32_t trueQi = 0;  // 0 means the true qi is full
  WUXIA_FIELDS(exp, silver, value3, goods, trueQi)
};

// A stored guild fight.
struct ResAllFightLogMessage final : MessageOf<ResAllFightLogMessage> {
  WUXIA_MESSAGE(ResAllFightLogMessage, 103206)
  int8_t kind = 0;  // battle type and battle kind at once
  int8_t won = 0;
  // Map name, first guild's name, second guild's name.
  std::array<std::string, 3> names;
  // 0 and 1 server numbers of the left and right sides (0: none), 2 and 3 the guilds' scores.
  std::array<int16_t, 4> numbers{};
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(kind, won, names, numbers, waves)
};

// A stored fight between players.
struct ResPlayerFightLogMessage final : MessageOf<ResPlayerFightLogMessage> {
  WUXIA_MESSAGE(ResPlayerFightLogMessage, 103207)
  int8_t kind = 0;  // battle type and battle kind at once
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(kind, won, waves)
};

// A sect-contest fight.
struct ResMenPaiFightLogMessage final : MessageOf<ResMenPaiFightLogMessage> {
  WUXIA_MESSAGE(ResMenPaiFightLogMessage, 103208)
  int8_t battleType = 0;
  int8_t won = 0;
  int32_t rank = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, rank, waves)
};

// A fight with a demon king of the mines.
struct ResYWFightResultMessage final : MessageOf<ResYWFightResultMessage> {
  WUXIA_MESSAGE(ResYWFightResultMessage, 103209)
  int8_t battleType = 0;
  int8_t won = 0;
  int8_t value3 = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, value3, waves)
};

// Chances against the boss and the elite, in tenths (0 to 10).
struct ResFightBossRateMessage final : MessageOf<ResFightBossRateMessage> {
  WUXIA_MESSAGE(ResFightBossRateMessage, 103210)
  int8_t bossRate = 0;
  int8_t eliteRate = 0;
  WUXIA_FIELDS(bossRate, eliteRate)
};

struct ResWorldBossResultMessage final : MessageOf<ResWorldBossResultMessage> {
  WUXIA_MESSAGE(ResWorldBossResultMessage, 103211)
  int8_t battleType = 0;
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, waves)
};

struct ResWorldBossRankMessage final : MessageOf<ResWorldBossRankMessage> {
  WUXIA_MESSAGE(ResWorldBossRankMessage, 103212)
  int32_t bossId = 0;
  std::string caption;
  std::vector<std::unique_ptr<WorldBossRankData>> ranks;
  WUXIA_FIELDS(bossId, caption, ranks)
};

struct ResWorldBossInfoMessage final : MessageOf<ResWorldBossInfoMessage> {
  WUXIA_MESSAGE(ResWorldBossInfoMessage, 103213)
  int32_t bossId = 0;
  int8_t attacksLeft = 0;  // free attacks; at 0 or below one is bought with silver
  int32_t maxHp = 0;
  int32_t hp = 0;
  int8_t open = 0;  // 0 disables the attack buttons
  WUXIA_FIELDS(bossId, attacksLeft, maxHp, hp, open)
};

// A martial-convention fight.
struct ResPlayerWulinFightLogMessage final : MessageOf<ResPlayerWulinFightLogMessage> {
  WUXIA_MESSAGE(ResPlayerWulinFightLogMessage, 103214)
  int8_t battleType = 0;
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, waves)
};

// A fight for the guild-leader seat.
struct ResGangBangZhuFightResultMessage final : MessageOf<ResGangBangZhuFightResultMessage> {
  WUXIA_MESSAGE(ResGangBangZhuFightResultMessage, 103215)
  int8_t battleType = 0;
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, waves)
};

// A sneak attack on another guild.
struct ResSneakGangResultMessage final : MessageOf<ResSneakGangResultMessage> {
  WUXIA_MESSAGE(ResSneakGangResultMessage, 103216)
  int8_t battleType = 0;
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, waves)
};

struct ResTomorrowAttackGangMapMessage final : MessageOf<ResTomorrowAttackGangMapMessage> {
  WUXIA_MESSAGE(ResTomorrowAttackGangMapMessage, 103217)
  int32_t copyId = 0;
  WUXIA_FIELDS(copyId)
};

struct ResGangMapInfoMessage final : MessageOf<ResGangMapInfoMessage> {
  WUXIA_MESSAGE(ResGangMapInfoMessage, 103218)
  int32_t todayCopyId = 0;
  int32_t tomorrowCopyId = 0;
  int32_t maxCopyTeam = 0;
  WUXIA_FIELDS(todayCopyId, tomorrowCopyId, maxCopyTeam)
};

// A guild-copy fight.
struct ResAttackGangMapResultMessage final : MessageOf<ResAttackGangMapResultMessage> {
  WUXIA_MESSAGE(ResAttackGangMapResultMessage, 103219)
  int8_t battleType = 0;
  int8_t won = 0;
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  WUXIA_FIELDS(battleType, won, waves)
};

struct ResGangMapMonsterInfoMessage final : MessageOf<ResGangMapMonsterInfoMessage> {
  WUXIA_MESSAGE(ResGangMapMonsterInfoMessage, 103220)
  int8_t challengesLeft = 0;
  std::vector<std::unique_ptr<GangMapMonsterInfo>> monsters;
  WUXIA_FIELDS(challengesLeft, monsters)
};

// [Class lists] --------------------------------------------------------------------------------
#define WUXIA_BATTLE_MESSAGES(X)                                                                 \
  X(ReqEnterMapMessage) X(ReqStartFightMessage) X(ReqCelerityMessage)                            \
  X(ReqOpenFightStatiMessage) X(ReqEexFightResultMessage) X(ReqShaoDangMessage)                  \
  X(ReqPlayFightLogMessage) X(ReqUpFightStatusMessage) X(ReqTeamFightMessage)                    \
  X(ReqFightBossMessage) X(ReqEliteBossMessage) X(ReqFindBossRateMessage)                        \
  X(ReqAttackWorldBossMessage) X(ReqOpenWorldBossMessage) X(ReqWorldBossInfoMessage)             \
  X(ReqAttackGangMapMessage) X(ReqTomorrowAttackGangMapMessage) X(ReqGangMapInfoMessage)         \
  X(ReqGangMapMonsterInfoMessage) X(ResResultMessage) X(ResOffLineResultMessage)                 \
  X(ResFightStatiMessage) X(ResMatchingResultMessage) X(ResShaoDangResultMessage)                \
  X(ResAllFightLogMessage) X(ResPlayerFightLogMessage) X(ResMenPaiFightLogMessage)               \
  X(ResYWFightResultMessage) X(ResFightBossRateMessage) X(ResWorldBossResultMessage)             \
  X(ResWorldBossRankMessage) X(ResWorldBossInfoMessage) X(ResPlayerWulinFightLogMessage)         \
  X(ResGangBangZhuFightResultMessage) X(ResSneakGangResultMessage)                               \
  X(ResTomorrowAttackGangMapMessage) X(ResGangMapInfoMessage) X(ResAttackGangMapResultMessage)   \
  X(ResGangMapMonsterInfoMessage)
#define WUXIA_BATTLE_RECORDS(X)                                                                  \
  X(FightBuff) X(Oneself) X(JoinWar) X(FigtLog) X(Huihe) X(FigtSimpleInfo) X(VsInfoLog)          \
  X(FightGoods) X(FigtEquip) X(GangMapMonsterInfo) X(WorldBossRankData)
