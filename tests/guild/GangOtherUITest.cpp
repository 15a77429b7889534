/*
 * Drives the card of another guild and its member list with button presses and server answers,
 * then checks tips, sent requests and what is on screen. The fixture opens a card, answers it with
 * a guild of three members, and wraps a sneak attack into press, confirm and read the tip. Cases
 * that count requests create their CapturedLink before the card opens, so that it records from the
 * first request on. The player, the own guild and the fame limit are static state that the cases
 * change between presses of a card that stays open.
 */
#include <gtest/gtest.h>

#include "GuildScreenTest.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "character/PersonViewUI.h"
#include "guild/GangOtherMemberUI.h"
#include "guild/GangOtherUI.h"
#include "guild/GangScene.h"

namespace {

using guild_test::GuildScreenTest;
using guild_test::kNoRecord;
using guild_test::member;
using hub_test::sentOf;

class GangOtherUITest : public GuildScreenTest {
 protected:
  // Player ids follow the list order from 9000, so members with the same job can still be told
  // apart: jobs {4, 1, 2} give 9000, 9001 and 9002.
  static std::vector<std::unique_ptr<MemberBean>> membersOfJobs(const std::vector<int>& jobs) {
    std::vector<std::unique_ptr<MemberBean>> members;
    for (size_t i = 0; i < jobs.size(); ++i) members.push_back(member(9000 + static_cast<int64_t>(i), jobs[i], "m" + std::to_string(i)));
    return members;
  }
  // Opens the card and answers its request.
  GangOtherUI* openCard(int64_t gangId) {
    GangOtherUI* card = ui.open(GangOtherUI::create(gangId));
    auto answer = std::make_unique<ResOtherGnagBeanMessage>();
    answer->gang = std::make_unique<OtherGangBean>();
    answer->gang->gangId = gangId;
    answer->gang->name = "少林寺";
    answer->gang->level = 2;
    answer->gang->members = membersOfJobs({4, 1, 2});
    receive(std::move(answer));
    return card;
  }
  // Old tips are dropped first, so the text returned belongs to this attempt. "not pressed" and
  // "no dialog" name the step that failed and equal no tip a case expects.
  std::string sneak(GangOtherUI* card) {
    dropTips();
    if (!ui.pressButton(card, GangOtherUI::SNEAK_TAG)) return "not pressed";
    if (!confirmDialog()) return "no dialog";
    return lastTip();
  }
};

TEST_F(GangOtherUITest, TheSlotsShowLeadersByJobAtMostFourAndNeverPlainMembers) {
  EXPECT_TRUE(GangOtherUI::leaders(membersOfJobs({1, 1, 1})).empty());
  // Six members, five of them leaders: job 4 (id 9004), job 3 (9002), then the three of job 2 in
  // list order. The cut at four keeps 9000 and 9003 and drops 9005; the plain member 9001 does not
  // count at all.
  const auto five = membersOfJobs({2, 1, 3, 2, 4, 2});
  const auto shown = GangOtherUI::leaders(five);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0]->job, 4);
  EXPECT_EQ(shown[1]->job, 3);
  EXPECT_EQ(shown[2]->playerId, 9000);
  EXPECT_EQ(shown[3]->playerId, 9003);
}

TEST_F(GangOtherUITest, APlayerInAGuildCannotJoinAnother) {
  testing_support::CapturedLink link;
  GangOtherUI* card = openCard(300);
  ASSERT_NE(card, nullptr);
  auto asked = sentOf<ReqOtherGnagBeanMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->gangId, 300);
  ASSERT_TRUE(ui.pressButton(card, GangOtherUI::JOIN_TAG));
  EXPECT_EQ(lastTip(), "您已经加入了其他帮派");
  // The same card stays open while the player loses the guild, so membership has to be read at the
  // press and not once when the card opens.
  setPlayer(false);
  ASSERT_TRUE(ui.pressButton(card, GangOtherUI::JOIN_TAG));
  auto joins = sentOf<ReqEnterGangMessage>(link);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]->gangId, 300);
}

