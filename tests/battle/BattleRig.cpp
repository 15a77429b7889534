/*
 * Builds battle records and runs the battle code against a virtual clock, so that tests can check
 * exact times without waiting. StepSleeper moves the clock forward itself and suits tests that
 * step the code directly, while ManualSleeper blocks a real thread until the test moves the clock.
 * StepRig supplies the services: posted work is queued with the time it was posted, drain() runs
 * it, and the hooked callbacks then record events. Each step therefore needs a drain before its
 * events can be checked.
 */
#include "BattleRig.h"

#include <chrono>
#include <ostream>
#include <utility>

#include "protocol/BattleMessages.h"

namespace battle_test {

std::unique_ptr<VsInfoLog> makeWave(const WaveShape& shape) {
  auto wave = std::make_unique<VsInfoLog>();
  auto addFighters = [](std::vector<std::unique_ptr<FigtSimpleInfo>>& side,
                        const std::vector<int64_t>& ids) {
    for (int64_t id : ids) {
      auto fighter = std::make_unique<FigtSimpleInfo>();
      fighter->fighterId = id;
      fighter->name = "f" + std::to_string(id);
      side.push_back(std::move(fighter));
    }
  };
  addFighters(wave->leftFighters, shape.left);
  addFighters(wave->rightFighters, shape.right);
  // Actors are numbered on through the whole wave, so an event's value identifies its action:
  // rounds of {2, 1} with first left fighter 1 give actors 1, 2 and 3. The numbers need not belong
  // to a fighter of the wave.
  int64_t actorId = shape.left.empty() ? 1 : shape.left.front();
  // A count of 0 still adds a round, one without actions, which is how tests build rounds that
  // must be skipped.
  for (int count : shape.actionsPerRound) {
    auto round = std::make_unique<Huihe>();
    for (int i = 0; i < count; ++i) {
      auto action = std::make_unique<FigtLog>();
      action->actor = std::make_unique<Oneself>();
      action->actor->fighterId = actorId++;
      round->actions.push_back(std::move(action));
    }
    wave->turns.push_back(std::move(round));
  }
  return wave;
}

std::vector<std::unique_ptr<VsInfoLog>> makeWaves(const std::vector<WaveShape>& shapes) {
  std::vector<std::unique_ptr<VsInfoLog>> waves;
  for (const auto& shape : shapes) waves.push_back(makeWave(shape));
  return waves;
}

std::unique_ptr<BattleData> makeBattle(int32_t fightType, int actions) {
  // The inner braces make a list of one element, so this is a single round with that many actions,
  // not that many rounds.
  return makeBattle(fightType, {WaveShape{{1}, {2}, {actions}}});
}

std::unique_ptr<BattleData> makeBattle(int32_t fightType, const std::vector<WaveShape>& shapes) {
  auto battle = std::make_unique<BattleData>();
  battle->fightType = fightType;
  battle->waves = makeWaves(shapes);
  return battle;
}

bool StepSleeper::sleepFor(int milliseconds) {
  if (m_interrupted) return false;
  // The hook runs before the clock moves, so it sees the time at which the pause began. An
  // interrupt made inside it takes effect at the next sleep; this one still returns true.
  if (duringSleep) duringSleep(milliseconds);
  now += milliseconds;
  return true;
}

bool ManualSleeper::sleepFor(int milliseconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_interrupted) return false;
  m_deadline = m_now + milliseconds;
  m_asleep = true;
  // The count lets setNow() tell a new sleep from the one it ended. It changes under the lock
  // together with the deadline, so a waiting test sees both or neither.
  ++m_sleeps;
  m_cond.notify_all();
  m_cond.wait(lock, [this] { return m_now >= m_deadline || m_interrupted; });
  m_asleep = false;
  // An interrupt wins even if the deadline was reached as well.
  return !m_interrupted;
}

void ManualSleeper::interrupt() {
  {
    // Setting the flag under the lock keeps a sleeper from missing it between checking its
    // condition and starting to wait.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
  }
  m_cond.notify_all();
}

bool ManualSleeper::waitAsleep() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The flag alone is not enough: it stays true after the clock passes the deadline until the
  // sleeping thread gets to run. The limit of five seconds turns a stuck thread into a false
  // result instead of a hang.
  return m_cond.wait_for(lock, std::chrono::seconds(5),
                         [this] { return (m_asleep && m_now < m_deadline) || m_interrupted; });
}

