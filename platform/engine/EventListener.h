#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace platform {

class Node;

// A listener is registered with the event dispatcher either for a node (scene-graph priority: the
// topmost node in draw order hears first; it hears nothing while the node is off screen) or with a
// fixed priority (lower first; negative before all scene-graph listeners, positive after).
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

  Type getType() const { return m_type; }
  // A listener that is disabled hears nothing.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  // A fresh, unregistered listener with the same callbacks and settings.
  virtual EventListener* clone() const = 0;

  bool isRegistered() const { return m_registered; }
  bool isPaused() const { return m_paused; }
  Node* getSceneGraphNode() const { return m_node; }
  int getFixedPriority() const { return m_fixedPriority; }

 protected:
  explicit EventListener(Type type) : m_type(type) {}

 private:
  friend class EventDispatcher;

  Type m_type;
  bool m_enabled = true;
  bool m_registered = false;
  bool m_paused = false;
  Node* m_node = nullptr;
  int m_fixedPriority = 0;
  unsigned m_serial = 0;
};

// Each touch is offered to listeners one at a time. A listener that returns true from
// onTouchBegan claims the touch and hears its moves, end or cancel; a claiming listener that
// swallows keeps the touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  using BeganCallback = std::function<bool(Touch*, Event*)>;
  using TouchCallback = std::function<void(Touch*, Event*)>;

  static EventListenerTouchOneByOne* create();
  bool init() { return true; }
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }
  EventListenerTouchOneByOne* clone() const override;

  BeganCallback onTouchBegan;
  TouchCallback onTouchMoved;
  TouchCallback onTouchEnded;
  TouchCallback onTouchCancelled;

 private:
  friend class EventDispatcher;

  bool m_swallow = false;
  std::vector<int> m_claimedTouches;
};

class EventListenerKeyboard : public EventListener {
 public:
  using KeyCallback = std::function<void(KeyCode, Event*)>;

  static EventListenerKeyboard* create();
  bool init() { return true; }
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  EventListenerKeyboard* clone() const override;

  KeyCallback onKeyPressed;
  KeyCallback onKeyReleased;
};

class EventListenerCustom : public EventListener {
 public:
  using Callback = std::function<void(EventCustom*)>;

  static EventListenerCustom* create(const std::string& eventName, Callback callback);
  bool init(const std::string& eventName, Callback callback);
  EventListenerCustom() : EventListener(Type::CUSTOM) {}
  EventListenerCustom* clone() const override;

  const std::string& getEventName() const { return m_eventName; }
  const Callback& getCallback() const { return m_callback; }

 private:
  std::string m_eventName;
  Callback m_callback;
};

}  // namespace platform
