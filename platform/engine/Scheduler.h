#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

using SchedulerFunc = std::function<void(float)>;

// Timers and per-frame updates keyed by target (any object address) and key, plus the queue that
// carries work from other threads to the main thread. Everything except `performOnMainThread` is
// main-thread only.
class Scheduler {
 public:
  // A timer with this repeat count runs until it is unscheduled.
  static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max() - 1;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `callback` every `interval` seconds (0: every frame) after an initial `delay`; it runs
  // `repeat` + 1 times in all, or forever with REPEAT_FOREVER. Scheduling a target+key that is
  // live replaces it: the new callback, interval, repeat and delay count from now (from inside
  // the old callback too). A timer's key is free during its last run, so a once callback that
  // schedules its own key again fires again.
  void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                const std::string& key);
  // Runs `callback` once after `delay` seconds.
  void scheduleOnce(SchedulerFunc callback, void* target, float delay, bool paused,
                    const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  // A per-frame callback; lower priority runs first, equal priorities in order of scheduling.
  void scheduleUpdate(SchedulerFunc callback, void* target, int priority, bool paused);
  void unscheduleUpdate(void* target);

  // Drops every timer and the update of `target`, and forgets whether it was paused.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  // A paused target's timers and update do not run and their time does not advance.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // At most this many queued tasks run in one frame; far above what a frame of ordinary play
  // queues (the link's receive tick, a few answers), so only a flood is spread over frames.
  static constexpr size_t kMaxMainThreadTasksPerFrame = 1024;

  // Callable from any thread: `task` runs once on the main thread at the start of a later frame,
  // tasks in the order they were queued.
  void performOnMainThread(std::function<void()> task);
  // Main thread: runs the oldest tasks queued so far, up to kMaxMainThreadTasksPerFrame (tasks
  // they queue wait for a later frame).
  void runMainThreadQueue();
  size_t pendingMainThreadTasks() const;

  // Main thread: per-frame updates first, then timers.
  void update(float dt);

  // Multiplies every dt handed to updates and timers (1 = normal speed).
  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  size_t timerCount() const;

 private:
  struct Timer;
  struct UpdateEntry;

  Timer* findTimer(const std::string& key, void* target) const;
  void runTimer(Timer& timer, float dt);
  // Marks a timer dead and drops it from its target's index.
  void kill(Timer& timer);
  void killUpdate(UpdateEntry& entry);
  // Erases dead entries once they outnumber the live ones (or always with `force`), so a removal
  // costs the same however many timers there are.
  void compact(bool force = false);

  std::vector<std::shared_ptr<Timer>> m_timers;  // in order of scheduling: the order they run in
  std::vector<std::shared_ptr<UpdateEntry>> m_updates;
  // The live timers and update of each target, for finding and removing without a scan.
  std::unordered_map<void*, std::vector<Timer*>> m_timersByTarget;
  std::unordered_map<void*, UpdateEntry*> m_updateByTarget;
  size_t m_deadTimers = 0;
  size_t m_deadUpdates = 0;
  std::unordered_set<void*> m_pausedTargets;
  bool m_updating = false;
  bool m_needsCompact = false;
  float m_timeScale = 1.0f;

  mutable std::mutex m_queueMutex;
  std::deque<std::function<void()>> m_queue;
};

}  // namespace platform
