#pragma once

#include <map>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace testing_support {

// Drives the current director the way a player and a phone would: time in 1/60 s frames (each
// frame drains the perform-on-main-thread queue first), touches at design coordinates (origin
// bottom-left) and keys by code.
class EngineHarness {
 public:
  // Runs the frames that fit into `seconds` (a remainder carries over); returns how many ran.
  unsigned advance(double seconds) { return m_clock.advance(seconds); }
  // Exactly one frame.
  void frame() { m_clock.step(); }
  platform::ManualClock& clock() { return m_clock; }

  // Press and release at one point.
  void tap(const platform::Vec2& point, int touchId = 0);
  void tap(float x, float y, int touchId = 0) { tap(platform::Vec2(x, y), touchId); }
  // A press, moves through `steps` points to `to`, and a release there.
  void drag(const platform::Vec2& from, const platform::Vec2& to, int steps = 5, int touchId = 0);

  void press(const platform::Vec2& point, int touchId = 0);
  void move(const platform::Vec2& point, int touchId = 0);
  // Ends the touch where it last was.
  void release(int touchId = 0);
  void cancel(int touchId = 0);
  bool isTouching(int touchId = 0) const { return m_touches.count(touchId) != 0; }

  // Key down and up (the game reacts on release).
  void pressKey(platform::KeyCode code);
  void keyDown(platform::KeyCode code);
  void keyUp(platform::KeyCode code);

  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

 private:
  void send(platform::EventTouch::EventCode code, platform::Touch* touch);

  platform::ManualClock m_clock;
  std::map<int, platform::RefPtr<platform::Touch>> m_touches;
};

}  // namespace testing_support
