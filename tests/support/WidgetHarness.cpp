/*
 * Turns requests on widgets into simulated touches at world points worked out from each node's own
 * rectangle. A call first checks that the widget could take part, and a failed check returns false
 * without sending a touch. For presses, scrolls, cell taps and page turns, true means that the
 * touch was sent, not that the widget reacted; typing goes further and confirms that the box
 * opened. The fixture drops the sprite and texture caches ahead of the engine's own setup and
 * teardown.
 */
#include "support/WidgetHarness.h"

#include "platform/base/Log.h"
#include "platform/nodes/Clipper.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/PageView.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"

namespace testing_support {

using platform::Vec2;

Vec2 WidgetHarness::centreOf(const platform::Node* node) {
  const platform::Size size = node->getContentSize();
  // Local coordinates start at the rectangle's lower left corner whatever the anchor is, so half
  // the size is the middle: 200 by 80 gives (100, 40). The conversion then applies the position
  // and scale of the node and its ancestors.
  return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool WidgetHarness::press(platform::ControlButton* button) {
  if (button == nullptr) return false;
  const Vec2 at = centreOf(button);
  if (!button->canClaimTouchAt(at)) {
    platform::log("WidgetHarness: button \"%s\" cannot be pressed", button->getCurrentTitle().c_str());
    return false;
  }
  m_engine.tap(at);
  return true;
}

bool WidgetHarness::press(platform::ImageButton* button) {
  if (button == nullptr) return false;
  const Vec2 at = centreOf(button);
  if (!button->canClaimTouchAt(at)) {
    platform::log("WidgetHarness: image button \"%s\" cannot be pressed", button->getNormalFile().c_str());
    return false;
  }
  m_engine.tap(at);
  return true;
}

bool WidgetHarness::typeInto(platform::EditBox* box, const std::string& text, bool pressReturn) {
  if (box == nullptr) return false;
  // A box that is already editing is not tapped again; the text goes straight in.
  if (!box->isEditing()) {
    // The keyboard opens only when the tap reaches the box: a popup's mask above it swallows it.
    const Vec2 at = centreOf(box);
    if (!box->canClaimTouchAt(at)) {
      platform::log("WidgetHarness: edit box \"%s\" cannot be tapped", box->getPlaceHolder().c_str());
      return false;
    }
    m_engine.tap(at);
    // The check before the tap asks the box alone and cannot tell that a node above will take the
    // touch, so the result is confirmed here before anything is typed.
    if (!box->isEditing()) {
      platform::log("WidgetHarness: the tap on edit box \"%s\" did not reach it", box->getPlaceHolder().c_str());
      return false;
    }
  }
  box->insertText(text);
  box->endEditing(pressReturn);
  return true;
}

bool WidgetHarness::scroll(platform::ScrollView* view, const Vec2& delta) {
  if (view == nullptr || !view->isRunning() || !view->isVisibleInTree() || !view->isTouchEnabled()) return false;
  const Vec2 from = centreOf(view);
  m_engine.drag(from, from + delta, 5);
  return true;
}

bool WidgetHarness::scroll(platform::ScrollView* view, const Vec2& delta, const platform::Node* startOn) {
  if (view == nullptr || startOn == nullptr || !view->isRunning() || !view->isVisibleInTree() ||
      !view->isTouchEnabled() || !startOn->isRunning() || !startOn->isVisibleInTree()) {
    return false;
  }
  const Vec2 from = centreOf(startOn);
  // A button in a half-scrolled cell may have its centre outside the view, where a drag would not
  // begin on the list.
  if (!view->getViewRect().containsPoint(from)) return false;
  m_engine.drag(from, from + delta, 5);
  return true;
}

bool WidgetHarness::tapCell(platform::TableView* table, ssize_t idx) {
  if (table == nullptr) return false;
  platform::TableViewCell* cell = table->cellAtIndex(idx);
  if (cell == nullptr || table->getDataSource() == nullptr) return false;
  // The size comes from the data source, not from the cell node, and serves for both the centre
  // and the overlap below.
  const platform::Size size = table->getDataSource()->tableCellSizeForIndex(table, idx);
  const Vec2 at = cell->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
  if (!table->getViewRect().containsPoint(at)) {
    // Partly shown: tap the middle of the part inside the view.
    const platform::Rect view = table->getViewRect();
    const platform::Rect box = cell->getNodeToWorldTransform().applyToRect(platform::Rect(Vec2::ZERO, size));
    // Intersects the cell with the view in world coordinates. With a view from y = 100 to 500 and
    // a cell from 460 to 560, the centre at 510 is outside, the overlap is 460 to 500 and the tap
    // lands at 480.
    const float lowY = std::max(view.getMinY(), box.getMinY());
    const float highY = std::min(view.getMaxY(), box.getMaxY());
    const float lowX = std::max(view.getMinX(), box.getMinX());
    const float highX = std::min(view.getMaxX(), box.getMaxX());
    // Rectangles that merely share an edge have no area in common and count as not shown.
    if (lowY >= highY || lowX >= highX) return false;
    m_engine.tap(Vec2((lowX + highX) * 0.5f, (lowY + highY) * 0.5f));
    return true;
  }
  m_engine.tap(at);
  return true;
}

bool WidgetHarness::turnPage(platform::PageView* view, int direction) {
  if (view == nullptr || !view->isRunning() || !view->isVisibleInTree() || direction == 0) return false;
  if (view->getPages().empty()) return false;  // nothing there to drag
  const Vec2 from = centreOf(view);
  const float width = view->getContentSize().width * 0.5f;
  // The finger moves against the page direction: a positive direction drags left. The distance is
  // half the view's width, so on a view 720 wide it runs 360 from the centre to the edge.
  m_engine.drag(from, from + Vec2(direction > 0 ? -width : width, 0.0f), 5);
  m_engine.advance(0.5);
  return true;
}

void resetWidgetCaches() {
  platform::TextureCache::destroyInstance();
  platform::SpriteFrameCache::destroyInstance();
}

void WidgetTest::SetUp() {
  resetWidgetCaches();
  EngineTest::SetUp();
}

void WidgetTest::TearDown() {
  // The texture cache's worker posts to the director's scheduler: it goes first.
  resetWidgetCaches();
  EngineTest::TearDown();
}

}  // namespace testing_support
