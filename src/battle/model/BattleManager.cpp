#include "battle/model/BattleManager.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/base/Log.h"
#include "protocol/BattleMessages.h"
#include "protocol/PlayerMessages.h"

namespace {

constexpr int kIdleMs = 100;      // after starting a search and after a finished battle
constexpr int kSecondMs = 1000;   // one countdown second
constexpr int kPausedMs = 500;    // while the application is in the background
constexpr int32_t kAnnouncementSeconds = 4;
constexpr int32_t kFailedSearchesBeforeClose = 3;
constexpr int32_t kLastStageCopy = 199999;  // copy ids above this are not stages

std::atomic<BattleManager*> s_instance{nullptr};
std::mutex s_instanceMutex;

template <class M>
std::unique_ptr<BattleData> buildIf(Message* message) {
  if (message->getId() != M::_ID) return nullptr;
  return std::make_unique<BattleData>(*static_cast<M*>(message));
}

}  // namespace

BattleManager* BattleManager::getInstance() {
  BattleManager* instance = s_instance.load(std::memory_order_acquire);
  if (instance != nullptr) return instance;
  std::lock_guard<std::mutex> lock(s_instanceMutex);
  instance = s_instance.load(std::memory_order_relaxed);
  if (instance == nullptr) {
    instance = new BattleManager(BattleServices::production());
    s_instance.store(instance, std::memory_order_release);
  }
  return instance;
}

BattleManager* BattleManager::peekInstance() { return s_instance.load(std::memory_order_acquire); }

bool BattleManager::isBusy() {
  const BattleManager* battles = peekInstance();
  return battles != nullptr && battles->battleLevel.load() >= 2;
}

BattleManager* BattleManager::createInstance(BattleServices services) {
  std::lock_guard<std::mutex> lock(s_instanceMutex);
  if (s_instance.load(std::memory_order_relaxed) != nullptr) return nullptr;
  auto* instance = new BattleManager(std::move(services));
  s_instance.store(instance, std::memory_order_release);
  return instance;
}

BattleManager::BattleManager(BattleServices services)
    : m_services(std::move(services).withDefaults()), m_life(std::make_shared<Life>()) {
  std::weak_ptr<Life> life = m_life;
  m_player = BattlePlayer::create(m_services.sleeper, m_services.post, [life] {
    std::shared_ptr<Life> alive = life.lock();
    return alive && alive->threadStarted;
  });
}

