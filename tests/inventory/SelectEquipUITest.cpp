/*
 * Tests the equipment picker, first its tick rule as a plain function and then whole popups opened
 * over a small backpack. The picker lists pieces best score first and stores a tick as a row
 * index, so the tests go from rows to piece ids through that order. Pressing confirm turns the
 * ticked rows into chosenIds and runs onConfirm; closing the popup is left to whoever opened it.
 */
#include <gtest/gtest.h>

#include "EquipScreensSupport.h"
#include "inventory/SelectEquipUI.h"
#include "platform/sprites/Sprite.h"
#include "support/NodeFinder.h"

namespace {

using equip_screens_test::EquipScreenTest;
using inventory_test::equip;
using inventory_test::slotRow;
using testing_support::UiHarness;

// Ticks keep the order of the presses, and pressing a ticked row removes it. A limit of 1 replaces
// the old tick, a higher limit refuses the extra one, and 0 or less sets no limit. With limit 2
// and presses 0, 1, 0, 2, the second 0 leaves {1}, so 2 fits and the result is {1, 2}.
TEST(SelectEquipTicking, TheLimitDecidesWhatANewTickDoes) {
  const struct {
    const char* what;
    int maxCount;
    std::vector<int> presses;
    std::vector<int> ticked;
  } cases[] = {
      {"one moves the tick", 1, {0, 1}, {1}},
      {"one, pressed twice, unticks", 1, {0, 0}, {}},
      {"two refuses a third", 2, {0, 1, 2}, {0, 1}},
      {"an untick makes room again", 2, {0, 1, 0, 2}, {1, 2}},
      {"six refuses a seventh", 6, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}},
      {"none has no limit", 0, {3, 1, 2, 0}, {3, 1, 2, 0}},
      {"a negative limit is none", -1, {0, 1, 2}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    std::vector<int> ticked;
    for (int press : c.presses) SelectEquipUI::toggleTick(ticked, press, c.maxCount);
    EXPECT_EQ(ticked, c.ticked) << c.what;
  }
}

class SelectEquipUITest : public EquipScreenTest {
 protected:
  // The weapons score 100, 300 and 200 in order of arrival, so a sorted list reads 2, 3, 1 and
  // can't be mistaken for arrival order. Piece 4 outscores them all but belongs to another slot,
  // so it shows up only when the list isn't narrowed to slot 4.
  void SetUp() override {
    EquipScreenTest::SetUp();
    std::vector<std::unique_ptr<EquipInfo>> pieces;
    pieces.push_back(equip(1, slotRow(4), 100));
    pieces.push_back(equip(2, inventory_test::kSecondWeapon, 300));
    pieces.push_back(equip(3, slotRow(4), 200));
    pieces.push_back(equip(4, slotRow(1), 900));
    deliverBackpack(std::move(pieces), 50);
  }
};

TEST_F(SelectEquipUITest, ASingleTickMovesAndConfirmHandsBackTheLastPiece) {
  SelectEquipUI* picker = ui.open(SelectEquipUI::create(4, {}, 1, nullptr, false));
  ASSERT_NE(picker, nullptr);
  // Weapons only, best score first.
  EXPECT_EQ(picker->getPieceIds(), (std::vector<int64_t>{2, 3, 1}));
  int confirmed = 0;
  picker->onConfirm = [&confirmed] { ++confirmed; };
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 1));
  // With a limit of 1 the second press moves the tick from row 0 to row 1, and row 1 of the list
  // 2, 3, 1 is piece 3.
  EXPECT_EQ(picker->getTicked(), (std::vector<int>{1}));
  ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(picker->chosenIds, (std::vector<long long>{3}));
  // The picker waits for its opener to close it.
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<SelectEquipUI>(), picker);
}

TEST_F(SelectEquipUITest, PresetsTickWhatIsOfferedAndConfirmSkipsPiecesThatWentAway) {
  // Slot 0 lists the pieces of all slots, here 4, 2, 3, 1. Preset id 77 is not in the backpack and
  // simply gets no tick.
  SelectEquipUI* picker = ui.open(SelectEquipUI::create(0, {3, 4, 77}, 0, nullptr, false));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getTicked(), (std::vector<int>{0, 2}));  // 4 (900) first, then 3 (200)
  auto gone = std::make_unique<ResUpEquiMessage>();
  gone->op = 2;
  gone->equip = equip(4, slotRow(1));
  deliver(std::move(gone));
  ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
  EXPECT_EQ(picker->chosenIds, (std::vector<long long>{3}));
}

