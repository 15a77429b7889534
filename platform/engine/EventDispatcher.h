#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/EventListener.h"

namespace platform {

class Node;

// Delivers touch, key and custom events to registered listeners in priority order. Listeners
// added while an event is being delivered hear the next event; listeners removed meanwhile hear
// nothing more. A touch claim ends when its touch ends or is cancelled, whether or not the end
// reached the listener (dispatcher disabled, scene off screen, propagation stopped), so a
// listener never hears moves or an end of a touch it declined. A listener whose node leaves the
// screen (is paused) during a touch it claimed hears that touch's cancel at once, while its owner
// still stands, and nothing more of it (a list rebuilt under the finger ends the drag it showed);
// a listener its owner removes is not called back. Listeners of nodes hidden (themselves or an
// ancestor) are offered no touches. Main thread only.
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The listener is retained; it hears events only while `node` is on screen, and is removed when
  // the node is destroyed. A listener registers once; register a clone() for another node.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // `priority` must not be 0 (the place of the scene-graph listeners).
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  // A fixed-priority (1) listener for the custom event `eventName`.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);

  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeCustomEventListeners(const std::string& eventName);
  void removeEventListenersForType(EventListener::Type type);
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);

  // While disabled, touch and key events are dropped (the director disables it during a scene
  // transition); custom events still go through.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  // `listener` hears the moves and end of touch `touchId` from now on / no longer (a list that
  // takes over a drag that began on a button in it).
  void claimTouch(EventListenerTouchOneByOne* listener, int touchId);
  void releaseTouchClaim(EventListenerTouchOneByOne* listener, int touchId);

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

  size_t listenerCount() const { return m_listeners.size(); }
  bool hasListenersForTarget(const Node* node) const;

 private:
  void dispatchTouchEvent(EventTouch* event);
  void endClaims(const EventTouch* event);
  // Forgets the touches `listener` claimed, telling it each one is cancelled (with `target` as the
  // event's node) unless it is disabled.
  void cancelClaims(EventListenerTouchOneByOne* listener, Node* target);
  void dispatchKeyboardEvent(EventKeyboard* event);
  void dispatchCustom(EventCustom* event);
  // Retained listeners of a type (and custom name) in delivery order; release with releaseAll.
  std::vector<EventListener*> collect(EventListener::Type type, const std::string* customName) const;
  static void releaseAll(std::vector<EventListener*>& listeners);
  bool addListener(EventListener* listener);

  // Retained, keyed by registration serial: in order of registration, and a removal is a lookup.
  std::map<unsigned, EventListener*> m_listeners;
  std::unordered_map<const Node*, std::vector<EventListener*>> m_byNode;
  std::unordered_map<int, RefPtr<Touch>> m_touches;  // the touches down, by id, for their cancels
  unsigned m_nextSerial = 1;
  bool m_enabled = true;
};

}  // namespace platform
