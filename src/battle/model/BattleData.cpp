/*
 * Turns each kind of battle result or fight log message into one BattleData that the battle loop
 * can queue and play. Each constructor copies the outcome fields its message carries and
 * deep-copies the waves, so nothing points back into the message; fields a message lacks keep
 * their header defaults. Most pushed battles share copyPushed and differ in the kind they pass.
 */
#include "battle/model/BattleData.h"

#include "battle/model/BattleKind.h"

namespace {

// Replaces the target's contents. A null record stays a null entry, so size and positions match
// the source and readers must check each pointer.
template <class R>
void cloneAll(std::vector<std::unique_ptr<R>>& target,
              const std::vector<std::unique_ptr<R>>& source) {
  target.clear();
  target.reserve(source.size());
  for (const auto& record : source) target.push_back(record ? record->clone() : nullptr);
}

// "[5服]" after every fighter name of one side; server 0 means no tag.
void tagSide(std::vector<std::unique_ptr<FigtSimpleInfo>>& fighters, int16_t server) {
  if (server == 0) return;
  const std::string tag = "[" + std::to_string(server) + "服]";
  for (auto& fighter : fighters) {
    // With server 5, "Ann" becomes "Ann[5服]".
    if (fighter) fighter->name += tag;
  }
}

}  // namespace

void BattleData::copyWaves(const std::vector<std::unique_ptr<VsInfoLog>>& source) {
  cloneAll(waves, source);
}

// Works for message types that have battleType, won and waves. The battleKind argument fills kind,
// while the queue priority still comes from battleType.
template <class M>
void BattleData::copyPushed(const M& message, int32_t battleKind) {
  fightType = message.battleType;
  isWin = message.won;
  kind = battleKind;
  gangCount1 = -1;
  gangCount2 = -1;
  copyWaves(message.waves);
}

BattleData::BattleData(const ResResultMessage& message) {
  fightType = message.battleType;
  isWin = message.won;
  kind = BattleKind::Copy;
  silver = message.silver;
  exp = message.exp;
  // BattleManager reads this copy id back to update the player's stage.
  fightId = message.copyId;
  cloneAll(goods, message.goods);
  soldSilver = message.soldSilver;
  trueQi = message.trueQi;
  copyWaves(message.waves);
}

BattleData::BattleData(const ResMatchingResultMessage& message) {
  fightType = message.flags[0];
  isWin = message.flags[1];
  kind = message.flags[2];
  ladderScore = message.flags[3];
  rank = message.rank;
  copyWaves(message.waves);
}

BattleData::BattleData(const ResAllFightLogMessage& message) {
  // The kind doubles as the priority: a log of kind 2 is announced as a special battle.
  fightType = message.kind;
  isWin = message.won;
  kind = message.kind;
  mapName = message.names[0];
  gangName1 = message.names[1];
  gangName2 = message.names[2];
  gangCount1 = message.numbers[2];
  gangCount2 = message.numbers[3];
  copyWaves(message.waves);
  // Runs after copyWaves, so the tags go onto the clones and the message's names stay unchanged.
  for (auto& wave : waves) {
    if (!wave) continue;
    tagSide(wave->leftFighters, message.numbers[0]);
    tagSide(wave->rightFighters, message.numbers[1]);
  }
}

// Takes both priority and kind from message.kind, so it sets the fields itself instead of calling
// copyPushed.
BattleData::BattleData(const ResPlayerFightLogMessage& message) {
  fightType = message.kind;
  isWin = message.won;
  kind = message.kind;
  gangCount1 = -1;
  gangCount2 = -1;
  copyWaves(message.waves);
}

BattleData::BattleData(const ResMenPaiFightLogMessage& message) {
  copyPushed(message, BattleKind::SectContest);
  rank = message.rank;
}

BattleData::BattleData(const ResYWFightResultMessage& message) {
  copyPushed(message, BattleKind::RankedDuel);
}

BattleData::BattleData(const ResWorldBossResultMessage& message) {
  copyPushed(message, BattleKind::RankedDuel);
}

BattleData::BattleData(const ResPlayerWulinFightLogMessage& message) {
  copyPushed(message, BattleKind::MartialConvention);
}

BattleData::BattleData(const ResSneakGangResultMessage& message) {
  copyPushed(message, BattleKind::SneakAttack);
}

BattleData::BattleData(const ResAttackGangMapResultMessage& message) {
  copyPushed(message, BattleKind::GangCopy);
}

BattleData::BattleData(const ResGangBangZhuFightResultMessage& message) {
  copyPushed(message, BattleKind::GangLeaderSeat);
}
