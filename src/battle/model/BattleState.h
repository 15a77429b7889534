#pragma once

#include <cstdint>

// The battle thread's state: what its next step does. There is no state 4.
enum BattleState : int32_t {
  BATTLE_IDLE = 0,       // start a search
  BATTLE_REQUEST = 1,    // ask the server for a fight
  BATTLE_SEARCHING = 2,  // count down one second per step
  BATTLE_ANNOUNCED = 3,  // a special battle waits for its announcement
  BATTLE_PLAYING = 5,    // play one action per step
  BATTLE_FINISHED = 6,   // return to idle
};

// "idle", "request", ...; "unknown" for anything else. For log lines.
const char* battleStateName(int32_t state);
