/*
 * Drives the contest scene's solo, team, sect and exchange pages as a player and a server would:
 * messages and stored values set the state, presses act on the pages, and texts, tips, popups and
 * captured requests are compared. Several tests follow one request from the press through the
 * spinner to the answer that ends it. Player, team and exchange data live in shared managers, so
 * tests that loop over cases set them afresh where a case depends on them. Effects that come with
 * a delay, such as a profile view or a change of scene, need the engine advanced before they are
 * looked up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContestTestSupport.h"
#include "battle/AwardDescriptionUI.h"
#include "battle/BattleViews.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleKind.h"
#include "battle/BattleScene.h"
#include "battle/ContestScene.h"
#include "battle/ExchangeLayer.h"
#include "battle/MartialContestLayer.h"
#include "battle/OneContestLayer.h"
#include "battle/TeamContestLayer.h"
#include "character/PersonViewUI.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/TeamMessages.h"
#include "social/FriendPromptUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabUIBar.h"
#include "uikit/WaitProgress.h"

namespace {

using contest_test::ContestTest;
using contest_test::has;
using contest_test::kOwnId;
using contest_test::sentOf;
using contest_test::text;
using testing_support::CapturedLink;
using testing_support::UiHarness;

// Rank and actor type decide the reward texts of a row; the fight power is a filler that no test
// here checks.
std::unique_ptr<AreaBean> area(int64_t id, const std::string& name, int rank, int actorType = 3) {
  auto bean = std::make_unique<AreaBean>();
  bean->playerId = id;
  bean->actorType = static_cast<int8_t>(actorType);
  bean->name = name;
  bean->fightPower = 12000;
  bean->rank = rank;
  return bean;
}

// The actor type can stay fixed because the sect reward depends on rank alone.
std::unique_ptr<MenPaiBean> sect(int64_t id, const std::string& name, int rank) {
  auto bean = std::make_unique<MenPaiBean>();
  bean->playerId = id;
  bean->name = name;
  bean->actorType = 2;
  bean->fightPower = 9000;
  bean->rank = rank;
  return bean;
}

std::unique_ptr<TeamPlayer> member(int64_t id) {
  auto p = std::make_unique<TeamPlayer>();
  p->playerId = id;
  p->name = "队员" + std::to_string(id);
  return p;
}

// In the exchange test price type 3 is paid from honour, held in the player's values[3], and type
// 4 from reputation, held in values[2]; the numbers do not line up.
std::unique_ptr<SellGoods> goods(int slot, int itemId, int priceType, int price) {
  auto g = std::make_unique<SellGoods>();
  g->slot = static_cast<int8_t>(slot);
  g->itemId = itemId;
  g->priceType = static_cast<int8_t>(priceType);
  g->price = price;
  return g;
}

class ContestPagesTest : public ContestTest {
 protected:
  ContestScene* enterContest(bool team = false) { return enter(ContestScene::create(team)); }
  // Picks a tab as the player does, on the strip.
  void pickTab(ContestScene* scene, int index) {
    // A failed assertion here leaves this helper but not the calling test, which runs on with the
    // tab unchanged.
    ASSERT_TRUE(press(scene->getTabBar(), TabUIBar::BUTTON_TAG_BASE + index));
  }
  void soloCandidates(std::vector<std::unique_ptr<AreaBean>> list) {
    auto message = std::make_unique<ResAreaMatchingMessage>();
    message->candidates = std::move(list);
    serverSends(std::move(message));
  }
  // Sends the player's own sect rank together with the candidates, since the page redraws both
  // from one message.
  void sectOpponents(int myRank, std::vector<std::unique_ptr<MenPaiBean>> list) {
    auto message = std::make_unique<ResMenPaiMatchingMessage>();
    message->myRank = myRank;
    message->candidates = std::move(list);
    serverSends(std::move(message));
  }
  // Writes the team straight into TeamManager without a message. Ids count up from the player's
  // own, so the player is the first member: team(3) holds kOwnId, kOwnId + 1 and kOwnId + 2. Zero
  // members pass an id of 0 and an empty list, which the match check reports as having no team.
  static void team(int members) {
    std::vector<std::unique_ptr<TeamPlayer>> players;
    for (int i = 0; i < members; ++i) players.push_back(member(kOwnId + i));
    TeamManager::setTeam(members > 0 ? 66 : 0, kOwnId, 1, 0, players);
  }
};

// The ranks sit on both sides of band edges, such as 10 and 11 or 5000 and 5001, and ranks of zero
// or below earn nothing. Type 7 leaves the silver alone and gets 15 percent more honour with the
// fraction cut: 190 becomes 218.5 and then 218, 24 becomes 27.6 and then 27. In single precision
// 400 times 1.15 rounds to exactly 460; in double precision it lands just below and would be cut
// to 459.
TEST(ContestRewardTest, SoloRewardByRankKeepsTheSinglePrecisionBonusOfActorTypeSeven) {
  const struct {
    int rank;
    int actorType;
    const char* silver;
    const char* honour;
  } cases[] = {
      {1, 2, "500000", "400"},   {1, 7, "500000", "460"},   {10, 2, "300000", "200"},  {11, 2, "280000", "190"},
      {20, 7, "280000", "218"},  {100, 2, "180000", "120"}, {101, 2, "150000", "110"}, {4001, 2, "20000", "24"},
      {5000, 7, "20000", "27"},  {5001, 2, "10000", "24"},  {10000, 7, "10000", "27"}, {10001, 2, "5000", "24"},
      {10001, 7, "5000", "27"},  {0, 2, "0", "0"},          {0, 7, "0", "0"},          {-3, 2, "0", "0"},
  };
  for (const auto& c : cases) {
    std::string silver;
    std::string honour;
    OneContestLayer::calculateAwardAndHonorByRank(c.rank, c.actorType, silver, honour);
    EXPECT_EQ(silver, c.silver) << c.rank << "/" << c.actorType;
    EXPECT_EQ(honour, c.honour) << c.rank << "/" << c.actorType;
  }
}

// Ranks 1 to 3 each have a reward of their own, while 4 and 10 share one and 11 starts the next.
// Rank 1001 lies past the last edge and still earns 2000 silver and 3 reputation; rank 0 earns
// nothing.
TEST(ContestRewardTest, SectRewardByRankIgnoresTheActorType) {
  const struct {
    int rank;
    const char* silver;
    const char* reputation;
  } cases[] = {{1, "50000", "100"}, {2, "42000", "85"},  {3, "37000", "75"},  {4, "32000", "65"},  {10, "32000", "65"},
               {11, "25000", "50"}, {50, "20000", "40"}, {100, "15000", "35"}, {200, "10000", "25"}, {500, "5000", "15"},
               {1000, "3000", "5"}, {1001, "2000", "3"}, {0, "0", "0"}};
  for (const auto& c : cases) {
    std::string silver;
    std::string reputation;
    MartialContestLayer::calculateAwardAndHonorByRank(c.rank, silver, reputation);
    EXPECT_EQ(silver, c.silver) << c.rank;
    EXPECT_EQ(reputation, c.reputation) << c.rank;
  }
}

TEST_F(ContestPagesTest, TheLadderRewardTableListsElevenBandsAndHidesTheLastRule) {
  ContestScene* scene = enterContest(true);
  pickTab(scene, 1);
  ASSERT_TRUE(press(scene->getTeamContest(), TeamContestLayer::AWARD_TAG));
  engine.advance(0.2);
  auto* award = UiHarness::findPopup<AwardDescriptionUI>();
  ASSERT_NE(award, nullptr);
  EXPECT_TRUE(UiHarness::showsText(award, "奖励在周日21:00结算，以邮件形式发送。"));
  // The rows are samples from both ends and the middle. Row 1 has no rank text, the later samples
  // begin with their range, and row 11 is open-ended.
  const struct {
    int row;
    std::vector<std::string> texts;
  } cases[] = {{1, {"声望×2000", "×600000"}},
               {4, {"第4~10名", "声望×1300", "×390000"}},
               {8, {"第101~200名", "声望×500", "×90000"}},
               {11, {"第1001名以后", "声望×50", "×15000"}}};
  for (const auto& c : cases) {
    platform::Node* row = award->getChildByName("row" + std::to_string(c.row));
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(UiHarness::texts(row), c.texts) << c.row;
  }
  ASSERT_TRUE(press(award, AwardDescriptionUI::CLOSE_TAG));
  // The closing has to finish before the lookup, or the popup could still be found.
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<AwardDescriptionUI>(), nullptr);
}

TEST_F(ContestPagesTest, EachPageRefusesAChallengeWithoutChallengesOrDuringABattleAndSendsOtherwise) {
  enum Page { SOLO, TEAM, SECT };
  // Each refused case breaks one condition and keeps the other good, so the tip tells which check
  // answered. Battle levels 2 and 3 block a challenge and level 1 lets it through; a null tip
  // marks the cases that must send.
  const struct {
    Page page;
    int left;
    int battleLevel;
    const char* tip;
  } cases[] = {
      {SOLO, 0, 1, "挑战次数不足"}, {SOLO, 3, 2, "请等待当前战斗结束再执行此操作！"}, {SOLO, 3, 1, nullptr},
      {TEAM, 0, 1, "挑战次数不足"}, {TEAM, 3, 3, "请等待当前战斗结束再执行此操作！"}, {TEAM, 3, 1, nullptr},
      {SECT, 0, 1, "挑战次数不足"}, {SECT, 3, 2, "请等待当前战斗结束再执行此操作！"}, {SECT, 3, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " left " << c.left << " level " << c.battleLevel);
    // The same count goes to the three pages, so a case does not depend on which argument belongs
    // to which page.
    login(c.left, c.left, c.left);
    // Three members satisfy the team size check, which would otherwise refuse the match before the
    // condition under test matters.
    team(3);
    setBattleLevel(c.battleLevel);
    // A new link for each case keeps requests of earlier cases out of the counts.
    CapturedLink link;
    ASSERT_TRUE(link.connected());
    ContestScene* scene = enterContest();
    size_t sent = 0;
    if (c.page == SOLO) {
      // The list is filled in a lambda because unique_ptr elements cannot be copied out of an
      // initializer list.
      soloCandidates([] {
        std::vector<std::unique_ptr<AreaBean>> list;
        list.push_back(area(20001, "甲", 12));
        return list;
      }());
      // Tag 100 is the challenge button of the first row, as the player id in the request
      // confirms.
      ASSERT_TRUE(press(scene->getOneContest(), 100));
      const auto fights = sentOf<ReqFightPlayerMessage>(link);
      sent = fights.size();
      if (sent == 1) {
        EXPECT_EQ(fights[0]->playerId, 20001);
      }
    } else if (c.page == TEAM) {
      pickTab(scene, 1);
      ASSERT_TRUE(press(scene->getTeamContest(), TeamContestLayer::MATCH_TAG));
      sent = sentOf<ReqMatchingMessage>(link).size();
    } else {
      // The opponents arrive while the solo tab is still in front, so the sect page has to take
      // them in while parked.
      sectOpponents(40, [] {
        std::vector<std::unique_ptr<MenPaiBean>> list;
        list.push_back(sect(30001, "乙", 41));
        return list;
      }());
      pickTab(scene, 2);
      ASSERT_TRUE(press(scene->getMartialContest(), 100));
      const auto fights = sentOf<ReqMenPaiFightMessage>(link);
      sent = fights.size();
      if (sent == 1) {
        EXPECT_EQ(fights[0]->playerId, 30001);
      }
    }
    if (c.tip != nullptr) {
      EXPECT_TRUE(has(UiHarness::tipTexts(), c.tip));
      // The tip alone is not enough: a refused challenge must not reach the server either.
      EXPECT_EQ(sent, 0u);
    } else {
      EXPECT_EQ(sent, 1u);
      EXPECT_TRUE(spinning());
      // A refused challenge takes the spinner away at once.
      auto refusal = std::make_unique<ResMsgCodeMessage>();
      refusal->code = 1002;
      serverSends(std::move(refusal));
      EXPECT_FALSE(spinning());
    }
    // Spinner and scene outlive the loop body, so they are cleared here; otherwise the next case
    // could see the wait of this one.
    WaitProgress::Close();
    switchScene();
    engine.advance(0.3);
  }
}

// Follows a purchase on each page from the button through the prompt to the request, then sends
// the attribute change that redraws the count. The request kind and the prompt mode differ from
// page to page, so a mix-up between pages shows at once.
TEST_F(ContestPagesTest, EachPagesPurchaseAsksItsPriceSendsItsKindAndRedrawsItsCount) {
  const struct {
    int tab;
    int mode;
    int16_t bought;
    int16_t left;
    int kind;
    const char* price;
    const char* count;
  } cases[] = {
      {0, 15, 92, 48, 5, "购买一次挑战次数花费50元宝", "挑战次数：3"},
      {1, 16, 93, 47, 4, "购买一次挑战次数花费10元宝", "今日剩余挑战次数：3/10"},
      {2, 14, 98, 97, 7, "购买一次挑战次数花费200元宝", "挑战次数：3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    login(2, 2, 2);
    // The prompt's price depends on the state set here: these values lead to the 50, 10 and 200 in
    // the table and must change together with them.
    PlayerManager::setAttribute(92, 2);
    PlayerManager::setAttribute(93, 0);
    PlayerManager::setAttribute(98, 9);
    CapturedLink link;
    ASSERT_TRUE(link.connected());
    ContestScene* scene = enterContest();
    pickTab(scene, c.tab);
    // Indexed by tab number, so the order has to match the tabs.
    platform::Node* pages[] = {scene->getOneContest(), scene->getTeamContest(), scene->getMartialContest()};
    // The button is looked for inside one page because the pages share its title.
    ASSERT_TRUE(ui.pressButtonTitled(pages[c.tab], "购买次数"));
    engine.advance(0.2);
    auto* prompt = UiHarness::findPopup<FriendPromptUI>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getMode(), c.mode);
    EXPECT_TRUE(UiHarness::showsText(prompt, c.price));
    ASSERT_TRUE(press(prompt, FriendPromptUI::CONFIRM_TAG));
    const auto bought = sentOf<ReqBuyNumberMessage>(link);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->kind, c.kind);
    ui.settle();
    // The 2 challenges from the login and the value 1 sent here make the 3 that the page shows.
    auto change = std::make_unique<ResAttbuteMessage>();
    change->attrId = c.left;
    change->value = 1;
    serverSends(std::move(change));
    EXPECT_TRUE(UiHarness::showsText(pages[c.tab], c.count));
    WaitProgress::Close();
    switchScene();
    engine.advance(0.3);
  }
}

// An empty string means that the match may go ahead. Two and three members are the two sides of
// the size limit, and having no team has a message of its own.
TEST_F(ContestPagesTest, TheTeamMatchNeedsATeamOfThree) {
  const struct {
    int members;
    const char* tip;
  } cases[] = {{0, "没有队伍"}, {2, "队伍成员至少3人才能进行匹配战斗"}, {3, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    team(c.members);
    // The null tip is turned into an empty string, since a string must not be compared with a null
    // pointer.
    EXPECT_EQ(TeamContestLayer::matchRefusal(), c.tip != nullptr ? c.tip : "");
  }
}

TEST_F(ContestPagesTest, SoloCandidatesShowUpToThreeRowsWithoutAChallengeOnTheOwnRow) {
  ContestScene* scene = enterContest();
  std::vector<std::unique_ptr<AreaBean>> list;
  // Rank 12 falls in the band from 11 to 20, and type 7 raises its honour from 190 to 218.
  list.push_back(area(20001, "甲", 12, 7));
  list.push_back(area(kOwnId, "本人", 30));
  soloCandidates(std::move(list));
  OneContestLayer* solo = scene->getOneContest();
  platform::Node* rows = solo->getOtherLayer();
  platform::Node* first = rows->getChildByName("Candidate0");
  platform::Node* own = rows->getChildByName("Candidate1");
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(own->isVisible());
  // Two candidates came, so the third row has to be hidden.
  EXPECT_FALSE(rows->getChildByName("Candidate2")->isVisible());
  EXPECT_EQ(text(first, "Name"), "甲");
  EXPECT_EQ(text(first, "Reward"), "×280000");
  EXPECT_EQ(text(first, "Honor"), "×218");
  EXPECT_TRUE(first->getChildByName("Challenge")->isVisible());
  auto* ownChallenge = dynamic_cast<platform::ControlButton*>(own->getChildByName("Challenge"));
  EXPECT_FALSE(ownChallenge->isVisible());
  // Hidden and disabled are separate states of a control, so both are checked.
  EXPECT_FALSE(ownChallenge->isEnabled());
  // The dispatcher replacing its list leaves the page's copy whole.
  GlobalData::getInstance()->m_SoloMatches.clear();
  // The store was emptied just before; reading the name also shows that the page's entries are
  // still alive and not pointers into the cleared list.
  ASSERT_EQ(solo->getCandidates().size(), 2u);
  EXPECT_EQ(solo->getCandidates()[0]->name, "甲");
}

// Ids 9999 and 10000 are the two sides of the limit: the lower one gets a tip and sends nothing,
// the upper one asks the server for the profile.
TEST_F(ContestPagesTest, ProfilesOfMadeUpOpponentsAreRefusedAndRealOnesOpenOnePersonView) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  ContestScene* scene = enterContest();
  std::vector<std::unique_ptr<AreaBean>> list;
  list.push_back(area(9999, "木人", 5000));
  list.push_back(area(10000, "真人", 12));
  soloCandidates(std::move(list));
  OneContestLayer* solo = scene->getOneContest();
  // Tag 10 is the head of the first row and tag 20 that of the second.
  ASSERT_TRUE(press(solo, 10));
  EXPECT_TRUE(has(UiHarness::tipTexts(), "对方实力深不可测"));
  EXPECT_TRUE(sentOf<ReqOtherInfoMessage>(link).empty());
  // The first place has not arrived: its head sends nothing.
  ASSERT_TRUE(press(solo, OneContestLayer::FIRST_HEAD_TAG));
  EXPECT_TRUE(sentOf<ReqOtherInfoMessage>(link).empty());
  // Until a first place arrives, its panel shows the player's own name.
  EXPECT_EQ(text(solo->getFirstInfo(), "Name"), "本人");

  ASSERT_TRUE(press(solo, 20));
  const auto asked = sentOf<ReqOtherInfoMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->playerId, 10000);
  // The profile handler of the solo tab stays while the team tab is shown.
  pickTab(scene, 1);
  auto profile = std::make_unique<ResOtherPlayerMessage>();
  profile->player = std::make_unique<OtherPlayerInfo>();
  profile->player->playerId = 10000;
  profile->player->name = "真人";
  serverSends(std::move(profile));
  // The answer does not open the view within the same call; it appears after the short delay
  // advanced next. Looking before and after pins that order.
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
  engine.advance(0.1);
  ASSERT_EQ(UiHarness::popups().size(), 1u);
  auto* view = UiHarness::findPopup<PersonViewUI>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getInfo()->playerId, 10000);
  // The same answer heard again after the profile opened opens no second one.
  auto again = std::make_unique<ResOtherPlayerMessage>();
  again->player = std::make_unique<OtherPlayerInfo>();
  again->player->playerId = 10000;
  // This answer comes without a pending request of the page, so it must be ignored even though the
  // handler is still there.
  serverSends(std::move(again));
  engine.advance(0.1);
  EXPECT_EQ(UiHarness::popups().size(), 1u);
}

// A refused profile takes its spinner away at once; the head can be pressed again.
TEST_F(ContestPagesTest, ARefusedProfileEndsItsWait) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  ContestScene* scene = enterContest();
  std::vector<std::unique_ptr<AreaBean>> list;
  list.push_back(area(10000, "真人", 12));
  soloCandidates(std::move(list));
  OneContestLayer* solo = scene->getOneContest();
  ASSERT_TRUE(press(solo, 10));
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  serverSends(std::move(refusal));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  engine.advance(1.0);
  ASSERT_TRUE(press(solo, 10));
  // Counts both presses: the link has seen the first request too, so 2 means that the ended wait
  // no longer holds back the second.
  EXPECT_EQ(sentOf<ReqOtherInfoMessage>(link).size(), 2u);
}

// The general success and failure messages carry a tag that belongs to no request of the page. A
// page that closed the spinner on any such message would hide a wait that is still running.
TEST_F(ContestPagesTest, AnotherRequestsGeneralAnswerLeavesItsSpinnerUpOnEachPage) {
  for (int tab : {0, 1, 2}) {
    SCOPED_TRACE(tab);
    CapturedLink link;
    ASSERT_TRUE(link.connected());
    ContestScene* scene = enterContest();
    pickTab(scene, tab);
    // Someone else's request, waiting for its own answer.
    PendingRequest other;
    // Waits for a profile answer alone, so neither message sent below may end it.
    ASSERT_TRUE(other.send(std::make_unique<ReqAreaMatchingMessage>(), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID)));
    auto succeeded = std::make_unique<ResSucceedMessage>();
    succeeded->tag = 77;
    serverSends(std::move(succeeded));
    auto failed = std::make_unique<ResFailureMessage>();
    failed->tag = 77;
    serverSends(std::move(failed));
    EXPECT_TRUE(spinning());
    EXPECT_TRUE(other.isPending());
    // Ends the foreign wait before the scene changes, so the next tab starts without a spinner.
    other.cancel();
    switchScene();
    engine.advance(0.3);
  }
}

TEST_F(ContestPagesTest, AProfileWaitsOnTheSceneAndGoesWithIt) {
  // Builds a new message on each call because sending one gives up its ownership.
  auto profile = [] {
    auto message = std::make_unique<ResOtherPlayerMessage>();
    message->player = std::make_unique<OtherPlayerInfo>();
    message->player->playerId = 10000;
    return message;
  };
  // Built on the team tab, the scene has no profile handler until the solo or sect tab is picked.
  ContestScene* scene = enterContest(true);
  serverSends(profile());
  engine.advance(0.1);
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
  pickTab(scene, 2);
  serverSends(profile());
  // The scene leaves before the delay is over: nothing opens later on the next scene.
  switchScene();
  // Longer than the 0.1 s after which a profile opens elsewhere in these tests, so a view that
  // outlived its scene would have shown by now.
  engine.advance(0.3);
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
}

// Rank 0 stands for no rank and must give zero rewards, not those of the lowest band. The first
// place has type 7, so its honour is 460 and not 400.
TEST_F(ContestPagesTest, TheSoloOwnInfoAndFirstPlaceFollowTheirMessages) {
  ContestScene* scene = enterContest();
  auto solo = std::make_unique<ResSoloAreaMessage>();
  solo->myRank = 0;
  solo->first = area(50001, "魁首", 1, 7);
  serverSends(std::move(solo));
  OneContestLayer* page = scene->getOneContest();
  EXPECT_EQ(text(page->getMyInfo(), "Rank"), "0");
  EXPECT_EQ(text(page->getMyInfo(), "Reward"), "×0");
  EXPECT_EQ(text(page->getMyInfo(), "Honor"), "荣誉×0");
  EXPECT_EQ(text(page->getFirstInfo(), "Name"), "魁首");
  EXPECT_EQ(text(page->getFirstInfo(), "Honor"), "×460");
  // A first place of actor type 0 leaves the reel as it was.
  auto up = std::make_unique<ResOnePlayerUpMessage>();
  up->first = area(50002, "无名", 1, 0);
  serverSends(std::move(up));
  EXPECT_EQ(text(page->getFirstInfo(), "Name"), "魁首");
  // After a solo battle the battle log has stored the new rank.
  PlayerManager::setRanking(15);
  // The rank is read back from PlayerManager, so it has to be stored before this call. Rank 15
  // pays 190 honour.
  scene->refreshMyRealTimeInfo();
  EXPECT_EQ(text(page->getMyInfo(), "Rank"), "15");
  EXPECT_EQ(text(page->getMyInfo(), "Honor"), "荣誉×190");
}

TEST_F(ContestPagesTest, TheTeamPageShowsUnfoughtWeeksAndNeverANegativeScore) {
  auto standing = std::make_unique<ResAreaMessage>();
  // Negative on purpose: the score label must still read 0 once the match result has been handled.
  standing->ladderScore = -20;
  standing->myTeam = std::make_unique<TeamAreaBean>();
  standing->myTeam->values = {0, 0, 0, 1500, 30};
  // A first team without data makes the page show its empty seat.
  standing->firstTeam = std::make_unique<TeamAreaBean>();
  // Sent before the scene exists, so the page has to build itself from the stored standing.
  serverSends(std::move(standing));
  ContestScene* scene = enterContest(true);
  TeamContestLayer* page = scene->getTeamContest();
  EXPECT_TRUE(page->isActivited());
  EXPECT_EQ(text(page->getMyInfo(), "TiantiScore"), "未比武");
  EXPECT_EQ(text(page->getMyInfo(), "Rank"), "未比武");
  EXPECT_EQ(text(page->getMyInfo(), "Reward"), "×1500");
  EXPECT_TRUE(page->getFirstInfo()->getChildByName("emptySeat")->isVisible());

  team(3);
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  ASSERT_TRUE(press(page, TeamContestLayer::MATCH_TAG));
  ASSERT_EQ(sentOf<ReqMatchingMessage>(link).size(), 1u);
  // A solo fight's result closes the wait but stays on the page.
  auto other = std::make_unique<ResMatchingResultMessage>();
  // The third flag tells the two results apart: with 2 the wait ends and the contest scene stays,
  // with 1 the battle scene takes over.
  other->flags = {0, 1, 2, 0};
  serverSends(std::move(other));
  EXPECT_FALSE(spinning());
  EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), scene);
  auto result = std::make_unique<ResMatchingResultMessage>();
  result->flags = {0, 1, 1, 5};
  serverSends(std::move(result));
  EXPECT_EQ(text(page->getMyInfo(), "labCurTianTiScore"), "0");
  // The battle scene is not looked for until the engine has moved on, as the change of scene needs
  // time to finish.
  engine.advance(0.5);
  EXPECT_NE(dynamic_cast<BattleScene*>(platform::Director::getInstance()->getRunningScene()), nullptr);
}

// The ladder result is added to the stored score, 100 + 12 = 112, whereas the duel's rank replaces
// the old one. The scene stands on the solo tab throughout, so the team page is redrawn while
// parked.
TEST_F(ContestPagesTest, AContestBattlesEndRedrawsTheScoreOrTheRankOfTheSceneOnScreen) {
  ContestScene* scene = enterContest();
  TeamManager::setTianTiScore(100);
  BattleData ladder;
  ladder.kind = BattleKind::TeamLadder;
  ladder.isWin = 1;
  ladder.ladderScore = 12;
  BattleViews::logBattleResult(&ladder);
  EXPECT_EQ(text(scene->getTeamContest()->getMyInfo(), "labCurTianTiScore"), "112");
  BattleData duel;
  duel.kind = BattleKind::RankedDuel;
  duel.isWin = 1;
  duel.rank = 8;
  BattleViews::logBattleResult(&duel);
  EXPECT_EQ(text(scene->getOneContest()->getMyInfo(), "Rank"), "8");
  // The silver has to follow the new rank: 340000 for rank 8, against 300000 for rank 10.
  EXPECT_EQ(text(scene->getOneContest()->getMyInfo(), "Reward"), "×340000");
}

TEST_F(ContestPagesTest, NoOpponentForTheTeamClosesTheWaitAndRedrawsTheCount) {
  team(3);
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  ContestScene* scene = enterContest();
  pickTab(scene, 1);
  TeamContestLayer* page = scene->getTeamContest();
  // The first drawing has no total. The text after the answer ends in /10, so the label was
  // written again even though the count is still 5.
  EXPECT_EQ(page->getRemaining()->getString(), "今日剩余挑战次数：5");
  ASSERT_TRUE(press(page, TeamContestLayer::MATCH_TAG));
  EXPECT_TRUE(spinning());
  auto none = std::make_unique<ResMsgCodeMessage>();
  none->code = TeamContestLayer::NO_MATCH_CODE;
  serverSends(std::move(none));
  // The code has to end the wait by itself, because no match result will follow it.
  EXPECT_FALSE(spinning());
  EXPECT_EQ(page->getRemaining()->getString(), "今日剩余挑战次数：5/10");
}

TEST_F(ContestPagesTest, TheSectTopThreeShowsOnlyTheEntriesThatCame) {
  // The three places use tags 10, 20 and 30. The nameless third entry is dropped, so its tag must
  // be missing while the other two are present.
  auto firsts = std::make_unique<ResFirstMenpaiMessage>();
  firsts->firsts.push_back(sect(30001, "掌门", 1));
  firsts->firsts.push_back(sect(30002, "长老", 2));
  firsts->firsts.push_back(sect(30003, "", 3));  // dropped by the store
  serverSends(std::move(firsts));
  ContestScene* scene = enterContest();
  pickTab(scene, 2);
  MartialContestLayer* page = scene->getMartialContest();
  platform::Node* top = page->getTopNode();
  EXPECT_NE(testing_support::findByTag(top, 10), nullptr);
  EXPECT_NE(testing_support::findByTag(top, 20), nullptr);
  EXPECT_EQ(testing_support::findByTag(top, 30), nullptr);
  EXPECT_TRUE(UiHarness::showsText(top, "掌门"));
  // An empty message has to clear the places drawn before; one child of the node remains.
  auto none = std::make_unique<ResFirstMenpaiMessage>();
  serverSends(std::move(none));
  EXPECT_EQ(testing_support::findByTag(top, 10), nullptr);
  EXPECT_EQ(top->getChildrenCount(), 1u);

  // The own row comes first so that its challenge button must be hidden, and the opponent's rank
  // 1001 pays 2000 silver and 3 reputation. With two candidates the third row stays hidden.
  sectOpponents(7, [] {
    std::vector<std::unique_ptr<MenPaiBean>> list;
    list.push_back(sect(kOwnId, "本人", 7));
    list.push_back(sect(30009, "对手", 1001));
    return list;
  }());
  EXPECT_EQ(dynamic_cast<platform::Label*>(page->getChildByTag(MartialContestLayer::RANK_TAG))->getString(), "我的排名：7");
  platform::Node* rows = page->getOtherLayer();
  EXPECT_FALSE(rows->getChildByName("Candidate0")->getChildByName("Challenge")->isVisible());
  EXPECT_EQ(text(rows->getChildByName("Candidate1"), "Reward"), "×2000");
  EXPECT_EQ(text(rows->getChildByName("Candidate1"), "Honor"), "×3");
  EXPECT_FALSE(rows->getChildByName("Candidate2")->isVisible());
}

// The player holds 300 honour and 50 reputation. Prices of 301 honour and 80 reputation are
// refused, while 300 honour is accepted because a price equal to the amount held can be paid.
TEST_F(ContestPagesTest, TheExchangeChecksItsCurrencyAndMovesTheGoodsUpAtOnce) {
  PlayerManager::getCurrentPlayer()->values[3] = 300;  // honour
  PlayerManager::getCurrentPlayer()->values[2] = 50;   // reputation
  auto offer = std::make_unique<ResExchangeGoodsMessage>();
  offer->goods.push_back(goods(1, 99001, 4, 80));
  offer->goods.push_back(goods(2, 99002, 3, 300));
  offer->goods.push_back(goods(3, 99003, 3, 301));
  offer->goods.push_back(goods(4, 99004, 4, 50));
  offer->goods.push_back(goods(5, 99005, 3, 10));
  serverSends(std::move(offer));
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  ContestScene* scene = enterContest();
  pickTab(scene, 3);
  ExchangeLayer* page = scene->getExchange();
  for (int slot = 0; slot < ExchangeLayer::SLOTS; ++slot) {
    EXPECT_EQ(page->getSlot(slot)->isVisible(), slot < 5) << slot;
  }
  EXPECT_EQ(text(page->getSlot(0), "Name"), "unknow goods:99001");
  EXPECT_EQ(text(page->getSlot(0), "Cost"), "声望×80");

  // The accepted press comes last: it moves the later goods up, and the 301 honour item would then
  // no longer be at index 2. Page positions count from 0 and the goods' own slots from 1, so
  // pressing position 1 sends slot 2.
  const struct {
    int slot;
    const char* tip;
    int sentSlot;
  } presses[] = {{0, "声望不足", 0}, {2, "荣誉不足", 0}, {1, nullptr, 2}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.slot);
    ASSERT_TRUE(press(page, ExchangeLayer::slotTag(p.slot)));
    if (p.tip != nullptr) {
      EXPECT_TRUE(has(UiHarness::tipTexts(), p.tip));
    }
  }
  // Counted after the three presses, so a single request also shows that the two refused ones sent
  // nothing.
  const auto sent = sentOf<ReqExchangeGoodsMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->slot, 2);  // the honour price equal to the honour held
  // No server answer has been sent, so the page and the manager drop the item on the press itself.
  // The goods behind it move up one place and the fifth position empties.
  EXPECT_EQ(text(page->getSlot(1), "Name"), "unknow goods:99003");
  EXPECT_FALSE(page->getSlot(4)->isVisible());
  EXPECT_EQ(ExchangeManager::getAllExchangeGoods(nullptr).size(), 4u);
}

TEST_F(ContestPagesTest, OnlyHonourAndReputationChangesRewriteTheExchangeCurrencies) {
  ContestScene* scene = enterContest();
  platform::Node* info = scene->getExchange()->getPlayerInfo();
  EXPECT_EQ(text(info, "Honor"), "×0");
  // The order matters: 48 and 51 come first and must leave the honour text at its starting value,
  // then 50 rewrites it. The new text is the bare number, without the sign that the first drawing
  // puts before it.
  const struct {
    int16_t attribute;
    const char* honour;
  } cases[] = {{48, "×0"}, {51, "×0"}, {50, "120"}};
  for (const auto& c : cases) {
    auto change = std::make_unique<ResAttbuteMessage>();
    change->attrId = c.attribute;
    change->value = 120;
    serverSends(std::move(change));
    EXPECT_EQ(text(info, "Honor"), c.honour) << c.attribute;
  }
}

TEST_F(ContestPagesTest, EachTabBringsItsPageToTheLeftEdgeAndParksTheOthers) {
  ContestScene* scene = enterContest();
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  // The solo page is in front at the start, so this order sends it away first and brings it back
  // last, and each step is a real change of tab.
  for (int tab : {2, 3, 1, 0}) {
    SCOPED_TRACE(tab);
    pickTab(scene, tab);
    // Listed in tab order, so the index can be compared with the picked tab.
    TabLayer* pages[] = {scene->getOneContest(), scene->getTeamContest(), scene->getMartialContest(), scene->getExchange()};
    for (int i = 0; i < 4; ++i) {
      // Parked pages stand one screen width to the right, just out of view. They keep their height
      // and are marked inactive, so position and state have to change together.
      EXPECT_EQ(pages[i]->getPositionX(), i == tab ? 0.0f : width) << i;
      EXPECT_EQ(pages[i]->isActivited(), i == tab) << i;
      EXPECT_EQ(pages[i]->getPositionY(), ContestScene::PAGE_Y);
    }
  }
}

}  // namespace
