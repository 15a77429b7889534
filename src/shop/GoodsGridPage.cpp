/*
 * Provides the scrolling board, the item frames and the tap handling that goods pages build on. A
 * derived page calls buildBoard(), adds the nodes from makeItem() to m_Content, and receives taps
 * through onItemBuy() and onItemDetail(). The item number travels in the node's tag, which
 * getItem() and onTap() turn back into n. The touch listener lives from onEnter() to onExit().
 */
#include "shop/GoodsGridPage.h"

#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/NodeTool.h"

using namespace platform;

// Has to run before onEnter(), which registers no touch listener while m_Content is null. With h
// 1000 and s 1 the board is 680 by 960 and the scroll view 660 by 940, set in by 10 on each side.
bool GoodsGridPage::buildBoard(float width, float h, float s) {
  m_Scale = s;
  const Size board(680, h - 40.0f * s);
  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(35, 31, 1, 1), board, Vec2(0.5f, 0.5f),
                                                  Vec2(width / 2.0f, h / 2.0f), this);
  const Size view(board.width - 20.0f, board.height - 20.0f);
  m_Content = Node::create();
  m_Content->setContentSize(view);
  m_ScrollView = ScrollView::create(view, m_Content);
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setTouchEnabled(true);
  m_ScrollView->setPosition(Vec2(10, 10));
  m_ScrollView->setContentOffset(Vec2(0, 0));
  // Without the board picture the scroll view hangs directly on the page, so the goods can still
  // be scrolled and tapped.
  if (frame != nullptr) {
    frame->addChild(m_ScrollView);
  } else {
    addChild(m_ScrollView);
  }
  return true;
}

// Returns an item without a parent; the caller places it and adds it to m_Content, where getItem()
// looks. n must not be negative, because onTap() skips tags of 999 and below.
Node* GoodsGridPage::makeItem(const Size& size, int n, const std::string& frameName) {
  Node* item = Node::create();
  item->setContentSize(size);
  item->setAnchorPoint(Vec2(0.5f, 1.0f));
  item->setTag(ITEM_TAG_BASE + n);
  NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), size, Vec2(0, 0), Vec2(0, 0), item);
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite(frameName, Rect(0, 0, 0, 0), Size(116, 116), Vec2(0.5f, 0.5f),
                                                      Vec2(91, 187), item)) {
    frame->setTag(FRAME_TAG);
  }
  if (Scale9Sprite* plate = NodeTool::addScale9Sprite("btnBackgroundBlue.png", Rect(0, 0, 0, 0), Size(118, 50), Vec2(0.5f, 0.5f),
                                                      Vec2(91, 36), item)) {
    plate->setTag(PLATE_TAG);
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "购 买", Color4B(255, 255, 255, 255), 24, Vec2(0.5f, 0.5f),
                                          Vec2(59, 25), plate)) {
      label->enableOutline(Color4B(23, 57, 125, 255), 3);
    }
  }
  return item;
}

Node* GoodsGridPage::getItem(int n) const {
  return m_Content != nullptr ? m_Content->getChildByTag(ITEM_TAG_BASE + n) : nullptr;
}

bool GoodsGridPage::insideView(Touch* touch) const {
  if (m_ScrollView == nullptr || m_ScrollView->getParent() == nullptr) return false;
  // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
  // space. The test keeps items scrolled out of view from reacting to a touch outside the window.
  const Vec2 point = m_ScrollView->getParent()->convertToNodeSpace(touch->getLocation());
  return m_ScrollView->getBoundingBox().containsPoint(point);
}

void GoodsGridPage::onEnter() {
  TabLayer::onEnter();
  if (m_Content == nullptr) return;
  m_Listener = EventListenerTouchOneByOne::create();
  // The touch is not swallowed, so the scroll view can use the same one for dragging.
  m_Listener->setSwallowTouches(false);
  m_Listener->onTouchBegan = [this](Touch* touch, Event*) {
    m_Moved = Vec2(0, 0);
    return isActivited() && insideView(touch);
  };
  // Deltas are added as vectors, so onTap() measures the net displacement: (3, 4) has length 5 and
  // is still a tap.
  m_Listener->onTouchMoved = [this](Touch* touch, Event*) { m_Moved = m_Moved + touch->getDelta(); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event*) { onTap(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, m_Content);
}

void GoodsGridPage::onExit() {
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  TabLayer::onExit();
}

void GoodsGridPage::onTap(Touch* touch) {
  if (m_Moved.length() >= TAP_DISTANCE || !isVisible() || !insideView(touch)) return;
  // Held while visiting: an action may rebuild the items.
  std::vector<RefPtr<Node>> items(m_Content->getChildren().begin(), m_Content->getChildren().end());
  for (const RefPtr<Node>& item : items) {
    if (item->getTag() <= 999) continue;
    const int n = item->getTag() - ITEM_TAG_BASE;
    // The plate and the frame are direct children of the item, so the point in item space can be
    // compared with their bounding boxes.
    const Vec2 point = item->convertToNodeSpace(touch->getLocation());
    Node* plate = item->getChildByTag(PLATE_TAG);
    if (plate != nullptr && plate->getBoundingBox().containsPoint(point)) {
      // The animation starts before onItemBuy(), which may replace the items, so the plate is not
      // used afterwards. Returning at the first hit limits a tap to one action.
      plate->runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.2f, 1.0f), nullptr));
      onItemBuy(n);
      return;
    }
    Node* frame = item->getChildByTag(FRAME_TAG);
    if (frame != nullptr && frame->getBoundingBox().containsPoint(point)) {
      frame->runAction(Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.6f, 1.0f), nullptr));
      onItemDetail(n);
      return;
    }
  }
}
