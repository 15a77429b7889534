/*
 * Draws a button from per-state titles, colours and backgrounds, and turns one touch into control
 * events. Setters store their value and call needsLayout, which picks the entries for the current
 * state, swaps the background child and sizes the button. A press runs from onTouchBegan through
 * moves to an end or a cancel, and a scrolling container around the button is shown the touch as
 * it goes. That container may take the touch, which ends the press with TOUCH_CANCEL. onExit
 * clears whatever a press has left behind.
 */
#include "platform/widgets/ControlButton.h"

#include <algorithm>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/nodes/Clipper.h"

namespace platform {

namespace {
// Marks the zoom action, so that zoom and onExit stop this one and leave other actions on the
// button running.
constexpr int kZoomActionTag = 0x0CCB0001;
constexpr float kZoomScale = 1.1f;
constexpr float kZoomDuration = 0.05f;
}  // namespace

ControlButton* ControlButton::create() { return createWithInit<ControlButton>(); }

ControlButton* ControlButton::create(Scale9Sprite* background) {
  return create(Label::createWithSystemFont("", "Helvetica", 30), background);
}

ControlButton* ControlButton::create(Label* title, Scale9Sprite* background) {
  auto* button = new (std::nothrow) ControlButton();
  if (button != nullptr && button->initWithLabelAndBackgroundSprite(title, background)) {
    // The caller gets an autoreleased button and must retain it or add it to a parent to keep it.
    button->autorelease();
    return button;
  }
  if (button != nullptr) button->release();
  return nullptr;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
  return create(Label::createWithSystemFont(title, fontName, fontSize), Scale9Sprite::create());
}

bool ControlButton::init() {
  return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "Helvetica", 30),
                                          Scale9Sprite::create());
}

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background) {
  if (!Control::init()) return false;
  if (title == nullptr) title = Label::createWithSystemFont("", "Helvetica", 30);
  if (background == nullptr) background = Scale9Sprite::create();
  m_titleLabel = title;
  m_titleLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addChild(m_titleLabel, 1);
  // The normal entries are seeded here because the getters fall back to them for states that have
  // none of their own.
  m_titles[State::NORMAL] = title->getString();
  m_titleColors[State::NORMAL] = title->getColor();
  m_backgrounds[State::NORMAL] = background;
  // The size is noted before the first layout, since wrapping the title resizes the sprite and its
  // own size could not be read back afterwards.
  m_naturalSizes[background] = background->getContentSize();
  needsLayout();
  return true;
}

void ControlButton::setTitleForState(const std::string& title, State state) {
  m_titles[state] = title;
  needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
  auto it = m_titles.find(state);
  if (it != m_titles.end()) return it->second;
  it = m_titles.find(State::NORMAL);
  return it != m_titles.end() ? it->second : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
  m_titleColors[state] = color;
  needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
  auto it = m_titleColors.find(state);
  if (it != m_titleColors.end()) return it->second;
  it = m_titleColors.find(State::NORMAL);
  return it != m_titleColors.end() ? it->second : Color3B::WHITE;
}

// The state is ignored: the font changes for the whole button and the current font size is kept.
void ControlButton::setTitleTTFForState(const std::string& fontFile, State) {
  // One label serves every state, as the screens use it.
  m_titleLabel->setTTFFont(fontFile, m_titleLabel->getFontSize());
  needsLayout();
}

void ControlButton::setTitleTTFSizeForState(float size, State) {
  m_titleLabel->setSystemFontSize(size);
  needsLayout();
}

// Replaces the one label used by every state, while its text is stored for the given state only.
// The layout then writes the current state's title and colour over the label's own, so a label
// given for SELECTED shows the normal title while the button is normal.
void ControlButton::setTitleLabelForState(Label* label, State state) {
  if (label == nullptr) return;
  if (m_titleLabel != nullptr) removeChild(m_titleLabel, true);
  m_titleLabel = label;
  m_titleLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addChild(m_titleLabel, 1);
  m_titles[state] = label->getString();
  needsLayout();
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
  if (sprite == nullptr) return;
  m_backgrounds[state] = sprite;
  m_naturalSizes[sprite] = sprite->getContentSize();
  needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
  setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrame(frame), state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
  auto it = m_backgrounds.find(state);
  if (it != m_backgrounds.end()) return it->second.get();
  it = m_backgrounds.find(State::NORMAL);
  return it != m_backgrounds.end() ? it->second.get() : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
  m_preferredSize = size;
  // A fixed size is what the screen asked for: the background stops following the title.
  m_adjustBackground = size.width <= 0.0f && size.height <= 0.0f;
  needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
  m_adjustBackground = adjust;
  needsLayout();
}

