/*
 * Tests GridTap::cellAt, which finds the cell of a scrolled grid under a tap. The fixture lays out
 * a scroll view, its container and four cells by hand, and the tests pass world points made from
 * container points. A tap must lie inside the window and on a cell the optional filter accepts;
 * otherwise the answer is null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "inventory/GridTap.h"
#include "platform/engine/Node.h"
#include "platform/widgets/ScrollView.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;

// A window 300 x 100 at (50, 50) on a grid 300 high scrolled to its top: container y 200 to 300
// shows. Cells are 100 x 100 with their origin at their bottom-left corner; the top row's third
// place is blank.
class GridTapCellAtTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scroll = ScrollView::create(Size(300, 100));
    ASSERT_NE(scroll, nullptr);
    hold = scroll;
    scroll->setPosition(Vec2(50, 50));
    scroll->setContainerSize(Size(300, 300));
    container = scroll->getContainer();
    container->setPosition(Vec2(0, -200));
    shown = addCell(Vec2(0, 200));
    faded = addCell(Vec2(100, 200));
    faded->setOpacity(100);
    hidden = addCell(Vec2(0, 0));
    behind = addCell(Vec2(0, 200));  // under `shown`: the first listed answers
  }
  Node* addCell(const Vec2& origin) {
    Node* cell = Node::create();
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setContentSize(Size(100, 100));
    cell->setPosition(origin);
    container->addChild(cell);
    cells.push_back(cell);
    return cell;
  }
  // The world point of a point in the container.
  Vec2 world(const Vec2& inContainer) const { return Vec2(50, 50) + Vec2(0, -200) + inContainer; }

  // The scroll view is given no parent here, so this reference keeps it alive for the test.
  RefPtr<ScrollView> hold;
  ScrollView* scroll = nullptr;
  Node* container = nullptr;
  Node* shown = nullptr;
  Node* faded = nullptr;
  Node* hidden = nullptr;
  Node* behind = nullptr;
  std::vector<Node*> cells;
};

TEST_F(GridTapCellAtTest, AnswersTheFirstTakenCellUnderATapInsideTheWindow) {
  // Declared as std::function so that it can stand beside nullptr in the conditional below; with
  // nullptr any cell is taken. The faded cell's opacity of 100 fails the limit of 200.
  const std::function<bool(Node*)> opaque = [](Node* cell) { return cell->getDisplayedOpacity() > 200; };
  // Container point (50, 250) becomes world (100, 100), inside the window, which covers 50 to 350
  // across and 50 to 150 up. Point (50, 50) becomes (100, -100): it lies on a cell, but below the
  // window.
  const struct {
    const char* what;
    Vec2 at;
    bool opaqueOnly;
    Node* expected;
  } cases[] = {
      {"a shown cell, before the one listed under it", Vec2(50, 250), false, shown},
      {"a faded cell when any is taken", Vec2(150, 250), false, faded},
      {"a faded cell when only opaque ones are", Vec2(150, 250), true, nullptr},
      {"a cell scrolled out of the window", Vec2(50, 50), false, nullptr},
      {"the window's blank", Vec2(250, 250), false, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridTap::cellAt(scroll, container, cells, world(c.at), c.opaqueOnly ? opaque : nullptr), c.expected) << c.what;
  }
}

TEST_F(GridTapCellAtTest, NothingWithoutAScrollViewOrContainer) {
  // The same point finds a cell in the test above, so null here comes from the missing view or
  // container.
  EXPECT_EQ(GridTap::cellAt(nullptr, container, cells, world(Vec2(50, 250))), nullptr);
  EXPECT_EQ(GridTap::cellAt(scroll, nullptr, cells, world(Vec2(50, 250))), nullptr);
}

}  // namespace
