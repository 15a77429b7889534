/*
 * Gives touchable controls their flags, their list of event handlers and their touch listener.
 * onEnter registers the listener and onExit removes it, so touches reach a control between those
 * two calls. The listener forwards to the virtual onTouch methods, where a subclass decides which
 * events to send. The flag setters end in needsLayout, through which a subclass redraws from
 * getState.
 */
#include "platform/widgets/Control.h"

#include "platform/engine/EventDispatcher.h"
#include "platform/nodes/Clipper.h"

namespace platform {

const char* controlStateName(Control::State state) {
  switch (state) {
    case Control::State::NORMAL: return "normal";
    case Control::State::HIGH_LIGHTED: return "highlighted";
    case Control::State::DISABLED: return "disabled";
    case Control::State::SELECTED: return "selected";
  }
  return "normal";
}

bool Control::init() {
  if (!Layer::init()) return false;
  // Controls size themselves; a layer's full-window size would make every point hit.
  setContentSize(Size::ZERO);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events) {
  addTargetWithActionForControlEvents(target, std::move(handler), static_cast<unsigned>(events));
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, unsigned events) {
  if (!handler) return;
  m_handlers.push_back({target, std::move(handler), events});
}

// Clears only the given bits from each matching entry and erases the entry once no bit is left. An
// entry added for TOUCH_DOWN and TOUCH_UP_INSIDE has events 33; removing TOUCH_DOWN leaves 32, so
// it still fires on the release.
void Control::removeTargetWithActionForControlEvents(Ref* target, EventType events) {
  const auto bits = static_cast<unsigned>(events);
  for (auto it = m_handlers.begin(); it != m_handlers.end();) {
    if ((target == nullptr || it->target == target) && (it->events & bits) != 0) {
      it->events &= ~bits;
      if (it->events == 0) {
        it = m_handlers.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void Control::sendActionsForControlEvents(EventType events) {
  const auto bits = static_cast<unsigned>(events);
  // A handler may close the screen that owns this control: keep it alive and iterate a copy.
  RefPtr<Control> self(this);
  std::vector<Entry> handlers = m_handlers;
  // Because the copy is walked, a handler removed by an earlier one still runs in this pass, and
  // one added now waits for the next event.
  for (const Entry& entry : handlers) {
    if ((entry.events & bits) != 0) entry.handler(this, events);
  }
}

void Control::setEnabled(bool enabled) {
  m_enabled = enabled;
  // A disabled control drops its highlight, so enabling it again does not bring back a pressed
  // look.
  if (!enabled) m_highlighted = false;
  needsLayout();
}

void Control::setSelected(bool selected) {
  m_selected = selected;
  needsLayout();
}

void Control::setHighlighted(bool highlighted) {
  m_highlighted = highlighted;
  needsLayout();
}

Control::State Control::getState() const {
  if (!m_enabled) return State::DISABLED;
  if (m_highlighted) return State::HIGH_LIGHTED;
  if (m_selected) return State::SELECTED;
  return State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) const {
  return touch != nullptr && hitTest(touch->getLocation());
}

bool Control::canClaimTouchAt(const Vec2& worldPoint) const {
  return m_enabled && isRunning() && isVisibleInTree() && hitTest(worldPoint) &&
         isPointInsideClippingAncestors(this, worldPoint);
}

void Control::onEnter() {
  Layer::onEnter();
  if (m_listener == nullptr) {
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    // The callbacks hold a bare pointer to this control, so onExit must take the listener off.
    // They call virtual methods, so a subclass's overrides run.
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
  }
}

void Control::onExit() {
  if (m_listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
  }
  // Cleared directly, so needsLayout does not run here; ControlButton lays itself out after this
  // method returns.
  m_highlighted = false;
  Layer::onExit();
}

bool Control::onTouchBegan(Touch* touch, Event*) { return canClaimTouchAt(touch->getLocation()); }
void Control::onTouchMoved(Touch*, Event*) {}
void Control::onTouchEnded(Touch*, Event*) {}
void Control::onTouchCancelled(Touch*, Event*) {}

void Control::describe(NodeDescription& out) const {
  out.add("state", controlStateName(getState()));
  out.add("enabled", m_enabled ? "1" : "0");
  if (m_selected) out.add("selected", "1");
}

}  // namespace platform