// False can also mean that the row has no cell at the moment, because it is scrolled out of view,
// so it doesn't by itself prove that the row is unticked.
bool showsHook(SelectEquipUI* picker, int index) {
  platform::TableViewCell* cell = picker->getTable()->cellAtIndex(index);
  platform::Node* tick = cell != nullptr ? testing_support::findByTag(cell, SelectEquipUI::TICK_TAG_BASE + index) : nullptr;
  if (tick == nullptr) return false;
  for (auto* sprite : testing_support::findAllByType<platform::Sprite>(tick)) {
    if (sprite->getFrameName() == "imgHook03.png") return true;
  }
  return false;
}

TEST_F(SelectEquipUITest, ALongListShowsItsTicksOnTheRowsInViewAndAtTheEnd) {
  constexpr int kMore = 300;
  std::vector<std::unique_ptr<EquipInfo>> more;
  // The new scores run from 10000 down to 9701, all above the 300 of the best piece from SetUp.
  // Piece 100 therefore takes row 0 and piece 1, with 100, ends on row 302.
  for (int i = 0; i < kMore; ++i) more.push_back(equip(100 + i, slotRow(4), 10000 - i));
  deliverBackpack(std::move(more), kMore + 10);
  SelectEquipUI* picker = ui.open(SelectEquipUI::create(4, {100, 1}, 0, nullptr, false));
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->getPieceIds().size(), static_cast<size_t>(kMore + 3));
  const int last = kMore + 2;
  EXPECT_EQ(picker->getTicked(), (std::vector<int>{0, last}));  // piece 1 has the lowest score
  EXPECT_TRUE(showsHook(picker, 0));
  EXPECT_FALSE(showsHook(picker, 1));

  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 1));
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
  EXPECT_FALSE(showsHook(picker, 0));
  EXPECT_TRUE(showsHook(picker, 1));

  platform::TableView* table = picker->getTable();
  // Which end of the scroll range holds the last row depends on the table's direction, so both are
  // tried until that row has a cell.
  for (const platform::Vec2& end : {table->minContainerOffset(), table->maxContainerOffset()}) {
    table->setContentOffset(end);
    if (table->cellAtIndex(last) != nullptr) break;
  }
  EXPECT_TRUE(showsHook(picker, last));
  EXPECT_FALSE(showsHook(picker, last - 1));
}

TEST_F(SelectEquipUITest, TheNoLockedModeLeavesLockedPiecesOutOnceEvenWhenPreset) {
  // Delivering id 3 again with the lock set replaces the unlocked piece from SetUp.
  auto locked = equip(3, slotRow(4), 200);
  locked->locked = 1;
  auto up = std::make_unique<ResUpEquiMessage>();
  up->op = 3;
  up->equip = std::move(locked);
  deliver(std::move(up));

  SelectEquipUI* picker = SelectEquipUI::create1(SelectEquipUI::MODE_NO_LOCKED, 4, {3}, 6, nullptr, false);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getPieceIds(), (std::vector<int64_t>{2, 1}));
  EXPECT_TRUE(picker->getTicked().empty());
  // The mode applies to one list only: it is already back to 0 once create1 returns, so the
  // loadEquips call below builds an unfiltered list.
  EXPECT_EQ(SelectEquipUI::pickMode, 0);
  // The next list built offers them again.
  picker->loadEquips();
  EXPECT_EQ(picker->getPieceIds(), (std::vector<int64_t>{2, 3, 1}));
}

TEST_F(SelectEquipUITest, NothingToOfferTipsAndBuildsNoConfirm) {
  // No piece fits slot 9. The popup still opens, but getConfirmButton gives null, which code using
  // the button must allow for.
  SelectEquipUI* picker = ui.open(SelectEquipUI::create(9, {}, 1, nullptr, true));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->getPieceIds().empty());
  EXPECT_EQ(picker->getConfirmButton(), nullptr);
  EXPECT_TRUE(tipShown("当前没有装备可供选择"));
}

}  // namespace
