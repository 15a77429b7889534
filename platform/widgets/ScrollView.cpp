/*
 * Moves one container node under a fixed window, with the container's position, the content
 * offset, as the scroll state. Drags, timed scrolls and direct sets end in moveContainer, which
 * calls didScroll when the offset changes, and there the delegate hears of it. Touches arrive
 * through the view's own listener, kept between onEnter and onExit, or through the intercept
 * methods, which feed the same handlers. One touch is followed at a time by its id; it stops a
 * running animation when it begins, and relocate brings the container back into range when it
 * ends.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/NodeDump.h"

namespace platform {

namespace {

constexpr float kAnimatedOffsetDuration = 0.15f;
const char* const kAnimationKey = "ScrollView.animation";

const char* directionName(ScrollView::Direction d) {
  switch (d) {
    case ScrollView::Direction::NONE: return "none";
    case ScrollView::Direction::HORIZONTAL: return "horizontal";
    case ScrollView::Direction::VERTICAL: return "vertical";
    case ScrollView::Direction::BOTH: return "both";
  }
  return "both";
}

}  // namespace

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new (std::nothrow) ScrollView();
  if (view != nullptr && view->initWithViewSize(viewSize, container)) {
    view->autorelease();
    return view;
  }
  if (view != nullptr) view->release();
  return nullptr;
}

bool ScrollView::init() { return initWithViewSize(Size(200.0f, 200.0f), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  // The size comes first: setContainer(nullptr) gives its new node the view's content size.
  setContentSize(viewSize);
  setContainer(container);
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (container == nullptr) {
    container = Node::create();
    container->setContentSize(getContentSize());
  }
  if (container == m_container) return;
  if (m_container != nullptr) Node::removeChild(m_container, true);
  m_container = container;
  m_container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  m_container->setPosition(Vec2::ZERO);
  // The base-class call is needed: this class's own addChild would put the container inside
  // itself.
  Node::addChild(m_container, 0, Node::INVALID_TAG);
}

void ScrollView::setContainerSize(const Size& size) {
  m_container->setContentSize(size);
  // Keep the offset meaningful for the new size.
  if (!m_bounceable) moveContainer(clampOffset(getContentOffset()));
}

Size ScrollView::getContainerSize() const { return m_container->getContentSize(); }

void ScrollView::addChild(Node* child) { m_container->addChild(child); }
void ScrollView::addChild(Node* child, int z) { m_container->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { m_container->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { m_container->addChild(child, z, name); }

// A view 200 wide over a container 300 wide at scale 2 gives 200 - 600 = -400. A positive result
// means the container is smaller than the view on that axis.
Vec2 ScrollView::minContainerOffset() const {
  const Size view = getViewSize();
  const Size inner = getContainerSize();
  return Vec2(view.width - inner.width * m_container->getScaleX(),
              view.height - inner.height * m_container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// Example along y: view 200 and container 500 high give a range of -300 to 0, so 50 becomes 0 and
// -350 becomes -300. With a container 100 high the minimum is 100, which wins and puts its top
// edge at the view's top.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Vec2 low = minContainerOffset();
  const Vec2 high = maxContainerOffset();
  // Along x the left edge is the resting place: a narrower container stays at the left.
  float x = low.x > high.x ? high.x : std::max(low.x, std::min(high.x, offset.x));
  // Along y the top edge is: a shorter container stays at the top (the minimum wins).
  float y = std::max(low.y, std::min(high.y, offset.y));
  // A list does not move across its direction: it stays at its top-left there.
  if (m_direction == Direction::VERTICAL) x = high.x;
  if (m_direction == Direction::HORIZONTAL) y = low.y;
  return Vec2(x, y);
}

Vec2 ScrollView::getContentOffset() const { return m_container->getPosition(); }

void ScrollView::moveContainer(const Vec2& offset) {
  // An unchanged offset returns early, so the delegate and a subclass's layout do not run for
  // nothing.
  if (m_container->getPosition() == offset) return;
  m_container->setPosition(offset);
  didScroll();
}

void ScrollView::didScroll() {
  if (m_delegate != nullptr) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  const Vec2 target = m_bounceable ? offset : clampOffset(offset);
  if (animated) {
    setContentOffsetInDuration(target, kAnimatedOffsetDuration);
  } else {
    stopAnimation();
    moveContainer(target);
  }
}

// Takes the offset as given, without clamping. Stopping first leaves one timer at most, and
// starting from the present offset lets a new scroll take over midway without a jump.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds, bool eased) {
  stopAnimation();
  if (seconds <= 0.0f) {
    moveContainer(offset);
    return;
  }
  m_animating = true;
  m_animEased = eased;
  m_animFrom = getContentOffset();
  m_animTo = offset;
  m_animDuration = seconds;
  m_animElapsed = 0.0f;
  schedule([this](float dt) { stepAnimation(dt); }, kAnimationKey);
}

// At t = 0.5 a plain scroll is 0.5 of the way and an eased one 1 - 0.125 = 0.875. The last move
// comes before stopAnimation, so isAnimating() is still true in that didScroll.
void ScrollView::stepAnimation(float dt) {
  m_animElapsed += dt;
  float t = m_animDuration > 0.0f ? std::min(1.0f, m_animElapsed / m_animDuration) : 1.0f;
  // Summed frame times can fall a hair short of the duration; the tolerance ends the scroll on
  // this step rather than a frame later.
  if (m_animElapsed + 1e-5f >= m_animDuration) t = 1.0f;
  // Attenuated scrolling slows down towards its end.
  const float k = m_animEased ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
  moveContainer(m_animFrom + (m_animTo - m_animFrom) * k);
  if (t >= 1.0f) stopAnimation();
}

void ScrollView::stopAnimation() {
  if (!m_animating) return;
  m_animating = false;
  unschedule(kAnimationKey);
}

// Counts down from the top: with a minimum of -300, 25 % gives -300 + 75 = -225. The horizontal
// offset is kept, and percentages outside 0 to 100 are limited first.
void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  const float minY = minContainerOffset().y;
  const float y = minY - minY * std::max(0.0f, std::min(100.0f, percent)) / 100.0f;
  setContentOffsetInDuration(Vec2(getContentOffset().x, y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  const float minX = minContainerOffset().x;
  const float x = minX * std::max(0.0f, std::min(100.0f, percent)) / 100.0f;
  setContentOffsetInDuration(Vec2(x, getContentOffset().y), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
  const Vec2 low = minContainerOffset();
  const float px = std::max(0.0f, std::min(100.0f, percent.x)) / 100.0f;
  const float py = std::max(0.0f, std::min(100.0f, percent.y)) / 100.0f;
  setContentOffsetInDuration(Vec2(low.x * px, low.y - low.y * py), seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
  const float minY = minContainerOffset().y;
  // Nothing to scroll when the container fits; this also keeps the division below away from zero.
  // A bounce pull can give values outside 0 to 100: at -330 with a minimum of -300 the result is
  // -10.
  if (minY >= 0.0f) return 0.0f;
  return (minY - getContentOffset().y) / minY * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float minX = minContainerOffset().x;
  if (minX >= 0.0f) return 0.0f;
  return getContentOffset().x / minX * 100.0f;
}

Rect ScrollView::getViewRect() const {
  return getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, getViewSize()));
}

bool ScrollView::containsWorldPoint(const Vec2& worldPoint) const {
  return getViewRect().containsPoint(worldPoint);
}

void ScrollView::onEnter() {
  Layer::onEnter();
  if (m_listener != nullptr) return;
  m_listener = EventListenerTouchOneByOne::create();
  m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void ScrollView::onExit() {
  if (m_listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
  }
  stopAnimation();
  // Leaving can cut a touch off before its end, and a leftover id would make onTouchBegan refuse
  // later touches.
  m_touchId = -1;
  m_intercepted = false;
  m_dragging = false;
  Layer::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  // An id of -1 means no touch, so a second finger is refused while the first is down. The
  // animation stops only after the checks, so a refused touch leaves a running scroll alone.
  if (!m_touchEnabled || m_touchId >= 0 || !isVisibleInTree()) return false;
  if (!getViewRect().containsPoint(touch->getLocation())) return false;
  stopAnimation();
  m_touchId = touch->getId();
  m_dragging = true;
  m_touchMoved = false;
  m_touchTravel = Vec2::ZERO;
  return true;
}

Vec2 ScrollView::touchDeltaInView(const Touch* touch) const {
  // The container moves in this view's space: a scaled popup moves its list by the finger's
  // distance on screen, not by that distance times the scale.
  return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch->getId() != m_touchId) return;
  // The threshold is measured on screen.
  m_touchTravel += touch->getDelta();
  Vec2 delta = touchDeltaInView(touch);
  // Travel is the net vector, not the path: 3 points right and 3 back count as 0. Movement before
  // the threshold is not made up for, so in an unscaled view moves of 3 and 3 shift the container
  // by the second 3 only.
  if (!m_touchMoved && m_touchTravel.length() < kDragThreshold) return;
  m_touchMoved = true;
  if (m_direction == Direction::HORIZONTAL) delta.y = 0.0f;
  if (m_direction == Direction::VERTICAL) delta.x = 0.0f;
  // The touch is already marked as moved, so it no longer counts as a tap even though nothing
  // scrolls.
  if (m_direction == Direction::NONE) return;
  Vec2 next = getContentOffset() + delta;
  if (!m_bounceable) next = clampOffset(next);
  moveContainer(next);
}

void ScrollView::relocate() {
  const Vec2 settled = clampOffset(getContentOffset());
  if (!settled.equals(getContentOffset())) setContentOffsetInDuration(settled, kAnimatedOffsetDuration);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch->getId() != m_touchId) return;
  m_touchId = -1;
  m_dragging = false;
  relocate();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (touch->getId() != m_touchId) return;
  m_touchId = -1;
  m_dragging = false;
  relocate();
}

// Goes through the virtual onTouchBegan, so a subclass also does its own work for a touch that
// began on a button.
void ScrollView::interceptTouchBegan(Touch* touch, Event* event) {
  if (onTouchBegan(touch, event)) m_intercepted = true;
}

void ScrollView::interceptTouchMoved(Touch* touch, Event* event) {
  if (!m_intercepted || touch->getId() != m_touchId) return;
  onTouchMoved(touch, event);
  if (hasTakenTouch(touch)) {
    // Ours from now on: the rest of the touch comes to our own listener.
    m_intercepted = false;
    getEventDispatcher()->claimTouch(m_listener, touch->getId());
  }
}

void ScrollView::interceptTouchEnded(Touch* touch, Event* event) {
  if (!m_intercepted || touch->getId() != m_touchId) return;
  m_intercepted = false;
  // The button's tap: the view settles but does not take it as its own.
  onTouchCancelled(touch, event);
}

// Takes the touch over without waiting for the drag threshold; only one that came in through
// interceptTouchBegan qualifies.
void ScrollView::adoptTouch(int touchId) {
  if (!m_intercepted || touchId != m_touchId) return;
  m_intercepted = false;
  getEventDispatcher()->claimTouch(m_listener, touchId);
}

bool ScrollView::hasTakenTouch(const Touch* touch) const {
  return touch != nullptr && touch->getId() == m_touchId && m_touchMoved && m_direction != Direction::NONE;
}

void ScrollView::describe(NodeDescription& out) const {
  out.add("direction", directionName(m_direction));
  const Size inner = getContainerSize();
  out.add("container", formatDumpNumber(inner.width) + "x" + formatDumpNumber(inner.height));
  const Vec2 offset = getContentOffset();
  out.add("offset", formatDumpNumber(offset.x) + "," + formatDumpNumber(offset.y));
  out.add("bounce", m_bounceable ? "1" : "0");
  out.add("clip", m_clipping ? "1" : "0");
  if (!m_touchEnabled) out.add("touch", "0");
}

}  // namespace platform
