#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/BattleMessages.h"

// One battle as the server resolved it, ready to be played back: who fought in each wave, every
// action of every round, the outcome and the gains. Built from one battle result or fight log;
// owns deep copies of the message's records, so the message can go after dispatch.
class BattleData {
 public:
  BattleData() = default;
  explicit BattleData(const ResResultMessage& message);
  explicit BattleData(const ResMatchingResultMessage& message);
  explicit BattleData(const ResAllFightLogMessage& message);
  explicit BattleData(const ResPlayerFightLogMessage& message);
  explicit BattleData(const ResMenPaiFightLogMessage& message);
  explicit BattleData(const ResYWFightResultMessage& message);
  explicit BattleData(const ResWorldBossResultMessage& message);
  explicit BattleData(const ResPlayerWulinFightLogMessage& message);
  explicit BattleData(const ResSneakGangResultMessage& message);
  explicit BattleData(const ResAttackGangMapResultMessage& message);
  explicit BattleData(const ResGangBangZhuFightResultMessage& message);

  BattleData(const BattleData&) = delete;
  BattleData& operator=(const BattleData&) = delete;

  // The priority: 0 and 1 are ordinary battles, 2 and above special ones that interrupt them.
  int32_t fightType = 0;
  int8_t isWin = 0;
  int32_t kind = 0;  // BattleKind
  int32_t silver = 0;
  int32_t exp = 0;
  int32_t trueQi = 0;
  int32_t ladderScore = 0;  // signed 8-bit on the wire
  int32_t rank = 0;
  std::string gangName1;
  std::string gangName2;
  int32_t gangCount1 = 0;  // -1: no number beside the guild name
  int32_t gangCount2 = 0;
  std::string mapName;
  int32_t soldSilver = 0;
  std::vector<std::unique_ptr<FightGoods>> goods;
  int32_t fightId = 0;  // copy id of a copy battle, else 0
  std::vector<std::unique_ptr<VsInfoLog>> waves;

  // Set once, by whichever side ends the battle in play first: the battle thread after its last
  // action (or at once when it has none), or the main thread when a higher battle cuts it short.
  // That side alone hands the result over, and the result is then written in full.
  std::atomic<bool> endedInPlay{false};

 private:
  // The common shape of the pushed battles: fight type, win, kind, guild counts -1, waves.
  template <class M>
  void copyPushed(const M& message, int32_t battleKind);
  void copyWaves(const std::vector<std::unique_ptr<VsInfoLog>>& source);
};
