/*
 * Drives the guild affairs popup and the rename and join-term popups through their buttons,
 * catching the requests on a captured link and playing in the server's answers. The player's job
 * and contribution are set before a popup opens, since the checks depend on them. Some tests
 * change a popup between the request and its answer, to pin that the answer applies to what was
 * sent and not to what the popup holds by then.
 */
#include <gtest/gtest.h>

#include "GuildScreenTest.h"
#include "guild/GangChangeNameUI.h"
#include "guild/GangJoinTermUI.h"
#include "guild/GangManagerUI.h"
#include "battle/BattleScene.h"
#include "guild/GangScene.h"
#include "platform/widgets/ControlButton.h"

namespace {

using guild_test::GuildScreenTest;
using guild_test::kNoRecord;
using hub_test::sentOf;

class GangAffairsTest : public GuildScreenTest {
 protected:
  // The guild is made at level 3 before the popup is created, so the popup opens on the given job
  // and contribution.
  GangManagerUI* openAffairs(int job, int32_t contribution = 0) {
    makeGuild(job, 3, contribution);
    return ui.open(GangManagerUI::create());
  }
  // Presses the usurp button, confirms, and gives the tip.
  std::string usurp(GangManagerUI* affairs) {
    // Tips of earlier presses go first, so the one returned belongs to this press.
    dropTips();
    if (!ui.pressButton(affairs, GangManagerUI::USURP_TAG) || !confirmDialog()) return "no dialog";
    return lastTip();
  }
};

TEST_F(GangAffairsTest, UsurpingNeedsAnotherJobThanMasterAndThirtyFiveHundredContribution) {
  testing_support::CapturedLink link;
  // 3499 is one below the price. The master has contribution to spare, so only the job can refuse
  // him.
  const struct {
    int job;
    int32_t contribution;
    const char* tip;
  } cases[] = {{4, 99999, "你已经是帮主了！"}, {3, 3499, "帮贡不足！"}, {kNoRecord, 0, "帮贡不足！"}};
  for (const auto& c : cases) {
    GangManagerUI* affairs = openAffairs(c.job, c.contribution);
    EXPECT_EQ(usurp(affairs), c.tip) << c.job;
    ui.pressClose(affairs);
    ui.settle();
  }
  // The link was captured before the loop, so this covers all three refusals, which come after the
  // dialog was confirmed.
  EXPECT_TRUE(sentOf<ReqBangZhuFightMessage>(link).empty());
  // Exactly 3500 is enough: the limit is inclusive.
  GangManagerUI* affairs = openAffairs(1, 3500);
  usurp(affairs);
  EXPECT_EQ(sentOf<ReqBangZhuFightMessage>(link).size(), 1u);
}

// The usurp battle waits behind the spinner; a refusal takes it away, and the battle still opens
// when the affairs popup closed before the answer.
TEST_F(GangAffairsTest, TheUsurpBattleOpensOnItsAnswerEvenAfterThePopupClosed) {
  testing_support::CapturedLink link;
  GangManagerUI* affairs = openAffairs(1, 3500);
  usurp(affairs);
  EXPECT_TRUE(spinnerShown());
  refuse();
  EXPECT_FALSE(spinnerShown());
  usurp(affairs);
  // One request from before the refusal and one after it: being refused does not block another
  // try.
  EXPECT_EQ(sentOf<ReqBangZhuFightMessage>(link).size(), 2u);
  affairs->closeLayer();  // the back key: the spinner takes the taps
  ui.settle();
  EXPECT_TRUE(spinnerShown());
  receive(std::make_unique<ResGangBangZhuFightResultMessage>());
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
  EXPECT_FALSE(spinnerShown());
}

TEST_F(GangAffairsTest, OnlyTheMasterMayRenameAndARenameClosesTheAffairsWithItsFlag) {
  for (int job : {kNoRecord, 1, 2, 3}) {
    GangManagerUI* affairs = openAffairs(job);
    ASSERT_TRUE(ui.pressButton(affairs, GangManagerUI::RENAME_TAG));
    EXPECT_EQ(lastTip(), "你不是帮主！") << job;
    EXPECT_EQ(ui.findPopup<GangChangeNameUI>(), nullptr);
    ui.pressClose(affairs);
    ui.settle();
  }
  testing_support::CapturedLink link;
  // The price is set before the rename popup opens, which must show it as its cost.
  GangManager::m_changeCost = 300;
  setPlayer(true, 300);
  GangManagerUI* affairs = openAffairs(4);
  bool changed = false;
  affairs->m_CloseCallback = [&changed](bool flag) { changed = flag; };
  ASSERT_TRUE(ui.pressButton(affairs, GangManagerUI::RENAME_TAG));
  GangChangeNameUI* rename = ui.findPopup<GangChangeNameUI>();
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->getCost(), 300);
  // One character is too short and six are too many. The last name has three, an accepted length,
  // so only the word filter can refuse it.
  for (const auto& [name, tip] : {std::pair{"", "请输入新帮派名"}, {"甲", "帮派名太短"}, {"甲乙丙丁戊己", "帮派名太长"},
                                  {"坏人派", "输入的内容含有非法字符！"}}) {
    ASSERT_TRUE(type(rename->getEditBox(), name));
    ASSERT_TRUE(ui.pressButton(rename, GangChangeNameUI::CONFIRM_TAG));
    EXPECT_EQ(lastTip(), tip) << name;
  }
  ASSERT_TRUE(type(rename->getEditBox(), "泰山派"));
  ASSERT_TRUE(ui.pressButton(rename, GangChangeNameUI::CONFIRM_TAG));
  // A count of one also shows that the four refused names sent nothing.
  ASSERT_EQ(sentOf<ReqChangeGangNameMessage>(link).size(), 1u);
  // The name stored is the one sent, whatever the box holds when the answer comes.
  ASSERT_TRUE(type(rename->getEditBox(), "别的"));
  succeed(GangChangeNameUI::RENAMED_CODE);
  EXPECT_EQ(GangManager::getMyGang()->name, "泰山派");
  // The flag starts false and only the close callback sets it, so true means the affairs popup
  // closed reporting a change.
  EXPECT_TRUE(changed);
}

