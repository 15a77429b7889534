/*
 * Checks the level path in two layers. The window tests call the static arithmetic that turns the
 * number of levels passed into a range of levels, table rows and row heights. The scene tests then
 * enter the real scene, feed it progress, item and sweep answers, and look at the buttons, labels
 * and popups that result. The path is drawn from the progress answer, so a test that needs buttons
 * calls customs() after enter().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SummitTestSupport.h"
#include "events/BrightSummitChestLevelUI.h"
#include "events/BrightSummitLevelUI.h"
#include "events/BrightSummitScene.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "uikit/WaitProgress.h"

namespace {

using summit_test::level;
using summit_test::SummitTest;
using Window = BrightSummitScene::Window;

// The current level is the one after the last passed. The window reaches 100 levels back and 10
// ahead, cut to 1 and the level count, and rows hold 12 levels. For 150 passed of 300: current
// 151, levels 51 to 161, rows 5 to 14. Row 5 ends at 60 and so shows 10 levels; row 14 starts at
// 157 and shows 5.
TEST(BrightSummitWindowTest, TheShownLevelsAndRowsFollowTheLevelsPassed) {
  const struct {
    int passed;
    int count;
    int current, first, last, firstRow, lastRow, rows, firstRowCount, lastRowCount;
  } cases[] = {
      {0, 300, 1, 1, 11, 1, 1, 1, 12, 11},
      {25, 300, 26, 1, 36, 1, 3, 3, 12, 12},
      {150, 300, 151, 51, 161, 5, 14, 10, 10, 5},
      {147, 300, 148, 48, 158, 4, 14, 11, 1, 2},
      {155, 160, 156, 56, 160, 5, 14, 10, 5, 4},
      {100, 300, 101, 1, 111, 1, 10, 10, 12, 3},
      {101, 300, 102, 2, 112, 1, 10, 10, 11, 4},
      {0, 0, 1, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Window w = BrightSummitScene::computeWindow(c.passed, c.count);
    EXPECT_EQ(w.current, c.current) << c.passed;
    EXPECT_EQ(w.first, c.first) << c.passed;
    EXPECT_EQ(w.last, c.last) << c.passed;
    EXPECT_EQ(w.firstRow, c.firstRow) << c.passed;
    EXPECT_EQ(w.lastRow, c.lastRow) << c.passed;
    EXPECT_EQ(w.rows, c.rows) << c.passed;
    EXPECT_EQ(w.firstRowCount, c.firstRowCount) << c.passed;
    EXPECT_EQ(w.lastRowCount, c.lastRowCount) << c.passed;
  }
}

// Table rows count from 0 at the bottom of the window, not from the start of the path: with 150
// passed, row 0 is levels 51 to 60 and row 9 is 157 to 161.
TEST(BrightSummitWindowTest, EachTableRowHoldsItsLevelsBottomUp) {
  const struct {
    int passed;
    int count;
    int row;
    int from, to;
    float height;  // in full rows, with S = 1 and the one-unit gap left out
  } cases[] = {
      {0, 300, 0, 1, 12, 1.0f},        // the only row: a full row of 1 to 12
      {25, 300, 0, 1, 12, 1.0f},       //
      {25, 300, 1, 13, 24, 1.0f},      //
      {25, 300, 2, 25, 36, 1.0f},      // the top row ends on a full row: no gap
      {150, 300, 0, 51, 60, 10 / 12.0f},
      {150, 300, 9, 157, 161, 5 / 12.0f},
      {147, 300, 0, 48, 48, 1 / 12.0f},
      {147, 300, 1, 49, 60, 1.0f},
      {155, 160, 9, 157, 160, 4 / 12.0f},
  };
  for (const auto& c : cases) {
    const Window w = BrightSummitScene::computeWindow(c.passed, c.count);
    int from = 0;
    int to = 0;
    BrightSummitScene::rowLevels(w, c.row, from, to);
    EXPECT_EQ(from, c.from) << c.passed << " row " << c.row;
    EXPECT_EQ(to, c.to) << c.passed << " row " << c.row;
    const bool fullTop = c.row == w.rows - 1 && c.row != 0 && w.last % 12 == 0;
    // A full row is 1170 units high and a partial one takes its share, less a gap of one unit. Ten
    // levels give 10 / 12 * 1170 - 1 = 974. A top row that ends on a multiple of 12, such as 25 to
    // 36, has no gap and keeps 1170.
    const float expected = c.height * 1170.0f - (fullTop ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(BrightSummitScene::rowHeight(w, c.row, 1.0f), expected) << c.passed << " row " << c.row;
  }
}

class BrightSummitSceneTest : public SummitTest {
 protected:
  BrightSummitScene* enter() {
    BrightSummitScene* scene = BrightSummitScene::create();
    // The frame after the switch lets the scene enter and send its progress request before the
    // test looks at it.
    platform::Director::getInstance()->replaceScene(scene);
    engine.frame();
    return scene;
  }
  // A missing button counts as not grey, so expecting grey also proves that the button is there.
  static bool grey(platform::ControlButton* button) {
    platform::Scale9Sprite* back = button != nullptr ? button->getBackgroundSprite() : nullptr;
    return back != nullptr && back->getState() == platform::Scale9Sprite::State::GRAY;
  }
  static bool hasSwords(platform::ControlButton* button) { return button != nullptr && button->getChildByName("swords") != nullptr; }
};

TEST_F(BrightSummitSceneTest, ThePathWaitsForTheProgressThenMarksTheNextLevel) {
  auto& peer = link();
  ASSERT_TRUE(peer.connected());
  BrightSummitScene* scene = enter();
  EXPECT_EQ(scene->getLevelCount(), kLevels);
  // Nothing is drawn until the progress arrives; the wait spinner stands in for the path
  // meanwhile.
  EXPECT_EQ(scene->getTable()->getCellCount(), 0);
  EXPECT_EQ(summit_test::sentOf<ReqCustomsInfoMessage>(peer).size(), 1u);
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);

  customs(0, {level(5)});
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  EXPECT_EQ(scene->getTable()->getCellCount(), 1);
  EXPECT_TRUE(hasSwords(scene->getLevelButton(1)));
  EXPECT_FALSE(grey(scene->getLevelButton(1)));
  // With nothing passed, the whole first row up to 12 is drawn, although the window's last level
  // is 11; 13 would belong to the next row.
  for (int v = 2; v <= 12; ++v) EXPECT_TRUE(grey(scene->getLevelButton(v))) << v;
  EXPECT_EQ(scene->getLevelButton(13), nullptr);
  // A free level beyond the current one: grey and marked.
  EXPECT_NE(scene->getLevelButton(5)->getChildByName("free"), nullptr);
  EXPECT_EQ(scene->getLevelButton(4)->getChildByName("free"), nullptr);
  EXPECT_EQ(scene->getLevelButton(5)->getScale(), 1.0f);

  customs(25);
  // 25 passed makes 26 current and 36 the last level shown, which is three rows of 12.
  EXPECT_EQ(scene->getTable()->getCellCount(), 3);
  // The upper rows come into sight as the player drags the path down.
  ASSERT_TRUE(ui.widgets().scroll(scene->getTable(), platform::Vec2(0, -1400)));
  engine.advance(1.0);
  EXPECT_TRUE(hasSwords(scene->getLevelButton(26)));
  EXPECT_FALSE(hasSwords(scene->getLevelButton(25)));
  EXPECT_NE(scene->getLevelButton(36), nullptr);
}

TEST_F(BrightSummitSceneTest, ARefusedProgressRequestTakesTheSpinnerDown) {
  link();
  enter();
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  // A result code arrives instead of the progress; it has to end the wait too, or the spinner
  // would stay up.
  deliverCode(1008);
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(BrightSummitSceneTest, AChestOrUnknownLevelGetsNoSwordsAndEndsItsRow) {
  link();
  BrightSummitScene* scene = enter();
  // The types are changed before customs(), because the rows are built when the progress arrives.
  setLevelType(24, 5);
  setLevelType(30, 0);
  // Makes 24 the current level, which would normally carry the swords, and stretches the window to
  // 34.
  customs(23);
  EXPECT_FALSE(hasSwords(scene->getLevelButton(24)));
  EXPECT_NE(scene->getLevelButton(29), nullptr);
  EXPECT_EQ(scene->getLevelButton(30), nullptr);
  // Level 31 lies inside the window and has a type of its own, but the row stops at 30, so neither
  // gets a button.
  EXPECT_EQ(scene->getLevelButton(31), nullptr);
}

TEST_F(BrightSummitSceneTest, TheTokenLabelFollowsOnlyTheFlameToken) {
  link();
  BrightSummitScene* scene = enter();
  EXPECT_EQ(scene->getFlameLabel()->getString(), "圣火令x0");
  holdTokens(7);
  EXPECT_EQ(scene->getFlameLabel()->getString(), "圣火令x7");
  auto other = std::make_unique<ResItemInfoMessage>();
  other->op = 3;
  other->item = std::make_unique<ItemInfo>();
  other->item->id = 880001;
  // A different table id: if the label did not check it, it would now read x2.
  other->item->configId = 21001;
  other->item->count = 2;
  deliver(std::move(other));
  EXPECT_EQ(scene->getFlameLabel()->getString(), "圣火令x7");
}

TEST_F(BrightSummitSceneTest, ALevelOpensItsPopupAndAChangedCloseRedrawsThePath) {
  link();
  BrightSummitScene* scene = enter();
  // Makes level 12 current; in the test data it is a chest level, so pressing it opens the chest
  // popup and not the ordinary one.
  customs(11);
  ASSERT_TRUE(ui.widgets().press(scene->getLevelButton(12)));
  auto* chest = testing_support::UiHarness::findPopup<BrightSummitChestLevelUI>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->getLevelId(), level(12));
  engine.advance(0.2);

  // The same message type answers both an opened chest and a sweep; levelId says which level it is
  // about.
  auto opened = std::make_unique<ResShaoDangCustomsMessage>();
  opened->levelId = level(12);
  opened->exp = 120;
  deliver(std::move(opened));
  ui.settle();
  // The chest answer raised the highest level passed; the close redrew the path.
  EXPECT_EQ(scene->getWindow().current, 13);
  EXPECT_TRUE(hasSwords(scene->getLevelButton(13)));
}

TEST_F(BrightSummitSceneTest, ALongFreeListMarksItsLevelsAndAFreeSweepTakesTheMarkOff) {
  link();
  BrightSummitScene* scene = enter();
  std::vector<int32_t> free = {level(9), level(10)};
  // Adds 5000 free levels far outside the window, so the marks must be found correctly in a list
  // much longer than the path shown.
  for (int i = 0; i < 5000; ++i) free.push_back(level(1000 + i));
  customs(8, free);
  EXPECT_NE(scene->getLevelButton(9)->getChildByName("free"), nullptr);
  EXPECT_NE(scene->getLevelButton(10)->getChildByName("free"), nullptr);
  EXPECT_EQ(scene->getLevelButton(11)->getChildByName("free"), nullptr);

  // A level button's tag is LEVEL_TAG_BASE plus the level number, so this presses level 9, the
  // current one.
  ASSERT_TRUE(ui.pressButton(scene->getTable(), BrightSummitScene::LEVEL_TAG_BASE + 9));
  auto* popup = testing_support::UiHarness::findPopup<BrightSummitLevelUI>();
  ASSERT_NE(popup, nullptr);
  engine.advance(0.2);
  auto swept = std::make_unique<ResShaoDangCustomsMessage>();
  swept->levelId = level(9);
  deliver(std::move(swept));
  ui.settle();
  EXPECT_EQ(scene->getLevelButton(9)->getChildByName("free"), nullptr);
  // The sweep takes one level out of the free list; its neighbour keeps its mark.
  EXPECT_NE(scene->getLevelButton(10)->getChildByName("free"), nullptr);
}

TEST_F(BrightSummitSceneTest, LeavingTakesTheScenesHandlersOff) {
  link();
  BrightSummitScene* scene = enter();
  // Keeps the scene alive after the switch, so its state can still be read; release() at the end
  // balances it.
  scene->retain();
  switchScene();
  customs(40);
  holdTokens(3);
  // No progress came while the scene was shown, so 1 is its starting value; a handler still
  // attached would have made it 41 and the label x3.
  EXPECT_EQ(scene->getWindow().current, 1);
  EXPECT_EQ(scene->getFlameLabel()->getString(), "圣火令x0");
  scene->release();
}

}  // namespace
