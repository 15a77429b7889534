/*
 * Drives the mine's popups and its ranking screen in a test scene and checks what they show, what
 * they send and how they take the server's answers. A typical test opens the link so that requests
 * are captured, sets attributes or the server time, opens a popup, presses its buttons and hands
 * back an answer with deliver or deliverCode. Presses that close a popup are followed by ui.settle
 * before its absence is checked. The blessing tests share a small fixture that builds buffs and
 * reads table cells.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MineTestSupport.h"
#include "events/MineBuff.h"
#include "events/MineBuyAlert.h"
#include "events/MineExplain.h"
#include "events/MineRank.h"
#include "events/MonsterHelpUI.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "protocol/MiningMessages.h"
#include "protocol/ShopMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using mine_test::MineTest;
using mine_test::sentOf;
using testing_support::UiHarness;

class MinePopupsTest : public MineTest {};

// The price rises by 50 for each purchase already used: (5 - left) * 50, so 5 left gives 0, 4 left
// gives 50 and 1 left gives 200. With 0 left the price still comes out as 250, but the text drops
// it and says that the purchases are used up.
TEST_F(MinePopupsTest, AnHourOfMiningTimeCostsFiftyIngotsLessForEachPurchaseLeft) {
  const struct {
    int64_t left;
    int64_t price;
    const char* text;
  } cases[] = {
      {5, 0, "花费0元宝后可以延长1小时挖矿时间，今日还可购买5次。"},
      {4, 50, "花费50元宝后可以延长1小时挖矿时间，今日还可购买4次。"},
      {1, 200, "花费200元宝后可以延长1小时挖矿时间，今日还可购买1次。"},
      {0, 250, "今日购买次数已经用完了！"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MineBuyAlert::price(c.left), c.price) << c.left;
    EXPECT_EQ(MineBuyAlert::text(c.left), c.text) << c.left;
  }
}

// The limit is inclusive: with 1 purchase left the price is 200, so 199 ingots are refused and 200
// are enough. With 5 left it is free and 0 ingots will do; with 3 left it is 100, so 99 fall
// short.
TEST_F(MinePopupsTest, BuyingMiningTimeChecksTheIngotsAgainstThePrice) {
  auto& peer = link();
  const struct {
    int64_t left;
    int64_t gold;
    bool sent;
  } cases[] = {{5, 0, true}, {1, 199, false}, {1, 200, true}, {3, 99, false}};
  // sentOf returns what the link has captured since it was opened, so the expected count carries
  // over from case to case, and a refused case must leave it as it was.
  size_t expected = 0;
  for (const auto& c : cases) {
    setAttr(AttributeId::MiningTimePurchasesLeft, c.left);
    setAttr(AttributeId::GoldIngots, c.gold);
    auto* popup = ui.open(MineBuyAlert::create());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.pressButtonTitled(popup, "确定")) << c.left;
    ui.settle();
    if (c.sent) ++expected;
    const auto sent = sentOf<ReqBuyNumberMessage>(peer);
    ASSERT_EQ(sent.size(), expected) << c.left << " " << c.gold;
    if (c.sent) {
      EXPECT_EQ(sent.back()->kind, 8);
      EXPECT_EQ(UiHarness::findPopup<MineBuyAlert>(), nullptr);
    } else {
      EXPECT_TRUE(contains(UiHarness::tipTexts(), "元宝不足"));
      // A refusal leaves the same popup open. It is closed by hand so that the next case does not
      // open its popup on top of this one.
      ASSERT_EQ(UiHarness::findPopup<MineBuyAlert>(), popup);
      popup->closeLayer();
      ui.settle();
    }
  }
}

// The popup stays in place until its removal delay is over, so settle is held back until after the
// second press. With 1000 ingots and a price of 0 the money cannot stop a second request; the
// popup itself has to. The second press's own result is not asserted, since the number of requests
// is what counts.
TEST_F(MinePopupsTest, ADoubleTapOnConfirmBuysOnce) {
  auto& peer = link();
  setAttr(AttributeId::MiningTimePurchasesLeft, 5);
  setAttr(AttributeId::GoldIngots, 1000);
  auto* popup = ui.open(MineBuyAlert::create());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButtonTitled(popup, "确定"));
  ui.pressButtonTitled(popup, "确定");  // inside the removal delay
  ui.settle();
  EXPECT_EQ(sentOf<ReqBuyNumberMessage>(peer).size(), 1u);
  EXPECT_EQ(UiHarness::findPopup<MineBuyAlert>(), nullptr);
}

// At 0 left a single button that closes the popup takes the place of confirm and cancel. The
// missing confirm title matters because a price, 250, can still be computed and must not be
// offered.
TEST_F(MinePopupsTest, WithNoPurchaseLeftOnlyGotItIsOffered) {
  setAttr(AttributeId::MiningTimePurchasesLeft, 0);
  auto* popup = ui.open(MineBuyAlert::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, "今日购买次数已经用完了！"));
  EXPECT_TRUE(UiHarness::showsText(popup, "知道了"));
  EXPECT_FALSE(UiHarness::showsText(popup, "确定"));
  EXPECT_FALSE(UiHarness::showsText(popup, "取消"));
  ASSERT_TRUE(ui.pressButtonTitled(popup, "知道了"));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MineBuyAlert>(), nullptr);
}

// Holders are numbered from 0, so the seven kings use 0 to 6. Of the five rows, 7 and -1 fall
// outside and are dropped, index 0 comes twice, and holders 1 to 5, which no row mentions, show
// the placeholder text.
TEST_F(MinePopupsTest, RankingRowsFillTheirKingsHoldersAndIgnoreIndexesWithoutAKing) {
  link();
  auto* rank = ui.open(MineRank::create());
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(UiHarness::showsText(rank, "妖王1"));
  auto answer = std::make_unique<ResYaoWangRankMessage>();
  const std::pair<int8_t, const char*> rows[] = {{0, "甲"}, {6, "乙"}, {7, "丙"}, {-1, "丁"}, {0, "戊"}};
  for (const auto& [index, name] : rows) {
    auto row = std::make_unique<YaoWangRankBean>();
    row->kingIndex = index;
    row->firstKiller = name;
    answer->ranks.push_back(std::move(row));
  }
  deliver(std::move(answer));
  EXPECT_EQ(rank->getHolder(0)->getString(), "戊");  // the later row wins
  EXPECT_EQ(rank->getHolder(6)->getString(), "乙");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(rank->getHolder(i)->getString(), "无") << i;
  // The dropped names are searched for in the whole screen, as checking the holders alone would
  // miss a name put somewhere else.
  EXPECT_FALSE(contains(UiHarness::texts(rank), "丙"));
  EXPECT_FALSE(contains(UiHarness::texts(rank), "丁"));
}

class MineBuffTest : public MineTest {
 protected:
  // The gain time is in milliseconds while the server time in these tests is in seconds, so
  // callers multiply by 1000. Tests that do not look at the days pass 0.
  static std::unique_ptr<PlayerYaoWangBuff> buff(int32_t id, int64_t gainedMs) {
    auto made = std::make_unique<PlayerYaoWangBuff>();
    made->buffId = id;
    made->gainTime = gainedMs;
    return made;
  }
  // A missing cell gives an empty list, the same as a cell without texts.
  static std::vector<std::string> cellTexts(platform::TableView* table, ssize_t idx) {
    platform::TableViewCell* cell = table->cellAtIndex(idx);
    return cell != nullptr ? UiHarness::texts(cell) : std::vector<std::string>();
  }
};

// A blessing counts down from seven and loses a day when a full 86400 seconds have gone by: 86399
// seconds ago gives 7 - 0 = 7, 86400 gives 7 - 1 = 6. The result is not clamped, so nine days ago
// gives -2 and callers must expect negatives.
TEST_F(MineBuffTest, DaysLeftCountWholeDaysFromTheGain) {
  const int64_t now = 1767225600;
  const struct {
    int64_t gainedSecondsAgo;
    int64_t days;
  } cases[] = {{0, 7}, {86399, 7}, {86400, 6}, {7 * 86400, 0}, {9 * 86400, -2}};
  for (const auto& c : cases) EXPECT_EQ(MineBuff::daysLeft(now, (now - c.gainedSecondsAgo) * 1000), c.days) << c.gainedSecondsAgo;
}

TEST_F(MineBuffTest, BlessingsListTopDownAndOneWithoutATableRowShowsEmptyTexts) {
  auto& peer = link();
  // Fixes the clock that the days are counted from, so a gain 86400 seconds earlier shows 6 days
  // and a gain at this moment shows 7.
  GlobalData::getInstance()->m_ServerTime = 1767225600;
  auto* popup = ui.open(MineBuff::create());
  ASSERT_NE(popup, nullptr);
  // Opening the popup asks for the list by itself, so the link has to exist by then for the
  // request to be counted.
  EXPECT_EQ(sentOf<ReqYaowangBuffIdsMessage>(peer).size(), 1u);
  auto answer = std::make_unique<ResYaowangBuffIdsMessage>();
  answer->activeBuffId = 3;
  answer->buffs.push_back(buff(3, (1767225600 - 86400) * 1000LL));
  answer->buffs.push_back(buff(42, 1767225600 * 1000LL));  // no such king
  deliver(std::move(answer));
  platform::TableView* table = popup->getTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(popup->numberOfCellsInTableView(table), 10);
  // Ten rows fill from the bottom: the first blessing is table index 9.
  EXPECT_EQ(cellTexts(table, 9), (std::vector<std::string>{"妖王3", "妖力3", "", "剩余6天"}));
  // Buff 42 matches none of the kings 1 to 7, so its king texts stay empty, yet the row is kept
  // and its days are still counted.
  EXPECT_EQ(cellTexts(table, 8), (std::vector<std::string>{"", "", "", "剩余7天"}));
  EXPECT_TRUE(cellTexts(table, 0).empty());
  EXPECT_EQ(popup->getCurrent(), 3);
}

// A row's button carries its blessing's id as tag: 3 sits in the top row at index 9, 5 below it at
// index 8. Pressing the active 3 sends nothing, pressing 5 sends one request, and the tip waits
// for the server's success message.
TEST_F(MineBuffTest, PickingABlessingSendsItOnceAndTheSuccessCodeConfirmsIt) {
  auto& peer = link();
  auto* popup = ui.open(MineBuff::create());
  ASSERT_NE(popup, nullptr);
  auto answer = std::make_unique<ResYaowangBuffIdsMessage>();
  answer->activeBuffId = 3;
  answer->buffs.push_back(buff(3, 0));
  answer->buffs.push_back(buff(5, 0));
  deliver(std::move(answer));
  platform::TableView* table = popup->getTable();
  ASSERT_TRUE(ui.pressButton(table->cellAtIndex(9), 3));  // already in use
  EXPECT_TRUE(sentOf<ReqSetYaowangIdMessage>(peer).empty());
  ASSERT_TRUE(ui.pressButton(table->cellAtIndex(8), 5));
  const auto sent = sentOf<ReqSetYaowangIdMessage>(peer);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->buffId, 5);
  // A success message is matched by its tag: one with 72 must not confirm the switch, one with 77
  // does.
  auto other = std::make_unique<ResSucceedMessage>();
  other->tag = 72;
  deliver(std::move(other));
  EXPECT_FALSE(contains(UiHarness::tipTexts(), "切换成功"));
  auto success = std::make_unique<ResSucceedMessage>();
  success->tag = 77;
  deliver(std::move(success));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "切换成功"));
  platform::Node* box = table->cellAtIndex(8)->getChildByTag(5);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->getChildByTag(MineBuff::TICK_TAG)->isVisible());
}

// The choice moves to 5 at the press, before the server has agreed, so the previous id 3 has to be
// remembered and restored when a result code comes instead of a success. The wait display must
// also return to normal, since the request is over.
TEST_F(MineBuffTest, ARefusedSwitchPutsTheTickBack) {
  link();
  auto* popup = ui.open(MineBuff::create());
  auto answer = std::make_unique<ResYaowangBuffIdsMessage>();
  answer->activeBuffId = 3;
  answer->buffs.push_back(buff(3, 0));
  answer->buffs.push_back(buff(5, 0));
  deliver(std::move(answer));
  ASSERT_TRUE(ui.pressButton(popup->getTable()->cellAtIndex(8), 5));
  EXPECT_EQ(popup->getCurrent(), 5);
  deliverCode(1008);
  EXPECT_EQ(popup->getCurrent(), 3);
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

// An empty list is a valid answer: the table keeps its ten rows instead of shrinking to none, and
// a tip tells the player why they are blank.
TEST_F(MineBuffTest, NoBlessingShowsTenEmptyRowsAndATip) {
  link();
  auto* popup = ui.open(MineBuff::create());
  ASSERT_NE(popup, nullptr);
  deliver(std::make_unique<ResYaowangBuffIdsMessage>());
  EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), 10);
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "当前未取得妖王祝福"));
}

TEST_F(MinePopupsTest, HelpPopupsNumberTheirRules) {
  auto* explain = ui.open(MineExplain::create());
  ASSERT_NE(explain, nullptr);
  EXPECT_TRUE(UiHarness::showsText(explain, "4."));
  EXPECT_TRUE(UiHarness::showsText(explain, "挖矿过程中有可能挖到金矿和银矿，产出元宝和银两。"));
  // The first popup is closed and settled before the second opens, so the two do not overlap.
  explain->closeLayer();
  ui.settle();
  auto* help = ui.open(MonsterHelpUI::create());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(UiHarness::showsText(help, "5."));
  EXPECT_TRUE(UiHarness::showsText(help, "每天凌晨4点刷新妖王挑战次数"));
}

}  // namespace
