/*
 * Drives the smelting page from its automatic filling to the server's reply. The chosen ids form a
 * list without gaps, while the slots are fixed places that show either a piece's icon or a select
 * mark. Pressing smelt first asks about artifacts and orange pieces if there are some, then sends
 * the ids and starts the wait spinner. An answer clears the choice and the slots fill again about
 * a second later, whereas a refusal leaves the choice as it was.
 */
#include <gtest/gtest.h>

#include "SmeltTestSupport.h"
#include "inventory/EquipMakeUI.h"
#include "inventory/SelectEquipUI.h"
#include "inventory/SmeltLayer.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/MessageUI.h"
#include "uikit/WaitProgress.h"

namespace {

using inventory_test::equip;
using inventory_test::slotRow;
using smelt_test::SmeltTest;

class SmeltLayerTest : public SmeltTest {
 protected:
  // Three unlocked pieces that sort 3, 1, 2 (colour, then grade, then score), and a locked one.
  void giveThree() {
    setRow(slotRow(1), "type", 3);
    setRow(slotRow(2), "grade", 20);
    std::vector<std::unique_ptr<EquipInfo>> pieces;
    pieces.push_back(equip(1, slotRow(1), 10));
    pieces.push_back(equip(2, slotRow(2), 10));
    pieces.push_back(equip(3, slotRow(3), 50));
    auto locked = equip(4, slotRow(4), 1);
    locked->locked = 1;
    pieces.push_back(std::move(locked));
    deliverBackpack(std::move(pieces), 50);
  }
  // Gives null when the scene shows a page of another type, so a test on the wrong tab fails at
  // its first use of the page.
  SmeltLayer* page(SmeltScene* scene) { return dynamic_cast<SmeltLayer*>(scene->getPage()); }
  // The tags include the slot number and only direct children are searched, so a mark left in the
  // wrong slot is not found.
  static bool showsSelect(SmeltLayer* p, int slot) { return p->getSlot(slot)->getChildByTag(SmeltLayer::SELECT_TAG_BASE + slot) != nullptr; }
  static bool showsIcon(SmeltLayer* p, int slot) { return p->getSlot(slot)->getChildByTag(SmeltLayer::ICON_TAG_BASE + slot) != nullptr; }
};

TEST_F(SmeltLayerTest, TheOrderIsColourThenGradeThenScore) {
  setRow(slotRow(1), "type", 3);
  setRow(slotRow(2), "grade", 20);
  // The second case gives the winner a score of 99 against 0: grade decides before score is looked
  // at. Two pieces equal in all three keys must compare false, as a sort needs a strict order.
  const struct {
    const char* what;
    int rowA;
    int scoreA;
    int rowB;
    int scoreB;
    bool aFirst;
  } cases[] = {
      {"the lower colour first, whatever the grade", slotRow(2), 0, slotRow(1), 0, true},
      {"the lower grade first within a colour", slotRow(3), 99, slotRow(2), 0, true},
      {"the lower score first at equal colour and grade", slotRow(3), 5, slotRow(4), 6, true},
      {"equal pieces keep no order", slotRow(3), 5, slotRow(4), 5, false},
  };
  for (const auto& c : cases) {
    auto a = equip(1, c.rowA, c.scoreA);
    auto b = equip(2, c.rowB, c.scoreB);
    EXPECT_EQ(SmeltLayer::smeltOrder(a.get(), b.get()), c.aFirst) << c.what;
    // A strict order can't hold both ways, so each pair that has a first piece is compared again
    // with the two swapped.
    if (c.aFirst) {
      EXPECT_FALSE(SmeltLayer::smeltOrder(b.get(), a.get())) << c.what;
    }
  }
}

TEST_F(SmeltLayerTest, OpeningAutoFillsTheUnlockedPiecesInOrder) {
  giveThree();
  setSmeltValue(321);
  SmeltLayer* p = page(openScene());
  ASSERT_NE(p, nullptr);
  // Piece 3 comes first although its score of 50 is the highest. Piece 2 has the same colour but
  // grade 20, and piece 1 has the higher colour 3, which puts it last. Locked piece 4 is left out.
  EXPECT_EQ(p->getChosenIds(), (std::vector<int64_t>{3, 2, 1}));
  // Three ids fill slots 0 to 2, and every slot must show exactly one of the two marks.
  for (int slot = 0; slot < SmeltLayer::SLOTS; ++slot) {
    EXPECT_EQ(showsIcon(p, slot), slot < 3) << slot;
    EXPECT_EQ(showsSelect(p, slot), slot >= 3) << slot;
  }
  EXPECT_TRUE(testing_support::UiHarness::showsText(p, "当前熔炼值：321"));
  EXPECT_FALSE(tipShown("没有装备！"));
}

TEST_F(SmeltLayerTest, OnlyLockedPiecesFillNothingAndSaySo) {
  // The backpack isn't empty here, yet the tip appears, because the filling counts only unlocked
  // pieces.
  auto locked = equip(4, slotRow(4), 1);
  locked->locked = 1;
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(std::move(locked));
  deliverBackpack(std::move(pieces), 50);
  SmeltLayer* p = page(openScene());
  EXPECT_TRUE(p->getChosenIds().empty());
  EXPECT_TRUE(tipShown("没有装备！"));
  for (int slot = 0; slot < SmeltLayer::SLOTS; ++slot) EXPECT_TRUE(showsSelect(p, slot)) << slot;
}

TEST_F(SmeltLayerTest, TappingTheMiddleFilledSlotRemovesTheSecondId) {
  giveThree();
  SmeltLayer* p = page(openScene());
  // Slot 1 holds the second id, which is piece 2. The ids close up to {3, 1}, but the slot stays
  // empty in its place, so from here on slot numbers and positions in the id list differ.
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SLOT_TAG_BASE + 1));
  EXPECT_EQ(p->getChosenIds(), (std::vector<int64_t>{3, 1}));
  EXPECT_FALSE(showsIcon(p, 1));
  EXPECT_TRUE(showsSelect(p, 1));
  // The third slot still counts two filled slots before it.
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SLOT_TAG_BASE + 2));
  // Piece 1 now stands at position 1 of the ids although slot 2 was tapped. Using the slot number
  // as the position would point past the end of the two ids.
  EXPECT_EQ(p->getChosenIds(), (std::vector<int64_t>{3}));
}

