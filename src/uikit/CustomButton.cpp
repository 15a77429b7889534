/*
 * Offers two ways to make a touch button. CustomButton is a node that shows one sprite, listens
 * for touches itself and runs m_Callback when a touch that began on it also ends on it; it scales
 * on the press and back on release or cancel. createControlButton instead configures a
 * ControlButton with scale-9 pictures for up to three states.
 */
#include "uikit/CustomButton.h"

#include <new>

#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"

using namespace platform;

CustomButton* CustomButton::createWithSprite(const char* frame, const Vec2& anchor) {
  auto* button = new (std::nothrow) CustomButton();
  if (button != nullptr && button->initWithSprite(frame, anchor)) {
    button->autorelease();
    return button;
  }
  // A new object starts with one reference, so this release destroys it. On success autorelease
  // leaves it to the caller to keep the button alive by adding or retaining it.
  if (button != nullptr) button->release();
  return nullptr;
}

// The node's own destructor takes the listener off the dispatcher.
CustomButton::~CustomButton() = default;

bool CustomButton::initWithSprite(const char* frame, const Vec2& anchor) {
  if (!Node::init()) return false;
  m_Sprite = Sprite::createWithSpriteFrameName(frame != nullptr ? frame : "");
  // setLabel and hits use m_Sprite unchecked, so a button without a sprite must not get past this
  // point.
  if (m_Sprite == nullptr) {
    log("CustomButton: no frame %s", frame != nullptr ? frame : "(null)");
    return false;
  }
  m_Sprite->setAnchorPoint(anchor);
  addChild(m_Sprite);

  m_Listener = EventListenerTouchOneByOne::create();
  // A touch that onTouchBegan accepts goes no further to listeners behind the button.
  m_Listener->setSwallowTouches(true);
  m_Listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  m_Listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, this);
  return true;
}

void CustomButton::setLabel(Label* label) {
  m_Sprite->removeAllChildren();
  if (label == nullptr) return;
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size& size = m_Sprite->getContentSize();
  label->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
  m_Sprite->addChild(label);
}

void CustomButton::scaleButtonTo(float s) {
  // Stops a scaling still under way, so a quick tap does not leave the press and release
  // animations working against each other.
  stopActionByTag(SCALE_ACTION_TAG);
  Action* scale = ScaleTo::create(SCALE_SECONDS, s);
  scale->setTag(SCALE_ACTION_TAG);
  runAction(scale);
}

bool CustomButton::hits(Touch* touch) const {
  // Tested in the sprite's own space, which accounts for the button's position and scale: a 100 by
  // 40 sprite takes points from (0, 0) to (100, 40).
  const Vec2 point = m_Sprite->convertToNodeSpace(touch->getLocation());
  const Size& size = m_Sprite->getContentSize();
  return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(point);
}

bool CustomButton::onTouchBegan(Touch* touch, Event* /*event*/) {
  if (!m_Enabled || !hits(touch)) return false;
  scaleButtonTo(PRESSED_SCALE);
  return true;
}

void CustomButton::onTouchEnded(Touch* touch, Event* /*event*/) {
  // Runs before the checks, so the button also returns to its normal scale when the finger has
  // left it or it was disabled meanwhile.
  scaleButtonTo(1.0f);
  if (!hits(touch) || !m_Callback || !m_Enabled) return;
  // The callback may take the button off screen and drop its last reference.
  RefPtr<CustomButton> hold(this);
  // Called through a copy, so a callback that assigns m_Callback does not destroy the function
  // being run.
  std::function<void()> callback = m_Callback;
  callback();
}

void CustomButton::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) { scaleButtonTo(1.0f); }

ControlButton* createControlButton(const char* normalFrame, const char* highlightedFrame,
                                   const char* disabledFrame, Ref* target, Control::Handler handler,
                                   const Size& preferredSize, bool zoomOnTouchDown, int tag, float scaleX,
                                   float scaleY) {
  auto background = [&](const char* frame) -> Scale9Sprite* {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
      log("createControlButton: no frame %s", frame);
      return nullptr;
    }
    // The width alone decides: Size(0, 50) keeps the picture's own size, Size(120, 50) stretches
    // it.
    if (preferredSize.width != 0.0f) sprite->setContentSize(preferredSize);
    sprite->setPreferredSize(sprite->getContentSize());
    sprite->setScale(scaleX, scaleY);
    return sprite;
  };
  if (normalFrame == nullptr) return nullptr;
  Scale9Sprite* normal = background(normalFrame);
  if (normal == nullptr) return nullptr;
  ControlButton* button = ControlButton::create(normal);
  if (button == nullptr) return nullptr;
  // A missing highlighted or disabled picture is only logged, and the button is still returned.
  if (highlightedFrame != nullptr) {
    if (Scale9Sprite* sprite = background(highlightedFrame)) {
      button->setBackgroundSpriteForState(sprite, Control::State::HIGH_LIGHTED);
    }
  }
  if (disabledFrame != nullptr) {
    if (Scale9Sprite* sprite = background(disabledFrame)) {
      button->setBackgroundSpriteForState(sprite, Control::State::DISABLED);
    }
  }
  // Keeps the background at its preferred size instead of fitting it to the title.
  button->setAdjustBackgroundImage(false);
  button->setZoomOnTouchDown(zoomOnTouchDown);
  button->setTag(tag);
  if (handler) button->addTargetWithActionForControlEvents(target, std::move(handler), Control::EventType::TOUCH_UP_INSIDE);
  return button;
}
