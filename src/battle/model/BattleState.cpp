/*
 * Maps a state number to a fixed word, taking a plain integer so that values outside the enum,
 * such as 4, give "unknown".
 */
#include "battle/model/BattleState.h"

const char* battleStateName(int32_t state) {
  switch (state) {
    case BATTLE_IDLE: return "idle";
    case BATTLE_REQUEST: return "request";
    case BATTLE_SEARCHING: return "searching";
    case BATTLE_ANNOUNCED: return "announced";
    case BATTLE_PLAYING: return "playing";
    case BATTLE_FINISHED: return "finished";
    default: return "unknown";
  }
}