TEST_F(SmeltLayerTest, AnEmptySlotOpensThePickerWhoseChoiceIsShownInOrder) {
  giveThree();
  SmeltLayer* p = page(openScene());
  // Three pieces were filled in on opening, so slot 4 is empty and a tap on it opens the picker
  // instead of removing a piece.
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SLOT_TAG_BASE + 4));
  auto* picker = testing_support::UiHarness::findPopup<SelectEquipUI>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getTag(), SmeltLayer::PICKER_TAG);
  // Locked pieces are not offered; the picker lists in the smelting order.
  EXPECT_EQ(picker->getPieceIds(), (std::vector<int64_t>{3, 2, 1}));
  // Unticks the first two of the preset three, leaving piece 1.
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 1));
  ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
  ui.settle();
  // The picker doesn't close itself on confirm; the page that opened it does so after taking over
  // the choice.
  EXPECT_EQ(testing_support::UiHarness::findPopup<SelectEquipUI>(), nullptr);
  EXPECT_EQ(p->getChosenIds(), (std::vector<int64_t>{1}));
  // The choice is laid out again from slot 0, even though the picker was opened from slot 4.
  EXPECT_TRUE(showsIcon(p, 0));
  EXPECT_FALSE(tipShown("没有装备！"));
}

TEST_F(SmeltLayerTest, TheWarningNamesArtifactsThenOrangePieces) {
  // An empty text means that no question is needed. When both kinds are present, one text names
  // both, so the player is asked once.
  const struct {
    bool artifact;
    bool orange;
    const char* text;
  } cases[] = {{false, false, ""},
               {true, false, "熔炼装备中含有神器，是否熔炼？"},
               {false, true, "熔炼装备中含有橙色装备，是否熔炼？"},
               {true, true, "熔炼装备中含有神器和橙色装备，是否熔炼？"}};
  for (const auto& c : cases) EXPECT_EQ(SmeltLayer::smeltWarning(c.artifact, c.orange), c.text) << c.artifact << c.orange;
  // The warned types aren't one range: 33 lies between 32 and 34 and is not warned about, as the
  // next line checks. Widening the test to a span of numbers would break it.
  for (int type : {24, 25, 31, 32, 34, 35, 36, 37}) EXPECT_TRUE(SmeltLayer::isWarnedArtifact(type)) << type;
  for (int type : {0, 22, 23, 26, 33, 38}) EXPECT_FALSE(SmeltLayer::isWarnedArtifact(type)) << type;
}

TEST_F(SmeltLayerTest, CancellingTheWarningEmptiesEverySlotAndSendsNothing) {
  // Type 5 makes piece 1 orange and attribute type 24 makes piece 2 an artifact, so the combined
  // warning must appear.
  setRow(slotRow(1), "type", 5);
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(equip(1, slotRow(1), 10));
  auto artifact = equip(2, slotRow(2), 10);
  artifact->artifactAttrType = 24;
  pieces.push_back(std::move(artifact));
  deliverBackpack(std::move(pieces), 50);
  SmeltLayer* p = page(openScene());
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(dialog(), "熔炼装备中含有神器和橙色装备，是否熔炼？"));
  ASSERT_TRUE(pressDialog(MessageUI::CANCEL_TAG));
  EXPECT_TRUE(p->getChosenIds().empty());
  for (int slot = 0; slot < SmeltLayer::SLOTS; ++slot) EXPECT_TRUE(showsSelect(p, slot)) << slot;
  EXPECT_TRUE(sent<ReqSmeltEquipMessage>().empty());
  // Cancelling left no ids, so a second press stops at the tip and doesn't ask again.
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  EXPECT_TRUE(tipShown("请选择熔炼装备"));
}

