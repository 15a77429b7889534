/*
 * Reuses the mask a parent already holds, or makes one that stays detached until show. Attaching
 * it leads to onEnter, which registers the touch listener when the mask swallows, and onExit drops
 * that listener again. The deltas of a touch are summed from its start, and at its end the sum
 * decides between tap and drag.
 */
#include "uikit/UIMaskLayer.h"

#include <new>

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "uikit/PopUI.h"

using namespace platform;

UIMaskLayer* UIMaskLayer::create(Node* parent, bool swallow, int opacity, int zOrder) {
  if (parent != nullptr) {
    // An existing mask comes back as it is: this call's swallow, opacity and zOrder are not
    // applied to it.
    if (auto* existing = dynamic_cast<UIMaskLayer*>(parent->getChildByTag(MASK_TAG))) return existing;
  }
  auto* mask = new (std::nothrow) UIMaskLayer();
  if (mask == nullptr) return nullptr;
  if (!mask->initWithColor(Color4B(0, 0, 0, 0))) {
    mask->release();
    return nullptr;
  }
  mask->autorelease();
  mask->setTag(MASK_TAG);
  if (zOrder != -1) mask->m_ZOrder = zOrder;
  // Clamped before narrowing to a byte: 300 becomes 255 rather than wrapping to 44, and -5 becomes
  // 0.
  mask->m_Opacity = static_cast<uint8_t>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity));
  mask->m_ParentNode = parent;
  mask->m_SwallowTouches = swallow;
  return mask;
}

UIMaskLayer::~UIMaskLayer() = default;

bool UIMaskLayer::initWithColor(const Color4B& /*color*/) {
  // Always black, and transparent until shown, whatever the caller asked for.
  if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void UIMaskLayer::show(float seconds) {
  if (m_IsShown) return;
  m_IsClosing = false;
  if (m_ParentNode != nullptr && getParent() == nullptr) m_ParentNode->addChild(this, m_ZOrder);
  m_IsShown = true;
  runAction(FadeTo::create(seconds, m_Opacity));
}

void UIMaskLayer::close(float seconds) {
  if (!m_IsShown) return;
  // Cleared first, so a second close during the fade returns at once instead of restarting it.
  m_IsShown = false;
  m_IsClosing = true;
  // Ends a fade-in still under way, which would otherwise work against the fade-out.
  stopAllActions();
  if (seconds <= 0.01f) {
    // May drop the last reference; nothing of this object is touched afterwards.
    removeFromParentAndCleanup(true);
    return;
  }
  runAction(Sequence::create(FadeOut::create(seconds), RemoveSelf::create(true)));
}

void UIMaskLayer::onEnter() {
  LayerColor::onEnter();
  if (m_ParentNode == nullptr) {
    // Added directly by another node rather than through show().
    m_ParentNode = getParent();
    m_IsShown = true;
    setOpacity(m_Opacity);
  }
  if (m_SwallowTouches && m_TouchListener == nullptr) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_TouchListener = listener;
  }
}

// The listener's callbacks hold a bare `this`, so it must not outlive the mask's stay; the null
// pointer lets the next onEnter register a new one.
void UIMaskLayer::onExit() {
  if (m_TouchListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_TouchListener);
    m_TouchListener = nullptr;
  }
  LayerColor::onExit();
}

bool UIMaskLayer::parentIsPopUI() const { return dynamic_cast<PopUI*>(getParent()) != nullptr; }

bool UIMaskLayer::onTouchBegan(Touch* touch, Event* event) {
  m_MoveDistance = Vec2(0.0f, 0.0f);
  if (parentIsPopUI() && m_OnTapBegan) {
    RefPtr<UIMaskLayer> hold(this);
    TapCallback callback = m_OnTapBegan;
    callback(touch, event);
  }
  return true;
}

// Summing vectors gives the net displacement, not the path: 10 points right and 10 back make 0, a
// tap, while (3, 4) has length 5, a drag.
void UIMaskLayer::onTouchMoved(Touch* touch, Event* /*event*/) { m_MoveDistance = m_MoveDistance + touch->getDelta(); }

void UIMaskLayer::onTouchEnded(Touch* touch, Event* event) {
  if (!parentIsPopUI() || !m_OnTapEnded) return;
  if (m_MoveDistance.length() >= TAP_DISTANCE) return;
  // The callback may close the popup and with it this mask.
  RefPtr<UIMaskLayer> hold(this);
  // Called through a copy, so a callback that replaces m_OnTapEnded does not destroy the function
  // while it runs.
  TapCallback callback = m_OnTapEnded;
  callback(touch, event);
}
