/*
 * Opens the member list popup for a guild in which the player holds a given job, taps rows and
 * checks which buttons appear and what they send. Rows are counted from the top here, while the
 * table counts its cells from the bottom, so taps go through a conversion. The buttons depend on
 * the own job and the selected member, so a test selects a row before it presses one. The last
 * test covers the separate popup with the liveness titles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GuildScreenTest.h"
#include "guild/GangMemberLivenessDesUI.h"
#include "guild/GangMemberUI.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/RechargeMessages.h"
#include "social/FriendPromptUI.h"

namespace {

using guild_test::GuildScreenTest;
using guild_test::kNoRecord;
using guild_test::kPlayer;
using hub_test::sentOf;

class GangMemberUITest : public GuildScreenTest {
 protected:
  // The guild goes into the store before the popup is created, so the popup is built from the job
  // under test. kNoRecord stands for a player without a member record.
  GangMemberUI* openList(int job) {
    makeGuild(job);
    return ui.open(GangMemberUI::create());
  }
  // With 5 members the top row is cell 4 and the bottom row cell 0. The size is read at each call,
  // so the result stays right after a member has left.
  static ssize_t indexFromTop(GangMemberUI* popup, int fromTop) {
    return static_cast<ssize_t>(popup->getMemberIds().size()) - 1 - fromTop;
  }
  bool tapRow(GangMemberUI* popup, int fromTop) { return ui.widgets().tapCell(popup->getTable(), indexFromTop(popup, fromTop)); }
  // The row of the member with that id, from the top.
  static int rowOf(GangMemberUI* popup, int64_t id) {
    const auto& ids = popup->getMemberIds();
    // An id that is not listed gives the list size, which indexFromTop turns into -1, a cell that
    // does not exist.
    return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
  }
  // Walks the tags from PROMOTE_TAG to GIFT_TAG, so these have to stay consecutive and the
  // expected lists have to follow tag order. A button that was never created counts as not shown.
  static std::vector<int> shownButtons(GangMemberUI* popup) {
    std::vector<int> shown;
    for (int tag = GangMemberUI::PROMOTE_TAG; tag <= GangMemberUI::GIFT_TAG; ++tag) {
      platform::ControlButton* button = popup->getButton(tag);
      if (button != nullptr && button->isVisible() && button->isEnabled()) shown.push_back(tag);
    }
    return shown;
  }
};

TEST_F(GangMemberUITest, TheOfflineStateCountsMinutesHoursAndDays) {
  // Whole units are rounded down: 1439 minutes are 23 hours, 1440 are one day, and 4000 are two
  // days with 1120 minutes left over. The online flag wins over any minutes.
  const struct {
    int8_t online;
    int32_t minutes;
    const char* text;
  } cases[] = {{1, 5000, "在线"}, {0, 0, "0分前"}, {0, 59, "59分前"}, {0, 60, "1小时前"},
               {0, 1439, "23小时前"}, {0, 1440, "1天前"}, {0, 4000, "2天前"}};
  for (const auto& c : cases) EXPECT_EQ(GangMemberUI::stateText(c.online, c.minutes), c.text) << c.minutes;
}

TEST_F(GangMemberUITest, TheOwnJobDecidesTheButtonsAndNoRecordGrantsNone) {
  using M = GangMemberUI;
  const struct {
    int job;
    std::vector<int> buttons;
  } cases[] = {{4, {M::PROMOTE_TAG, M::DEMOTE_TAG, M::EXPEL_TAG, M::HIRE_TAG, M::GIFT_TAG}},
               {3, {M::EXPEL_TAG, M::HIRE_TAG, M::GIFT_TAG}},
               {2, {M::HIRE_TAG, M::GIFT_TAG}},
               {1, {M::HIRE_TAG, M::GIFT_TAG}},
               {kNoRecord, {}}};
  for (const auto& c : cases) {
    GangMemberUI* popup = openList(c.job);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shownButtons(popup).empty()) << "nothing selected, job " << c.job;
    ASSERT_TRUE(tapRow(popup, rowOf(popup, 8005)));
    EXPECT_EQ(shownButtons(popup), c.buttons) << "job " << c.job;
    // Closed and settled before the next round, so two lists are not open at once.
    ui.pressClose(popup);
    ui.settle();
  }
  // Set before the popup is created, because the gift button is then not built at all and
  // getButton gives null. The master keeps the other four.
  GlobalData::iosindex = 0xFE;  // no gold-card gift
  GangMemberUI* popup = openList(4);
  EXPECT_EQ(popup->getButton(GangMemberUI::GIFT_TAG), nullptr);
  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8005)));
  EXPECT_EQ(shownButtons(popup).size(), 4u);
}

TEST_F(GangMemberUITest, TheOwnRowComesFirstAndTheOthersKeepTheirOrderWhateverTheirNumber) {
  std::vector<std::unique_ptr<MemberBean>> many;
  // std::sort does not promise to keep equal elements in order, and a short list may hide that.
  // Thirty more members make a lost order likely to show.
  for (int i = 0; i < 30; ++i) many.push_back(guild_test::member(9000 + i, 1, "m" + std::to_string(i)));
  makeGuild(2, 5, 0, std::move(many));
  GangMemberUI* popup = ui.open(GangMemberUI::create());
  ASSERT_NE(popup, nullptr);
  std::vector<int64_t> expected = {kPlayer, 8001, 8003, 8004, 8005};
  for (int i = 0; i < 30; ++i) expected.push_back(9000 + i);
  EXPECT_EQ(popup->getMemberIds(), expected);

  // Touching the own row shows nothing; touching the selected row again deselects it.
  ASSERT_TRUE(tapRow(popup, 0));
  EXPECT_TRUE(shownButtons(popup).empty());
  ASSERT_TRUE(tapRow(popup, 1));
  EXPECT_EQ(popup->getSelectedRow(), 1);
  ASSERT_TRUE(tapRow(popup, 1));
  EXPECT_EQ(popup->getSelectedRow(), -1);
  EXPECT_TRUE(shownButtons(popup).empty());
}

TEST_F(GangMemberUITest, AMemberWhoLeavesWhileSelectedIsNoLongerActedOn) {
  testing_support::CapturedLink link;
  GangMemberUI* popup = openList(4);
  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8004)));
  auto gone = std::make_unique<ResDelMemberMessage>();
  gone->playerId = 8004;
  receive(std::move(gone));  // the store redraws the list
  // The departed member had been the selected one. The selection is dropped with it, so the
  // buttons disappear and the press below fails instead of sending a request for 8004.
  EXPECT_EQ(popup->getMemberIds().size(), 3u);
  EXPECT_EQ(popup->getSelectedRow(), -1);
  EXPECT_TRUE(shownButtons(popup).empty());
  EXPECT_FALSE(ui.pressButton(popup, GangMemberUI::DEMOTE_TAG));
  EXPECT_TRUE(sentOf<ReqUpJobMessage>(link).empty());
}

TEST_F(GangMemberUITest, PromotingADeputyAsksFirstAndHiringNeedsLevelEleven) {
  testing_support::CapturedLink link;
  GangMemberUI* popup = openList(4);
  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8004)));  // an elder
  ASSERT_TRUE(ui.pressButton(popup, GangMemberUI::PROMOTE_TAG));
  // Promoting the elder sends at once, without a dialog.
  EXPECT_EQ(sentOf<ReqUpJobMessage>(link).size(), 1u);
  ASSERT_TRUE(ui.pressButton(popup, GangMemberUI::HIRE_TAG));
  EXPECT_EQ(lastTip(), "雇佣对象必须大于等于11级");
  EXPECT_EQ(ui.findPopup<FriendPromptUI>(), nullptr);

  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8003)));  // the deputy
  ASSERT_TRUE(ui.pressButton(popup, GangMemberUI::PROMOTE_TAG));
  // sentOf counts everything captured so far, so 1 is still the elder's request: the deputy's
  // waits for the confirmation.
  EXPECT_EQ(sentOf<ReqUpJobMessage>(link).size(), 1u);
  ASSERT_TRUE(confirmDialog());
  ui.settle();  // the closing dialog takes no taps
  auto sent = sentOf<ReqUpJobMessage>(link);
  ASSERT_EQ(sent.size(), 2u);
  // The op for a promotion is 0.
  EXPECT_EQ(sent[1]->op, 0);
  EXPECT_EQ(sent[1]->playerId, 8003);

  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8005)));  // level 11
  ASSERT_TRUE(ui.pressButton(popup, GangMemberUI::HIRE_TAG));
  FriendPromptUI* hire = ui.findPopup<FriendPromptUI>();
  ASSERT_NE(hire, nullptr);
  EXPECT_EQ(hire->getMode(), 3);
  EXPECT_EQ(hire->getTargetId(), 8005);
}

TEST_F(GangMemberUITest, TheGoldCardGiftSaysItIsNotOpenAndTouchesNoPaymentHandler) {
  testing_support::CapturedLink link;
  bool handOff = false;
  // Plays the part of the payment handler. If the gift button replaced or removed the handler
  // under this id, the order message below would not set handOff.
  MessageHandleManager::getInstance()->registerGlobalMsgHandle(117201, [&handOff](Message*) { handOff = true; });
  GangMemberUI* popup = openList(1);
  ASSERT_TRUE(tapRow(popup, rowOf(popup, 8005)));
  ASSERT_TRUE(ui.pressButton(popup, GangMemberUI::GIFT_TAG));
  EXPECT_EQ(lastTip(), "暂未开放 敬请期待");
  auto order = std::make_unique<ResPlayMoneyMessage>();
  receive(std::move(order));
  EXPECT_TRUE(handOff) << "the payment hand-off is still the one installed";
  // The handler is registered globally and refers to a local variable, so it has to go before the
  // test returns.
  MessageHandleManager::getInstance()->removeGlobalMsgHandle(117201);
  EXPECT_EQ(link.flush().size(), 0u);
}

TEST_F(GangMemberUITest, LivenessTitlesNeedThePreviousTitlesLivenessAndTheFirstNeedsNothing) {
  // The titles come from the loaded table; without keys the rows below would have nothing to show.
  ASSERT_FALSE(GangManager::m_livenessKeys.empty());
  const auto first = GangMemberLivenessDesUI::rowTexts(0);
  EXPECT_EQ(first[0], "初入江湖");
  EXPECT_EQ(first[1], "0");
  const auto second = GangMemberLivenessDesUI::rowTexts(1);
  // The second title asks for 100, the liveness belonging to the first, so each row's requirement
  // is read one entry back and the first row shows 0.
  EXPECT_EQ(second[1], "100");
  GangMemberLivenessDesUI* titles = ui.open(GangMemberLivenessDesUI::create());
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->getTable()->getCellCount(), static_cast<ssize_t>(GangManager::m_livenessKeys.size()));
}

}  // namespace