void ControlButton::setMargins(int marginH, int marginV) {
  m_marginH = static_cast<float>(marginH);
  m_marginV = static_cast<float>(marginV);
  needsLayout();
}

void ControlButton::setEnabled(bool enabled) { Control::setEnabled(enabled); }
void ControlButton::setSelected(bool selected) { Control::setSelected(selected); }
void ControlButton::setHighlighted(bool highlighted) { Control::setHighlighted(highlighted); }

void ControlButton::needsLayout() {
  // Without a label, before init has run, there is nothing to lay out. The flag makes a nested
  // call return at once while a pass is still changing the children.
  if (m_titleLabel == nullptr || m_inLayout) return;
  m_inLayout = true;
  const State state = getState();
  m_titleLabel->setString(getTitleForState(state));
  m_titleLabel->setColor(getTitleColorForState(state));

  Scale9Sprite* background = getBackgroundSpriteForState(state);
  // States that share the normal background give the same pointer, so the child is left in place.
  // A sprite taken off here stays alive as long as m_backgrounds holds it, ready for its state to
  // return.
  if (background != m_currentBackground) {
    if (m_currentBackground != nullptr) removeChild(m_currentBackground, true);
    m_currentBackground = background;
    if (background != nullptr) {
      if (background->getParent() != nullptr) background->removeFromParentAndCleanup(false);
      addChild(background, 0);
    }
  }
  const Size titleSize = m_titleLabel->getContentSize();
  if (m_currentBackground != nullptr) {
    if (m_adjustBackground) {
      // Margins count on both sides: a 100 by 30 title with the default margins of 24 and 12 gives
      // a background of 148 by 54.
      m_currentBackground->setPreferredSize(
          Size(titleSize.width + m_marginH * 2.0f, titleSize.height + m_marginV * 2.0f));
    } else if (m_preferredSize.width > 0.0f && m_preferredSize.height > 0.0f) {
      m_currentBackground->setPreferredSize(m_preferredSize);
    } else {
      // Back to the size the background came with, whatever adjusting did to it.
      auto natural = m_naturalSizes.find(m_currentBackground);
      if (natural != m_naturalSizes.end()) m_currentBackground->setPreferredSize(natural->second);
    }
  }
  Size size = titleSize;
  if (m_currentBackground != nullptr) {
    const Rect box = m_currentBackground->getBoundingBox();
    // Each side takes the larger value on its own: a 200 by 30 title over a 120 by 40 background
    // makes the button 200 by 40, with both centred at (100, 20).
    size.width = std::max(size.width, box.size.width);
    size.height = std::max(size.height, box.size.height);
  }
  setContentSize(size);
  const Vec2 center(size.width * 0.5f, size.height * 0.5f);
  m_titleLabel->setPosition(center);
  if (m_currentBackground != nullptr) m_currentBackground->setPosition(center);
  m_inLayout = false;
}

void ControlButton::zoom(bool in) {
  if (!m_zoomOnTouchDown) return;
  stopActionByTag(kZoomActionTag);
  // The resting scale is recorded once per zoom. A second zoom in before the zoom out still aims
  // at 1.1 times that scale and does not multiply the factor again.
  if (in && !m_zoomed) {
    m_restScaleX = getScaleX();
    m_restScaleY = getScaleY();
    m_zoomed = true;
  }
  if (!in && !m_zoomed) return;
  Action* action = in ? ScaleTo::create(kZoomDuration, m_restScaleX * kZoomScale, m_restScaleY * kZoomScale)
                      : ScaleTo::create(kZoomDuration, m_restScaleX, m_restScaleY);
  if (!in) m_zoomed = false;
  action->setTag(kZoomActionTag);
  runAction(action);
}

bool ControlButton::onTouchBegan(Touch* touch, Event* event) {
  if (!canClaimTouchAt(touch->getLocation())) return false;
  // A control swallows: the list around it follows the touch through us.
  m_interceptor = findTouchInterceptor(this);
  // Holding the container as a node keeps it alive for as long as the press points to it.
  m_interceptorNode = dynamic_cast<Node*>(m_interceptor);
  m_takenAway = false;
  m_touchId = touch->getId();
  if (m_interceptor != nullptr) m_interceptor->interceptTouchBegan(touch, event);
  m_touchInside = true;
  setHighlighted(true);
  zoom(true);
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  return true;
}

