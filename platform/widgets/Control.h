#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"

namespace platform {

// The base of touchable controls: enabled, selected and highlighted flags, and handlers per
// control event. A control claims a touch that begins on it while it is enabled, visible with all
// its ancestors, on screen, and not clipped away by a scroll view or clipping node around it; it
// swallows the touches it claims.
class Control : public Layer {
 public:
  enum class EventType : unsigned {
    TOUCH_DOWN = 1 << 0,
    DRAG_INSIDE = 1 << 1,
    DRAG_OUTSIDE = 1 << 2,
    DRAG_ENTER = 1 << 3,
    DRAG_EXIT = 1 << 4,
    TOUCH_UP_INSIDE = 1 << 5,
    TOUCH_UP_OUTSIDE = 1 << 6,
    TOUCH_CANCEL = 1 << 7,
    VALUE_CHANGED = 1 << 8,
  };
  enum class State : unsigned { NORMAL = 1, HIGH_LIGHTED = 2, DISABLED = 4, SELECTED = 8 };

  // Called with the control and the event that fired.
  using Handler = std::function<void(Ref* sender, EventType event)>;

  bool init() override;

  // `events` may combine several EventType bits. `target` only identifies the handler for removal
  // (null matches every target when removing).
  void addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events);
  void addTargetWithActionForControlEvents(Ref* target, Handler handler, unsigned events);
  void removeTargetWithActionForControlEvents(Ref* target, EventType events);
  void sendActionsForControlEvents(EventType events);

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  virtual void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  // Disabled, else highlighted, else selected, else normal.
  State getState() const;

  bool isTouchInside(Touch* touch) const;
  // Whether a touch at `worldPoint` would start on this control now.
  bool canClaimTouchAt(const Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;

  void describe(NodeDescription& out) const override;

 protected:
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Redraws for the current state; subclasses override.
  virtual void needsLayout() {}
  EventListenerTouchOneByOne* touchListener() const { return m_listener; }

 private:
  struct Entry {
    Ref* target;
    Handler handler;
    unsigned events;
  };

  std::vector<Entry> m_handlers;
  EventListenerTouchOneByOne* m_listener = nullptr;
  bool m_enabled = true;
  bool m_selected = false;
  bool m_highlighted = false;
};

const char* controlStateName(Control::State state);

}  // namespace platform
