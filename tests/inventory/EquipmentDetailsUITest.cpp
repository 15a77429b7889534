/*
 * Exercises the equipment popup: how tall its board is, which buttons it offers, what requests
 * they send and how server answers change or close it. Pieces are built in memory and delivered as
 * server messages, so EquipManager holds them; most tests then fetch a piece back by id and hand
 * it to EquipmentDetailsUI::create. In those lookups store 0 is the backpack and store 1 the worn
 * set. A test presses buttons by tag, reads the messages sent, delivers an answer and lets the UI
 * settle before asking whether the popup is still there.
 */
#include <gtest/gtest.h>

#include "EquipScreensSupport.h"
#include "inventory/EquipInlayUI.h"
#include "inventory/EquipmentDetailsUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/EquipMessages.h"
#include "support/NodeFinder.h"

namespace {

using equip_screens_test::EquipScreenTest;
using inventory_test::equip;
using inventory_test::slotRow;
using testing_support::UiHarness;

// Builds a piece with or without the two things the board makes room for: an anjin line and a
// non-zero suitId. The height table asks only whether each is present.
std::unique_ptr<EquipInfo> shaped(int64_t id, int configId, bool anjin, bool suit, int32_t score = 0) {
  auto piece = equip(id, configId, score);
  if (anjin) {
    auto line = std::make_unique<AnJinAtt>();
    line->type = 13;
    line->value = 120;
    piece->anjinAttrs.push_back(std::move(line));
  }
  if (suit) piece->suitId = 1;
  return piece;
}

class EquipmentDetailsUITest : public EquipScreenTest {
 protected:
  // Wears the piece first and opens the popup on the store's record of it. The id has to be read
  // before the move, because the pointer is empty afterwards.
  EquipmentDetailsUI* openWorn(std::unique_ptr<EquipInfo> piece, int slot) {
    std::vector<std::unique_ptr<EquipInfo>> worn;
    const int64_t id = piece->id;
    worn.push_back(std::move(piece));
    deliverWorn(std::move(worn));
    return ui.open(EquipmentDetailsUI::create(EquipManager::getEquipInfo(id, 1), false, false, slot, false));
  }
  // The piece must already have been delivered to the backpack, since it is looked up there by id.
  EquipmentDetailsUI* openBackpack(int64_t id) {
    return ui.open(EquipmentDetailsUI::create(EquipManager::getEquipInfo(id, 0), true, false, 0, false));
  }
  // False both when no node has the tag and when the node is something other than a ControlButton,
  // as the cast gives null either way.
  static bool hasButton(platform::Node* root, int tag) {
    return dynamic_cast<platform::ControlButton*>(testing_support::findByTag(root, tag)) != nullptr;
  }
};

// The full board is 1030 high. A missing anjin line takes off 210, a missing suit 180, and another
// player's piece a further 60, so a foreign piece with anjin but no suit gives 1030 - 180 - 60 =
// 790. An own worn piece outside a preview stays at 1030 whatever it lacks.
TEST_F(EquipmentDetailsUITest, TheBoardShrinksByWhatThePieceLacksUnlessItIsAnOwnWornPiece) {
  const struct {
    bool fromBackpack, preview, otherPlayer, anjin, suit;
    float height;
  } cases[] = {
      {false, false, false, false, false, 1030}, {false, false, false, true, true, 1030},
      {false, false, false, true, false, 1030},  {false, false, false, false, true, 1030},
      {true, false, false, false, false, 640},   {true, false, false, true, false, 850},
      {true, false, false, false, true, 820},    {true, false, false, true, true, 1030},
      {true, false, true, false, false, 580},    {true, false, true, true, true, 970},
      {false, false, true, true, false, 790},    {false, true, true, false, false, 580},
      {true, true, false, false, false, 640},
      {false, true, false, false, true, 820},    {true, true, true, true, true, 970},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "backpack " << c.fromBackpack << " preview " << c.preview << " other " << c.otherPlayer
                                      << " anjin " << c.anjin << " suit " << c.suit);
    // Id 501 is used again in each case, so the store is reset to keep an earlier case's piece out
    // of the lookup.
    EquipManager::Reset();
    auto piece = shaped(501, slotRow(4), c.anjin, c.suit);
    // For a preview or another player nothing is delivered: held goes on pointing at the local
    // piece, which lives to the end of the pass. Otherwise ownership moves into the delivered
    // list, and held is replaced by the store's record.
    EquipInfo* held = piece.get();
    if (!c.preview && !c.otherPlayer) {
      std::vector<std::unique_ptr<EquipInfo>> list;
      list.push_back(std::move(piece));
      if (c.fromBackpack) deliverBackpack(std::move(list), 50); else deliverWorn(std::move(list));
      held = EquipManager::getEquipInfo(501, c.fromBackpack ? 0 : 1);
    }
    // The board size is fixed by create alone, so the popup is not opened here and needs no
    // closing between cases.
    EquipmentDetailsUI* popup = EquipmentDetailsUI::create(held, c.fromBackpack, c.preview, 4, c.otherPlayer);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getBoardSize().height, c.height);
    // The static calculation must agree with the created popup, so changing one without the other
    // fails here.
    EXPECT_FLOAT_EQ(EquipmentDetailsUI::popupHeight(c.anjin, c.suit, c.fromBackpack, c.preview, c.otherPlayer), c.height);
  }
}

