#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "battle/BattleCallback.h"
#include "battle/BattleData.h"
#include "battle/BattleSleeper.h"
#include "net/MainThreadPoster.h"

// Walks one BattleData on the battle thread, action by action, sleeping between steps so the
// battle takes as long as it takes to watch, and hands each step to the main thread through its
// five callbacks. Owned by BattleManager.
//
// Threads: `playFrame` runs on the battle thread under the manager's read lock; `reset` and
// `endNow` on the main thread under its write lock; everything else on the main thread. The
// playback indexes are atomics, so any thread may read them without the lock.
class BattlePlayer {
 public:
  // Whether the model this player belongs to still takes its posted steps (main thread).
  using Gate = std::function<bool()>;

  static std::unique_ptr<BattlePlayer> create(std::shared_ptr<BattleSleeper> sleeper,
                                              MainThreadPoster post, Gate gate);
  BattlePlayer(std::shared_ptr<BattleSleeper> sleeper, MainThreadPoster post, Gate gate);
  ~BattlePlayer();
  BattlePlayer(const BattlePlayer&) = delete;
  BattlePlayer& operator=(const BattlePlayer&) = delete;

  // Slots 0 to 4, run on the main thread with the record each step shows.
  BattleCallback<FigtLog*> showFightLog;
  BattleCallback<BattleData*> showBattleSceneName;
  BattleCallback<BattleData*> logBattleResult;
  BattleCallback<VsInfoLog*> logBattleStart;
  BattleCallback<Huihe*> showBattleRound;

  // Takes the battle to play next, dropping the previous one once no posted step shows it.
  void reset(std::unique_ptr<BattleData> data);
  // Plays the next action; false once the battle has ended (or there is none).
  bool playFrame();
  // Ends the current battle at once and returns it (null without one) without calling anything,
  // so the manager can show its end after releasing its lock.
  std::shared_ptr<BattleData> endNow();
  // Ends the current battle at once and calls `logBattleResult` directly with it.
  void suspend();

  // The fighter's record in the current battle; null for an unknown id.
  FigtSimpleInfo* getFighter(int64_t id) const;
  // The battle in play, or the last one played; null before the first.
  BattleData* getCurrentBattleData() const { return m_current.get(); }

  int32_t getWaveIndex() const { return waveIndex; }
  int32_t getRoundIndex() const { return roundIndex; }
  int32_t getActionIndex() const { return actionIndex; }

 private:
  struct Position {
    size_t wave = 0;
    size_t round = 0;
    size_t action = 0;
  };

  // The first action at or after `from` that exists; empty waves, rounds and missing records
  // are passed over.
  bool findPlayable(Position from, Position& found) const;
  void moveTo(const Position& position);
  // The end: indexes back to 0, the result posted, a pause; returns false.
  bool finish(BattleData* battle);
  // Posts a call of `slot` with `record`; the step keeps the battle alive until it has run.
  template <class R>
  void post(BattleCallback<R*> BattlePlayer::*slot, R* record);
  bool pause(int milliseconds) { return m_sleeper->sleepFor(milliseconds); }

  std::map<int64_t, FigtSimpleInfo*> fighterMap;
  std::atomic<int32_t> waveIndex{0};
  std::atomic<int32_t> roundIndex{0};
  std::atomic<int32_t> actionIndex{0};
  // Set once the first frame of the current battle has been played.
  bool m_begun = false;
  std::shared_ptr<BattleData> m_current;

  std::shared_ptr<BattleSleeper> m_sleeper;
  MainThreadPoster m_post;
  Gate m_gate;
  // Posted steps hold it weakly, so a step that runs after the player has gone is dropped.
  std::shared_ptr<char> m_token;
};