BattleManager::~BattleManager() {
  running = false;
  m_services.sleeper->interrupt();
  if (m_thread.joinable()) m_thread.join();
  m_life->threadStarted = false;
  // Steps still queued for the main thread find the model gone and do nothing.
  m_life.reset();
  m_BattleResults.clear();
  showBattleCountdown = nullptr;
  logSearchOpponent = nullptr;
  logOpponentNotFound = nullptr;
  showReadySpecialBattle = nullptr;
  m_player.reset();
  BattleManager* self = this;
  s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// ---- message hook

void BattleManager::ProcessMsgData(Message* message) {
  if (message == nullptr) return;
  if (message->getId() == ResResultMessage::_ID) {
    auto data = std::make_unique<BattleData>(*static_cast<ResResultMessage*>(message));
    const int32_t copyId = data->fightId;
    addCurrentBattleResult(std::move(data));
    if (copyId <= kLastStageCopy) {
      if (PlayerInfo* player = m_services.currentPlayer()) {
        player->stage = copyId;
        const int32_t progress = copyId % 100 + 1000;
        if (progress > player->bestStage) player->bestStage = progress;
      }
    }
    setIsMatching(false);
    return;
  }
  std::unique_ptr<BattleData> data;
  if (!data) data = buildIf<ResMatchingResultMessage>(message);
  if (!data) data = buildIf<ResAllFightLogMessage>(message);
  if (!data) data = buildIf<ResMenPaiFightLogMessage>(message);
  if (!data) data = buildIf<ResPlayerFightLogMessage>(message);
  if (!data) data = buildIf<ResYWFightResultMessage>(message);
  if (!data) data = buildIf<ResWorldBossResultMessage>(message);
  if (!data) data = buildIf<ResPlayerWulinFightLogMessage>(message);
  if (!data) data = buildIf<ResSneakGangResultMessage>(message);
  if (!data) data = buildIf<ResAttackGangMapResultMessage>(message);
  if (!data) data = buildIf<ResGangBangZhuFightResultMessage>(message);
  if (data) {
    // The loop must not ask for another fight while this one is on its way.
    setIsMatching(true);
    addCurrentBattleResult(std::move(data));
    return;
  }
  if (message->getId() == ResOffLineResultMessage::_ID) platform::log("get offline battle data");
}

// ---- lifecycle

void BattleManager::startBattle() {
  if (m_life->threadStarted) return;
  PlayerInfo* player = m_services.currentPlayer();
  if (player == nullptr || player->stage == -1) {
    platform::log("battle loop not started: no stage yet");
    return;
  }
  running = true;
  if (!m_services.startThread(m_thread, [this] { tick(); })) {
    running = false;
    return;
  }
  m_life->threadStarted = true;
}

void BattleManager::stop() {
  running = false;
  m_services.sleeper->interrupt();
}

void BattleManager::tick() {
  while (running) step();
}

// ---- requests

void BattleManager::sendBattleRequest() {
  if (!m_services.loggedIn()) return;
  m_services.send(std::make_unique<ReqStartFightMessage>());
  statusReportAllowed = false;
}

void BattleManager::sendStatus(int8_t status) {
  auto request = std::make_unique<ReqUpFightStatusMessage>();
  request->status = status;
  m_services.send(std::move(request));
}

// ---- the battle thread

void BattleManager::changeState(int32_t from, int32_t to) {
  WfirstRWLock::WriteGuard guard(m_lock);
  if (state == from) state = to;
}

void BattleManager::step() {
  BattleSleeper& sleeper = *m_services.sleeper;
  if (isPaused) {
    sleeper.sleepFor(kPausedMs);
    return;
  }
  m_lock.lock_read();
  switch (state.load()) {
    case BATTLE_IDLE: {
      m_lock.release_read();
      m_lock.lock_write();
      if (state == BATTLE_IDLE) {
        if (!m_BattleResults.empty() && m_BattleResults.front()->fightType > 1) {
          // A special battle that waited is announced as one that just arrived.
          state = BATTLE_ANNOUNCED;
        } else {
          state = BATTLE_REQUEST;
          searchCountdown = static_cast<int32_t>(m_services.random() % 5 + 10);
          postStep(&BattleManager::searchStartedStep);
        }
      }
      m_lock.release_write();
      sleeper.sleepFor(kIdleMs);
      break;
    }
    case BATTLE_REQUEST: {
      // A battle that waits is played by this search; asking for another would lose one. The
      // read lock is held until the request is out, so no battle is queued in between.
      if (!isMatching && m_BattleResults.empty()) sendBattleRequest();
      m_lock.release_read();
      isMatching = false;
      changeState(BATTLE_REQUEST, BATTLE_SEARCHING);
      break;
    }
    case BATTLE_SEARCHING:
      if (searchCountdown >= 1) {
        if (reportedStatus != 1 && statusReportAllowed) {
          reportedStatus = 1;
          sendStatus(1);
        }
        --searchCountdown;
        if (showBattleCountdown) postStep(&BattleManager::countdownStep);
      } else {
        // Posted again every second until the main thread has moved the state on.
        searchCountdown = 0;
        postStep(&BattleManager::countdownEndStep);
      }
      m_lock.release_read();
      sleeper.sleepFor(kSecondMs);
      break;
    case BATTLE_ANNOUNCED: {
      int32_t waiting = 2;
      for (const auto& queued : m_BattleResults) waiting = std::max(waiting, queued->fightType);
      battleLevel = waiting;
      searchCountdown = kAnnouncementSeconds;
      postStep(&BattleManager::announcementStep);
      m_lock.release_read();
      sleeper.sleepFor(kSecondMs);
      break;
    }
    case BATTLE_PLAYING: {
      // The frame pauses between its steps, so it runs outside the lock: a battle that arrives
      // meanwhile is queued at once, and one that cuts this battle short ends it mid-frame.
      m_lock.release_read();
      const bool more = m_player->playFrame();
      if (!more) {
        WfirstRWLock::WriteGuard guard(m_lock);
        if (state == BATTLE_PLAYING) {
          state = BATTLE_FINISHED;
          isMatching = false;
        }
      }
      break;
    }
    case BATTLE_FINISHED:
      m_lock.release_read();
      changeState(BATTLE_FINISHED, BATTLE_IDLE);
      sleeper.sleepFor(kIdleMs);
      break;
    default:
      m_lock.release_read();
      platform::log("battle state %d has no step", static_cast<int>(state.load()));
      sleeper.sleepFor(kIdleMs);
      break;
  }
}

void BattleManager::postStep(Step step) {
  std::weak_ptr<Life> life = m_life;
  m_services.post([this, life, step] {
    std::shared_ptr<Life> alive = life.lock();
    if (!alive || !alive->threadStarted) return;
    (this->*step)();
  });
}

// ---- steps on the main thread

void BattleManager::searchStartedStep() { logSearchOpponent(); }

void BattleManager::countdownStep() { showBattleCountdown(searchCountdown); }

// The steps decide under the write lock and call their callbacks after releasing it, so a
// callback may read the model (its queue, its state) without waiting on itself.

void BattleManager::announcementStep() {
  {
    WfirstRWLock::WriteGuard guard(m_lock);
    if (state != BATTLE_ANNOUNCED) return;
    // The 4-second countdown then runs in the searching state.
    state = BATTLE_SEARCHING;
  }
  showReadySpecialBattle();
}

void BattleManager::countdownEndStep() {
  bool notFound = false;
  {
    WfirstRWLock::WriteGuard guard(m_lock);
    if (state != BATTLE_SEARCHING) return;
    if (m_BattleResults.empty()) {
      state = BATTLE_IDLE;
      notFound = true;
    } else {
      std::unique_ptr<BattleData> next = std::move(m_BattleResults.front());
      m_BattleResults.pop_front();
      battleLevel = next->fightType;
      m_player->reset(std::move(next));
      state = BATTLE_PLAYING;
    }
    if (reportedStatus != 0) {
      reportedStatus = 0;
      sendStatus(0);
    }
  }
  if (!notFound) return;
  logOpponentNotFound();
  // From the fourth search without an answer on, the link is taken for dead.
  if (++failedSearches > kFailedSearchesBeforeClose) m_services.closeLink();
}

void BattleManager::addCurrentBattleResult(std::unique_ptr<BattleData> data) {
  if (!data) return;
  // std::function needs a copyable task; the holder deletes the battle if the step never runs.
  auto holder = std::make_shared<std::unique_ptr<BattleData>>(std::move(data));
  std::weak_ptr<Life> life = m_life;
  m_services.post([this, life, holder] {
    if (life.expired() || !*holder) return;
    queueStep(std::move(*holder));
  });
}

void BattleManager::queueStep(std::unique_ptr<BattleData> data) {
  platform::log("addCurrentBattleResult");
  std::shared_ptr<BattleData> interrupted;
  {
    WfirstRWLock::WriteGuard guard(m_lock);
    const int32_t fightType = data->fightType;

    // No battle is dropped: each waits behind those of its type or higher, in arrival order.
    auto at = std::find_if(m_BattleResults.begin(), m_BattleResults.end(),
                           [fightType](const std::unique_ptr<BattleData>& queued) {
                             return queued->fightType < fightType;
                           });
    const bool first = at == m_BattleResults.begin();

    const BattleData* current = m_player->getCurrentBattleData();
    if (state == BATTLE_PLAYING && current != nullptr) {
      if (fightType > current->fightType) {
        // A higher battle ends the one in play at once and is announced. One whose result the
        // battle thread has already posted (its end pause) has nothing more to show.
        interrupted = m_player->endNow();
        state = BATTLE_ANNOUNCED;
        battleLevel = fightType;
      }
      // Otherwise it waits until the battle in play has ended; the level stays with that one.
    } else if (first) {
      if (fightType > 1) state = BATTLE_ANNOUNCED;
      battleLevel = fightType;
    }

    platform::log("fightId->%d", static_cast<int>(data->fightId));
    platform::log("FightType->%d", static_cast<int>(fightType));
    platform::log("BattleLevel->%d", static_cast<int>(battleLevel.load()));
    statusReportAllowed = true;
    platform::log("m_BattleResults.push_back(data = %p)", static_cast<void*>(data.get()));
    m_BattleResults.insert(at, std::move(data));
  }
  // The interrupted battle's end is shown at once, outside the lock.
  if (interrupted) m_player->logBattleResult(interrupted.get());
}

size_t BattleManager::getQueuedCount() const {
  WfirstRWLock::ReadGuard guard(m_lock);
  return m_BattleResults.size();
}

const BattleData* BattleManager::getFirstQueued() const {
  WfirstRWLock::ReadGuard guard(m_lock);
  return m_BattleResults.empty() ? nullptr : m_BattleResults.front().get();
}
