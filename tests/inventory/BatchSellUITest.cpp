/*
 * Exercises the popup that sells backpack equipment by quality, one row for each of the four lower
 * qualities and one button for all of them. Pressing a button sends one request and puts the popup
 * in a pending state with its buttons disabled. That state ends with the sale's own success code,
 * with a refusal or after a time limit, and just the first of these changes the counts. On
 * closing, the popup tells its callback whether anything was sold.
 */
#include <gtest/gtest.h>

#include "EquipScreensSupport.h"
#include "inventory/BatchSellUI.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "support/NodeFinder.h"

namespace {

using equip_screens_test::EquipScreenTest;
using inventory_test::equip;
using inventory_test::slotRow;
using testing_support::UiHarness;

// Rows 1001..1005 are the qualities 1..5 for these cases.
class BatchSellUITest : public EquipScreenTest {
 protected:
  void SetUp() override {
    EquipScreenTest::SetUp();
    // Giving row number q the quality q lets hold() use a quality directly as the index of the
    // row.
    for (int quality = 1; quality <= 5; ++quality) setRow(slotRow(quality), "type", quality);
  }
  // Delivers one piece per entry, with ids counting from 1, as a backpack of capacity 50. Each
  // delivery is a whole backpack, so a test describes all its pieces in one call.
  void hold(std::vector<std::pair<int, bool>> pieces) {  // quality, locked
    std::vector<std::unique_ptr<EquipInfo>> list;
    int64_t id = 1;
    for (const auto& [quality, locked] : pieces) {
      auto piece = equip(id++, slotRow(quality));
      piece->locked = locked ? 1 : 0;
      list.push_back(std::move(piece));
    }
    deliverBackpack(std::move(list), 50);
  }
  // A missing label gives a text no row can have, so the comparison fails with a readable message
  // instead of dereferencing null.
  static std::string rowText(BatchSellUI* popup, int row) {
    auto* label = dynamic_cast<platform::Label*>(testing_support::findByTag(popup, BatchSellUI::ROW_LABEL_TAG_BASE + row));
    return label != nullptr ? label->getString() : "<none>";
  }
};

TEST_F(BatchSellUITest, OnlyUnlockedPiecesOfTheFourLowerQualitiesCount) {
  const struct {
    const char* what;
    std::vector<std::pair<int, bool>> pieces;
    std::array<int32_t, 4> counts;
  } cases[] = {
      {"three white, one locked, one orange", {{1, false}, {1, true}, {1, false}, {5, false}}, {2, 0, 0, 0}},
      {"one of each", {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}}, {1, 1, 1, 1}},
      {"only orange and locked", {{5, false}, {4, true}, {2, true}}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EquipManager::Reset();
    hold(c.pieces);
    EXPECT_EQ(BatchSellUI::countByQuality(), c.counts);
  }

  EquipManager::Reset();
  hold(cases[0].pieces);
  BatchSellUI* popup = ui.open(BatchSellUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(rowText(popup, 0), "白色装备×2");
  EXPECT_EQ(rowText(popup, 3), "紫色装备×0");
  EXPECT_TRUE(popup->getRowButton(0)->isEnabled());
  // Rows with a count of zero cannot be pressed, while a single sellable row is enough to keep the
  // button for all of them enabled.
  for (int row = 1; row < 4; ++row) EXPECT_FALSE(popup->getRowButton(row)->isEnabled()) << row;
  EXPECT_TRUE(popup->getAllButton()->isEnabled());
}

TEST_F(BatchSellUITest, ASaleHoldsTheButtonsUntilItsOwnAnswerArrives) {
  hold({{1, false}, {2, false}, {2, false}});
  BatchSellUI* popup = ui.open(BatchSellUI::create());
  bool changed = false;
  popup->m_CloseCallback = [&changed](bool c) { changed = c; };
  // Row tags are ten times the quality: 10 sells quality 1 from row 0, and 20 and 30 belong to
  // rows 1 and 2.
  ASSERT_TRUE(ui.pressButton(popup, 10));
  auto requests = sent<ReqSellEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->quality, 1);
  EXPECT_TRUE(popup->isPending());
  EXPECT_FALSE(popup->getRowButton(1)->isEnabled());
  EXPECT_FALSE(popup->getAllButton()->isEnabled());

  // Another operation's success is not this sale's answer and uses nothing up.
  deliverSuccess(7);
  EXPECT_TRUE(popup->isPending());
  deliverSuccess(BatchSellUI::SOLD_CODE);
  EXPECT_FALSE(popup->isPending());
  // No new backpack is delivered here, so the success code alone brings the sold row down to zero.
  EXPECT_EQ(rowText(popup, 0), "白色装备×0");
  EXPECT_FALSE(popup->getRowButton(0)->isEnabled());
  EXPECT_TRUE(popup->getRowButton(1)->isEnabled());

  // The green row can still be sold; the one-click sale then closes the popup.
  ASSERT_TRUE(ui.pressButton(popup, BatchSellUI::ALL_TAG));
  // Quality 0 in the request means every quality the popup sells.
  EXPECT_EQ(sent<ReqSellEquipMessage>().back()->quality, 0);
  deliverSuccess(BatchSellUI::SOLD_CODE);
  EXPECT_EQ(rowText(popup, 1), "绿色装备×0");
  engine.advance(0.06);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<BatchSellUI>(), nullptr);
  EXPECT_TRUE(changed);
}

TEST_F(BatchSellUITest, ARefusedSaleGivesTheButtonsBackAtOnce) {
  hold({{1, false}, {2, false}});
  BatchSellUI* popup = ui.open(BatchSellUI::create());
  ASSERT_TRUE(ui.pressButton(popup, 10));
  EXPECT_FALSE(popup->getRowButton(1)->isEnabled());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1007;
  deliver(std::move(refusal));
  EXPECT_FALSE(popup->isPending());
  EXPECT_TRUE(popup->getRowButton(0)->isEnabled());
  EXPECT_TRUE(popup->getRowButton(1)->isEnabled());
  // A refusal sells nothing, so the count stays at 1 and the row can be pressed again.
  EXPECT_EQ(rowText(popup, 0), "白色装备×1");
  ASSERT_TRUE(ui.pressButton(popup, 20));
  EXPECT_EQ(sent<ReqSellEquipMessage>().size(), 2u);
}

TEST_F(BatchSellUITest, ASaleWithoutAnswerGivesTheButtonsBackAndLookingReportsNoChange) {
  hold({{3, false}});
  BatchSellUI* popup = ui.open(BatchSellUI::create());
  // Starts as true so that the false at the end proves the callback ran. No success code arrives,
  // so pressing a sale button alone does not count as a change.
  bool changed = true;
  popup->m_CloseCallback = [&changed](bool c) { changed = c; };
  ASSERT_TRUE(ui.pressButton(popup, 30));
  EXPECT_FALSE(popup->getRowButton(2)->isEnabled());
  // Goes slightly past the limit, so the pending state has surely run out when the button is
  // checked.
  engine.advance(BatchSellUI::PENDING_SECONDS + 0.1);
  EXPECT_TRUE(popup->getRowButton(2)->isEnabled());
  ASSERT_TRUE(ui.pressButton(popup, BatchSellUI::CLOSE_TAG));
  ui.settle();
  EXPECT_FALSE(changed);
}

}  // namespace
