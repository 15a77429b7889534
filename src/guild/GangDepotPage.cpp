/*
 * Lays cards out in a scrolling grid and turns touches into a card index for the derived page. The
 * cards are not touch targets themselves: one listener, alive between onEnter and onExit, measures
 * the movement, and onTap then searches the container for the card that was hit. The tag given in
 * rebuild carries the index back.
 */
#include "guild/GangDepotPage.h"

#include <cmath>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/PageHandlers.h"

using namespace platform;

GangDepotPage::GangDepotPage() = default;
// Defined here because the header only declares PageHandlers, and destroying the unique_ptr needs
// the complete type.
GangDepotPage::~GangDepotPage() = default;

// Rows count down from the top while y grows upwards. With 7 cards there are (7 + 2) / 3 = 3 rows;
// card 4 is in column 1, row 1, so its centre is x = 300, y = 265 * 2 - 133 = 397.
Vec2 GangDepotPage::cardCentre(int index, int count) {
  const int rows = (count + 2) / 3;
  return Vec2(100.0f + 200.0f * static_cast<float>(index % 3), ROW_HEIGHT * static_cast<float>(rows - index / 3) - 133.0f);
}

bool GangDepotPage::initPage() {
  if (!TabLayer::init()) return false;
  const Size window = Director::getInstance()->getWinSize();
  setContentSize(Size(window.width, window.height - 110.0f));
  m_Container = Node::create();
  m_ScrollView = ScrollView::create(Size(593.0f, VIEW_HEIGHT), m_Container);
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setPosition(Vec2(43.0f, 110.0f));
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setTouchEnabled(true);
  addChild(m_ScrollView);
  return true;
}

void GangDepotPage::placeGrid(int count, float width) {
  const float height = ROW_HEIGHT * static_cast<float>((count + 2) / 3);
  m_ScrollView->setContainerSize(Size(width, height));
  // Lines the grid's top up with the view's top: three rows are 795 high and give -116, a single
  // row gives 414.
  m_ScrollView->setContentOffset(Vec2(0.0f, VIEW_HEIGHT - height));
}

// Cards scrolled past the edge keep their boxes, so without this test a touch outside the view
// could hit one.
bool GangDepotPage::inView(const Vec2& location) const {
  if (m_ScrollView == nullptr) return false;
  const Vec2 local = m_ScrollView->convertToNodeSpace(location);
  const Size size = m_ScrollView->getViewSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void GangDepotPage::onTap(const Vec2& location) {
  if (m_Container == nullptr) return;
  for (Node* card : m_Container->getChildren()) {
    for (int part : {FRAME_TAG, BUTTON_TAG}) {
      Node* hit = card->getChildByTag(part);
      if (hit == nullptr || !hit->isVisible() || !hit->getBoundingBox().containsPoint(card->convertToNodeSpace(location))) continue;
      const int index = card->getTag() - CARD_TAG;
      if (pulses()) hit->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
      if (part == FRAME_TAG) {
        onTouchIcon(index);
      } else {
        onTouchCharge(index);
      }
      // One tap gives one action, and the child list is not walked any further after the page's
      // callback has run.
      return;
    }
  }
}

void GangDepotPage::onEnter() {
  TabLayer::onEnter();
  m_Listener = EventListenerTouchOneByOne::create();
  // Touches are passed on, so that the scroll view can still be dragged.
  m_Listener->setSwallowTouches(false);
  m_Listener->onTouchBegan = [this](Touch* touch, Event*) {
    m_Moved = Vec2::ZERO;
    return isActivited() && inView(touch->getLocation());
  };
  m_Listener->onTouchMoved = [this](Touch* touch, Event*) { m_Moved = m_Moved + touch->getDelta(); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event*) {
    // m_Moved is the net shift at release: steps of (6, 0) and (0, 8) give a length of 10, which
    // is no longer a tap.
    if (m_Moved.length() >= TAP_SLOP || !isVisible() || !inView(touch->getLocation())) return;
    onTap(touch->getLocation());
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, this);
  m_Handlers = std::make_unique<PageHandlers>();
  registerHandlers(*m_Handlers);
}

void GangDepotPage::onExit() {
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  m_Handlers.reset();
  TabLayer::onExit();
}