// Moves the press's container state into locals and clears the members before calling out, so a
// nested call or an onExit finds no container to notify twice. The local reference keeps the
// container alive during the call. One that took the touch is not told of its end here.
bool ControlButton::finishInterception(Touch* touch, Event* event) {
  const bool taken = m_takenAway;
  TouchInterceptor* interceptor = m_interceptor;
  RefPtr<Node> hold = m_interceptorNode;
  m_interceptor = nullptr;
  m_interceptorNode.reset();
  m_takenAway = false;
  if (interceptor != nullptr && !taken && touch != nullptr) interceptor->interceptTouchEnded(touch, event);
  return taken;
}

void ControlButton::onTouchMoved(Touch* touch, Event* event) {
  if (m_interceptor != nullptr) {
    RefPtr<ControlButton> self(this);
    m_interceptor->interceptTouchMoved(touch, event);
    // The container's own handling may have led to onExit, which clears m_interceptor, so it is
    // tested again after the call.
    if (m_interceptor != nullptr && m_interceptor->hasTakenTouch(touch)) {
      // The list took the drag: the press is cancelled and the rest of the touch is not ours.
      m_takenAway = true;
      getEventDispatcher()->releaseTouchClaim(touchListener(), touch->getId());
      m_touchInside = false;
      setHighlighted(false);
      zoom(false);
      finishInterception(touch, event);
      sendActionsForControlEvents(EventType::TOUCH_CANCEL);
      return;
    }
  }
  // Crossing the edge sends two events: leaving gives DRAG_EXIT then DRAG_OUTSIDE, and coming back
  // gives DRAG_ENTER then DRAG_INSIDE. The highlight follows the finger, while the zoom stays
  // until the touch ends.
  const bool inside = isTouchInside(touch);
  if (inside && !m_touchInside) {
    setHighlighted(true);
    sendActionsForControlEvents(EventType::DRAG_ENTER);
  } else if (!inside && m_touchInside) {
    setHighlighted(false);
    sendActionsForControlEvents(EventType::DRAG_EXIT);
  }
  m_touchInside = inside;
  sendActionsForControlEvents(inside ? EventType::DRAG_INSIDE : EventType::DRAG_OUTSIDE);
}

void ControlButton::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<ControlButton> self(this);
  // The press is wound up before any handler runs, so a handler sees the button at rest and may
  // remove it.
  finishInterception(touch, event);
  m_touchInside = false;
  setHighlighted(false);
  zoom(false);
  // Disabled while held (the screen switched it off): the release does nothing.
  if (!isEnabled()) return;
  // The clipping test matters when the button has scrolled partly out of view during the press: a
  // release over its hidden part counts as outside.
  if (isTouchInside(touch) && isPointInsideClippingAncestors(this, touch->getLocation())) {
    sendActionsForControlEvents(EventType::TOUCH_UP_INSIDE);
  } else {
    sendActionsForControlEvents(EventType::TOUCH_UP_OUTSIDE);
  }
}

// The container hears of a cancel through the same interceptTouchEnded as a release. Unlike
// onTouchEnded, this sends its event even when the button has been disabled.
void ControlButton::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<ControlButton> self(this);
  finishInterception(touch, event);
  m_touchInside = false;
  setHighlighted(false);
  zoom(false);
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

void ControlButton::onExit() {
  // Leaving mid-press: back to the resting scale and look at once (the zoom action would
  // otherwise finish on the next screen it joins).
  m_touchInside = false;
  // The listener is about to go, so a container that has not taken the touch is given its id to
  // carry on with.
  if (m_interceptor != nullptr && !m_takenAway && m_touchId >= 0) m_interceptor->adoptTouch(m_touchId);
  m_interceptor = nullptr;
  m_interceptorNode.reset();
  m_takenAway = false;
  if (m_zoomed) {
    stopActionByTag(kZoomActionTag);
    setScale(m_restScaleX, m_restScaleY);
    m_zoomed = false;
  }
  Control::onExit();
  // Control::onExit clears the highlight without a layout, so this one must come after it to show
  // the resting look.
  needsLayout();
}

void ControlButton::describe(NodeDescription& out) const {
  out.add("title", getCurrentTitle());
  Control::describe(out);
}

}  // namespace platform