TEST_F(GangOtherUITest, OnlyTheMasterOfAHiddenGuildWithAMillionSilverMaySneakAttack) {
  testing_support::CapturedLink link;
  GangManager::m_minFameSneakAttack = 100;
  // The silver is one short of the million throughout the loop, yet lower jobs get the tip about
  // the master: the job is checked before the silver, and both only after the dialog is confirmed.
  setPlayer(true, 0, 999999);
  for (int job : {kNoRecord, 1, 2, 3}) {
    makeGuild(job);
    GangOtherUI* card = openCard(300);
    EXPECT_EQ(sneak(card), "帮主才能发动偷袭！") << job;
    ui.pressButton(card, GangOtherUI::CLOSE_TAG);
    ui.settle();
  }
  makeGuild(4);
  GangOtherUI* card = openCard(300);
  EXPECT_EQ(sneak(card), "银两不足");
  // The silver is still short here, so this tip shows that fame is checked before silver. The
  // limit itself already refuses: 100 against a minimum of 100 fails, 99 passes.
  GangManager::getMyGang()->fame = 100;
  EXPECT_EQ(sneak(card), "非隐秘帮派不能发动偷袭！");
  GangManager::getMyGang()->fame = 99;
  setPlayer(true, 0, 1000000);
  sneak(card);
  auto sent = sentOf<ReqSneakGangMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->kind, 1);
  EXPECT_EQ(sent[0]->gangId, 300);

  // An attack already counted today turns the confirm dialog into a message with a single OK
  // button, so the press can send nothing more.
  GangManager::getMyGang()->sneakedToday = 1;
  engine.advance(WaitProgress::TIMEOUT_SECONDS + 0.5);  // no answer: the spinner gives up
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(card, GangOtherUI::SNEAK_TAG));
  MessageUI* once = ui.findPopup<MessageUI>();
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->getType(), MESSAGEUI_OK);

  setPlayer(false);
  ASSERT_TRUE(ui.pressButton(once, MessageUI::OK_TAG));
  ASSERT_TRUE(ui.pressButton(card, GangOtherUI::SNEAK_TAG));
  EXPECT_EQ(lastTip(), "您还没有加入任何帮派！");
}

TEST_F(GangOtherUITest, TheSneakBattleOpensOnItsAnswerEvenAfterTheCardClosed) {
  testing_support::CapturedLink link;
  GangManager::m_minFameSneakAttack = 100;
  setPlayer(true, 0, 1000000);
  makeGuild(4);
  GangManager::getMyGang()->fame = 99;
  GangOtherUI* card = openCard(300);
  sneak(card);
  ASSERT_EQ(sentOf<ReqSneakGangMessage>(link).size(), 1u);
  card->closeLayer();  // the back key: the spinner takes the taps
  ui.settle();
  // The card is gone when the result comes in, so whatever opens the battle must not live in the
  // card or point to it.
  receive(std::make_unique<ResSneakGangResultMessage>());
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(GangOtherUITest, TheJoinLeadsToTheGuildOnItsOwnSuccessEvenAfterTheCardClosed) {
  testing_support::CapturedLink link;
  setPlayer(false);
  GangOtherUI* card = openCard(300);
  ASSERT_TRUE(ui.pressButton(card, GangOtherUI::JOIN_TAG));
  ASSERT_EQ(sentOf<ReqEnterGangMessage>(link).size(), 1u);
  card->closeLayer();
  ui.settle();
  // Successes share one message type and differ only by tag. Tag 12 belongs to something else and
  // must leave the scene alone; only JOINED_CODE leads to the guild.
  auto other = std::make_unique<ResSucceedMessage>();
  other->tag = 12;
  receive(std::move(other));
  engine.advance(0.5);
  EXPECT_FALSE(runningIs<GangScene>());
  auto joined = std::make_unique<ResSucceedMessage>();
  joined->tag = GangOtherUI::JOINED_CODE;
  receive(std::move(joined));
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<GangScene>());
}

TEST_F(GangOtherUITest, TheMemberListKeepsItsOwnCopiesAndIgnoresTheOwnPortrait) {
  testing_support::CapturedLink link;
  auto members = membersOfJobs({4, 1});
  // The second member becomes the player, whose own portrait must send no request.
  members[1]->playerId = guild_test::kPlayer;
  // The same answer is used unasked and asked, so any difference in what opens comes from whether
  // the list itself is waiting for a profile.
  auto profile = [this] {
    auto answer = std::make_unique<ResOtherPlayerMessage>();
    answer->player = std::make_unique<OtherPlayerInfo>();
    answer->player->playerId = 9000;
    receive(std::move(answer));
    engine.advance(0.2);
  };
  GangOtherMemberUI* list = ui.open(GangOtherMemberUI::create(members));
  ASSERT_NE(list, nullptr);
  // Clearing the vector destroys the beans it owns. A list that kept pointers to them would read
  // freed memory from here on.
  members.clear();
  ASSERT_EQ(list->getMemberCount(), 2u);
  platform::TableViewCell* own = list->getTable()->cellAtIndex(0);  // the last member, at the bottom
  // Cells count from the bottom, so of two cells index 1 is the first member, id 9000.
  platform::TableViewCell* master = list->getTable()->cellAtIndex(1);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(master, nullptr);
  ASSERT_TRUE(ui.pressButton(own, GangOtherMemberUI::PORTRAIT_TAG));
  EXPECT_TRUE(sentOf<ReqOtherInfoMessage>(link).empty());
  profile();  // asked for by someone else
  EXPECT_EQ(ui.findPopup<PersonViewUI>(), nullptr);
  // A refused profile ends the spinner; the portrait asks again.
  ASSERT_TRUE(ui.pressButton(master, GangOtherMemberUI::PORTRAIT_TAG));
  EXPECT_TRUE(spinnerShown());
  refuse();
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(master, GangOtherMemberUI::PORTRAIT_TAG));
  auto sent = sentOf<ReqOtherInfoMessage>(link);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->playerId, 9000);
  profile();
  EXPECT_NE(ui.findPopup<PersonViewUI>(), nullptr);
}

}  // namespace