TEST_F(SmeltLayerTest, ASmeltSendsTheIdsAndItsAnswerRefillsAndNamesWhatWasGained) {
  giveThree();
  SmeltLayer* p = page(openScene());
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  EXPECT_EQ(dialog(), nullptr) << "plain pieces smelt without a question";
  auto requests = sent<ReqSmeltEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipIds, (std::vector<int64_t>{3, 2, 1}));
  // The button stays disabled while the slots are moving, which keeps a second press from sending
  // the same ids again.
  EXPECT_FALSE(p->getSmeltButton()->isEnabled());
  engine.advance(1.1);
  EXPECT_TRUE(p->getSmeltButton()->isEnabled()) << "the slots flew and came back";
  EXPECT_FLOAT_EQ(p->getSlot(0)->getScale(), 1.0f);

  // Set before the answer is delivered, so that the page can show 90 once it has handled it.
  setSmeltValue(90);
  auto answer = std::make_unique<ResSmeltEquipMessage>();
  // The answer names new equipment by its table row, not by a piece id, and the tip takes grade
  // and name from that row.
  answer->equipConfigIds = {slotRow(1)};
  deliver(std::move(answer));
  EXPECT_TRUE(tipShown("意外获得新装备：10级青铜头盔"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(p, "当前熔炼值：90"));
  EXPECT_TRUE(p->getChosenIds().empty());
  // The test delivers no removal of the smelted pieces, so the backpack still holds all three
  // unlocked ones and the refill finds them again.
  engine.advance(1.1);
  EXPECT_EQ(p->getChosenIds().size(), 3u) << "auto-filled again a second later";

  // The handler was run-once: a second answer finds no page waiting.
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  // The press above started a new wait, so this answer is handled. It lists no new equipment,
  // which selects the other tip.
  deliver(std::make_unique<ResSmeltEquipMessage>());
  EXPECT_TRUE(tipShown("很可惜，没有熔炼出任何新装备"));
}

TEST_F(SmeltLayerTest, ARefusedSmeltTakesTheSpinnerDownAndKeepsTheChosenPieces) {
  giveThree();
  SmeltLayer* p = page(openScene());
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  // The spinner leaves WPNormal with the request. The refusal is a different message from the
  // smelting answer and must bring it back too, or it would go on turning with nothing left to
  // wait for.
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1004;
  deliver(std::move(refusal));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  EXPECT_EQ(p->getChosenIds().size(), 3u);
  // A late answer after the refusal is no one's.
  deliver(std::make_unique<ResSmeltEquipMessage>());
  EXPECT_FALSE(tipShown("很可惜，没有熔炼出任何新装备"));
}

TEST_F(SmeltLayerTest, TheForgeButtonOpensTheForgePopup) {
  SmeltLayer* p = page(openScene());
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::FORGE_TAG));
  // This is a popup of its own, EquipMakeUI, and not the scene's forging tab.
  EXPECT_NE(testing_support::UiHarness::findPopup<EquipMakeUI>(), nullptr);
}

TEST_F(SmeltLayerTest, APieceGoneSinceItWasChosenRaisesNoWarningAndIsStillSent) {
  setRow(slotRow(1), "type", 5);
  std::vector<std::unique_ptr<EquipInfo>> pieces;
  pieces.push_back(equip(1, slotRow(1), 10));
  pieces.push_back(equip(2, slotRow(2), 10));
  deliverBackpack(std::move(pieces), 50);
  SmeltLayer* p = page(openScene());
  // Type 5 sorts row 1 behind row 2, so piece 2 leads although both have the same score.
  ASSERT_EQ(p->getChosenIds(), (std::vector<int64_t>{2, 1}));
  auto gone = std::make_unique<ResDelGoodsMessage>();
  gone->kind = 1;
  // Piece 1 was the orange one. The warning looks the chosen ids up in the backpack when the
  // button is pressed and passes over those it can't find, while the request carries the ids as
  // they were chosen.
  gone->ids = {1};
  deliver(std::move(gone));
  ASSERT_TRUE(ui.pressButton(p, SmeltLayer::SMELT_TAG));
  EXPECT_EQ(dialog(), nullptr);
  auto requests = sent<ReqSmeltEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipIds, (std::vector<int64_t>{2, 1}));
}

}  // namespace
