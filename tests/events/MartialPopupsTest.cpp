/*
 * Covers three popups of the tournament: the cheer and bet dialog, the points ranking and the
 * rules text. The dialog and the ranking are driven by pressing buttons and delivering server
 * messages, then judged by requests sent, tips shown and what is left on screen. The success
 * message is the same type for cheers and bets, so its code decides which dialog reacts. Closing
 * animations need ui.settle() before a popup counts as gone. The rules popup needs no server and
 * is checked by its measured layout and scrolling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConventionTestSupport.h"
#include "events/MartialAlert.h"
#include "events/MartialInfo.h"
#include "events/MartialLayerRank.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using convention_test::ConventionTest;
using convention_test::player;
using testing_support::findAllByType;

class MartialAlertTest : public ConventionTest {
 protected:
  // The popup gets bare pointers, and the local owners go away when open() returns, so it must not
  // count on them to keep the players alive. Player 301 is the first and the one a cheer goes to.
  MartialAlert* open(MartialAlert::ALERTTYPE kind) {
    link();
    auto first = player(301, "剑客甲");
    auto second = player(302, "剑客乙");
    MartialAlert* alert = ui.open(MartialAlert::create(kind, first.get(), second.get()));
    alert->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return alert;
  }
  // Settles after the delivery, so that a popup which reacts by closing is really gone when the
  // caller looks.
  void succeed(int32_t code) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = code;
    deliver(std::move(message));
    ui.settle();
  }
  // One entry for each close callback, holding whether something changed. The length matters as
  // much as the value, as it shows that a close is reported once.
  std::vector<bool> closes;
};

TEST_F(MartialAlertTest, ACheerCostsTwoMillionSilver) {
  // The price is met at exactly 2000000 and missed by one at 1999999.
  const struct {
    int32_t silver;
    bool sent;
  } cases[] = {{2000000, true}, {1999999, false}, {0, false}, {2000001, true}};
  size_t sentSoFar = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.silver);
    // Silver is the first of the player's values. It is set before the dialog opens and the press
    // follows, so the dialog sees this amount at either moment.
    PlayerManager::getCurrentPlayer()->values[0] = c.silver;
    MartialAlert* alert = open(MartialAlert::CHEER);
    EXPECT_TRUE(ui.showsText(alert, "该玩家已被鼓励3次，获得气血增益6%，鼓励需花费银两200w（每人只能鼓励一次）"));
    ASSERT_TRUE(ui.pressButton(alert, MartialAlert::CHEER_TAG));
    const auto cheers = sent<ReqWulinEncourageMessage>();
    // The link outlives the passes, so the sent list keeps growing. `sentSoFar` carries the count
    // over: after the first case it is 1, stays 1 through both refusals and becomes 2 with the
    // last.
    EXPECT_EQ(cheers.size(), sentSoFar + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(cheers.back()->playerId, 301);
      ++sentSoFar;
      succeed(1);  // another answer ends the wait
    } else {
      ASSERT_FALSE(ui.tipTexts().empty());
      EXPECT_EQ(ui.tipTexts().back(), "银两不够！");
      // A refusal for lack of silver leaves the dialog open.
      EXPECT_TRUE(alert->isShowing());
    }
    alert->closeLayer();
    ui.settle();
  }
}

TEST_F(MartialAlertTest, ABetCostsNothing) {
  // With no silver at all the bet must still go out, so the price check belongs to cheering alone.
  PlayerManager::getCurrentPlayer()->values[0] = 0;
  MartialAlert* alert = open(MartialAlert::GUESS);
  EXPECT_TRUE(ui.showsText(alert, "剑客甲"));
  EXPECT_TRUE(ui.showsText(alert, "LV100"));
  EXPECT_TRUE(ui.showsText(alert, "已被鼓励3次\n气血增益6%"));
  ASSERT_TRUE(ui.pressButton(alert, MartialAlert::GUESS_FIRST_TAG));
  const auto bets = sent<ReqWulinGuessMessage>();
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0]->playerId, 301);
}

TEST_F(MartialAlertTest, EachPopupClosesOnlyOnTheSuccessOfWhatItAsked) {
  // The two codes are swapped between the cases: 84 closes a cheer and 86 a bet. Each dialog is
  // first given the other's code, which has to leave it open and report nothing.
  const struct {
    MartialAlert::ALERTTYPE kind;
    int32_t other;
    int32_t own;
    const char* tip;
  } cases[] = {{MartialAlert::CHEER, 86, 84, "鼓励成功！"}, {MartialAlert::GUESS, 84, 86, "操作成功！"}};
  for (const auto& c : cases) {
    closes.clear();
    MartialAlert* alert = open(c.kind);
    succeed(c.other);
    EXPECT_TRUE(alert->isShowing());
    EXPECT_TRUE(closes.empty());
    succeed(c.own);
    EXPECT_EQ(ui.findPopup<MartialAlert>(), nullptr);
    // Compares the whole list, so a second callback would fail here as well as a wrong flag.
    EXPECT_EQ(closes, std::vector<bool>{true});
    ASSERT_FALSE(ui.tipTexts().empty());
    EXPECT_EQ(ui.tipTexts().back(), c.tip);
  }
  // Cancelling reports nothing changed.
  closes.clear();
  MartialAlert* alert = open(MartialAlert::CHEER);
  ASSERT_TRUE(ui.pressButton(alert, MartialAlert::CANCEL_TAG));
  ui.settle();
  EXPECT_EQ(closes, std::vector<bool>{false});
}

TEST(MartialRankPictures, RanksToPictures) {
  using Pictures = std::vector<std::string>;
  // Ranks 1 to 3 have pictures of their own, and 0 is shown as first place. From 4 on there is one
  // picture for each digit, as in 10 giving "1" and "0". 100 has more digits than the row can show
  // and gives none.
  const struct {
    int rank;
    Pictures pictures;
  } cases[] = {
      {0, {"imgRankNum1st.png"}}, {1, {"imgRankNum1st.png"}}, {2, {"imgRankNum2nd.png"}}, {3, {"imgRankNum3rd.png"}},
      {4, {"imgRankNum4.png"}},   {9, {"imgRankNum9.png"}},   {10, {"imgRankNum1.png", "imgRankNum0.png"}},
      {99, {"imgRankNum9.png", "imgRankNum9.png"}}, {100, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MartialLayerRank::rankPictures(c.rank), c.pictures) << c.rank;
}

class MartialRankTest : public ConventionTest {
 protected:
  // Rows start at rank 1, with points falling from 39 so that order and score agree. `myRank` is
  // sent apart from the rows, so it can be given even when the list is empty.
  void answer(int rows, int32_t myRank) {
    auto message = std::make_unique<ResWulinRankMessage>();
    for (int i = 1; i <= rows; ++i) {
      auto row = std::make_unique<WulinFightRank>();
      row->rank = i;
      row->name = "豪杰" + std::to_string(i);
      row->points = 40 - i;
      message->ranks.push_back(std::move(row));
    }
    message->myRank = myRank;
    deliver(std::move(message));
  }
};

TEST_F(MartialRankTest, ARefusedRankingTakesTheSpinnerDown) {
  link();
  // Opening the ranking sends its request at once, so the spinner is expected without a press.
  ui.open(MartialLayerRank::create(MARTIAL_RANK_GAOSHOU));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1008;
  deliver(std::move(refusal));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(MartialRankTest, AShortRankingStillFillsTenRowsAndSwitchingAsksForTheOtherGroup) {
  link();
  MartialLayerRank* rank = ui.open(MartialLayerRank::create(MARTIAL_RANK_GAOSHOU));
  auto asked = sent<ReqWulinRankMessage>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->group, 2);
  answer(3, 7);
  // Three records still give ten cells, the rest of them blank.
  EXPECT_EQ(rank->getTable()->getCellCount(), 10);
  EXPECT_TRUE(ui.showsText(rank, "豪杰1"));
  EXPECT_EQ(rank->getOwnRank()->getString(), "我的名次:7");
  // The two switch buttons name the groups not on show, so their titles change with each switch.
  // From 高 they offer 新 and 宗, and from 宗 they offer 新 and 高.
  EXPECT_TRUE(ui.showsText(rank, "积分排名(新)"));
  EXPECT_TRUE(ui.showsText(rank, "积分排名(宗)"));

  ASSERT_TRUE(ui.pressButtonTitled(rank, "积分排名(宗)"));
  EXPECT_EQ(rank->getGroup(), MARTIAL_RANK_ZONGSHI);
  // The old rows and own rank are cleared on the switch, before the new answer comes, so one
  // group's figures never stand under another group's name.
  EXPECT_EQ(rank->getOwnRank()->getString(), "");
  EXPECT_TRUE(rank->getRows().empty());
  asked = sent<ReqWulinRankMessage>();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->group, 3);
  EXPECT_TRUE(ui.showsText(rank, "积分排名(新)"));
  EXPECT_TRUE(ui.showsText(rank, "积分排名(高)"));

  // A long list opens on the first record.
  answer(12, 0);
  EXPECT_TRUE(ui.showsText(rank, "豪杰1"));
  // A text scrolled out of the view does not count as shown, which is how the last record proves
  // that the list stands at its top.
  EXPECT_FALSE(ui.showsText(rank, "豪杰12"));

  // An empty answer says so and still takes the own rank.
  answer(0, 12);
  ASSERT_FALSE(ui.tipTexts().empty());
  EXPECT_EQ(ui.tipTexts().back(), "没有排名信息");
  EXPECT_EQ(rank->getOwnRank()->getString(), "我的名次:12");
}

TEST_F(ConventionTest, TheRulesScrollFromTheFirstRuleToTheLastFootnote) {
  MartialInfo* info = ui.open(MartialInfo::create());
  platform::ScrollView* scroll = info->getScroll();
  ASSERT_NE(scroll, nullptr);
  const auto labels = findAllByType<platform::Label>(scroll);
  ASSERT_EQ(labels.size(), MartialInfo::entries().size());
  // Adds up the expected height by hand: 20 to start with, then each label's height and the gap
  // after each entry. The sum must equal the container's height, or the last footnote would be cut
  // off or followed by empty space.
  float stacked = 20;
  for (const auto* label : labels) stacked += label->getContentSize().height;
  for (const auto& entry : MartialInfo::entries()) stacked += MartialInfo::gapAfter(entry);
  EXPECT_FLOAT_EQ(scroll->getContainerSize().height, stacked);
  EXPECT_TRUE(ui.showsText(info, "【参赛规则】"));
  // The first rule and the last footnote are never visible together, so the pair of checks before
  // and after the jump shows where the view stands.
  EXPECT_FALSE(ui.showsText(info, "(奖励在决战结束后统一发放)"));
  scroll->jumpToBottom();
  EXPECT_TRUE(ui.showsText(info, "(奖励在决战结束后统一发放)"));
  EXPECT_FALSE(ui.showsText(info, "【参赛规则】"));
}

}  // namespace
