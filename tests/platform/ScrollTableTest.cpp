/*
 * Drives tables, scroll views and page views with simulated touches and checks offsets, shown
 * cells, listener calls and cleanup. Rows feeds the tables: it hands out cells, relabels reused
 * ones and logs the indexes touched or pressed, and makeTable ties it to a table before reloadData
 * asks for cells. Heights grow upwards, so a list at its top has the offset view height minus
 * content height, and offset 0 shows its bottom end. The fixture's `rows` is shared by the tables
 * of a test, so loops set its count or counter again before building the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/PageView.h"
#include "platform/widgets/TableView.h"
#include "support/NodeFinder.h"
#include "support/SceneDump.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;
using Fill = TableView::VerticalFillOrder;

// 30 rows of 100 in a view of 500: five rows show at a time. Each cell holds a label with its
// row and a button that records presses.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Size cellSizeForTable(TableView*) override { return Size(600, 100); }
  ssize_t numberOfCellsInTableView(TableView*) override { return count; }
  // Takes a cell put aside for reuse if the table has one and builds one otherwise, so children
  // and button listener are set up once per cell while the label is rewritten on each call. Tags 1
  // and 2 are how the tests find label and button again.
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
      cell = TableViewCell::create();
      ++created;
      Label* label = Label::createWithSystemFont("", "DroidSansFallback", 20);
      cell->addChild(label, 0, 1);
      ControlButton* button = ControlButton::create(Label::createWithSystemFont("go", "", 20),
                                                    Scale9Sprite::createWithSpriteFrameName("btn.png"));
      button->setPreferredSize(Size(100, 60));
      button->setPosition(500, 50);
      // A cell serves many rows in its life, so the handler reads the index from the button's
      // parent at press time; an index captured here would go stale with the first reuse.
      button->addTargetWithActionForControlEvents(
          nullptr, [this](Ref* sender, Control::EventType) {
            auto* cellOfButton = dynamic_cast<TableViewCell*>(static_cast<Node*>(
                static_cast<ControlButton*>(sender)->getParent()));
            pressed.push_back(cellOfButton->getIdx());
          },
          Control::EventType::TOUCH_UP_INSIDE);
      cell->addChild(button, 0, 2);
    }
    // Rows are listed from the top in bottom-up tables: index a shows row count - 1 - a.
    const ssize_t row = fill == Fill::BOTTOM_UP ? count - 1 - idx : idx;
    // With 30 rows, index 29 reads "row 0" in a bottom-up table and "row 29" in a top-down one.
    cell->getChildByTag<Label*>(1)->setString("row " + std::to_string(row));
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

  // Has to match the table's own fill order, or the labels run the wrong way; makeTable sets both.
  Fill fill = Fill::BOTTOM_UP;
  ssize_t count = 30;
  // Counts cells built rather than reused, which lets a test bound how many a full scroll needs.
  int created = 0;
  // Holds cell indexes, not row numbers, as `pressed` does: the top row of a bottom-up table of 30
  // is logged as 29.
  std::vector<ssize_t> touched;
  std::vector<ssize_t> pressed;
};

class ScrollTableTest : public testing_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  }

  TableView* makeTable(Fill fill) {
    rows.fill = fill;
    TableView* table = TableView::create(&rows, Size(600, 500));
    table->setVerticalFillOrder(fill);
    table->setDelegate(&rows);
    table->setPosition(60, 300);  // the view covers (60..660, 300..800)
    // Without bounce the offset stops exactly at the ends, so tests can compare it right after a
    // drag.
    table->setBounceable(false);
    scene()->addChild(table);
    table->reloadData();
    return table;
  }

  // The rows shown, top to bottom, read from the cells' labels and positions.
  std::vector<std::string> shownRows(TableView* table) {
    std::vector<std::pair<float, std::string>> shown;
    for (TableViewCell* cell : table->getCellsUsed()) {
      // A cell counts as shown when its middle lies within 300..800, which ties this helper to the
      // position makeTable gives. At the opening offset row 0 starts at 300 - 2500 + 2900 = 700
      // and its middle is at 750. The height is negated so that the ascending sort runs from top
      // to bottom.
      const Vec2 world = cell->convertToWorldSpace(Vec2(0, 50));
      if (world.y < 300 || world.y > 800) continue;
      shown.emplace_back(-world.y, cell->getChildByTag<Label*>(1)->getString());
    }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (const auto& s : shown) names.push_back(s.second);
    return names;
  }

  Rows rows;
};

TEST_F(ScrollTableTest, ThirtyRowsInBothFillOrdersReuseCellsAndOpenAtTheTop) {
  for (Fill fill : {Fill::BOTTOM_UP, Fill::TOP_DOWN}) {
    SCOPED_TRACE(fill == Fill::BOTTOM_UP ? "bottom-up" : "top-down");
    rows.created = 0;
    TableView* table = makeTable(fill);
    // Opening at the top: the container's top edge meets the view's.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 500 - 3000));
    EXPECT_EQ(shownRows(table), (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3", "row 4"}));
    EXPECT_EQ(table->getCellsUsed().size(), 5u);
    // Index to place: bottom-up puts index 0 at the bottom, top-down at the top.
    const ssize_t topIndex = fill == Fill::BOTTOM_UP ? 29 : 0;
    ASSERT_NE(table->cellAtIndex(topIndex), nullptr);
    // The topmost of 30 rows starts at 3000 - 100 = 2900 in the container, whichever index it has.
    EXPECT_EQ(table->cellAtIndex(topIndex)->getPosition(), Vec2(0, 2900));
    EXPECT_EQ(table->offsetFromIndex(fill == Fill::BOTTOM_UP ? 0 : 29), Vec2(0, 0));

    // Scroll through everything: cells are reused, never more than fit plus one.
    for (int step = 1; step <= 25; ++step) {
      // Stops half a row off, from -2450 to -50, which needs the most cells: four whole rows and a
      // half row at both ends make six.
      table->setContentOffset(Vec2(0, -2500 + 100 * step - 50));
      EXPECT_LE(table->getCellsUsed().size(), 6u);
    }
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_EQ(shownRows(table), (std::vector<std::string>{"row 25", "row 26", "row 27", "row 28", "row 29"}));
    // Six for the half-row stops and one to spare, against thirty if nothing were reused.
    EXPECT_LE(rows.created, 7);
    const ssize_t bottomIndex = fill == Fill::BOTTOM_UP ? 0 : 29;
    ASSERT_NE(table->cellAtIndex(bottomIndex), nullptr);
    EXPECT_EQ(table->cellAtIndex(bottomIndex)->getPosition(), Vec2(0, 0));
    // Each live index has exactly one cell.
    std::set<ssize_t> indices;
    for (TableViewCell* cell : table->getCellsUsed()) indices.insert(cell->getIdx());
    EXPECT_EQ(indices.size(), table->getCellsUsed().size());

    // A reload keeps the offset.
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    table->removeFromParent();
  }
}

TEST_F(ScrollTableTest, TapOnACellReachesTheDelegateAndDragsScroll) {
  TableView* table = makeTable(Fill::BOTTOM_UP);
  // The top row, index 29, spans y 700..800 on screen.
  engine.tap(Vec2(200, 750));
  EXPECT_EQ(rows.touched, std::vector<ssize_t>{29});
  // Index 27 is row 2 and in view; index 3 is row 26, far below, so the harness reports that it
  // could not tap it.
  EXPECT_TRUE(widgets.tapCell(table, 27));
  EXPECT_EQ(rows.touched, (std::vector<ssize_t>{29, 27}));
  EXPECT_FALSE(widgets.tapCell(table, 3));  // not shown

  // Dragging up by 200 shows two more rows and is no tap.
  EXPECT_TRUE(widgets.scroll(table, Vec2(0, 200)));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -2300));
  EXPECT_EQ(shownRows(table).front(), "row 2");
  EXPECT_EQ(rows.touched.size(), 2u);
  // Without bounce a drag stops at the ends.
  EXPECT_TRUE(widgets.scroll(table, Vec2(0, -400)));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -2500));
}

TEST_F(ScrollTableTest, ButtonInsideAScrolledTableIgnoresTouchesOutsideTheView) {
  TableView* table = makeTable(Fill::BOTTOM_UP);
  // Scrolled by one row, index 23's cell sits just below the view (y 200..300 on screen). The
  // table lays out only what shows, so that cell is put there by hand.
  table->setContentOffset(Vec2(0, -2500 + 100));
  // Index 23 is row 6 and starts at 2300 in the container, so with the offset at -2400 it begins
  // at 300 - 2400 + 2300 = 200 on screen.
  table->updateCellAtIndex(23);
  TableViewCell* below = table->cellAtIndex(23);
  ASSERT_NE(below, nullptr);
  auto* button = below->getChildByTag<ControlButton*>(2);
  const Vec2 centre = testing_support::WidgetHarness::centreOf(button);
  // Guards the set-up: were the button inside the view, the checks below would prove nothing about
  // touches outside it.
  ASSERT_LT(centre.y, 300.0f);
  engine.tap(centre);
  EXPECT_TRUE(rows.pressed.empty());
  EXPECT_FALSE(widgets.press(button));

  // A button of a shown row works, and the tap is the button's, not the cell's.
  auto* shown = table->cellAtIndex(26)->getChildByTag<ControlButton*>(2);
  EXPECT_TRUE(widgets.press(shown));
  EXPECT_EQ(rows.pressed, std::vector<ssize_t>{26});
  EXPECT_TRUE(rows.touched.empty());
}

TEST_F(ScrollTableTest, ScrollViewOffsetsPercentagesAndBounce) {
  ScrollView* view = ScrollView::create(Size(560, 400));
  view->setDirection(ScrollView::Direction::VERTICAL);
  view->setContainerSize(Size(560, 1400));
  view->setPosition(80, 100);
  scene()->addChild(view);
  // The lowest offset is view height minus container height, 400 - 1400 = -1000.
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, -1000));
  EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

  view->jumpToTop();
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -1000));
  // Percent counts from the top: 32 % of the 1000 to scroll gives -1000 + 320 = -680. The look at
  // 0.25 s, half the duration, shows that the offset travels there rather than jumps.
  view->scrollToPercentVertical(32, 0.5f, true);
  engine.advance(0.25);
  const float halfway = view->getContentOffset().y;
  EXPECT_GT(halfway, -1000.0f);
  EXPECT_LT(halfway, -680.0f);
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -680.0f);
  EXPECT_NEAR(view->getScrolledPercentVertical(), 32.0f, 1e-3f);

  view->setContentOffset(Vec2(0, -200), true);
  engine.advance(0.2);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));

  // With bounce a drag pulls past the end and settles back when released.
  EXPECT_TRUE(widgets.scroll(view, Vec2(0, 300)));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 100));
  engine.advance(0.2);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  const std::string dump = testing_support::dumpTree(view);
  EXPECT_NE(dump.find("direction=\"vertical\" container=\"560x1400\" offset=\"0,0\" bounce=\"1\" clip=\"1\""),
            std::string::npos)
      << dump;

  view->setTouchEnabled(false);
  EXPECT_FALSE(widgets.scroll(view, Vec2(0, -300)));
}

TEST_F(ScrollTableTest, PageViewTurnsByDragAndByCall) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(720, 300));
  pages->setPosition(0, 500);
  for (int i = 0; i < 5; ++i) {
    Node* page = Node::create();
    page->setContentSize(Size(720, 300));
    pages->addPage(page);
  }
  std::vector<ssize_t> turns;
  pages->addEventListener([&](Ref* sender, PageView::EventType) {
    // Reads the index during the event, so `turns` also shows that the current page has changed
    // before the listener is told.
    turns.push_back(static_cast<PageView*>(static_cast<Node*>(sender))->getCurrentPageIndex());
  });
  scene()->addChild(pages);

  EXPECT_TRUE(widgets.turnPage(pages, +1));
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(pages->getInnerContainer()->getPositionX(), -720.0f);
  EXPECT_TRUE(widgets.turnPage(pages, -1));
  EXPECT_TRUE(widgets.turnPage(pages, -1));  // already the first page: stays
  // The second turn back has nowhere to go, yet the listener is still told, hence the repeated 0.
  EXPECT_EQ(turns, (std::vector<ssize_t>{1, 0, 0}));

  pages->scrollToPage(3);
  engine.advance(0.4);
  EXPECT_EQ(turns.back(), 3);
  EXPECT_NE(testing_support::dumpTree(pages).find("pages=\"5\" current=\"3\""), std::string::npos);
  // An index past the end is cut to the last page, 4 for five pages.
  pages->setCurrentPageIndex(9);
  EXPECT_EQ(pages->getCurrentPageIndex(), 4);
  pages->removeAllPages();
  EXPECT_EQ(pages->getPages().size(), 0u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}


TEST_F(ScrollTableTest, AReloadWithFewerRowsBringsTheOffsetBackAndShowsThemAtOnce) {
  for (Fill fill : {Fill::BOTTOM_UP, Fill::TOP_DOWN}) {
    SCOPED_TRACE(fill == Fill::BOTTOM_UP ? "bottom-up" : "top-down");
    rows.count = 30;
    TableView* table = makeTable(fill);
    table->setBounceable(true);  // the default
    table->setContentOffset(Vec2(0, -1200));
    rows.count = 3;
    table->reloadData();
    // Three rows of 100 in a view of 500 rest at the top.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 200));
    EXPECT_EQ(shownRows(table), (std::vector<std::string>{"row 0", "row 1", "row 2"}));
    rows.count = 12;
    table->reloadData();
    // Growing again must fill the view; which five rows show is left open.
    EXPECT_EQ(shownRows(table).size(), 5u);
    table->removeFromParent();
  }
}

TEST_F(ScrollTableTest, CellsPutAsideForReuseAreCleanedUpWithTheTable) {
  ActionManager* actions = Director::getInstance()->getActionManager();
  TableView* table = makeTable(Fill::BOTTOM_UP);
  for (TableViewCell* cell : table->getCellsUsed()) {
    Node* badge = cell->getChildByTag(1);
    // This action does not end by itself, so the count can drop to 0 at the end through cleanup
    // alone.
    badge->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f))));
  }
  rows.count = 1;
  table->reloadData();  // four badged cells go aside
  ASSERT_GT(table->getFreeCellCount(), 0u);
  ASSERT_GT(actions->getNumberOfRunningActions(), 0u);
  // The table has to clean up the four cells put aside as well as the one still in use.
  table->removeFromParent();
  engine.frame();
  EXPECT_EQ(actions->getNumberOfRunningActions(), 0u) << "no blinking badge outlives its table";
}

TEST_F(ScrollTableTest, ClampingRestsAtTheTopLeftAndOnlyAlongTheDirection) {
  // `asked` is the offset set and `settled` the one expected. Content smaller than the view, or
  // lying across the list's direction, rests at x 0 and at y = view height minus content height:
  // 400 - 100 = 300 for the small one, 400 - 600 = -200 for the tall horizontal list. Along the
  // direction, larger content keeps an offset that is in range and has others cut to the nearest
  // end, so -700 becomes 400 - 1000 = -600.
  struct Case {
    const char* name;
    ScrollView::Direction direction;
    Size container;
    Vec2 asked;
    Vec2 settled;
  };
  // The view is 400x400.
  const Case cases[] = {
      {"smaller content, both ways", ScrollView::Direction::BOTH, Size(200, 100), Vec2(50, -50), Vec2(0, 300)},
      {"vertical list, narrower content", ScrollView::Direction::VERTICAL, Size(300, 1000), Vec2(40, -100),
       Vec2(0, -100)},
      {"vertical list, wider content", ScrollView::Direction::VERTICAL, Size(600, 1000), Vec2(-100, -100),
       Vec2(0, -100)},
      {"horizontal list, taller content", ScrollView::Direction::HORIZONTAL, Size(1000, 600), Vec2(-100, 0),
       Vec2(-100, -200)},
      {"both ways, larger content", ScrollView::Direction::BOTH, Size(1000, 1000), Vec2(-100, -700),
       Vec2(-100, -600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollView* view = ScrollView::create(Size(400, 400));
    view->setDirection(c.direction);
    view->setBounceable(false);
    view->setContainerSize(c.container);
    view->setPosition(100, 100);
    scene()->addChild(view);
    view->setContentOffset(c.asked);
    EXPECT_EQ(view->getContentOffset(), c.settled);
    // A diagonal drag moves a list only along its direction.
    const Vec2 before = view->getContentOffset();
    // The result is not checked, since the point here is the axis across the direction, which must
    // not move.
    widgets.scroll(view, Vec2(30, 30));
    const Vec2 after = view->getContentOffset();
    if (c.direction == ScrollView::Direction::VERTICAL) {
      EXPECT_EQ(after.x, before.x);
    }
    if (c.direction == ScrollView::Direction::HORIZONTAL) {
      EXPECT_EQ(after.y, before.y);
    }
    view->removeFromParent();
  }
}

TEST_F(ScrollTableTest, AScaledPopupMovesItsListByTheFingersDistance) {
  Node* popup = Node::create();
  popup->setScale(2.0f);
  scene()->addChild(popup);
  ScrollView* view = ScrollView::create(Size(200, 200));
  view->setDirection(ScrollView::Direction::VERTICAL);
  view->setBounceable(false);
  view->setContainerSize(Size(200, 1000));
  view->setPosition(50, 50);  // on screen 100..500 both ways
  popup->addChild(view);
  view->jumpToTop();
  // Measured on screen, not by the offset: at scale 2 a finger's 100 is 50 in the list's own
  // units, and a drag applied unscaled would move the list by 200.
  const float before = view->getContainer()->convertToWorldSpace(Vec2::ZERO).y;
  EXPECT_TRUE(widgets.scroll(view, Vec2(0, 100)));
  const float after = view->getContainer()->convertToWorldSpace(Vec2::ZERO).y;
  EXPECT_NEAR(after - before, 100.0f, 0.01f) << "the list follows the finger on screen";
}

TEST_F(ScrollTableTest, RemovingAllPagesDuringATurnStopsIt) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(720, 300));
  for (int i = 0; i < 3; ++i) {
    Node* page = Node::create();
    page->setContentSize(Size(720, 300));
    pages->addPage(page);
  }
  int turns = 0;
  pages->addEventListener([&](Ref*, PageView::EventType) { ++turns; });
  scene()->addChild(pages);
  pages->scrollToPage(2);
  // Stops partway through the turn. Its end would call the listener, so `turns` still at 0 after
  // another 0.5 s shows that the turn was dropped with the pages.
  engine.advance(0.1);
  pages->removeAllPages();
  engine.advance(0.5);
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(pages->getInnerContainer()->getPositionX(), 0.0f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_FALSE(widgets.turnPage(pages, +1)) << "zero pages: nothing to turn";
  pages->addPage(Node::create());
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}


// A drag that starts on a button in a list scrolls the list and cancels the press; a tap still
// presses. Swallowing or not, the button never fires as well.
TEST_F(ScrollTableTest, ADragThatStartsOnAButtonScrollsTheListInsteadOfPressing) {
  struct Case {
    const char* name;
    bool imageButton;
    bool swallow;
  };
  const Case cases[] = {
      {"control button (swallows)", false, true},
      {"image button, swallowing", true, true},
      {"image button, not swallowing", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollView* view = ScrollView::create(Size(400, 400));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContainerSize(Size(400, 1200));
    view->setPosition(100, 100);
    view->setBounceable(false);
    scene()->addChild(view);
    view->jumpToTop();
    int clicks = 0;
    Node* button = nullptr;
    if (c.imageButton) {
      ImageButton* image = ImageButton::create("btnTop.png", "btnTopDown.png");
      image->setSwallowTouches(c.swallow);
      // Turns on the zoom while pressed, so the scale check below has something to see undone.
      image->setPressedActionEnabled(true);
      image->addClickEventListener([&](Ref*) { ++clicks; });
      button = image;
    } else {
      ControlButton* control = ControlButton::create(Label::createWithSystemFont("go", "", 20),
                                                     Scale9Sprite::createWithSpriteFrameName("btn.png"));
      control->setPreferredSize(Size(100, 60));
      control->addTargetWithActionForControlEvents(
          nullptr, [&](Ref*, Control::EventType) { ++clicks; }, Control::EventType::TOUCH_UP_INSIDE);
      button = control;
    }
    button->setPosition(200, 1000);  // on screen at (300, 300) with the list at its top
    view->addChild(button);
    ASSERT_TRUE(view->getViewRect().containsPoint(testing_support::WidgetHarness::centreOf(button)));

    const float before = view->getContentOffset().y;
    EXPECT_TRUE(widgets.scroll(view, Vec2(0, 100), button));
    EXPECT_NEAR(view->getContentOffset().y - before, 100.0f, 0.01f) << "the list follows the drag";
    EXPECT_EQ(clicks, 0) << "a drag is no press";
    // Gives the zoom time to run back before the scale is compared.
    engine.advance(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "zoom undone";
    if (c.imageButton) {
      EXPECT_FALSE(static_cast<ImageButton*>(button)->isHighlighted());
    } else {
      EXPECT_EQ(static_cast<ControlButton*>(button)->getState(), Control::State::NORMAL);
    }

    // A tap still presses, and the list stays put.
    const Vec2 offset = view->getContentOffset();
    // The drag moved the button up by 100, so its centre is worked out again; the one click
    // counted is this tap's.
    engine.tap(testing_support::WidgetHarness::centreOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getContentOffset(), offset);
    // And the list takes the next touch as usual.
    EXPECT_TRUE(widgets.scroll(view, Vec2(0, 50)));
    EXPECT_NEAR(view->getContentOffset().y - offset.y, 50.0f, 0.01f);
    // Takes the button off the scene with its list before `clicks`, which its handler holds by
    // reference, goes out of scope.
    view->removeFromParent();
  }
}

}  // namespace
