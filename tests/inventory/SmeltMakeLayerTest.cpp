/*
 * Runs the forging page, tab 1 of the scene, from choosing a scroll to the server's reply. The
 * tapped scroll fills the suit panel with costs and bonuses and decides which piece the picker
 * offers, so it must be chosen before the piece. Pressing forge checks scroll, piece, stones, gem
 * and silver in that order, and the first one missing gives its tip instead of a request. A
 * successful forging or a different scroll clears the chosen piece.
 */
#include <gtest/gtest.h>

#include "SmeltTestSupport.h"
#include "inventory/SelectEquipUI.h"
#include "inventory/SmeltMakeLayer.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/EquipMessages.h"

namespace {

using inventory_test::equip;
using inventory_test::slotRow;
using smelt_test::kGem;
using smelt_test::kHighScroll;
using smelt_test::kRawStone;
using smelt_test::kScroll;
using smelt_test::SmeltTest;
using testing_support::UiHarness;

class SmeltMakeLayerTest : public SmeltTest {
 protected:
  SmeltMakeLayer* page(SmeltScene* scene) { return dynamic_cast<SmeltMakeLayer*>(scene->getPage()); }
  // Sends a real touch to the middle of the cell, since cells tell a tap from a drag, and runs a
  // frame before the test looks at the result.
  void tapCell(SmeltMakeLayer* p, int index) {
    engine.tap(centre(p->getCell(index)));
    engine.frame();
  }
  // Ticks the only offered piece in the picker and confirms.
  void pickPiece(SmeltMakeLayer* p) {
    ASSERT_TRUE(ui.pressButton(p, SmeltMakeLayer::PICK_TAG));
    auto* picker = UiHarness::findPopup<SelectEquipUI>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
    ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
    ui.settle();
  }
  // A box without the label counts as having no shortage, the same as one whose label is hidden.
  static bool shortageShown(platform::Node* box) {
    platform::Node* label = box->getChildByTag(SmeltMakeLayer::SHORT_TAG);
    return label != nullptr && label->isVisible();
  }
};

TEST_F(SmeltMakeLayerTest, HeldScrollsAreListedHighestLevelFirstFourToARow) {
  giveStack(71, kScroll, 2);
  giveStack(72, kHighScroll, 1);
  giveStack(73, kRawStone, 9);
  SmeltMakeLayer* p = page(openScene(1));
  ASSERT_NE(p, nullptr);
  // The raw stones in stack 73 are held too but are no scroll, so they get no cell.
  EXPECT_EQ(p->getScrollIds(), (std::vector<int64_t>{72, 71}));
  const float top = p->getScrollView()->getContainerSize().height;
  EXPECT_FLOAT_EQ(p->getCell(1)->getPositionX(), 260.0f);
  // Heights are measured down from the top of the container, so the first row sits at top - 66
  // however tall the list grows.
  EXPECT_FLOAT_EQ(p->getCell(1)->getPositionY(), top - 66.0f);
  EXPECT_EQ(p->getCell(1)->getTag(), SmeltMakeLayer::CELL_TAG_BASE + 1);
}

TEST_F(SmeltMakeLayerTest, NineScrollsMakeThreeRowsOf150) {
  for (int i = 0; i < 9; ++i) giveStack(80 + i, i % 2 == 0 ? kScroll : kHighScroll, 1);
  SmeltMakeLayer* p = page(openScene(1));
  EXPECT_FLOAT_EQ(p->getScrollView()->getContainerSize().height, 450.0f);
  // Nine cells at four to a row need three rows, 3 * 150 = 450. Cell 8 is in the third row, two
  // rows further down: 66 + 2 * 150 = 366 below the top.
  EXPECT_FLOAT_EQ(p->getCell(8)->getPositionY(), 450.0f - 366.0f);
}

TEST_F(SmeltMakeLayerTest, ATapChoosesAScrollButADragDoesNot) {
  giveStack(71, kScroll, 1);
  SmeltMakeLayer* p = page(openScene(1));
  const platform::Vec2 at = centre(p->getCell(0));
  // The drag comes before the tap, while nothing is chosen, so an id of 0 afterwards shows that it
  // chose nothing.
  engine.drag(at, at + platform::Vec2(10, 0));
  engine.frame();
  EXPECT_EQ(p->getScrollId(), 0);
  EXPECT_FALSE(p->getSuitPanel()->isVisible());
  tapCell(p, 0);
  EXPECT_EQ(p->getScrollId(), 71);
  EXPECT_TRUE(p->getSuitPanel()->isVisible());
  EXPECT_TRUE(UiHarness::showsText(p, "青铜套合成卷"));
  EXPECT_TRUE(UiHarness::showsText(p, "5000"));
  EXPECT_TRUE(UiHarness::showsText(p, "原石×3"));
  // Suit 1 has bonus rows 1 and 2 only.
  EXPECT_TRUE(UiHarness::showsText(p, "气血+100"));
  EXPECT_TRUE(UiHarness::showsText(p, "攻击+50"));
  for (int k = 3; k <= 5; ++k) {
    // Bonus row k has the tag (k + 1) * BONUS_TAG_STEP, so row 3 is at four steps. Rows without a
    // bonus stay in the panel and are only hidden.
    EXPECT_FALSE(p->getSuitPanel()->getChildByTag((k + 1) * SmeltMakeLayer::BONUS_TAG_STEP)->isVisible()) << k;
  }
}

TEST_F(SmeltMakeLayerTest, TheForgeChecksRunInOrderAndThenSend) {
  giveStack(71, kScroll, 1);
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(equip(501, slotRow(4), 10));
  pieces.push_back(equip(502, slotRow(3), 10));
  deliverBackpack(std::move(pieces), 50);
  props_screens_test::PropsScreenTest::Player poor;
  // One less than the 5000 that the scroll costs. Each step below mends just the shortage reported
  // last, so silver is reported only when all else is there.
  poor.silver = 4999;
  givePlayer(poor);
  SmeltMakeLayer* p = page(openScene(1));
  auto forge = [&] { return ui.pressButton(p, SmeltMakeLayer::FORGE_TAG); };

  ASSERT_TRUE(forge());
  EXPECT_TRUE(tipShown("请选择套装！"));
  tapCell(p, 0);
  ASSERT_TRUE(forge());
  EXPECT_TRUE(tipShown("请选择所需装备！"));
  pickPiece(p);
  EXPECT_EQ(p->getPieceId(), 501) << "only the piece the scroll upgrades is offered";
  EXPECT_TRUE(UiHarness::showsText(p->getPieceBox(), "青铜武器"));
  EXPECT_TRUE(shortageShown(p->getStoneBox()));
  ASSERT_TRUE(forge());
  EXPECT_TRUE(tipShown("原石数量不足！"));

  giveStack(73, kRawStone, 3);
  // The shortage labels are brought up to date by this refresh before they are read.
  p->refresh();
  EXPECT_FALSE(shortageShown(p->getStoneBox())) << "exactly the stones needed";
  EXPECT_TRUE(shortageShown(p->getGemBox()));
  ASSERT_TRUE(forge());
  EXPECT_TRUE(tipShown("没有相应宝石"));
  giveStack(74, kGem, 1);
  // No refresh is called after the gem arrives: the check counts what is held at the moment of the
  // press.
  ASSERT_TRUE(forge());
  EXPECT_TRUE(tipShown("银两不足"));
  // Five presses have been refused so far, and none of them sent a request.
  EXPECT_TRUE(sent<ReqDuanZaoEquipMessage>().empty());

  poor.silver = 5000;
  givePlayer(poor);
  ASSERT_TRUE(forge());
  auto requests = sent<ReqDuanZaoEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, 501);
  // The request names the scroll by its item type, while the page keeps the id of the stack, 71.
  EXPECT_EQ(requests[0]->scrollPropId, kScroll);

