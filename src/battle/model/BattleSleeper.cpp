/*
 * Sleeps on a condition variable, so another thread can cut the wait short.
 */
#include "battle/model/BattleSleeper.h"

#include <chrono>

bool BattleSleeper::sleepFor(int milliseconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
                  [this] { return m_interrupted.load(); });
  return !m_interrupted.load();
}

void BattleSleeper::interrupt() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex; otherwise a sleeper between its check and its wait could miss the
    // wake-up.
    m_interrupted = true;
  }
  m_wake.notify_all();
}