TEST_F(GangAffairsTest, TheLevelLabelFollowsTheGuildRecordAndTheUpgradeCode) {
  GangManagerUI* affairs = openAffairs(1);
  EXPECT_TRUE(testing_support::UiHarness::showsText(affairs, "3级帮派"));
  // The record is replaced while the popup stays open; the label must follow without a reopening.
  makeGuild(1, 4);
  EXPECT_TRUE(testing_support::UiHarness::showsText(affairs, "4级"));
  auto raised = std::make_unique<ResGangAttbutsMessage>();
  // Raises the level by one, from 4 to 5; the upgrade code comes after the record has changed.
  raised->kind = 1;
  raised->amount = 1;
  receive(std::move(raised));
  succeed(GangManagerUI::UPGRADED_CODE);
  EXPECT_TRUE(testing_support::UiHarness::showsText(affairs, "5级"));
}

TEST_F(GangAffairsTest, LeavingAsksWithTheDissolvingTextWhenThePlayerIsAloneAndSendsTheOwnExit) {
  testing_support::CapturedLink link;
  GangManagerUI* affairs = openAffairs(1);
  ASSERT_TRUE(ui.pressButton(affairs, GangManagerUI::LEAVE_TAG));
  MessageUI* ask = ui.findPopup<MessageUI>();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(ask, "确认退出帮派吗？"));
  ASSERT_TRUE(confirmDialog());
  auto sent = sentOf<ReqExitMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->playerId, 0);

  // The count includes the player: 1 means nobody else is left and the guild dissolves, 2 gets the
  // ordinary question.
  EXPECT_EQ(GangManagerUI::leaveText(1), "帮中已无其他成员，退出后帮派将解散，确认退出吗？");
  EXPECT_EQ(GangManagerUI::leaveText(2), "确认退出帮派吗？");
}

TEST_F(GangAffairsTest, JoinTermsTakeEmptyAsZeroRefuseOtherTextAndStoreWhatWasSent) {
  // An empty refusal means the text is accepted. 100000 is the highest value allowed, and the
  // twenty-digit number, beyond 64 bits, must still count as too large and not as malformed.
  const struct {
    const char* text;
    const char* refusal;
  } cases[] = {{"", ""},       {"0", ""}, {"100000", ""}, {"100001", "入帮条件不能大于100000"}, {"-1", "入帮条件不合法"},
               {"abc", "入帮条件不合法"}, {"12a", "入帮条件不合法"}, {"99999999999999999999", "入帮条件不能大于100000"}};
  for (const auto& c : cases) EXPECT_EQ(GangJoinTermUI::refusal(c.text), c.refusal) << c.text;

  testing_support::CapturedLink link;
  makeGuild(3);
  GangJoinTermUI* terms = ui.open(GangJoinTermUI::create());
  ASSERT_NE(terms, nullptr);
  ASSERT_TRUE(type(terms->getEditBox(), ""));
  ASSERT_TRUE(ui.pressButton(terms, GangJoinTermUI::SAVE_TAG));
  ASSERT_TRUE(type(terms->getEditBox(), "5000"));
  ASSERT_TRUE(ui.pressButton(terms, GangJoinTermUI::SAVE_TAG));
  auto sent = sentOf<ReqSetRuBangForceMessage>(link);
  ASSERT_EQ(sent.size(), 2u);
  // The empty box was sent as 0.
  EXPECT_EQ(sent[0]->minFightPower, 0);
  EXPECT_EQ(sent[1]->minFightPower, 5000);
  // Typed after the last request, so the record must take 5000 from that request and not 777 from
  // the box.
  ASSERT_TRUE(type(terms->getEditBox(), "777"));
  succeed(GangJoinTermUI::SAVED_CODE);
  EXPECT_EQ(GangManager::getMyGang()->minFightPower, 5000);
}

TEST_F(GangAffairsTest, OnlyTheDeputyAndTheMasterMaySaveJoinTerms) {
  for (int job : {kNoRecord, 1, 2, 3, 4}) {
    makeGuild(job);
    GangJoinTermUI* terms = ui.open(GangJoinTermUI::create());
    ASSERT_NE(terms, nullptr);
    const bool leads = job >= 3;
    // Below the deputy (job 3) the save button is absent altogether, while the edit box stays but
    // is disabled.
    EXPECT_EQ(testing_support::findByTag(terms, GangJoinTermUI::SAVE_TAG) != nullptr, leads) << job;
    EXPECT_EQ(terms->getEditBox()->isEnabled(), leads) << job;
    ui.pressClose(terms);
    ui.settle();
  }
}

}  // namespace
