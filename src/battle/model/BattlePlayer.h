#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "battle/model/BattleCallback.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleSleeper.h"
#include "net/MainThreadPoster.h"

// Walks one BattleData on the battle thread, action by action, sleeping between steps so the
// battle takes as long as it takes to watch, and hands each step to the main thread through its
// five callbacks. Owned by BattleManager.
//
// Threads: `playFrame` runs on the battle thread, outside the manager's lock; `reset` and
// `endNow` on the main thread; everything else on the main thread. The player's own mutex guards
// the current battle and its position and is held only while they are read or changed, never
// across a pause, so the main thread never waits out a frame. A battle cut short by `endNow`
// during a pause gets no further step from the frame in play. The playback indexes are atomics,
// so any thread may read them without the lock.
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
  // Plays the next action; false once the battle has ended (or there is none, or it was cut
  // short). The battle's last frame posts its result and then pauses for the end.
  bool playFrame();
  // Ends the current battle at once and returns it, without calling anything, so the manager can
  // show its end after releasing its lock; null without a battle or when its result has already
  // been handed over (its last action played), so that a result is shown once.
  std::shared_ptr<BattleData> endNow();
  // Ends the current battle at once and calls `logBattleResult` directly with it, when its result
  // was still due.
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

  // The first action of `battle` at or after `from` that exists; empty waves, rounds and
  // missing records are passed over.
  static bool findPlayable(const BattleData& battle, Position from, Position& found);
  Position position() const;
  void moveTo(const Position& position);
  // Under the mutex: the battle ends in play with its result posted, unless the main thread has
  // already ended it. Indexes back to 0.
  void endInPlay(const std::shared_ptr<BattleData>& battle);
  // Posts a call of `slot` with `record` while `battle` is still in play; false once it was cut
  // short. The step keeps the battle alive until it has run.
  template <class R>
  bool postWhileInPlay(const std::shared_ptr<BattleData>& battle, BattleCallback<R*> BattlePlayer::*slot,
                       R* record);
  // Under the mutex.
  bool inPlay(const std::shared_ptr<BattleData>& battle) const;
  template <class R>
  void post(const std::shared_ptr<BattleData>& keep, BattleCallback<R*> BattlePlayer::*slot, R* record);
  bool pause(int milliseconds) { return m_sleeper->sleepFor(milliseconds); }

  std::map<int64_t, FigtSimpleInfo*> fighterMap;
  std::atomic<int32_t> waveIndex{0};
  std::atomic<int32_t> roundIndex{0};
  std::atomic<int32_t> actionIndex{0};
  // Guards m_begun, m_current and the moves of the indexes.
  mutable std::mutex m_mutex;
  // Set once the first frame of the current battle has been played.
  bool m_begun = false;
  std::shared_ptr<BattleData> m_current;

  std::shared_ptr<BattleSleeper> m_sleeper;
  MainThreadPoster m_post;
  Gate m_gate;
  // Posted steps hold it weakly, so a step that runs after the player has gone is dropped.
  std::shared_ptr<char> m_token;
};
