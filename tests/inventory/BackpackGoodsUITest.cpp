/*
 * Exercises the goods page of the backpack, which draws tokens and stacks of props in one grid and
 * acts on the cell that is tapped. Stacks arrive as server messages and tokens are added to
 * TokenManager, and the page turns them into sorted id lists and cells. Alone in a scene, the page
 * redraws on deletions, on a whole new backpack and on success codes without a tip; a change of a
 * single stack reaches it when it stands inside BackpackScene. Being active decides whether it
 * takes touches and shows success tips, but not whether it opens a formation art answer.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "character/TokenInfoUI.h"
#include "events/BrightSummitShushuDetailsUI.h"
#include "inventory/BackpackGoodsUI.h"
#include "inventory/BackpackScene.h"
#include "inventory/EquipScene.h"
#include "inventory/model/TokenManager.h"
#include "platform/engine/Director.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/SummitMessages.h"
#include "uikit/MessageUI.h"

namespace {

using inventory_test::token;
using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

class BackpackGoodsUITest : public PropsScreenTest {
 protected:
  // The active state is set before the page enters the scene. Passing false stands for the page
  // whose tab is not selected.
  BackpackGoodsUI* page(bool active = true) {
    BackpackGoodsUI* made = BackpackGoodsUI::create();
    made->setActivited(active);
    uiScene()->addChild(made, 1);
    engine.frame();
    return made;
  }
  // Needs a cell that is built at the moment of the call, since getCell gives null for rows out of
  // sight. The result is a world position and goes stale when the grid scrolls.
  static platform::Vec2 cellCentre(BackpackGoodsUI* p, int index) {
    platform::Node* cell = p->getCell(index);
    return cell->getParent()->convertToWorldSpace(cell->getPosition());
  }
  static float viewHeight(BackpackGoodsUI* p) { return p->getScrollView()->getViewSize().height; }
};

TEST_F(BackpackGoodsUITest, AnEmptyBackpackLeavesTheGridAsHighAsTheView) {
  BackpackGoodsUI* p = page();
  EXPECT_EQ(p->getCell(0), nullptr);
  // With no rows the container does not shrink to zero; the height of the view is its lower bound.
  EXPECT_FLOAT_EQ(p->getScrollView()->getContainerSize().height, viewHeight(p));
}

TEST_F(BackpackGoodsUITest, TokensComeFirstThenPropsByConfigurationIdFiveToARow) {
  giveStack(51, 22014, 1);
  giveStack(52, 10306, 2);
  giveStack(53, 22005, 7);
  giveStack(54, 21102, 1);
  giveStack(55, 21100, 3);
  auto held = token(900, 40001);
  TokenManager::add(held.get());
  BackpackGoodsUI* p = page();
  EXPECT_EQ(p->getTokenIds(), (std::vector<int64_t>{900}));
  // Sorted by configuration id: 10306, 21100, 21102, 22005, 22014, which are the stacks 52, 55,
  // 54, 53 and 51. The token takes cell 0, so the prop at index i stands in cell i + 1, and cell 4
  // shows the 7 of stack 53.
  EXPECT_EQ(p->getPropIds(), (std::vector<int64_t>{52, 55, 54, 53, 51}));
  const float top = p->getScrollView()->getContainerSize().height;
  // Columns are 127 apart, starting at 58. Rows are 160 apart and measured down from the
  // container's top, so the sixth cell returns to x 58 at top - 220.
  const float xs[] = {58, 185, 312, 439, 566};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(p->getCell(i)->getPositionX(), xs[i]) << i;
    EXPECT_FLOAT_EQ(p->getCell(i)->getPositionY(), top - 60.0f) << i;
  }
  EXPECT_FLOAT_EQ(p->getCell(5)->getPositionX(), 58.0f);
  EXPECT_FLOAT_EQ(p->getCell(5)->getPositionY(), top - 220.0f);
  EXPECT_EQ(p->getCell(5)->getTag(), BackpackGoodsUI::CELL_TAG_BASE + 5);
  EXPECT_TRUE(UiHarness::showsText(p->getCell(4), "7"));
}

TEST_F(BackpackGoodsUITest, TheCellFrameFollowsTheRow) {
  const struct {
    int configId;
    bool token;
    const char* frame;
  } cases[] = {{21100, false, "imgGoodBg3.png"}, {21102, false, "imgGoodBg5.png"}, {21200, false, "imgGoodBg5.png"},
               {22005, false, "imgGoodBg4.png"}, {21200, true, "imgGoodBg4.png"},  {99999, false, "imgGoodBg4.png"}};
  for (const auto& c : cases) EXPECT_STREQ(BackpackGoodsUI::cellFrame(c.configId, c.token), c.frame) << c.configId;
}

// Deletions and a whole new backpack redraw the grid, not only single stack updates.
TEST_F(BackpackGoodsUITest, TheGridRedrawsOnDeletionsAndOnAWholeBackpack) {
  giveStack(61, 22005, 1);
  giveStack(62, 22014, 1);
  BackpackGoodsUI* p = page();
  ASSERT_EQ(p->getPropIds().size(), 2u);

  auto gone = std::make_unique<ResDelGoodsMessage>();
  gone->kind = 2;
  gone->ids = {61};
  deliver(std::move(gone));
  EXPECT_EQ(p->getPropIds(), (std::vector<int64_t>{62}));
  // The grid shrinks from two cells to one, and the cell left over must go away with its stack.
  EXPECT_EQ(p->getCell(1), nullptr);

  auto whole = std::make_unique<ResBackpackItemMessage>();
  whole->capacity = 50;
  whole->items.push_back(inventory_test::item(63, 22007, 4));
  whole->items.push_back(inventory_test::item(64, 22005, 1));
  deliver(std::move(whole));
  // The new backpack replaces the old one, so stack 62 is gone. Stack 64 comes first because 22005
  // is below 22007, although it was listed second.
  EXPECT_EQ(p->getPropIds(), (std::vector<int64_t>{64, 63}));
}

TEST_F(BackpackGoodsUITest, AHugeBackpackBuildsTheRowsInSightAndMoreAsTheGridScrolls) {
  auto whole = std::make_unique<ResBackpackItemMessage>();
  whole->capacity = 10000;
  for (int i = 0; i < 9999; ++i) whole->items.push_back(inventory_test::item(1000 + i, 22005, 1 + i));
  // The one stack with a higher configuration id sorts to the very end, so the text of its dialog
  // proves that cell 9999 was the one tapped.
  whole->items.push_back(inventory_test::item(99999, 22077, 1));
  deliver(std::move(whole));
  BackpackGoodsUI* p = page();
  ASSERT_EQ(p->getPropIds().size(), 10000u);
  platform::Node* grid = p->getScrollView()->getContainer();
  EXPECT_LT(grid->getChildrenCount(), 60u);
  EXPECT_NE(p->getCell(0), nullptr);
  EXPECT_EQ(p->getCell(9999), nullptr);

  // At the bottom: the last stack is there to tap, the first rows gone.
  p->getScrollView()->setContentOffset(platform::Vec2(0, 0));
  EXPECT_LT(grid->getChildrenCount(), 60u);
  EXPECT_EQ(p->getCell(0), nullptr);
  ASSERT_NE(p->getCell(9999), nullptr);
  engine.tap(cellCentre(p, 9999));
  ui.settle();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "说明22077"));
  pressDialog(MessageUI::OK_TAG);
}

TEST_F(BackpackGoodsUITest, InTheBackpackASingleStackChangeRedrawsThePageToo) {
  BackpackScene* scene = BackpackScene::create(true, 0);
  ASSERT_NE(scene, nullptr);
  platform::Director::getInstance()->replaceScene(scene);
  engine.frame();
  BackpackGoodsUI* p = scene->getGoodsTab();
  ASSERT_TRUE(p->isActivited());
  giveStack(91, 22005, 2);
  // The scene passes the single change on. A page on its own stays as it was in the same
  // situation, as the test of the success codes shows.
  EXPECT_EQ(p->getPropIds(), (std::vector<int64_t>{91}));
}

TEST_F(BackpackGoodsUITest, ATapActsOnTheStackDrawnInTheCellAndADragDoesNothing) {
  giveStack(71, 22005, 1);
  giveStack(72, 22077, 1);
  BackpackGoodsUI* p = page();
  const platform::Vec2 second = cellCentre(p, 1);
  // Moving 12 units stays within the cell but already counts as a drag, so no dialog may open.
  engine.drag(second, second + platform::Vec2(0, 12));
  ui.settle();
  EXPECT_EQ(dialog(), nullptr);

  engine.tap(second);
  ui.settle();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "说明22077"));
  pressDialog(MessageUI::OK_TAG);

  // An inactive page claims no touch.
  p->setActivited(false);
  engine.tap(second);
  ui.settle();
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(BackpackGoodsUITest, ATappedTokenOpensItsOwnDetailsById) {
  auto held = token(900, 40001);
  TokenManager::add(held.get());
  BackpackGoodsUI* p = page();
  engine.tap(cellCentre(p, 0));
  ui.settle();
  auto* popup = UiHarness::findPopup<TokenInfoUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTokenId(), 900);
  EXPECT_TRUE(popup->isInBackpack());
  EXPECT_EQ(popup->getMode(), 1);
  EXPECT_FALSE(popup->isForeign());
  // Compares object identity: the popup must show the manager's own entry for 900, looked up among
  // the backpack's tokens.
  EXPECT_EQ(popup->getToken(), TokenManager::getTokenInfo(900, true));
  popup->closeLayer();
  ui.settle();
}

TEST_F(BackpackGoodsUITest, SuccessCodesTipOnlyOnTheSelectedPageAndOthersRedraw) {
  BackpackGoodsUI* p = page();
  const struct {
    int code;
    const char* tip;
  } cases[] = {{97, "学习成功"}, {98, "使用成功"}, {99, "分解成功"}};
  for (const auto& c : cases) {
    deliverSuccess(c.code);
    EXPECT_TRUE(tipShown(c.tip)) << c.code;
  }
  giveStack(81, 22005, 1);
  EXPECT_TRUE(p->getPropIds().empty());  // nothing on this scene redraws on a single stack
  // Code 55 has no tip in the table above and stands for the other successes. It makes the page
  // read the backpack again, and stack 81 appears.
  deliverSuccess(55);
  EXPECT_EQ(p->getPropIds(), (std::vector<int64_t>{81}));

  // The tip from code 97 was shown earlier, so time passes until it is gone. Otherwise its text
  // could still be found and hide what the inactive page does.
  engine.advance(3.0);
  p->setActivited(false);
  deliverSuccess(97);
  EXPECT_FALSE(tipShown("学习成功"));
}

TEST_F(BackpackGoodsUITest, ARemadeWeaponGoesToTheEquipmentScene) {
  page();
  deliverSuccess(BackpackGoodsUI::REMADE_CODE);
  EXPECT_TRUE(tipShown("改造成功"));
  // The change of scene follows the tip after a short delay, so the running scene is checked only
  // after time has passed.
  engine.advance(0.2);
  EXPECT_NE(dynamic_cast<EquipScene*>(platform::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(BackpackGoodsUITest, AFormationArtAnswerOpensItsDetailsOnEitherPage) {
  // An inactive page on purpose: unlike the success tips, this answer is handled whether or not
  // the tab is selected.
  page(false);
  auto answer = std::make_unique<ResZhenFaInfoMessage>();
  answer->art = std::make_unique<ZhenFaInfo>();
  deliver(std::move(answer));
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<BrightSummitShushuDetailsUI>(), nullptr);
}

TEST_F(BackpackGoodsUITest, ALaterRedrawKeepsTheScrollPosition) {
  // Forty stacks make eight rows of five, 1280 units high at 160 each, which gives the grid some
  // length to scroll.
  for (int i = 0; i < 40; ++i) giveStack(100 + i, 22005, 1);
  BackpackGoodsUI* p = page();
  platform::ScrollView* scroll = p->getScrollView();
  const platform::Vec2 top = scroll->getContentOffset();
  scroll->setContentOffset(top + platform::Vec2(0, 300));
  // Read back from the view instead of being computed, so the comparison holds even if the view
  // adjusted the requested offset.
  const platform::Vec2 moved = scroll->getContentOffset();
  deliverSuccess(55);
  EXPECT_FLOAT_EQ(scroll->getContentOffset().y, moved.y);
}

}  // namespace