TEST_F(EquipmentDetailsUITest, WorkshopButtonsFollowTheQuality) {
  // Inlay begins at quality 2 and enchanting at 4. Locking is offered at each quality tried, and
  // taking off at none, because the piece lies in the backpack.
  const struct {
    int quality;
    bool inlay, enchant;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}, {5, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    // Quality is read from the config row's type column, so the row is rewritten on each pass. The
    // pieces get separate ids, 601 to 605.
    setRow(slotRow(4), "type", c.quality);
    EquipManager::Reset();
    std::vector<std::unique_ptr<EquipInfo>> list;
    list.push_back(equip(600 + c.quality, slotRow(4)));
    deliverBackpack(std::move(list), 50);
    EquipmentDetailsUI* popup = openBackpack(600 + c.quality);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hasButton(popup, EquipmentDetailsUI::INLAY_TAG), c.inlay);
    EXPECT_EQ(hasButton(popup, EquipmentDetailsUI::ENCHANT_TAG), c.enchant);
    EXPECT_TRUE(hasButton(popup, EquipmentDetailsUI::LOCK_TAG));
    EXPECT_FALSE(hasButton(popup, EquipmentDetailsUI::TAKE_OFF_TAG));
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(EquipmentDetailsUITest, TakingOffNeedsRoomInTheBackpack) {
  std::vector<std::unique_ptr<EquipInfo>> full;
  full.push_back(equip(11, slotRow(1)));
  full.push_back(equip(12, slotRow(2)));
  // Two pieces in a bag of size two leave no free place.
  deliverBackpack(std::move(full), 2);
  EquipmentDetailsUI* popup = openWorn(equip(40, slotRow(4)), 4);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::TAKE_OFF_TAG));
  EXPECT_TRUE(tipShown("背包已满,无法卸载"));
  // The room check happens before anything is sent: the refusal is a tip and no request.
  EXPECT_TRUE(sent<ReqDischargeEquipMessage>().empty());

  // With room the piece goes, and its answer closes the popup reporting a change.
  EquipManager::setBagCount(3);
  bool changed = false;
  // The flag is captured by reference and starts out false, so only a close that passes true can
  // set it.
  popup->m_CloseCallback = [&changed](bool c) { changed = c; };
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::TAKE_OFF_TAG));
  auto requests = sent<ReqDischargeEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, 40);
  // The answer is a worn list without piece 40. That alone closes the popup; no success code is
  // delivered.
  deliverWorn({});
  ui.settle();
  EXPECT_TRUE(changed);
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);
}

TEST_F(EquipmentDetailsUITest, LockingAsksTheServerAndReadsTheAnswersOwnCode) {
  std::vector<std::unique_ptr<EquipInfo>> list;
  list.push_back(equip(70, slotRow(3)));
  deliverBackpack(std::move(list), 50);
  EquipmentDetailsUI* popup = openBackpack(70);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::texts(popup).end() !=
              std::find(UiHarness::texts(popup).begin(), UiHarness::texts(popup).end(), "锁 定"));
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::LOCK_TAG));
  auto requests = sent<ReqLockEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, 70);
  EXPECT_NE(WaitProgress::getInstance(), nullptr);

  // A refusal of another operation is not the lock's; the lock's own refusal keeps the popup.
  deliverFailure(12);
  EXPECT_FALSE(tipShown("操作失败"));
  deliverFailure(EquipmentDetailsUI::LOCK_CODE);
  EXPECT_TRUE(tipShown("操作失败"));
  ui.settle();
  ASSERT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), popup);
  // Idle means either that there is no WaitProgress or that it is in the WPNormal state, so both
  // are ruled out.
  const auto spinning = [] { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; };
  EXPECT_FALSE(spinning());
  // A result code refuses it as well: the spinner goes at once and the next press sends.
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::LOCK_TAG));
  EXPECT_TRUE(spinning());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1007;
  deliver(std::move(refusal));
  // Nothing settles in between: the spinner has to be gone by the time the delivery returns.
  EXPECT_FALSE(spinning());
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::LOCK_TAG));
  // The three are the first press, the one after the failure and the one after code 1007, so each
  // refusal must leave the button able to send again.
  EXPECT_EQ(sent<ReqLockEquipMessage>().size(), 3u);

  // The store's update comes before the success: the tip reads the new state.
  auto locked = equip(70, slotRow(3));
  locked->locked = 1;
  auto up = std::make_unique<ResUpEquiMessage>();
  // Op 3 brings a changed record of piece 70, as opposed to op 2 in the next test, which removes
  // one.
  up->op = 3;
  up->equip = std::move(locked);
  deliver(std::move(up));
  deliverSuccess(EquipmentDetailsUI::LOCK_CODE);
  EXPECT_TRUE(tipShown("锁定装备成功"));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);
}