bool ManualSleeper::setNow(int64_t milliseconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  const uint64_t before = m_sleeps;
  // Decided before the clock moves. If the sleeper is due, the call waits until that thread sleeps
  // again: asleep until 200, setNow(300) returns once a sleep of, say, 50 has set the deadline
  // 350. If it is not due, there is nothing to wait for.
  const bool wakes = m_asleep && milliseconds >= m_deadline;
  m_now = milliseconds;
  m_cond.notify_all();
  if (!wakes) return true;
  return m_cond.wait_for(lock, std::chrono::seconds(5), [this, before] {
    return (m_sleeps > before && m_asleep && m_now < m_deadline) || m_interrupted;
  });
}

int64_t ManualSleeper::now() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_now;
}

std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << event.what << "@" << event.at << "(" << event.value << ")";
}

StepRig::StepRig() { player.stage = 100101; }

BattleServices StepRig::services() {
  BattleServices services;
  services.sleeper = sleeper;
  // The services capture the rig by pointer, so it has to outlive everything that was given them.
  services.random = [this] { return randomValue; };
  services.post = [this](std::function<void()> task) {
    const int64_t postedAt = sleeper->now;
    main.performOnMainThread([this, postedAt, task] {
      // The stamp is set just before the task runs, so its events carry the time of posting: an
      // action posted at 600 and drained at 2200 is recorded at 600.
      stamp = postedAt;
      task();
    });
  };
  services.send = [this](std::unique_ptr<Message> request) {
    // -1 stands for a request without a status; countSent() takes the same value to mean any
    // status.
    int32_t status = -1;
    if (request->getId() == ReqUpFightStatusMessage::_ID) {
      status = static_cast<ReqUpFightStatusMessage*>(request.get())->status;
    }
    sent.push_back({request->getId(), status, sleeper->now});
    return 0;
  };
  services.closeLink = [this] { ++linkCloses; };
  // The thread body is dropped and only the configured outcome is returned, so the test itself
  // drives the manager through step().
  services.startThread = [this](std::thread&, std::function<void()>) { return threadStarts; };
  services.loggedIn = [this] { return loggedIn; };
  services.currentPlayer = [this] { return &player; };
  return services;
}

void StepRig::hook(BattleManager& manager) {
  manager.showBattleCountdown = [this](int32_t seconds) { record("countdown", seconds); };
  manager.logSearchOpponent = [this] { record("search"); };
  manager.logOpponentNotFound = [this] { record("notFound"); };
  manager.showReadySpecialBattle = [this] { record("announce"); };
  hook(*manager.getBattlePlayer());
}

void StepRig::hook(BattlePlayer& player) {
  player.showFightLog = [this](FigtLog* action) {
    // A missing action or actor is recorded as 0.
    record("action", action && action->actor ? static_cast<int32_t>(action->actor->fighterId) : 0);
  };
  player.showBattleSceneName = [this](BattleData* battle) { record("scene", battle->fightType); };
  player.logBattleResult = [this](BattleData* battle) { record("result", battle->fightType); };
  player.logBattleStart = [this](VsInfoLog* wave) {
    record("wave", wave->leftFighters.empty() ? 0
                                              : static_cast<int32_t>(wave->leftFighters[0]->fighterId));
  };
  player.showBattleRound = [this](Huihe* round) {
    record("round", static_cast<int32_t>(round->actions.size()));
  };
}

void StepRig::drain() { main.runMainThreadQueue(); }

void StepRig::runUntil(BattleManager& manager, int64_t ms, int maxSteps) {
  // The time is checked between steps, so the last step may carry the clock past ms. The step
  // limit ends the loop if the clock stands still.
  for (int i = 0; i < maxSteps && sleeper->now < ms; ++i) {
    manager.step();
    drain();
  }
}

bool StepRig::runToState(BattleManager& manager, int32_t state, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (manager.getState() == state) return true;
    manager.step();
    drain();
  }
  // Checked once more because the loop tests the state before each step, so the effect of the last
  // step would otherwise be missed.
  return manager.getState() == state;
}

std::vector<Event> StepRig::eventsNamed(const std::string& what) const {
  std::vector<Event> found;
  for (const auto& event : events) {
    if (event.what == what) found.push_back(event);
  }
  return found;
}

std::vector<int64_t> StepRig::timesOf(const std::string& what) const {
  std::vector<int64_t> times;
  for (const auto& event : events) {
    if (event.what == what) times.push_back(event.at);
  }
  return times;
}

int StepRig::countSent(int32_t id, int32_t status) const {
  int count = 0;
  for (const auto& request : sent) {
    if (request.id == id && (status == -1 || request.status == status)) ++count;
  }
  return count;
}

}  // namespace battle_test
