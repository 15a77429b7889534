#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

namespace {
// Frames step in float seconds; a timer due within this margin fires rather than waiting a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
  void* target = nullptr;
  std::string key;
  SchedulerFunc callback;
  double interval = 0.0;
  double delay = 0.0;
  unsigned repeat = 0;  // further runs after the first
  unsigned timesRun = 0;
  double elapsed = 0.0;
  bool delayDone = false;
  bool alive = true;
};

struct Scheduler::UpdateEntry {
  void* target = nullptr;
  int priority = 0;
  SchedulerFunc callback;
  bool alive = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const {
  auto found = m_timersByTarget.find(target);
  if (found == m_timersByTarget.end()) return nullptr;
  for (Timer* timer : found->second) {
    if (timer->key == key) return timer;
  }
  return nullptr;
}

void Scheduler::kill(Timer& timer) {
  if (!timer.alive) return;
  timer.alive = false;
  ++m_deadTimers;
  m_needsCompact = true;
  auto found = m_timersByTarget.find(timer.target);
  if (found == m_timersByTarget.end()) return;
  auto& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), &timer), list.end());
  if (list.empty()) m_timersByTarget.erase(found);
}

void Scheduler::killUpdate(UpdateEntry& entry) {
  if (!entry.alive) return;
  entry.alive = false;
  ++m_deadUpdates;
  m_needsCompact = true;
  auto found = m_updateByTarget.find(entry.target);
  if (found != m_updateByTarget.end() && found->second == &entry) m_updateByTarget.erase(found);
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!callback || target == nullptr) {
    log("Scheduler::schedule: no callback or no target for key \"%s\"", key.c_str());
    return;
  }
  if (paused) m_pausedTargets.insert(target);
  // A live key is replaced: the old entry dies (a callback that is running now finishes on its
  // own copy) and the new one starts counting from now.
  if (Timer* existing = findTimer(key, target)) kill(*existing);
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->delayDone = timer->delay <= 0.0;
  m_timersByTarget[target].push_back(timer.get());
  m_timers.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc callback, void* target, float delay, bool paused,
                             const std::string& key) {
  schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Timer* timer = findTimer(key, target)) kill(*timer);
  if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerFunc callback, void* target, int priority, bool paused) {
  if (!callback || target == nullptr) return;
  if (paused) m_pausedTargets.insert(target);
  auto live = m_updateByTarget.find(target);
  if (live != m_updateByTarget.end()) {
    live->second->callback = std::move(callback);
    return;
  }
  auto entry = std::make_shared<UpdateEntry>();
  entry->target = target;
  entry->priority = priority;
  entry->callback = std::move(callback);
  auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                             [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
  m_updateByTarget[target] = entry.get();
  m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  auto live = m_updateByTarget.find(target);
  if (live != m_updateByTarget.end()) killUpdate(*live->second);
  if (!m_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  auto found = m_timersByTarget.find(target);
  if (found != m_timersByTarget.end()) {
    // A copy: kill() edits the target's list.
    std::vector<Timer*> timers = found->second;
    for (Timer* timer : timers) kill(*timer);
  }
  auto live = m_updateByTarget.find(target);
  if (live != m_updateByTarget.end()) killUpdate(*live->second);
  m_pausedTargets.erase(target);
  if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& timer : m_timers) timer->alive = false;
  for (auto& entry : m_updates) entry->alive = false;
  m_deadTimers = m_timers.size();
  m_deadUpdates = m_updates.size();
  m_timersByTarget.clear();
  m_updateByTarget.clear();
  m_pausedTargets.clear();
  m_needsCompact = true;
  if (!m_updating) compact(true);
}

void Scheduler::pauseTarget(void* target) {
  if (target != nullptr) m_pausedTargets.insert(target);
}

void Scheduler::resumeTarget(void* target) { m_pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(void* target) const { return m_pausedTargets.count(target) != 0; }

void Scheduler::performOnMainThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_queue.push_back(std::move(task));
}

void Scheduler::runMainThreadQueue() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // A flood (thousands of answers at once) is spread over frames instead of stalling one; the
    // rest keep their order ahead of anything queued later.
    const size_t count = std::min(m_queue.size(), kMaxMainThreadTasksPerFrame);
    tasks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      tasks.push_back(std::move(m_queue.front()));
      m_queue.pop_front();
    }
  }
  for (auto& task : tasks) task();
}

size_t Scheduler::pendingMainThreadTasks() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_queue.size();
}

size_t Scheduler::timerCount() const { return m_timers.size() - m_deadTimers; }

void Scheduler::update(float rawDt) {
  const double dt = static_cast<double>(rawDt) * m_timeScale;
  const bool outer = !m_updating;
  m_updating = true;

  // Entries added while running wait for the next frame; each is held so that a callback that
  // unschedules itself (or destroys its target) does not pull the function out from under itself.
  const size_t updateCount = m_updates.size();
  for (size_t i = 0; i < updateCount; ++i) {
    std::shared_ptr<UpdateEntry> entry = m_updates[i];
    if (!entry->alive || m_pausedTargets.count(entry->target) != 0) continue;
    entry->callback(static_cast<float>(dt));
  }

  const size_t timerCount = m_timers.size();
  for (size_t i = 0; i < timerCount; ++i) {
    std::shared_ptr<Timer> timer = m_timers[i];
    if (!timer->alive || m_pausedTargets.count(timer->target) != 0) continue;
    timer->elapsed += dt;
    if (!timer->delayDone) {
      if (timer->elapsed + kTimeEpsilon < timer->delay) continue;
      timer->delayDone = true;
      double ran = timer->elapsed;
      timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
      runTimer(*timer, static_cast<float>(ran));
      continue;
    }
    if (timer->interval <= 0.0) {
      // Every frame: once per frame whatever the dt.
      double ran = timer->elapsed;
      timer->elapsed = 0.0;
      runTimer(*timer, static_cast<float>(ran));
    } else {
      // A long frame catches up on every interval it covered.
      while (timer->alive && m_pausedTargets.count(timer->target) == 0 &&
             timer->elapsed + kTimeEpsilon >= timer->interval) {
        timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
        runTimer(*timer, static_cast<float>(timer->interval));
      }
    }
  }

  if (outer) {
    m_updating = false;
    // The frame walked every entry already; erasing the dead ones costs no more.
    compact(true);
  }
}

void Scheduler::runTimer(Timer& timer, float dt) {
  ++timer.timesRun;
  // Its last run: the key is free before the callback, so the callback may schedule it again.
  if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) kill(timer);
  timer.callback(dt);
}

void Scheduler::compact(bool force) {
  if (!m_needsCompact) return;
  const bool worth = m_deadTimers * 2 > m_timers.size() || m_deadUpdates * 2 > m_updates.size();
  if (!force && !worth) return;
  m_needsCompact = false;
  m_deadTimers = 0;
  m_deadUpdates = 0;
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                 m_timers.end());
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                 [](const std::shared_ptr<UpdateEntry>& e) { return !e->alive; }),
                  m_updates.end());
}

}  // namespace platform
