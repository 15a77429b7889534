/*
 * Lays pages side by side in one container and turns them by moving its x to minus the width times
 * the page number. Touches come from the view's own listener or are forwarded by a button through
 * the intercept methods; both ways feed touchBegan, touchMoved and touchFinished, which share
 * m_touchId and m_dragTravel. The release picks a page and scrollToPage glides there, with step
 * run by the scheduler until arrive reports the turn.
 */
#include "platform/widgets/PageView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EventDispatcher.h"

namespace platform {

namespace {
constexpr float kTurnSeconds = 0.3f;
const char* const kMoveKey = "PageView.move";
}  // namespace

bool PageView::init() {
  if (!Layer::init()) return false;
  m_container = Node::create();
  m_container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  Node::addChild(m_container, 0, Node::INVALID_TAG);
  setContentSize(getContentSize());
  return true;
}

void PageView::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  if (m_container != nullptr) layoutPages();
}

ssize_t PageView::clampIndex(ssize_t index) const {
  if (m_pages.empty()) return 0;
  return std::max<ssize_t>(0, std::min<ssize_t>(index, static_cast<ssize_t>(m_pages.size()) - 1));
}

void PageView::layoutPages() {
  const Size size = getContentSize();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    // Adding the anchor offset puts the page's lower left corner at its slot whatever the anchor:
    // at width 320, page 2, if 300 wide and anchored in its middle, gets x = 640 + 150 = 790.
    m_pages[i]->setPosition(size.width * static_cast<float>(i) + m_pages[i]->getAnchorPointInPoints().x,
                            m_pages[i]->getAnchorPointInPoints().y);
  }
  m_container->setContentSize(Size(size.width * static_cast<float>(m_pages.size()), size.height));
  m_current = clampIndex(m_current);
  if (!m_moving) m_container->setPosition(-size.width * static_cast<float>(m_current), 0.0f);
}

void PageView::addPage(Node* page) { insertPage(page, static_cast<int>(m_pages.size())); }

void PageView::insertPage(Node* page, int index) {
  if (page == nullptr || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
  // Places out of range are clamped: with 3 pages, -4 becomes 0 and 9 becomes 3, the end.
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_pages.size());
  m_container->addChild(page);
  m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), page);
  layoutPages();
}

void PageView::removePage(Node* page) {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  if (it == m_pages.end()) return;
  m_pages.erase(it);
  m_container->removeChild(page, true);
  layoutPages();
}

void PageView::removePageAtIndex(ssize_t index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
  // A turn under way has nowhere to go: it stops, and no turning event follows.
  if (m_moving) {
    m_moving = false;
    unschedule(kMoveKey);
  }
  m_pages.clear();
  m_container->removeAllChildren();
  m_current = 0;
  layoutPages();
}

Node* PageView::getPage(ssize_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_pages.size()) return nullptr;
  return m_pages[static_cast<size_t>(index)];
}

// Jumps without a TURNING event, unlike scrollToPage, which reports one even for a zero duration.
void PageView::setCurrentPageIndex(ssize_t index) {
  if (m_moving) {
    m_moving = false;
    unschedule(kMoveKey);
  }
  m_current = clampIndex(index);
  m_container->setPosition(-getContentSize().width * static_cast<float>(m_current), 0.0f);
}

void PageView::scrollToPage(ssize_t index) { scrollToPage(index, kTurnSeconds); }

void PageView::scrollToPage(ssize_t index, float seconds) {
  if (m_pages.empty()) return;
  // The destination counts as current from the start of the turn, not from its arrival.
  m_current = clampIndex(index);
  moveTo(-getContentSize().width * static_cast<float>(m_current), seconds);
}

void PageView::moveTo(float x, float seconds) {
  if (m_moving) unschedule(kMoveKey);
  m_fromX = m_container->getPositionX();
  m_toX = x;
  m_duration = seconds;
  m_elapsed = 0.0f;
  // Handling this case here also keeps step from dividing by a zero duration.
  if (seconds <= 0.0f) {
    m_moving = false;
    m_container->setPositionX(x);
    arrive();
    return;
  }
  m_moving = true;
  schedule([this](float dt) { step(dt); }, kMoveKey);
}

