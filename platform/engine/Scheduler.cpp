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
  for (const auto& timer : m_timers) {
    if (timer->alive && timer->target == target && timer->key == key) return timer.get();
  }
  return nullptr;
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
  for (auto& existing : m_timers) {
    if (existing->alive && existing->target == target && existing->key == key) {
      existing->alive = false;
      m_needsCompact = true;
    }
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->delayDone = timer->delay <= 0.0;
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
  for (auto& timer : m_timers) {
    if (timer->alive && timer->target == target && timer->key == key) {
      timer->alive = false;
      m_needsCompact = true;
    }
  }
  if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerFunc callback, void* target, int priority, bool paused) {
  if (!callback || target == nullptr) return;
  if (paused) m_pausedTargets.insert(target);
  for (auto& entry : m_updates) {
    if (entry->alive && entry->target == target) {
      entry->callback = std::move(callback);
      return;
    }
  }
  auto entry = std::make_shared<UpdateEntry>();
  entry->target = target;
  entry->priority = priority;
  entry->callback = std::move(callback);
  auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                             [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
  m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto& entry : m_updates) {
    if (entry->alive && entry->target == target) {
      entry->alive = false;
      m_needsCompact = true;
    }
  }
  if (!m_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& timer : m_timers) {
    if (timer->alive && timer->target == target) {
      timer->alive = false;
      m_needsCompact = true;
    }
  }
  for (auto& entry : m_updates) {
    if (entry->alive && entry->target == target) {
      entry->alive = false;
      m_needsCompact = true;
    }
  }
  m_pausedTargets.erase(target);
  if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& timer : m_timers) timer->alive = false;
  for (auto& entry : m_updates) entry->alive = false;
  m_pausedTargets.clear();
  m_needsCompact = true;
  if (!m_updating) compact();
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

size_t Scheduler::timerCount() const {
  size_t count = 0;
  for (const auto& timer : m_timers) count += timer->alive ? 1 : 0;
  return count;
}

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
    compact();
  }
}

void Scheduler::runTimer(Timer& timer, float dt) {
  ++timer.timesRun;
  // Its last run: the key is free before the callback, so the callback may schedule it again.
  if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
    timer.alive = false;
    m_needsCompact = true;
  }
  timer.callback(dt);
}

void Scheduler::compact() {
  if (!m_needsCompact) return;
  m_needsCompact = false;
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                 m_timers.end());
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                 [](const std::shared_ptr<UpdateEntry>& e) { return !e->alive; }),
                  m_updates.end());
}

}  // namespace platform
