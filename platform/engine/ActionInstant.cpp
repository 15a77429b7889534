/*
 * Carries out each instant action in update(), which ActionInstant::step() or a composite calls
 * with progress 1. The progress is ignored, so each call of update() has the full effect again.
 * The actions that change the node do nothing once stop() has cleared the target.
 */
#include "platform/engine/ActionInstant.h"

#include "platform/base/Log.h"
#include "platform/engine/Node.h"

namespace platform {

Show* Show::create() { return createWithInit<Show>(); }
void Show::update(float) {
  if (m_target != nullptr) m_target->setVisible(true);
}

Hide* Hide::create() { return createWithInit<Hide>(); }
void Hide::update(float) {
  if (m_target != nullptr) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createWithInit<Place>(position); }
bool Place::init(const Vec2& position) {
  m_position = position;
  return true;
}
void Place::update(float) {
  if (m_target != nullptr) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
  m_cleanup = cleanup;
  return true;
}
void RemoveSelf::update(float) {
  // The target is checked because an action that was stopped, or never started, has none.
  if (m_target != nullptr) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> function) {
  return createWithInit<CallFunc>(std::move(function));
}
bool CallFunc::init(std::function<void()> function) {
  m_function = std::move(function);
  return true;
}
void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an empty one makes the action do nothing.
  if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  return createWithInit<CallFuncN>(std::move(function));
}
bool CallFuncN::init(std::function<void(Node*)> function) {
  m_function = std::move(function);
  return true;
}
void CallFuncN::update(float) {
  // The function is called even without a target and must then cope with null.
  if (m_function) m_function(m_target);
}

}  // namespace platform
