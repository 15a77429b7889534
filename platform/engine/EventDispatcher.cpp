/*
 * Keeps the registered listeners and hands touches, keys and custom events to them in a fixed
 * order. A listener is held in m_listeners under its serial, and one bound to a node is also
 * indexed in m_byNode. A delivery takes a retained snapshot from collect, checks each listener's
 * state when its turn comes, because earlier callbacks may have removed or paused it, and gives
 * the snapshot back through releaseAll. Touches carry extra state: m_touches remembers those that
 * are down, and each touch listener keeps the ids it claimed, which decide who hears the moves and
 * the end.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace platform {

namespace {

// Draw order: children below zero, then the node, then the other children.
void assignDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  // Relies on the children being sorted by z-order, as Node keeps them, so the first loop can stop
  // at the first child that is not negative. A node with children A at -1 and B at 0 gives A
  // number 0, the node 1 and B 2; a higher number is nearer the top.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    assignDrawOrder(children[i], order, next);
  }
  order[node] = next++;
  for (; i < children.size(); ++i) assignDrawOrder(children[i], order, next);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Gives back the reference that addListener took on each listener still registered.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The common part of both registrations: takes a reference and assigns a serial. The callers set
// the node, priority and pause state only after this returns true, so a refused listener keeps its
// old settings.
bool EventDispatcher::addListener(EventListener* listener) {
  if (listener == nullptr) {
    log("EventDispatcher: null listener");
    return false;
  }
  // A listener has room for one node, one priority and one serial, so a second registration would
  // overwrite the first and leave its entries behind.
  if (listener->m_registered) {
    log("EventDispatcher: the listener is registered already; register a clone");
    return false;
  }
  listener->retain();
  listener->m_registered = true;
  // Serials rise, so walking the map visits listeners in order of registration, which settles ties
  // in collect.
  listener->m_serial = m_nextSerial++;
  m_listeners.emplace(listener->m_serial, listener);
  return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (node == nullptr) {
    log("EventDispatcher: scene-graph listener without a node");
    return;
  }
  if (!addListener(listener)) return;
  listener->m_node = node;
  listener->m_fixedPriority = 0;
  // A node that is not running yet gets a silent listener; the resume in Node::onEnter wakes it.
  listener->m_paused = !node->isRunning();
  m_byNode[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  // Without a node, a zero would fall into the last branch of collect and be heard with the
  // positive priorities, after the scene graph.
  if (priority == 0) {
    log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
    return;
  }
  if (!addListener(listener)) return;
  listener->m_node = nullptr;
  listener->m_fixedPriority = priority;
  listener->m_paused = false;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  if (listener == nullptr) return nullptr;
  // Registration retains the listener, so the returned pointer stays valid for as long as it is
  // registered.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

// Does nothing for a null or unregistered listener, so removing twice is harmless. The listener
// leaves both containers and has its flags reset before the reference is dropped.
void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr || !listener->m_registered) return;
  auto it = m_listeners.find(listener->m_serial);
  if (it == m_listeners.end() || it->second != listener) return;
  m_listeners.erase(it);
  if (listener->m_node != nullptr) {
    auto found = m_byNode.find(listener->m_node);
    if (found != m_byNode.end()) {
      auto& list = found->second;
      list.erase(std::remove(list.begin(), list.end(), listener), list.end());
      // hasListenersForTarget only looks for the key, so an empty list must not stay behind.
      if (list.empty()) m_byNode.erase(found);
    }
  }
  // A delivery under way tests this flag before each call, which is how a listener removed by an
  // earlier callback falls silent although the snapshot still holds it.
  listener->m_registered = false;
  listener->m_node = nullptr;
  // Claims go without a cancel callback. Clearing them also means that a listener registered again
  // later does not inherit touches from its former life.
  if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
    static_cast<EventListenerTouchOneByOne*>(listener)->m_claimedTouches.clear();
  }
  // Comes last, because this may be the final reference and destroy the listener.
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (node == nullptr) return;
  auto found = m_byNode.find(node);
  if (found != m_byNode.end()) {
    // A copy, since each removal edits the list in m_byNode and the last one erases it.
    std::vector<EventListener*> list = found->second;
    for (EventListener* listener : list) removeEventListener(listener);
  }
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  // Matches are gathered first because removeEventListener erases from the map being walked. The
  // type is tested before the cast, as only custom listeners have an event name.
  std::vector<EventListener*> doomed;
  for (const auto& [serial, listener] : m_listeners) {
    if (listener->getType() == EventListener::Type::CUSTOM &&
        static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
      doomed.push_back(listener);
    }
  }
  for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<EventListener*> doomed;
  for (const auto& [serial, listener] : m_listeners) {
    if (listener->getType() == type) doomed.push_back(listener);
  }
  for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
  // Removal sends no cancels, so the touches that are down are no longer needed.
  m_touches.clear();
  std::vector<EventListener*> doomed;
  doomed.reserve(m_listeners.size());
  for (const auto& [serial, listener] : m_listeners) doomed.push_back(listener);
  for (EventListener* listener : doomed) removeEventListener(listener);
}

// Silences the node's listeners and cancels the touches they had claimed. It works in two passes:
// all flags are set first, then the cancels go out, because a callback may change the list that
// the first pass walks.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  auto found = m_byNode.find(node);
  if (found != m_byNode.end()) {
    // Held: a cancel may remove listeners of this node.
    std::vector<RefPtr<EventListener>> stopped;
    for (EventListener* listener : found->second) {
      // Only a listener that was awake is told; pausing one that is paused already sends no second
      // round of cancels.
      if (!listener->m_paused && listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) stopped.emplace_back(listener);
      listener->m_paused = true;
    }
    for (const RefPtr<EventListener>& listener : stopped) {
      // If an earlier cancel removed this listener, its claims were cleared with it and the call
      // returns at once.
      cancelClaims(static_cast<EventListenerTouchOneByOne*>(listener.get()), node);
    }
  }
  if (recursive && node != nullptr) {
    // Copied and held, since the cancels sent on the way down may add or remove children.
    std::vector<RefPtr<Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (const RefPtr<Node>& child : children) pauseEventListenersForTarget(child.get(), true);
  }
}

// Only lifts the pause. Claims dropped by the pause do not come back, so a touch still down stays
// unheard unless it is claimed anew.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  auto found = m_byNode.find(node);
  if (found != m_byNode.end()) {
    for (EventListener* listener : found->second) listener->m_paused = false;
  }
  if (recursive && node != nullptr) {
    for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
  }
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
  return m_byNode.count(node) != 0;
}

// Builds the delivery order in three groups: negative fixed priorities, scene-graph listeners,
// then positive ones. Listeners at 1, on a node, and at -5 come out as -5, node, 1. Disabled and
// paused listeners are included; the dispatch methods filter them at their turn. A null customName
// means no filtering by name, and a name may only be passed along with the custom type.
std::vector<EventListener*> EventDispatcher::collect(EventListener::Type type,
                                                     const std::string* customName) const {
  std::vector<EventListener*> below;   // fixed priority < 0
  std::vector<EventListener*> graph;   // scene-graph priority
  std::vector<EventListener*> above;   // fixed priority > 0
  for (const auto& [serial, listener] : m_listeners) {
    if (listener->getType() != type) continue;
    if (customName != nullptr &&
        static_cast<EventListenerCustom*>(listener)->getEventName() != *customName) {
      continue;
    }
    if (listener->m_node != nullptr) {
      graph.push_back(listener);
    } else if (listener->m_fixedPriority < 0) {
      below.push_back(listener);
    } else {
      above.push_back(listener);
    }
  }
  // Equal priorities fall back to the serial, so the listener registered earlier hears first.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
    return a->m_serial < b->m_serial;
  };
  std::sort(below.begin(), below.end(), byPriority);
  std::sort(above.begin(), above.end(), byPriority);

  std::vector<EventListener*> ordered = below;
  if (!graph.empty()) {
    // Only nodes in the running scene can hear; the topmost in draw order first.
    std::unordered_map<const Node*, int> order;
    Director* director = Director::peekInstance();
    Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    // With no running scene the map stays empty and no scene-graph listener is placed.
    if (scene != nullptr) {
      int next = 0;
      assignDrawOrder(scene, order, next);
    }
    std::vector<std::pair<int, EventListener*>> placed;
    for (EventListener* listener : graph) {
      auto found = order.find(listener->m_node);
      // A node without a number is outside the running scene, so its listener is left out.
      if (found != order.end()) placed.emplace_back(found->second, listener);
    }
    // Highest draw number first. The sort is stable and graph was filled by serial, so several
    // listeners on one node keep their order of registration.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : placed) ordered.push_back(entry.second);
  }
  ordered.insert(ordered.end(), above.begin(), above.end());
  // The snapshot holds its own references, so a callback that removes a listener cannot destroy it
  // while the caller still walks the list.
  for (EventListener* listener : ordered) listener->retain();
  return ordered;
}

void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners) {
  for (EventListener* listener : listeners) listener->release();
  listeners.clear();
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (event == nullptr) return;
  // Each cast relies on the event's type tag matching its real class.
  switch (event->getType()) {
    case Event::Type::TOUCH:
      dispatchTouchEvent(static_cast<EventTouch*>(event));
      break;
    case Event::Type::KEYBOARD:
      dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
      break;
    case Event::Type::CUSTOM:
      dispatchCustom(static_cast<EventCustom*>(event));
      break;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives on the stack and is gone when this returns, so callbacks must not keep the
  // pointer.
  EventCustom event(eventName);
  event.setUserData(userData);
  dispatchCustom(&event);
}

// Adds the id at most once. An unregistered listener is refused, since it would hear nothing.
// Claims are looked up at each listener's turn, so a claim made inside a callback can already
// count for a listener further down the same delivery.
void EventDispatcher::claimTouch(EventListenerTouchOneByOne* listener, int touchId) {
  if (listener == nullptr || !listener->m_registered) return;
  auto& claimed = listener->m_claimedTouches;
  if (std::find(claimed.begin(), claimed.end(), touchId) == claimed.end()) claimed.push_back(touchId);
}

void EventDispatcher::releaseTouchClaim(EventListenerTouchOneByOne* listener, int touchId) {
  if (listener == nullptr) return;
  auto& claimed = listener->m_claimedTouches;
  claimed.erase(std::remove(claimed.begin(), claimed.end(), touchId), claimed.end());
}

void EventDispatcher::cancelClaims(EventListenerTouchOneByOne* listener, Node* target) {
  std::vector<int> claimed;
  // The claims are taken away before anything else, so they are forgotten even when no callback is
  // due, and a callback that pauses the node again finds nothing left to cancel.
  claimed.swap(listener->m_claimedTouches);
  if (claimed.empty() || !listener->isEnabled() || !listener->onTouchCancelled) return;
  // The callback may remove the listener, which could drop its last other reference.
  RefPtr<EventListener> hold(listener);
  for (int id : claimed) {
    auto found = m_touches.find(id);
    // A claim can name a touch that is not down, because claimTouch does not check; there is no
    // touch object to report then.
    if (found == m_touches.end()) continue;
    // Held here because a callback may empty m_touches, as removeAllEventListeners does.
    RefPtr<Touch> touch = found->second;
    EventTouch cancel(EventTouch::EventCode::CANCELLED, {touch.get()});
    cancel.setCurrentTarget(target);
    // A copy: the callback may replace its own listener's callbacks.
    EventListenerTouchOneByOne::TouchCallback callback = listener->onTouchCancelled;
    callback(touch.get(), &cancel);
  }
}

void EventDispatcher::endClaims(const EventTouch* event) {
  for (Touch* touch : event->getTouches()) {
    if (touch != nullptr) m_touches.erase(touch->getId());
  }
  // Walks all registered listeners and not a delivery snapshot, so claims held by listeners off
  // screen or never reached are dropped too. No callback runs here, so the map cannot change
  // underneath.
  for (const auto& [serial, base] : m_listeners) {
    if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
    auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->m_claimedTouches;
    for (Touch* touch : event->getTouches()) {
      if (touch == nullptr) continue;
      claimed.erase(std::remove(claimed.begin(), claimed.end(), touch->getId()), claimed.end());
    }
  }
}

// Offers a beginning touch to the listeners in order and sends later phases only to those that
// claimed it. The touches of one event are handled one after another against a single snapshot.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  const EventTouch::EventCode code = event->getEventCode();
  // A touch that begins is nobody's yet, whatever an earlier touch with its id left behind.
  if (code == EventTouch::EventCode::BEGAN) endClaims(event);
  for (Touch* touch : event->getTouches()) {
    if (touch == nullptr) continue;
    if (code == EventTouch::EventCode::BEGAN || code == EventTouch::EventCode::MOVED) {
      m_touches[touch->getId()] = touch;
    }
  }
  // The touches were recorded above even while disabled, and an end still clears claims here;
  // otherwise a claim made before the dispatcher was disabled would outlive its touch.
  if (!m_enabled) {
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) endClaims(event);
    return;
  }
  std::vector<EventListener*> listeners = collect(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
  for (Touch* touch : event->getTouches()) {
    if (touch == nullptr) continue;
    const int id = touch->getId();
    for (EventListener* base : listeners) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
      if (!listener->m_registered) continue;
      auto& claimed = listener->m_claimedTouches;
      auto claim = std::find(claimed.begin(), claimed.end(), id);
      if (code == EventTouch::EventCode::BEGAN) {
        if (!listener->isEnabled() || listener->m_paused || !listener->onTouchBegan) continue;
        // What the player cannot see takes no touches.
        if (listener->m_node != nullptr && !listener->m_node->isVisibleInTree()) continue;
        // Null for a fixed-priority listener.
        event->setCurrentTarget(listener->m_node);
        const bool claims = listener->onTouchBegan(touch, event);
        // A listener taken off the screen by its own began claims nothing.
        if (claims && listener->m_registered && !listener->m_paused && claim == claimed.end()) claimed.push_back(id);
        // Stopping leaves this loop and, through the same test below, skips the event's remaining
        // touches as well.
        if (event->isStopped()) break;
        // Swallowing needs a claim: a swallowing listener that returns false lets the touch pass
        // on. The return value decides, so one that returned true and removed itself still blocks
        // those behind it.
        if (claims && listener->m_swallow) break;
        continue;
      }
      // Moves and ends are for claimers only.
      if (claim == claimed.end()) continue;
      const bool ends = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
      // Dropped before the callback, so an end handler that takes its node off screen does not
      // bring on a cancel for the same touch.
      if (ends) claimed.erase(claim);
      if (listener->isEnabled() && !listener->m_paused) {
        event->setCurrentTarget(listener->m_node);
        switch (code) {
          case EventTouch::EventCode::MOVED:
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
            break;
          case EventTouch::EventCode::ENDED:
            if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
            break;
          case EventTouch::EventCode::CANCELLED:
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
            break;
          case EventTouch::EventCode::BEGAN:
            break;
        }
      }
      if (event->isStopped()) break;
      // Applies even when the listener was skipped above for being disabled: its claim still keeps
      // the touch from those behind it.
      if (listener->m_swallow) break;
    }
    if (event->isStopped()) break;
  }
  // Whoever the end reached, the touch is over for every listener that claimed it.
  if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) endClaims(event);
  event->setCurrentTarget(nullptr);
  releaseAll(listeners);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
  if (!m_enabled) return;
  std::vector<EventListener*> listeners = collect(EventListener::Type::KEYBOARD, nullptr);
  for (EventListener* base : listeners) {
    auto* listener = static_cast<EventListenerKeyboard*>(base);
    // Tested at each turn and not in collect, because an earlier callback may have removed,
    // disabled or paused this listener.
    if (!listener->m_registered || !listener->isEnabled() || listener->m_paused) continue;
    event->setCurrentTarget(listener->m_node);
    if (event->isPressed()) {
      if (listener->onKeyPressed) listener->onKeyPressed(event->getKeyCode(), event);
    } else {
      if (listener->onKeyReleased) listener->onKeyReleased(event->getKeyCode(), event);
    }
    if (event->isStopped()) break;
  }
  event->setCurrentTarget(nullptr);
  releaseAll(listeners);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
  // There is no test of m_enabled here, unlike for touches and keys, so custom events are
  // delivered while the dispatcher is disabled.
  const std::string name = event->getEventName();
  std::vector<EventListener*> listeners = collect(EventListener::Type::CUSTOM, &name);
  for (EventListener* base : listeners) {
    auto* listener = static_cast<EventListenerCustom*>(base);
    if (!listener->m_registered || !listener->isEnabled() || listener->m_paused) continue;
    event->setCurrentTarget(listener->m_node);
    // A copy: the callback may remove its own listener.
    EventListenerCustom::Callback callback = listener->getCallback();
    if (callback) callback(event);
    if (event->isStopped()) break;
  }
  event->setCurrentTarget(nullptr);
  releaseAll(listeners);
}

}  // namespace platform