  deliverFailure(SmeltMakeLayer::SUCCESS_KIND);
  EXPECT_TRUE(tipShown("操作失败"));
  // Successes are told apart by kind. One that belongs to another action must not clear the choice
  // made here.
  deliverSuccess(9);
  EXPECT_EQ(p->getScrollId(), 71) << "another success is not the forging's";
  deliverSuccess(SmeltMakeLayer::SUCCESS_KIND);
  EXPECT_EQ(p->getScrollId(), 0);
  EXPECT_EQ(p->getPieceId(), 0);
}

// Stones and gems held in several stacks count together.
TEST_F(SmeltMakeLayerTest, MaterialsCountOverEveryStack) {
  giveStack(71, kScroll, 1);
  giveStack(73, kRawStone, 2);
  giveStack(75, kRawStone, 1);
  // An empty stack comes before the one that holds the gem, so a count that stopped at the first
  // match would find 0. The stones likewise reach the 3 needed only as 2 + 1.
  giveStack(74, kGem, 0);
  giveStack(76, kGem, 1);
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(equip(501, slotRow(4), 10));
  deliverBackpack(std::move(pieces), 50);
  props_screens_test::PropsScreenTest::Player rich;
  rich.silver = 5000;
  givePlayer(rich);
  SmeltMakeLayer* p = page(openScene(1));
  tapCell(p, 0);
  pickPiece(p);
  EXPECT_FALSE(shortageShown(p->getStoneBox()));
  EXPECT_FALSE(shortageShown(p->getGemBox()));
  ASSERT_TRUE(ui.pressButton(p, SmeltMakeLayer::FORGE_TAG));
  EXPECT_FALSE(tipShown("原石数量不足！"));
  EXPECT_FALSE(tipShown("没有相应宝石"));
  EXPECT_EQ(sent<ReqDuanZaoEquipMessage>().size(), 1u);
}

TEST_F(SmeltMakeLayerTest, TappingTheChosenScrollAgainKeepsThePieceAndAnotherClearsIt) {
  giveStack(71, kScroll, 1);
  giveStack(72, kHighScroll, 1);
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(equip(501, slotRow(4), 10));
  deliverBackpack(std::move(pieces), 50);
  SmeltMakeLayer* p = page(openScene(1));
  // Scroll 72 has the higher level and takes cell 0, which leaves 71 in cell 1.
  tapCell(p, 1);
  ASSERT_EQ(p->getScrollId(), 71);
  pickPiece(p);
  ASSERT_EQ(p->getPieceId(), 501);
  engine.advance(0.5);
  tapCell(p, 1);
  EXPECT_EQ(p->getPieceId(), 501);
  engine.advance(0.5);
  tapCell(p, 0);
  EXPECT_EQ(p->getScrollId(), 72);
  // The piece was picked for scroll 71, so it can't stay chosen once another scroll is.
  EXPECT_EQ(p->getPieceId(), 0);
}

}  // namespace
