/*
 * Supplies the time for the frame loop, either measured from the steady clock or advanced by hand
 * in fixed frames that drive the director.
 */
#include "platform/engine/Clock.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"

namespace platform {

RealClock::RealClock() : m_start(std::chrono::steady_clock::now()) {}

double RealClock::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double RealClock::tick() {
  const double current = now();
  const double elapsed = current - m_lastTick;
  m_lastTick = current;
  return elapsed;
}

unsigned ManualClock::advance(double seconds) {
  // Written as a negation so that NaN is rejected along with negative values.
  if (!(seconds >= 0.0)) {
    log("ManualClock::advance: %g seconds ignored", seconds);
    return 0;
  }
  m_pending += seconds;
  // Allow for decimal durations that are not exact in binary: 0.3 s is 18 frames.
  const double frames = std::floor(m_pending / FRAME_STEP + 1e-6);
  unsigned ran = 0;
  for (double i = 0; i < frames; ++i) {
    runFrame();
    ++ran;
  }
  // From zero, 0.025 s runs one frame and keeps about 0.0083 s. The tolerance can round a frame
  // up, hence the clamp at zero.
  m_pending = std::max(0.0, m_pending - frames * FRAME_STEP);
  return ran;
}

void ManualClock::step() { runFrame(); }

void ManualClock::runFrame() {
  m_now += FRAME_STEP;
  ++m_frames;
  Director* director = m_director != nullptr ? m_director : Director::getInstance();
  director->mainLoop(static_cast<float>(FRAME_STEP));
}

}  // namespace platform
