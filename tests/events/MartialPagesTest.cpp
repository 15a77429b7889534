/*
 * Drives the sign-up page and the preselection page of the martial tournament through a linked
 * test peer: a page is opened, its buttons are pressed, and server answers are handed in with
 * deliver() or state(). Checks then look at what was sent, what is visible and which popup opened.
 * Both fixtures build a page in the same order: link first, callback second, then scene and one
 * frame, so requests made on entering have somewhere to go. Callback arguments gather in `asked`,
 * which a test reads after the press. Time has to be advanced by hand before a popup can be looked
 * for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConventionTestSupport.h"
#include "battle/model/BattleManager.h"
#include "character/PersonViewUI.h"
#include "events/MartialLayerPreselection.h"
#include "events/MartialLayerRank.h"
#include "events/MartialLayerSignUp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using convention_test::ConventionTest;
using testing_support::findAllByType;

// The notice expected when neither the phase nor the entry calls for another text. It differs from
// the open sign-up notice in the table below by a single 的, so comparing whole strings tells an
// untouched notice from a rewritten one.
const char* const kFirstText = "周一的21:00点停止报名，并以个人比武的排名从报名的选手中选出十六人参战。";

class MartialSignUpTest : public ConventionTest {
 protected:
  // The literal 1 takes the third place of create, before the final group. The callback is set
  // before the page joins the scene, so nothing the page reports from then on can be missed.
  MartialLayerSignUp* open(int8_t phase, int8_t entry, int8_t finalGroup = 0) {
    link();
    MartialLayerSignUp* page = MartialLayerSignUp::create(phase, entry, 1, finalGroup);
    page->m_Callback = [this](LAYER_TYPE layer, FINAL_TYPE group, bool review) { asked.push_back({layer, group, review}); };
    uiScene()->addChild(page);
    engine.frame();
    return page;
  }
  // One call of the page's callback, kept whole so that a test can check layer, group and review
  // flag together.
  struct Ask {
    LAYER_TYPE layer;
    FINAL_TYPE group;
    bool review;
  };
  std::vector<Ask> asked;
};

// What these pages ask for holds the spinner only until its answer or its refusal.
TEST_F(MartialSignUpTest, ARefusedSignUpOrPreselectionTakesTheSpinnerDown) {
  // Builds a new message for each call because deliver() takes ownership of it. The refusal
  // carries a bare code and names no request, so the page has to tie it to whatever it is waiting
  // for.
  auto refuse = [this] {
    auto refusal = std::make_unique<ResMsgCodeMessage>();
    refusal->code = 1008;
    deliver(std::move(refusal));
  };
  MartialLayerSignUp* page = open(0, 1);
  ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::SIGN_UP_TAG));
  // Asserted rather than expected, since the lines below dereference the instance.
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  refuse();
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);

  // No button is pressed here: with entry 1 the list asks for its fights as soon as it enters the
  // scene, and that alone must bring the spinner up.
  MartialLayerPreselection* list = MartialLayerPreselection::create(1, 1, 1, 2);
  uiScene()->addChild(list);
  engine.frame();
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  refuse();
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(MartialSignUpTest, WhatThePageShowsFollowsTheStateAndTheSignUp) {
  const char* const firstSeason = "首届武林大会将在本周六21点开始报名！个人比武排名在所有报名选手中排前十六名即可参加。";
  // `phase` and `entry` go into create, while `applied` is player data. In phase 0 with entry 1,
  // applied 0 gives the button and applied 1 gives the badge in its place. With entry 0 the
  // applied flag no longer counts: {0, 0, 1} shows neither and falls back to the first-season
  // text.
  const struct {
    int8_t phase;
    int8_t entry;
    int8_t applied;
    bool button, badge, review;
    std::string notice;
  } cases[] = {
      {0, 1, 0, true, false, true, "周一的21:00点停止报名，并以个人比武的排名从报名选手中选出十六人参战。"},
      {0, 1, 1, false, true, true, "周一的21:00点会以个人比武的排名从报名选手中选出十六人参战。"},
      {0, 0, 1, false, false, false, firstSeason},
      {3, 0, 0, false, false, false, firstSeason},
      {1, 2, 0, false, false, false,
       "    真遗憾，你未能获得本届武林大会的参赛资格，预选赛在本周二开始，你可以前来观看预选赛的积分排名情况，淘汰在周四开始，你可以观看对阵表和观战，进行有奖竞猜和鼓励选手！"},
      {1, 3, 0, false, false, false,
       "    真遗憾，本次武林大会中你所在的分组报名人数不足，所以取消本期比试，预选赛在本周二开始，你可以前来观看其他分组的预选赛积分排名情况，淘汰在周四开始，你可以观看对阵表和观战，进行有奖竞猜和鼓励选手！"},
      {1, 1, 0, false, false, false, kFirstText},  // the notice stays as built
      {4, 1, 0, true, false, true, kFirstText},    // another state changes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase) + "/" + std::to_string(c.entry) + "/" + std::to_string(c.applied));
    // Must come before open(), so that the page is built with the applied flag already in place.
    setPlayer(0, c.applied);
    MartialLayerSignUp* page = open(c.phase, c.entry);
    EXPECT_EQ(ui.isSeen(page->getSignUpButton()), c.button);
    EXPECT_EQ(ui.isSeen(page->getBadge()), c.badge);
    // The three review texts stand or fall together, so one flag in the table covers them.
    EXPECT_EQ(ui.showsText(page, "上期回顾："), c.review);
    EXPECT_EQ(ui.showsText(page, "积分排名"), c.review);
    EXPECT_EQ(ui.showsText(page, "淘汰赛"), c.review);
    EXPECT_EQ(page->getNotice()->getString(), c.notice);
    page->removeFromParent();
  }
}

TEST_F(MartialSignUpTest, SigningUpShowsTheBadgeOnlyOnItsOwnCode) {
  setPlayer(0, 0);
  MartialLayerSignUp* page = open(0, 1);
  ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::SIGN_UP_TAG));
  EXPECT_EQ(sent<ReqWulinApplyMessage>().size(), 1u);

  // 84 is the success code that a cheer popup waits for. A success that belongs to another request
  // must leave both the player's applied flag and the button as they were.
  auto other = std::make_unique<ResSucceedMessage>();
  other->tag = 84;
  deliver(std::move(other));
  EXPECT_FALSE(getWulinApplied());
  EXPECT_TRUE(ui.isSeen(page->getSignUpButton()));

  auto accepted = std::make_unique<ResSucceedMessage>();
  accepted->tag = MartialLayerSignUp::SIGN_UP_ACCEPTED;
  deliver(std::move(accepted));
  // The acceptance changes two things, the shared player data and the open page. Checking both
  // makes sure that a page opened later would agree with this one.
  EXPECT_TRUE(getWulinApplied());
  EXPECT_FALSE(ui.isSeen(page->getSignUpButton()));
  EXPECT_TRUE(ui.isSeen(page->getBadge()));
}

TEST_F(MartialSignUpTest, LastSeasonsRankingWaitsForAFreshStateAndOnlyOpensDuringSignUp) {
  MartialLayerSignUp* page = open(0, 1, 0);
  ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::RANK_TAG));
  ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::RANK_TAG));  // still waiting: nothing more
  EXPECT_EQ(sent<ReqWuLinStateMessage>().size(), 1u);
  // The page was built with 1 in the third place and this state brings 2 there. The ranking then
  // opens on the 高手 group, so the group comes from the fresh state and not from the values at
  // creation.
  state(0, 1, 2, 0);
  engine.advance(0.2);
  auto* rank = ui.findPopup<MartialLayerRank>();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->getGroup(), MARTIAL_RANK_GAOSHOU);
  // Gives the ranking popup the answer it asked for, so its request is not left waiting when the
  // popup closes.
  deliver(std::make_unique<ResWulinRankMessage>());
  rank->closeLayer();
  ui.settle();

  // A later answer is not the page's any more: it asked once and was answered.
  state(2, 1, 2, 0);
  EXPECT_EQ(page->getState().WulinState, 0);

  // Pressing again makes the page wait once more. The very same state that was ignored a moment
  // ago is now taken in, but as 2 is past sign-up it yields a tip instead of the ranking.
  ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::RANK_TAG));
  state(2, 1, 2, 0);
  engine.advance(0.2);
  EXPECT_EQ(ui.findPopup<MartialLayerRank>(), nullptr);
  ASSERT_FALSE(ui.tipTexts().empty());
  EXPECT_EQ(ui.tipTexts().back(), "本届武林大会已经开始，无法查看上期结果");
  EXPECT_EQ(page->getState().WulinState, 2);
}

TEST_F(MartialSignUpTest, LastSeasonsBracketOpensInReviewModeOnTheDefaultGroup) {
  // Group 0 stands for no group known and falls back to FINAL_ZONGSHI, while 2 is passed on as
  // FINAL_GAOSHOU.
  for (int8_t group : {0, 2}) {
    asked.clear();
    MartialLayerSignUp* page = open(0, 1, group);
    ASSERT_TRUE(ui.pressButton(page, MartialLayerSignUp::BRACKET_TAG));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].layer, LAYER_ELIMINATION);
    EXPECT_EQ(asked[0].group, group == 0 ? FINAL_ZONGSHI : FINAL_GAOSHOU);
    EXPECT_TRUE(asked[0].review);
    page->removeFromParent();
  }
}

// Fight, log and player numbers start at 500, 7000 and 100, so a request that picked the wrong
// field shows up at once: entry 5 has fight 505 and opponent 105.
std::unique_ptr<WulinFightLog1> fight(int index, int64_t status, int8_t won = 0) {
  auto made = std::make_unique<WulinFightLog1>();
  made->fightNo = 500 + index;
  // An open fight, status 1, has no log to replay yet, hence 0.
  made->logId = status == 1 ? 0 : 7000 + index;
  made->opponentId = 100 + index;
  made->opponentName = "对手" + std::to_string(index);
  made->won = won;
  made->fightState = status;
  return made;
}

class MartialPreselectionTest : public ConventionTest {
 protected:
  // The third and fourth arguments of create are fixed at 1 and 2. The last test relies on them:
  // the ranking opens on the 新秀 group and the bracket is asked for with FINAL_GAOSHOU.
  MartialLayerPreselection* open(int8_t phase, int8_t entry = 1) {
    link();
    MartialLayerPreselection* page = MartialLayerPreselection::create(phase, entry, 1, 2);
    page->m_Callback = [this](FINAL_TYPE group) { asked.push_back(group); };
    uiScene()->addChild(page);
    engine.frame();
    return page;
  }
  // 32 opponents: entries 0, 1, 16 and 17 fought (the even ones won), the rest still open.
  void answer(int count = 32) {
    auto message = std::make_unique<ResWulinFight1Message>();
    for (int i = 0; i < count; ++i) {
      // Two fought entries from each day: 0 to 15 belong to Tuesday and 16 to 31 to Wednesday.
      // Each pair holds one win and one loss.
      const bool fought = i == 0 || i == 1 || i == 16 || i == 17;
      message->fights.push_back(fight(i, fought ? 2 : 1, i % 2 == 0 ? 1 : 0));
    }
    deliver(std::move(message));
  }
  // The row that lists opponent `index`, or null.
  static platform::Node* row(MartialLayerPreselection* page, int index) {
    for (auto* label : findAllByType<platform::Label>(page->getList())) {
      // Compares the whole text, so that looking for opponent 1 does not stop at opponent 10. The
      // label has to be a direct child of its row, as its parent is what gets returned.
      if (label->getString() == "vs 对手" + std::to_string(index)) return label->getParent();
    }
    return nullptr;
  }
  // Titles come in the order in which the search finds the buttons, and the tables compare that
  // order too.
  static std::vector<std::string> buttons(platform::Node* row) {
    std::vector<std::string> titles;
    for (auto* button : findAllByType<platform::ControlButton>(row)) titles.push_back(button->getCurrentTitle());
    return titles;
  }
  std::vector<FINAL_TYPE> asked;
};

TEST_F(MartialPreselectionTest, EachRowOffersWhatItsDayAndFightAllow) {
  using Titles = std::vector<std::string>;
  // Entry 5 is an open Tuesday fight, entry 20 an open Wednesday one and entry 16 a fought one.
  // The challenge button appears in phase 2 for Tuesday and in phase 4 for Wednesday. In phase 1
  // even a fought entry offers just the look at the opponent.
  const struct {
    int8_t phase;
    Titles tuesdayOpen, wednesdayOpen, fought;
  } cases[] = {
      {1, {"查看"}, {"查看"}, {"查看"}},
      {2, {"查看", "挑战"}, {"查看"}, {"战况"}},
      {3, {"查看"}, {"查看"}, {"战况"}},
      {4, {"查看"}, {"查看", "挑战"}, {"战况"}},
      {5, {"查看"}, {"查看"}, {"战况"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    MartialLayerPreselection* page = open(c.phase);
    EXPECT_EQ(sent<ReqWulinFight1Message>().size(), 1u);
    answer();
    EXPECT_EQ(buttons(row(page, 5)), c.tuesdayOpen);
    EXPECT_EQ(buttons(row(page, 20)), c.wednesdayOpen);
    EXPECT_EQ(buttons(row(page, 16)), c.fought);
    // A result shows once fought, but not before the preselection opens.
    EXPECT_EQ(findAllByType<platform::Sprite>(row(page, 16)).size(), c.phase != 1 ? 1u : 0u);
    // 32 opponents and two closing rows, one for each day, make 34.
    EXPECT_EQ(page->getList()->getContainerSize().height, 34 * MartialLayerPreselection::ROW_HEIGHT);
    page->removeFromParent();
    // link() keeps a link that is already there, and its sent messages with it. Dropping it lets
    // the next pass expect exactly one request again.
    m_link.reset();
  }
}

TEST_F(MartialPreselectionTest, RowsRunFromTuesdayAtTheTopToWednesdayAtTheBottom) {
  // Rows count from the bottom. Rows 33 to 18 map to entry 33 - row, so 18 gives 15. Row 17 closes
  // Tuesday and has no entry. Below it the entry is 32 - row, so 16 gives 16 and 1 gives 31. Row 0
  // and numbers outside the list give -1.
  const struct {
    int row;
    int entry;
  } cases[] = {{33, 0}, {18, 15}, {17, -1}, {16, 16}, {1, 31}, {0, -1}, {34, -1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(MartialLayerPreselection::entryOfRow(c.row), c.entry) << c.row;

  MartialLayerPreselection* page = open(2);
  answer();
  EXPECT_EQ(row(page, 0)->getPositionY(), 33 * MartialLayerPreselection::ROW_HEIGHT);
  EXPECT_EQ(row(page, 31)->getPositionY(), 1 * MartialLayerPreselection::ROW_HEIGHT);
  EXPECT_TRUE(ui.showsText(page, "vs 对手0"));  // the list opens on Tuesday
}

TEST_F(MartialPreselectionTest, AShortListShowsOnlyTheOpponentsSent) {
  MartialLayerPreselection* page = open(2);
  answer(3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(row(page, i), nullptr) << i;
  size_t rows = page->getList()->getContainer()->getChildrenCount();
  EXPECT_EQ(rows, 3u + 2u);  // and the two closing rows
  // More fights than the two days can hold are cut to the first 32, so entry 32 has no row.
  answer(40);
  EXPECT_EQ(page->getFights().size(), 32u);
  EXPECT_EQ(row(page, 32), nullptr);
}

TEST_F(MartialPreselectionTest, OutOfSeasonAndNotStartedShowANotice) {
  // Entry 2 marks a player who is not taking part: the page shows the notice and sends no request
  // at all.
  MartialLayerPreselection* out = open(2, 2);
  EXPECT_TRUE(ui.showsText(out, "真遗憾，你未能获得本届武林大会的参赛资格，你可以查看积分排名以及周四开始的淘汰赛战况！"));
  EXPECT_TRUE(sent<ReqWulinFight1Message>().empty());
  out->removeFromParent();

  MartialLayerPreselection* page = open(2);
  // A failure with another tag must not be read as "not started", since failures of other requests
  // arrive through the same message type.
  auto other = std::make_unique<ResFailureMessage>();
  other->tag = 82;
  deliver(std::move(other));
  EXPECT_FALSE(ui.showsText(page, "预选赛还未开始"));
  auto failure = std::make_unique<ResFailureMessage>();
  failure->tag = MartialLayerPreselection::NOT_STARTED;
  deliver(std::move(failure));
  EXPECT_TRUE(ui.showsText(page, "预选赛还未开始"));
}

TEST_F(MartialPreselectionTest, ChallengesAndReplaysWaitForTheCurrentBattle) {
  MartialLayerPreselection* page = open(2);
  answer();
  BattleManager* battles = BattleManager::getInstance();
  // Level 2 counts as a battle in progress and level 1 does not. The manager is shared, so the
  // page sees the change without being rebuilt.
  battles->battleLevel = 2;
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 5), "挑战"));
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 0), "战况"));
  // One tip for the challenge and one for the replay. Both are refused on the client, before
  // anything is sent.
  EXPECT_EQ(ui.tipTexts(), (std::vector<std::string>{"请等待当前战斗结束", "请等待当前战斗结束"}));
  EXPECT_TRUE(sent<ReqFightWuLinPlayerMessage>().empty());
  EXPECT_TRUE(sent<ReqPlayFightLogMessage>().empty());

  battles->battleLevel = 1;
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 5), "挑战"));
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 0), "战况"));
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 6), "查看"));
  const auto challenges = sent<ReqFightWuLinPlayerMessage>();
  ASSERT_EQ(challenges.size(), 1u);
  // Each request carries its own field of the fight: the fight number for a challenge (500 + 5),
  // the log for a replay (7000 + 0) and the player for a look (100 + 6).
  EXPECT_EQ(challenges[0]->fightNo, 505);
  const auto replays = sent<ReqPlayFightLogMessage>();
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0]->logId, 7000);
  const auto looks = sent<ReqOtherInfoMessage>();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0]->playerId, 106);
}

TEST_F(MartialPreselectionTest, AnOpponentsProfileOpensOnlyWhenThePageAskedForIt) {
  MartialLayerPreselection* page = open(2);
  answer();
  const auto profile = [this] {
    auto message = std::make_unique<ResOtherPlayerMessage>();
    message->player = std::make_unique<OtherPlayerInfo>();
    message->player->playerId = 106;
    deliver(std::move(message));
    // Gives a popup time to appear. Without it the check that none opened would pass for the wrong
    // reason.
    engine.advance(0.2);
  };
  profile();  // asked for by someone else
  EXPECT_EQ(ui.findPopup<PersonViewUI>(), nullptr);
  ASSERT_TRUE(ui.pressButtonTitled(row(page, 6), "查看"));
  profile();
  EXPECT_NE(ui.findPopup<PersonViewUI>(), nullptr);
}

TEST_F(MartialPreselectionTest, TheTwoButtonsOpenTheRankingAndAskForTheBracket) {
  MartialLayerPreselection* page = open(2);
  answer();
  ASSERT_TRUE(ui.pressButton(page, MartialLayerPreselection::BRACKET_TAG));
  EXPECT_EQ(asked, std::vector<FINAL_TYPE>{FINAL_GAOSHOU});
  ASSERT_TRUE(ui.pressButton(page, MartialLayerPreselection::RANK_TAG));
  engine.advance(0.2);
  auto* rank = ui.findPopup<MartialLayerRank>();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->getGroup(), MARTIAL_RANK_XINXIU);
}

}  // namespace