void PageView::step(float dt) {
  m_elapsed += dt;
  float t = std::min(1.0f, m_elapsed / m_duration);
  // Summed frame times can fall just short of the duration; the small margin ends the turn then
  // instead of one frame later.
  if (m_elapsed + 1e-5f >= m_duration) t = 1.0f;
  m_container->setPositionX(m_fromX + (m_toX - m_fromX) * t);
  if (t < 1.0f) return;
  // Stopped before arrive, so that a new turn started by the callback is not cancelled here.
  m_moving = false;
  unschedule(kMoveKey);
  arrive();
}

void PageView::arrive() {
  // The callback may drop the last other reference to this view.
  RefPtr<PageView> self(this);
  if (m_callback) m_callback(this, EventType::TURNING);
}

bool PageView::containsWorldPoint(const Vec2& worldPoint) const {
  return getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, getContentSize())).containsPoint(worldPoint);
}

void PageView::onEnter() {
  Layer::onEnter();
  if (m_listener != nullptr) return;
  m_listener = EventListenerTouchOneByOne::create();
  m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
  m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
  m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchFinished(touch); };
  m_listener->onTouchCancelled = [this](Touch* touch, Event*) { touchFinished(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

bool PageView::touchBegan(Touch* touch) {
  // One touch at a time: while m_touchId is set a second finger is refused, and so is the same
  // touch arriving by the other way.
  if (!m_touchEnabled || m_touchId >= 0 || m_pages.empty() || !isVisibleInTree()) return false;
  if (!containsWorldPoint(touch->getLocation())) return false;
  m_touchId = touch->getId();
  m_dragTravel = 0.0f;
  if (m_moving) {
    m_moving = false;
    unschedule(kMoveKey);
  }
  return true;
}

void PageView::touchMoved(Touch* touch) {
  if (touch->getId() != m_touchId) return;
  // The container moves in this view's space.
  const float dx = convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getPreviousLocation()).x;
  // Travel is signed and net, so 4 points right and 4 back left count as 0.
  m_dragTravel += dx;
  m_container->setPositionX(m_container->getPositionX() + dx);
}

void PageView::touchFinished(Touch* touch) {
  if (touch->getId() != m_touchId) return;
  m_touchId = -1;
  m_intercepted = false;
  if (m_pages.empty()) return;
  const float width = getContentSize().width;
  ssize_t target = m_current;
  // At width 320 the limit is 80 points: a travel of -81 goes to the next page, -80 returns to the
  // current one. Past either end scrollToPage clamps the target.
  if (m_dragTravel < -width * 0.25f) target = m_current + 1;
  if (m_dragTravel > width * 0.25f) target = m_current - 1;
  // The position is tested too because a touch can stop a turn halfway; the container must then
  // still be sent on to its page although the finger did not move.
  if (std::fabs(m_dragTravel) < 1e-3f && m_container->getPositionX() == -width * static_cast<float>(m_current)) {
    return;  // a tap: nothing moved
  }
  scrollToPage(target);
}

void PageView::interceptTouchBegan(Touch* touch, Event*) {
  if (touchBegan(touch)) m_intercepted = true;
}

void PageView::interceptTouchMoved(Touch* touch, Event*) {
  if (!m_intercepted || touch->getId() != m_touchId) return;
  touchMoved(touch);
  if (hasTakenTouch(touch)) {
    // Cleared so that later forwarded calls for this touch are ignored and it is not handled twice
    // once the view's own listener has it.
    m_intercepted = false;
    getEventDispatcher()->claimTouch(m_listener, touch->getId());
  }
}

void PageView::interceptTouchEnded(Touch* touch, Event*) {
  if (!m_intercepted || touch->getId() != m_touchId) return;
  touchFinished(touch);
}

void PageView::adoptTouch(int touchId) {
  if (!m_intercepted || touchId != m_touchId) return;
  m_intercepted = false;
  getEventDispatcher()->claimTouch(m_listener, touchId);
}

// Looks at the travel and not at m_intercepted, which interceptTouchMoved has already cleared by
// the time the button asks.
bool PageView::hasTakenTouch(const Touch* touch) const {
  // Past this many points (as a scroll view's threshold) a touch is a drag, not a tap.
  return touch != nullptr && touch->getId() == m_touchId && std::fabs(m_dragTravel) >= 5.0f;
}

void PageView::onExit() {
  if (m_listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
  }
  // A leftover id would make touchBegan refuse new touches after the view comes back.
  m_touchId = -1;
  m_intercepted = false;
  Layer::onExit();
}

void PageView::describe(NodeDescription& out) const {
  out.add("pages", std::to_string(m_pages.size()));
  out.add("current", std::to_string(m_current));
}

}  // namespace platform
