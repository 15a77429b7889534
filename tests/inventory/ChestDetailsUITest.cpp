/*
 * Drives the chest popup against a simulated server: stacks go into the store, the open button is
 * pressed, and the requests, tips and wait spinner that follow are checked. A successful open is
 * answered in two parts, a success code and the store records of the chest and key it used, and
 * the tests deliver these in both orders. The popup holds its old counts until the success has
 * come, then counts again from the store. Stack 960 is the chest throughout, 961 the first key and
 * 962 a key that arrives later.
 */
#include <gtest/gtest.h>

#include "WorkshopsSupport.h"
#include "inventory/ChestDetailsUI.h"
#include "uikit/WaitProgress.h"

namespace {

using testing_support::UiHarness;
using workshops_test::WorkshopTest;
using Reward = ChestDetailsUI::Reward;

// An entry counts only when it is exactly two numbers. In the third case "x,1" is not numeric, "5"
// has one part, "1,2,3" has three and "7," lacks its count, so 21100,2 alone is left. In the
// fourth, 99999999999 is beyond a 32-bit int and the entry is dropped instead of wrapping round.
TEST(ChestAward, RewardsAreIdAndCountPairsAndBrokenPiecesAreLeftOut) {
  const struct {
    const char* award;
    std::vector<Reward> rewards;
  } cases[] = {
      {"-1,5000;-2,20;21100,2", {{-1, 5000}, {-2, 20}, {21100, 2}}},
      {"", {}},
      {"21100,2;;x,1;5;1,2,3;7,", {{21100, 2}}},
      {"21124,1;99999999999,1", {{21124, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChestDetailsUI::parseAward(c.award), c.rewards) << c.award;
}

class ChestDetailsUITest : public WorkshopTest {
 protected:
  ChestDetailsUI* open(int kind) { return ui.open(ChestDetailsUI::create(kind)); }
  // The spinner object can outlive a wait, so its existence proves nothing; a missing spinner and
  // one in state WPNormal both read as not waiting.
  static bool waiting() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; }
};

TEST_F(ChestDetailsUITest, TheStripShowsEachRewardAndScrollsBeyondThree) {
  ChestDetailsUI* gold = open(ChestDetailsUI::GOLD);
  ASSERT_EQ(gold->getRewards().size(), 3u);
  EXPECT_EQ(gold->getRewardStrip()->getContentSize().width, 360.0f);
  for (const char* name : {"银两", "元宝", "初级点化符", "5000", "金宝箱说明"}) EXPECT_TRUE(UiHarness::showsText(gold, name)) << name;
  gold->closeLayer();
  ui.settle();
  ChestDetailsUI* silver = open(ChestDetailsUI::SILVER);
  EXPECT_EQ(silver->getRewardStrip()->getContentSize().width, 330.0f);
  EXPECT_TRUE(UiHarness::showsText(silver, "金钥匙"));
}

// The chest is checked before the key: with neither in the backpack the tip names the missing
// chest.
TEST_F(ChestDetailsUITest, OpeningNeedsAChestAndAKey) {
  const struct {
    int kind, chests, keys;
    const char* tip;  // null: the request goes out
  } cases[] = {{ChestDetailsUI::GOLD, 2, 0, "没有足够的金钥匙"},
               {ChestDetailsUI::SILVER, 0, 3, "背包内没有银宝箱"},
               {ChestDetailsUI::GOLD, 0, 0, "背包内没有金宝箱"},
               {ChestDetailsUI::SILVER, 1, 0, "没有足够的银钥匙"},
               {ChestDetailsUI::GOLD, 1, 1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.chests) + " " + std::to_string(c.keys));
    // Chest and key go in pairs of config ids, 21122 with 21124 for gold and 21123 with 21125 for
    // silver.
    const int chest = c.kind == ChestDetailsUI::GOLD ? 21122 : 21123;
    const int key = c.kind == ChestDetailsUI::GOLD ? 21124 : 21125;
    if (c.chests > 0) giveStack(960, chest, c.chests);
    if (c.keys > 0) giveStack(961, key, c.keys);
    ChestDetailsUI* popup = open(c.kind);
    EXPECT_TRUE(UiHarness::showsText(popup, "当前剩余：" + std::to_string(c.keys)));
    EXPECT_TRUE(UiHarness::showsText(popup, "当前剩余：" + std::to_string(c.chests)));
    // Sent messages add up over the whole test, so a press is judged by the growth from this
    // count.
    const size_t before = sent<ReqUseGoodsMessage>().size();
    ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
    auto requests = sent<ReqUseGoodsMessage>();
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_EQ(requests.size(), before);
    } else {
      ASSERT_EQ(requests.size(), before + 1);
      // The request names the stack id 960, not the config id 21122.
      EXPECT_EQ(requests.back()->itemId, 960);
      EXPECT_TRUE(waiting());
      // No answer is delivered in this case, so the spinner has to be closed by hand.
      WaitProgress::Close();
    }
    popup->closeLayer();
    ui.settle();
    // Both stacks are removed whether or not the case gave them; otherwise the two gold chests of
    // the first case would still be there in the third, which expects none.
    auto gone = std::make_unique<ResDelGoodsMessage>();
    gone->kind = 2;
    gone->ids = {960, 961};
    deliver(std::move(gone));
    engine.advance(2.0);
  }
}

TEST_F(ChestDetailsUITest, AnOpenedChestRecountsFromTheStoreAndEveryAnswerEndsTheWait) {
  giveStack(960, 21122, 2);
  giveStack(961, 21124, 1);
  ChestDetailsUI* popup = open(ChestDetailsUI::GOLD);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  auto fewer = std::make_unique<ResItemInfoMessage>();
  fewer->op = 3;
  fewer->item = inventory_test::item(960, 21122, 1);
  deliver(std::move(fewer));
  auto keys = std::make_unique<ResDelGoodsMessage>();
  keys->kind = 2;
  keys->ids = {961};
  deliver(std::move(keys));
  // The store already holds one chest and no key, but without the success the popup still shows
  // the count from before the press.
  EXPECT_EQ(popup->getChestCount(), 2);
  deliverSuccess(ChestDetailsUI::OPENED_CODE);
  EXPECT_EQ(popup->getChestCount(), 1);
  EXPECT_EQ(popup->getKeyCount(), 0);
  EXPECT_FALSE(waiting());

  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_TRUE(tipShown("没有足够的金钥匙"));
  giveStack(962, 21124, 1);
  // The new key came outside any open, so the popup is told to count again before the press.
  popup->refresh();
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_TRUE(waiting());
  auto refused = std::make_unique<ResMsgCodeMessage>();
  // A code other than the success ends the wait too; otherwise a refused open would leave the
  // spinner up.
  refused->code = 1;
  deliver(std::move(refused));
  EXPECT_FALSE(waiting());
}

TEST_F(ChestDetailsUITest, RecordsThatFollowTheSuccessRecountTheChest) {
  giveStack(960, 21122, 2);
  giveStack(961, 21124, 1);
  ChestDetailsUI* popup = open(ChestDetailsUI::GOLD);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  // Here the success comes first, while the store still holds two chests and a key. The counts
  // must then follow the later records without a call to refresh.
  deliverSuccess(ChestDetailsUI::OPENED_CODE);
  auto fewer = std::make_unique<ResItemInfoMessage>();
  fewer->op = 3;
  fewer->item = inventory_test::item(960, 21122, 1);
  deliver(std::move(fewer));
  auto keys = std::make_unique<ResDelGoodsMessage>();
  keys->kind = 2;
  keys->ids = {961};
  deliver(std::move(keys));
  EXPECT_EQ(popup->getChestCount(), 1);
  EXPECT_EQ(popup->getKeyCount(), 0);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_TRUE(tipShown("没有足够的金钥匙"));
}

// The success may come before the records of the chest and the key it used: until both came the
// counts shown are the old ones, and a press opens nothing.
TEST_F(ChestDetailsUITest, AnOpenWaitsForTheRecordsOfTheChestAndKeyTheLastOneUsed) {
  giveStack(960, 21122, 2);
  giveStack(961, 21124, 1);
  ChestDetailsUI* popup = open(ChestDetailsUI::GOLD);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  deliverSuccess(ChestDetailsUI::OPENED_CODE);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  auto fewer = std::make_unique<ResItemInfoMessage>();
  fewer->op = 3;
  fewer->item = inventory_test::item(960, 21122, 1);
  deliver(std::move(fewer));
  // The chest's record is in but the key's is not, so this press is still held back. The single
  // request counted next is the one from the first press.
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 1u);
  EXPECT_FALSE(waiting());
  auto keys = std::make_unique<ResDelGoodsMessage>();
  keys->kind = 2;
  keys->ids = {961};
  deliver(std::move(keys));
  // With both records in, the press reaches the key check and gets its tip, where the earlier ones
  // were swallowed.
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_TRUE(tipShown("没有足够的金钥匙"));
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 1u);
  // A refused open leaves nothing to wait for.
  giveStack(962, 21124, 1);
  popup->refresh();
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  auto refused = std::make_unique<ResMsgCodeMessage>();
  refused->code = 1;
  deliver(std::move(refused));
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  // Three in all: the first open, the refused one, and the press after the refusal.
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 3u);
  // A success whose records never come holds the button for a while only.
  deliverSuccess(ChestDetailsUI::OPENED_CODE);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 3u);
  // Four seconds outlast the hold. The counts still stand at one chest and one key, so the next
  // press passes both checks and sends the fourth request.
  engine.advance(4.0);
  ASSERT_TRUE(press(popup, ChestDetailsUI::OPEN_TAG));
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 4u);
}

}  // namespace