TEST_F(EquipmentDetailsUITest, APieceThatLeavesTheStoreClosesItsPopup) {
  std::vector<std::unique_ptr<EquipInfo>> list;
  list.push_back(equip(80, slotRow(5)));
  deliverBackpack(std::move(list), 50);
  ASSERT_NE(openBackpack(80), nullptr);
  auto gone = std::make_unique<ResUpEquiMessage>();
  // No button was pressed in this test, so the popup has to follow the store itself and not just
  // the answers to its own requests.
  gone->op = 2;
  gone->equip = equip(80, slotRow(5));
  deliver(std::move(gone));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);
}

TEST_F(EquipmentDetailsUITest, AWornPieceOffersSameSlotPiecesBestFirstOnceItsPanelsFold) {
  std::vector<std::unique_ptr<EquipInfo>> backpack;
  backpack.push_back(equip(91, slotRow(4), 300));
  backpack.push_back(equip(92, inventory_test::kSecondWeapon, 900));
  backpack.push_back(equip(93, slotRow(2), 5000));
  deliverBackpack(std::move(backpack), 50);
  EquipmentDetailsUI* popup = openWorn(shaped(90, slotRow(4), true, true), 4);
  ASSERT_NE(popup, nullptr);
  // Piece 93 has the highest score, 5000, but belongs to another slot and drops out. The remaining
  // two are ordered by score, 900 before 300, which gives 92 and then 91.
  EXPECT_EQ(popup->getCandidateIds(), (std::vector<int64_t>{92, 91}));
  ASSERT_NE(popup->getTable(), nullptr);
  // The candidates are already known at opening, while the table stays hidden as long as the
  // panels are expanded.
  EXPECT_FALSE(popup->getTable()->isVisible());
  EXPECT_TRUE(popup->getAnjinPanel()->isVisible());

  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::COLLAPSE_TAG));
  EXPECT_FALSE(popup->isExpanded());
  EXPECT_TRUE(popup->getTable()->isVisible());
  EXPECT_FALSE(popup->getAnjinPanel()->isVisible());
  EXPECT_FALSE(popup->getSuitPanel()->isVisible());
  EXPECT_TRUE(UiHarness::showsText(popup, "展 开"));

  // The first row is the better piece; its button wears it.
  ASSERT_TRUE(ui.pressButton(popup->getTable(), EquipmentDetailsUI::REPLACE_TAG_BASE));
  auto requests = sent<ReqWearEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, 92);
}

TEST_F(EquipmentDetailsUITest, APreviewShowsNoButtonsAndListensToNothing) {
  auto piece = equip(95, slotRow(6));
  // This piece never enters the store: a preview has to work from the pointer it is given.
  EquipmentDetailsUI* popup = ui.open(EquipmentDetailsUI::create(piece.get(), true, true, 0, false));
  ASSERT_NE(popup, nullptr);
  for (int tag : {EquipmentDetailsUI::INLAY_TAG, EquipmentDetailsUI::LOCK_TAG, EquipmentDetailsUI::TAKE_OFF_TAG}) {
    EXPECT_FALSE(hasButton(popup, tag)) << tag;
  }
  piece.reset();  // the popup keeps its own copy
  EXPECT_EQ(popup->getPiece()->id, 95);
  // This code closes an ordinary popup after a lock request, so the popup staying open shows that
  // a preview ignores it.
  deliverSuccess(EquipmentDetailsUI::LOCK_CODE);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), popup);
}

TEST_F(EquipmentDetailsUITest, TheInlayWorkshopOpensForTheShownPiece) {
  std::vector<std::unique_ptr<EquipInfo>> list;
  list.push_back(equip(97, slotRow(7)));
  deliverBackpack(std::move(list), 50);
  EquipmentDetailsUI* popup = openBackpack(97);
  // The button exists only from quality 2 up, so the row behind slotRow(7) must have at least that
  // quality or the press fails.
  ASSERT_TRUE(ui.pressButton(popup, EquipmentDetailsUI::INLAY_TAG));
  engine.advance(0.15);
  auto* inlay = UiHarness::findPopup<EquipInlayUI>();
  ASSERT_NE(inlay, nullptr);
  EXPECT_EQ(inlay->getPiece()->id, 97);
}

}  // namespace
