#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

// The battle thread's waits, on the steady clock. `interrupt` ends the wait in progress and
// every later one at once, so that stopping the loop never waits out a sleeping step. Tests
// derive from it to run the loop in virtual time.
class BattleSleeper {
 public:
  BattleSleeper() = default;
  virtual ~BattleSleeper() = default;
  BattleSleeper(const BattleSleeper&) = delete;
  BattleSleeper& operator=(const BattleSleeper&) = delete;

  // Waits `milliseconds`; false (at once, or as soon as woken) once interrupted.
  virtual bool sleepFor(int milliseconds);
  // Callable from any thread.
  virtual void interrupt();
  bool isInterrupted() const { return m_interrupted.load(); }

 protected:
  std::atomic<bool> m_interrupted{false};

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
};
