#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "battle/model/BattleSleeper.h"
#include "net/MainThreadPoster.h"

class Message;
struct PlayerInfo;

// What the battle model needs from the rest of the process. Each piece is a seam that tests
// replace; an unset piece falls back to a harmless default (see withDefaults).
struct BattleServices {
  // The battle thread's waits; `BattleManager` interrupts it when it stops.
  std::shared_ptr<BattleSleeper> sleeper;
  // A non-negative random number (the search countdown is 10 + number % 5).
  std::function<long()> random;
  // Runs a task on the main thread later; callable from any thread.
  MainThreadPoster post;
  // Sends a request or, when the link refuses it, destroys it; returns what the link returned.
  std::function<int(std::unique_ptr<Message>)> send;
  // Main thread: closes the game link and posts its connection-closed callback.
  std::function<void()> closeLink;
  // Starts `body` on a thread of its own held by `thread`; false when no thread was started.
  std::function<bool(std::thread& thread, std::function<void()> body)> startThread;
  // Whether the player record has arrived; read by the battle thread.
  std::function<bool()> loggedIn;
  // Main thread: the current player's record, null before it has arrived.
  std::function<PlayerInfo*()> currentPlayer;

  // The process's own: steady-clock sleeps, the engine's main-thread queue, the game link and
  // the player store.
  static BattleServices production();
  // Fills every unset piece: a steady-clock sleeper, 0, drop the task (logged), destroy the
  // request and answer -1, nothing, start a real thread, not logged in, no player.
  BattleServices withDefaults() &&;
};
