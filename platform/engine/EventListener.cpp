/*
 * Creates the three kinds of listener and clones them. A clone starts from a fresh create and
 * copies only callbacks and settings, so node, priority, serial and registration keep their
 * defaults and the copy can be registered by itself.
 */
#include "platform/engine/EventListener.h"

namespace platform {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createWithInit<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  EventListenerTouchOneByOne* copy = create();
  if (copy == nullptr) return nullptr;
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  // The claimed touches are deliberately left out: they belong to the original's registration.
  copy->m_swallow = m_swallow;
  // A disabled listener yields a disabled clone.
  copy->setEnabled(isEnabled());
  return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createWithInit<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  EventListenerKeyboard* copy = create();
  if (copy == nullptr) return nullptr;
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  copy->setEnabled(isEnabled());
  return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
  return createWithInit<EventListenerCustom>(eventName, std::move(callback));
}

// Cannot fail; the bool is what createWithInit expects of an init.
bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
  m_eventName = eventName;
  m_callback = std::move(callback);
  return true;
}

EventListenerCustom* EventListenerCustom::clone() const {
  // The name and callback go through create, leaving only the enabled flag to carry over.
  EventListenerCustom* copy = create(m_eventName, m_callback);
  if (copy != nullptr) copy->setEnabled(isEnabled());
  return copy;
}

}  // namespace platform
