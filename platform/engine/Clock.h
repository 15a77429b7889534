#pragma once

#include <chrono>

namespace platform {

class Director;

// Where the director's loop takes its time from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  virtual double now() const = 0;
};

// Wall time, for the host's real-time loop: tick() gives the seconds since the previous tick.
class RealClock : public Clock {
 public:
  RealClock();
  double now() const override;
  double tick();

 private:
  std::chrono::steady_clock::time_point m_start;
  double m_lastTick = 0.0;
};

// Test time: advance(seconds) runs the director's frames at fixed 1/60 s steps. A remainder
// shorter than a frame is kept for the next advance, so time is never lost or invented.
class ManualClock : public Clock {
 public:
  static constexpr double FRAME_STEP = 1.0 / 60.0;

  // Drives `director`, or the current Director::getInstance() when null.
  explicit ManualClock(Director* director = nullptr) : m_director(director) {}

  double now() const override { return m_now; }
  // Runs as many whole frames as fit into the time advanced so far; returns how many ran.
  unsigned advance(double seconds);
  // Runs exactly one frame of FRAME_STEP.
  void step();
  unsigned framesRun() const { return m_frames; }

 private:
  void runFrame();

  Director* m_director;
  double m_now = 0.0;
  double m_pending = 0.0;
  unsigned m_frames = 0;
};

}  // namespace platform
