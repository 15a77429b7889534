/*
 * Drives the popup that passes a suit from one piece of equipment to another: a target is chosen
 * in a picker, the transfer button sends a request, and the server's success answer closes the
 * popup. SetUp fills the backpack so that the picker has nothing to offer at first; tests add the
 * pieces they want offered. pick() runs the whole picker round trip, and closedWith collects what
 * the popup reports when it closes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WorkshopsSupport.h"
#include "inventory/SelectEquipUI.h"
#include "inventory/SuitTransUI.h"

namespace {

using testing_support::UiHarness;
using workshops_test::WorkshopTest;

// Of the three pieces, 501 is the source with suit 3, 602 is of the same row but already has a
// suit, and 603 has no suit but is of another row. Each breaks one condition for being a target.
class SuitTransUITest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    auto source = piece();
    source->suitId = 3;
    givePiece(std::move(source));
    auto suited = piece(602);
    suited->suitId = 4;
    givePiece(std::move(suited));
    givePiece(piece(603, inventory_test::slotRow(2)));
  }
  SuitTransUI* open() {
    SuitTransUI* popup = ui.open(SuitTransUI::create(EquipManager::getEquipInfo(kPiece, 0)));
    popup->m_CloseCallback = [this](bool changed) { closedWith.push_back(changed); };
    return popup;
  }
  // Picks the first piece the picker offers (or none); the pieces it offered.
  std::vector<int64_t> pick(SuitTransUI* popup, bool tickFirst) {
    // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(press(popup, SuitTransUI::PICK_TAG));
    engine.advance(0.15);
    auto* picker = UiHarness::findPopup<SelectEquipUI>();
    if (picker == nullptr) return {};
    const std::vector<int64_t> offered = picker->getPieceIds();
    if (offered.empty()) {
      // Nothing to confirm: the player closes the picker.
      EXPECT_TRUE(tipShown("当前没有装备可供选择"));
      EXPECT_TRUE(press(picker, SelectEquipUI::CLOSE_TAG));
      ui.settle();
      return offered;
    }
    if (tickFirst) {
      // Row 0 is ticked, so the target a test expects is the front of the returned list.
      EXPECT_TRUE(press(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
    }
    EXPECT_TRUE(press(picker, SelectEquipUI::CONFIRM_TAG));
    ui.settle();
    return offered;
  }
  std::vector<bool> closedWith;
};

TEST_F(SuitTransUITest, OnlyPiecesOfTheSameKindWithoutASuitAreOfferedAndTheLastPickCounts) {
  SuitTransUI* popup = open();
  EXPECT_TRUE(pick(popup, true).empty());
  EXPECT_EQ(popup->getTargetId(), 0);
  givePiece(piece(604));
  givePiece(piece(605));
  const auto offered = pick(popup, true);
  // A sorted copy is compared, so the list order is left open; the unsorted list is still needed
  // to know which piece was ticked.
  std::vector<int64_t> sorted = offered;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int64_t>{604, 605}));
  EXPECT_EQ(popup->getTargetId(), offered.front());
  EXPECT_EQ(UiHarness::findPopup<SelectEquipUI>(), nullptr);
  auto second = pick(popup, true);
  EXPECT_EQ(popup->getTargetId(), second.front());
}

TEST_F(SuitTransUITest, TheTransferNeedsATargetAndFiftyThousandSilver) {
  const struct {
    int silver;
    bool target;
    const char* tip;
  } cases[] = {{50000, false, "请选择目标装备"}, {49999, true, "银两不足"}, {50000, true, nullptr}};
  // 50000 silver is just enough and 49999 is one short; with enough silver the missing target is
  // what gets reported.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.silver);
    Player p;
    p.silver = c.silver;
    givePlayer(p);
    givePiece(piece(604));
    SuitTransUI* popup = open();
    if (c.target) pick(popup, true);
    // Sent requests add up over the rounds, so each round compares with the count taken just
    // before the press.
    const size_t before = sent<ReqInheritSuitMessage>().size();
    ASSERT_TRUE(press(popup, SuitTransUI::TRANSFER_TAG));
    auto requests = sent<ReqInheritSuitMessage>();
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_EQ(requests.size(), before);
    } else {
      ASSERT_EQ(requests.size(), before + 1);
      EXPECT_EQ(requests.back()->fromEquipId, kPiece);
      EXPECT_EQ(requests.back()->toEquipId, 604);
      // Sending does not close the popup; it waits for the answer.
      EXPECT_NE(UiHarness::findPopup<SuitTransUI>(), nullptr);
    }
    popup->closeLayer();
    ui.settle();
    engine.advance(2.0);
  }
}

TEST_F(SuitTransUITest, OnlyTheTransferAnswerClosesWithTheChange) {
  open();
  // A success answer of another kind leaves the popup open.
  deliverSuccess(66);
  EXPECT_NE(UiHarness::findPopup<SuitTransUI>(), nullptr);
  deliverSuccess(SuitTransUI::SUCCESS_KIND);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<SuitTransUI>(), nullptr);
  EXPECT_EQ(closedWith, (std::vector<bool>{true}));
}

}  // namespace
