/*
 * Turns test calls into engine events and dispatches them through the current director. A touch is
 * created by press(), kept in a map under its id, and looked up there by move(), release() and
 * cancel(), which do nothing for an id that is not down. tap() and drag() are built from those
 * steps, and pressKey() from keyDown() and keyUp().
 */
#include "support/EngineHarness.h"

#include <new>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace testing_support {

using platform::EventTouch;
using platform::RefPtr;
using platform::Touch;
using platform::Vec2;

void EngineHarness::send(EventTouch::EventCode code, Touch* touch) {
  // The event lives on the stack, so it is valid only until dispatchEvent() returns.
  EventTouch event(code, {touch});
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void EngineHarness::press(const Vec2& point, int touchId) {
  // One id stands for one finger, so a second press is logged and ignored rather than replacing
  // the touch in progress.
  if (m_touches.count(touchId) != 0) {
    platform::log("EngineHarness::press: touch %d is down already", touchId);
    return;
  }
  Touch* touch = new Touch(touchId, point);
  RefPtr<Touch> held(touch);
  touch->release();  // `held` keeps the only reference
  m_touches[touchId] = held;
  send(EventTouch::EventCode::BEGAN, touch);
}

void EngineHarness::move(const Vec2& point, int touchId) {
  auto it = m_touches.find(touchId);
  if (it == m_touches.end()) return;
  it->second->moveTo(point);
  send(EventTouch::EventCode::MOVED, it->second.get());
}

void EngineHarness::release(int touchId) {
  auto it = m_touches.find(touchId);
  if (it == m_touches.end()) return;
  // This extra reference keeps the touch alive through the dispatch once the map has let go of it.
  // Erasing first means that isTouching() is already false for the listeners.
  RefPtr<Touch> touch = it->second;
  m_touches.erase(it);
  send(EventTouch::EventCode::ENDED, touch.get());
}

void EngineHarness::cancel(int touchId) {
  auto it = m_touches.find(touchId);
  if (it == m_touches.end()) return;
  // As in release(), the touch leaves the map before the event goes out and is held until the
  // dispatch is over.
  RefPtr<Touch> touch = it->second;
  m_touches.erase(it);
  send(EventTouch::EventCode::CANCELLED, touch.get());
}

void EngineHarness::tap(const Vec2& point, int touchId) {
  press(point, touchId);
  release(touchId);
}

void EngineHarness::drag(const Vec2& from, const Vec2& to, int steps, int touchId) {
  press(from, touchId);
  if (steps < 1) steps = 1;
  // Starts at 1 because the press already covered the starting point, and ends exactly on `to`.
  // With 5 steps from x 0 to x 100 the moves land on 20, 40, 60, 80 and 100.
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), touchId);
  release(touchId);
}

void EngineHarness::keyDown(platform::KeyCode code) {
  platform::EventKeyboard event(code, true);
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void EngineHarness::keyUp(platform::KeyCode code) {
  platform::EventKeyboard event(code, false);
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void EngineHarness::pressKey(platform::KeyCode code) {
  keyDown(code);
  keyUp(code);
}

void EngineHarness::dispatchCustomEvent(const std::string& name, void* userData) {
  platform::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

}  // namespace testing_support
