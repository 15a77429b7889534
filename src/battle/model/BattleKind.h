#pragma once

#include <cstdint>

// The `kind` of a BattleData: which sort of battle it is, and so which scene name it shows. Any
// other value plays as sparring or a replayed log.
struct BattleKind {
  static constexpr int32_t Copy = 0;               // hook battle against the current copy
  static constexpr int32_t TeamLadder = 1;         // "组队PK"
  static constexpr int32_t RankedDuel = 2;         // solo arena, demon king, world boss
  static constexpr int32_t SectContest = 4;        // "门派比武"
  static constexpr int32_t MartialConvention = 5;  // "武林大会"
  static constexpr int32_t SneakAttack = 6;        // "偷袭"
  static constexpr int32_t GangCopy = 7;           // "帮派副本"
  static constexpr int32_t GangLeaderSeat = 8;     // "夺帮主之位"
};
