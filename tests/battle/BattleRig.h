#pragma once

// Shared pieces of the battle tests: battles built by shape, a sleeper in virtual time that a
// test steps by hand, a sleeper that a real battle thread waits on until the test moves the
// clock, and a rig that runs the model one step at a time and records what reached the main
// thread and the link, stamped with the virtual time it was posted or sent at.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattleManager.h"
#include "battle/model/BattlePlayer.h"
#include "battle/model/BattleServices.h"
#include "battle/model/BattleSleeper.h"
#include "platform/engine/Scheduler.h"
#include "protocol/PlayerMessages.h"

namespace battle_test {

// A wave: fighter ids of both sides and the number of actions in each round.
struct WaveShape {
  std::vector<int64_t> left;
  std::vector<int64_t> right;
  std::vector<int> actionsPerRound;
};

std::unique_ptr<VsInfoLog> makeWave(const WaveShape& shape);
std::vector<std::unique_ptr<VsInfoLog>> makeWaves(const std::vector<WaveShape>& shapes);
// A battle of the given priority and shape (one wave, one round, `actions` actions by default).
std::unique_ptr<BattleData> makeBattle(int32_t fightType, int actions = 2);
std::unique_ptr<BattleData> makeBattle(int32_t fightType, const std::vector<WaveShape>& shapes);

// Virtual time for a loop stepped on the test's own thread: a sleep only moves the clock. A test
// may act in the middle of a pause, as the main thread does while the battle thread sleeps:
// `duringSleep` runs at the start of each sleep with its length, the clock where the sleep began.
class StepSleeper : public BattleSleeper {
 public:
  bool sleepFor(int milliseconds) override;
  void interrupt() override { m_interrupted = true; }
  int64_t now = 0;
  std::function<void(int milliseconds)> duringSleep;
};

// Virtual time for a real battle thread: a sleep blocks until the test moves the clock past it.
class ManualSleeper : public BattleSleeper {
 public:
  bool sleepFor(int milliseconds) override;
  void interrupt() override;
  // Waits (at most a few real seconds) until the battle thread is asleep; false on time-out.
  bool waitAsleep();
  // Moves the clock; when that ends the current sleep, waits until the thread sleeps again.
  bool setNow(int64_t milliseconds);
  int64_t now() const;

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_cond;
  int64_t m_now = 0;
  int64_t m_deadline = 0;
  bool m_asleep = false;
  uint64_t m_sleeps = 0;
};

struct Event {
  std::string what;
  int64_t at;      // virtual ms when the step was posted (or the call made)
  int32_t value;   // countdown seconds, or the action's fighter id, or 0
  bool operator==(const Event& other) const {
    return what == other.what && at == other.at && value == other.value;
  }
};
std::ostream& operator<<(std::ostream& out, const Event& event);

struct Sent {
  int32_t id;
  int32_t status;  // ReqUpFightStatusMessage's status, else -1
  int64_t at;
};

// The model stepped by hand. `drain` runs what reached the main-thread queue, each task with
// the virtual time it was posted at.
class StepRig {
 public:
  StepRig();

  BattleServices services();
  // Records every callback of the manager and its player as events.
  void hook(BattleManager& manager);
  void hook(BattlePlayer& player);

  void drain();
  // step + drain, until the clock reaches `ms` or `maxSteps` ran.
  void runUntil(BattleManager& manager, int64_t ms, int maxSteps = 10000);
  // step + drain until the state is `state`; false after `maxSteps`.
  bool runToState(BattleManager& manager, int32_t state, int maxSteps = 10000);
  std::vector<Event> eventsNamed(const std::string& what) const;
  std::vector<int64_t> timesOf(const std::string& what) const;
  int countSent(int32_t id, int32_t status = -1) const;

  std::shared_ptr<StepSleeper> sleeper = std::make_shared<StepSleeper>();
  platform::Scheduler main;
  int64_t stamp = 0;  // post time of the task running now
  std::vector<Event> events;
  std::vector<Sent> sent;
  PlayerInfo player;
  bool loggedIn = true;
  bool threadStarts = true;
  long randomValue = 0;
  int linkCloses = 0;

  int64_t now() const { return sleeper->now; }
  void record(const std::string& what, int32_t value = 0) { events.push_back({what, stamp, value}); }
};

}  // namespace battle_test
