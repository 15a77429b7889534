/*
 * Checks the guild fight schedule, its champions' pages and the points ranking. Three plain tests
 * pin down the static rules for round times, scroll position and rank pictures; the others run the
 * scene. Battle lists reach it in two ways: stored before it comes on screen, they are drawn when
 * it appears, and received while it runs, they may switch to the battle. Replays and that switch
 * both depend on the shared battle level, which TearDown resets.
 */
#include <gtest/gtest.h>

#include "GuildFeatureTest.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "guild/GangFightScene.h"
#include "guild/PointsRankUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "protocol/BattleMessages.h"

namespace {

using guild_test::GuildFeatureTest;
using hub_test::sentOf;

class GangFightTest : public GuildFeatureTest {
 protected:
  // The tests that set the level to 2 may stop at a failed ASSERT before they set it back, and a
  // leftover 2 would block the replays and battle jumps of later tests.
  void TearDown() override {
    BattleManager::getInstance()->battleLevel = 1;
    GuildFeatureTest::TearDown();
  }
  // The battle id is derived from the round, 9005 for round 5, so a replay request shows which
  // round it came from. The fights keep the order given, which lets a test pass an unsorted list.
  static std::unique_ptr<ResGangFightInfosMessage> infos(int16_t score, std::vector<int8_t> rounds) {
    auto message = std::make_unique<ResGangFightInfosMessage>();
    message->score = score;
    message->weekFlag = 1;
    for (int8_t round : rounds) {
      auto fight = std::make_unique<GangFightBean>();
      fight->battleId = 9000 + round;
      fight->slot = round;
      message->fights.push_back(std::move(fight));
    }
    return message;
  }
  // The guild's battle list as stored before the scene opens.
  static void storeBattles(int16_t score, std::vector<int8_t> rounds) { GangManager::ProcessMsgData(infos(score, rounds).get()); }
  // Name and points follow from the place: place 3 gives "帮3" with 97 points. The server is 3 for
  // all rows, whatever the place.
  static std::unique_ptr<GangFightRankBean> rank(int64_t gang, int16_t place, int8_t zone) {
    auto row = std::make_unique<GangFightRankBean>();
    row->gangId = gang;
    row->name = "帮" + std::to_string(place);
    row->serverId = 3;
    row->rank = place;
    row->points = static_cast<int16_t>(100 - place);
    row->zone = zone;
    return row;
  }
};

TEST(GangFightRules, RoundsReadTheirDayTimeAndWeek) {
  // Three rounds make a day and fifteen a week: rounds 1 to 3 fall on Monday, 4 starts Tuesday, 10
  // is on Friday, 15 closes Saturday and 16 is Monday again. With firstWeek 2 the first fifteen
  // lie in last week and the rest in this one; with 1 they lie in this week and the next.
  const struct {
    int round;
    int firstWeek;
    const char* text;
  } cases[] = {{1, 2, "上周一20:00点开始"},  {3, 2, "上周一20:10点开始"}, {4, 2, "上周二20:00点开始"},
               {15, 2, "上周六20:10点开始"}, {16, 2, "周一20:00点开始"},  {16, 1, "下周一20:00点开始"},
               {10, 1, "周五20:00点开始"},   {30, 1, "下周六20:10点开始"}};
  for (const auto& c : cases) EXPECT_EQ(GangFightScene::roundTime(c.round, c.firstWeek), c.text) << c.round;
}

TEST(GangFightRules, TheScheduleScrollsToTheFirstFoughtRound) {
  // Both ends are clamped: up to round 3 the schedule stays at the top, and from round 28 it
  // stands at the bottom.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 12}, {10, 32}, {27, 87}, {28, 100}, {30, 100}};
  for (const auto& [round, percent] : cases) EXPECT_EQ(GangFightScene::scrollPercent(round), percent) << round;
}

TEST(GangFightRules, RanksPickTheirPictures) {
  // The first three places have pictures of their own, and 0 falls back to the first. Other ranks
  // are put together from digits, so 12 uses the plain 1 and not the picture of first place. A
  // rank of three digits gets no picture, so callers must cope with an empty list.
  const struct {
    int rank;
    std::vector<std::string> pictures;
  } cases[] = {{1, {"imgRankNum1st.png"}}, {2, {"imgRankNum2nd.png"}}, {3, {"imgRankNum3rd.png"}},
               {0, {"imgRankNum1st.png"}}, {7, {"imgRankNum7.png"}},   {12, {"imgRankNum1.png", "imgRankNum2.png"}},
               {100, {}}};
  for (const auto& c : cases) EXPECT_EQ(PointsRankUI::rankPictures(c.rank), c.pictures) << c.rank;
}

TEST_F(GangFightTest, FoughtRoundsOfferReplaysAndEndEveryEarlierRound) {
  testing_support::CapturedLink link;
  makeGuild(1);
  // The list has to be stored before the scene comes on screen, since the scene draws from the
  // store.
  storeBattles(6, {2, 5});
  GangFightScene* scene = enter(GangFightScene::create());
  EXPECT_EQ(sentOf<ReqSendGangNO1Message>(link).size(), 1u);
  for (int round = 1; round <= 30; ++round) {
    // The latest fought round decides: everything before 5 has ended, even rounds 1, 3 and 4
    // without a battle, while 5 itself still reads as not started although its replay is offered.
    const bool ended = round < 5;
    EXPECT_EQ(scene->statusLabel(round)->getString(), ended ? "已结束" : "未开始") << round;
    const bool replay = round == 2 || round == 5;
    EXPECT_EQ(scene->replayButton(round)->isVisible(), replay) << round;
    if (replay) {
      // The button's tag carries the round, which is how the press on 105 below reaches round 5.
      EXPECT_EQ(scene->replayButton(round)->getTag(), 100 + round);
    }
  }
  // The scroll follows the first fought round, 2, and not the latest, 5, so it stays at 0.
  EXPECT_EQ(scene->appliedPercent(), 0);
  EXPECT_EQ(scene->signUpLabel()->getString(), "已报名");

  // Round 5 is further down the schedule.
  ASSERT_TRUE(ui.widgets().scroll(scene->scheduleView(), platform::Vec2(0, 200)));
  engine.advance(1.0);
  BattleManager::getInstance()->battleLevel = 2;
  ASSERT_TRUE(ui.pressButton(scene, 105));
  EXPECT_EQ(lastTip(), "请等待当前战斗结束");
  EXPECT_TRUE(sentOf<ReqPlayFightLogMessage>(link).empty());
  BattleManager::getInstance()->battleLevel = 1;
  ASSERT_TRUE(ui.pressButton(scene, 105));
  auto replays = sentOf<ReqPlayFightLogMessage>(link);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0]->logId, 9005);
  // No answer is handed in here: the press itself leads to the battle scene once the change has
  // had time to finish.
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(GangFightTest, TheScheduleScrollsToALateFirstBattleAndAnOrderlessListStillMarksRounds) {
  makeGuild(1);
  // The later round comes first on purpose. The scroll must find the lowest, 10 at 32 percent, and
  // the ended marks the highest, 12, wherever they stand in the list.
  storeBattles(3, {12, 10});
  GangFightScene* scene = enter(GangFightScene::create());
  EXPECT_EQ(scene->appliedPercent(), 32);
  EXPECT_TRUE(scene->replayButton(10)->isVisible());
  EXPECT_TRUE(scene->replayButton(12)->isVisible());
  EXPECT_EQ(scene->statusLabel(11)->getString(), "已结束");
  EXPECT_EQ(scene->statusLabel(12)->getString(), "未开始");
  EXPECT_EQ(scene->signUpLabel()->getString(), "已报名");
}

TEST_F(GangFightTest, OnlyTheLeadersSignUpAndOnlyOnce) {
  testing_support::CapturedLink link;
  // Ordinary jobs and a player without a record are refused alike, and none of the three presses
  // may send a request.
  const struct {
    int job;
    const char* tip;
  } refused[] = {{2, "权限不够，无法报名!"}, {1, "权限不够，无法报名!"}, {guild_test::kNoRecord, "权限不够，无法报名!"}};
  for (const auto& c : refused) {
    makeGuild(c.job);
    GangFightScene* scene = enter(GangFightScene::create());
    ASSERT_TRUE(ui.pressButton(scene, GangFightScene::SIGN_UP_TAG));
    EXPECT_EQ(lastTip(), c.tip) << c.job;
  }
  EXPECT_TRUE(sentOf<ReqGangFightApplyMessage>(link).empty());
  makeGuild(3);
  GangFightScene* scene = enter(GangFightScene::create());
  ASSERT_TRUE(ui.pressButton(scene, GangFightScene::SIGN_UP_TAG));
  EXPECT_EQ(sentOf<ReqGangFightApplyMessage>(link).size(), 1u);
  // The success code is what turns the guild into a signed-up one. The second press then stops at
  // the tip, and the request count stays at 1.
  succeed(GangFightScene::SIGNED_UP_CODE);
  EXPECT_EQ(lastTip(), "报名成功!");
  ASSERT_TRUE(ui.pressButton(scene, GangFightScene::SIGN_UP_TAG));
  EXPECT_EQ(lastTip(), "不能重复报名!");
  EXPECT_EQ(sentOf<ReqGangFightApplyMessage>(link).size(), 1u);
}

// The champions are asked for once the scene is the one that hears the answer, not while the
// scene before it still fades out.
TEST_F(GangFightTest, TheChampionsAreAskedForOnlyOnceTheSceneListens) {
  testing_support::CapturedLink link;
  makeGuild(1);
  // Creating the scene must send nothing: an answer arriving now would find the old scene still
  // running.
  GangFightScene* scene = GangFightScene::create();
  EXPECT_TRUE(sentOf<ReqSendGangNO1Message>(link).empty());
  platform::Director::getInstance()->replaceScene(platform::TransitionCrossFade::create(0.15f, scene));
  // Half a second is well past the 0.15 s fade, so the new scene is the running one and has sent
  // its request.
  engine.advance(0.5);
  ASSERT_EQ(running(), scene);
  EXPECT_EQ(sentOf<ReqSendGangNO1Message>(link).size(), 1u);
  auto champions = std::make_unique<ResSendGangNO1Message>();
  champions->zone = 2;
  receive(std::move(champions));
  // Zones count from 1 and pages from 0, so zone 2 shows page 1.
  EXPECT_EQ(scene->pageIndex(), 1);
}

// The guild's battles that came while the scene faded in show once it is on screen.
TEST_F(GangFightTest, TheSceneDrawsWhatTheStoresHoldWhenItComesOnScreen) {
  makeGuild(1);
  GangFightScene* scene = GangFightScene::create();
  ASSERT_NE(scene, nullptr);
  // The list arrives after the scene was built. A scene that read the store just once, at
  // creation, would show no replay for round 5.
  storeBattles(6, {2, 5});
  platform::Director::getInstance()->replaceScene(platform::TransitionCrossFade::create(0.15f, scene));
  engine.advance(0.5);
  ASSERT_EQ(running(), scene);
  EXPECT_TRUE(scene->replayButton(5)->isVisible());
  EXPECT_EQ(scene->statusLabel(4)->getString(), "已结束");
  EXPECT_EQ(scene->signUpLabel()->getString(), "已报名");
}

TEST_F(GangFightTest, ChampionsFillTheirZonesPagesAndTheMessagesZoneTurnsTheView) {
  makeGuild(1);
  GangFightScene* scene = enter(GangFightScene::create());
  auto champions = std::make_unique<ResSendGangNO1Message>();
  // The message's zone picks the page to turn to, here page 2. The rows are placed by their
  // position in the list: the first goes to page 0.
  champions->zone = 3;
  const struct {
    const char* name;
    int16_t server;
    // The bar splits the roster into separate texts, so the names after it appear as one label on
    // the page.
    const char* roster;
  } rows[] = {{"青城派", 2, "张三|李四，王五"}, {"峨眉派", 0, "周芷若|丁敏君"}, {"武当派", 5, "宋远桥|俞莲舟"}};
  for (const auto& r : rows) {
    auto row = std::make_unique<GangNO1Bean>();
    row->name = r.name;
    row->serverId = r.server;
    row->roster = r.roster;
    champions->gangs.push_back(std::move(row));
  }
  receive(std::move(champions));
  // The turn is animated, so the page view is given time to arrive before its current page is
  // read.
  engine.advance(1.0);
  EXPECT_EQ(scene->pageIndex(), 2);
  EXPECT_EQ(scene->pageView()->getCurrentPageIndex(), 2);
  const std::vector<std::string> first = testing_support::UiHarness::texts(scene->pageView()->getPage(0));
  EXPECT_NE(std::find(first.begin(), first.end(), "青城派[2服]"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "李四，王五"), first.end());
  // Server 0 and a missing row wait for a champion.
  EXPECT_TRUE(testing_support::UiHarness::texts(scene->pageView()->getPage(1)).empty());
  EXPECT_TRUE(testing_support::UiHarness::texts(scene->pageView()->getPage(4)).empty());

  auto stray = std::make_unique<ResSendGangNO1Message>();
  // Zone 9 has no page. The message must leave the view where it is instead of turning it out of
  // range.
  stray->zone = 9;
  receive(std::move(stray));
  engine.advance(1.0);
  EXPECT_EQ(scene->pageIndex(), 2);
  // The view turns by itself every 10 s.
  engine.advance(10.0);
  EXPECT_EQ(scene->pageIndex(), 3);
}

TEST_F(GangFightTest, ABattleListJumpsToTheBattleOnlyWhenNoneIsPlaying) {
  makeGuild(1);
  enter(GangFightScene::create());
  // A list without fights has no battle to show, so the scene stays. The next list has one but
  // arrives during a battle and is not followed either.
  receive(infos(3, {}));
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<GangFightScene>());
  BattleManager::getInstance()->battleLevel = 2;
  receive(infos(3, {1}));
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<GangFightScene>());
  BattleManager::getInstance()->battleLevel = 1;
  // The same list now leads to the battle. This step has to be last, because the fight scene is no
  // longer running afterwards.
  receive(infos(3, {1}));
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(GangFightTest, TheRankingSortsByRankPadsToTenRowsAndShowsTheOwnGuild) {
  testing_support::CapturedLink link;
  makeGuild(1);
  GangFightScene* scene = enter(GangFightScene::create());
  ASSERT_TRUE(ui.pressButton(scene, GangFightScene::LAST_PERIOD_TAG));
  engine.advance(0.15);
  PointsRankUI* ranking = ui.findPopup<PointsRankUI>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->mode(), 2);
  auto asked = sentOf<ReqGangFightRankMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  // The button opens the ranking in mode 2, and the first request goes out with zone 0: no zone is
  // chosen until the answer brings one.
  EXPECT_EQ(std::make_pair(asked[0]->rankKind, asked[0]->zone), std::make_pair(int8_t{2}, int8_t{0}));

  auto message = std::make_unique<ResGangFightRankMessage>();
  message->myGangId = 90;
  // The rows are out of order so that sorting by rank shows, and the own guild, 90, is neither
  // first nor last.
  message->ranks.push_back(rank(11, 12, 2));
  message->ranks.push_back(rank(90, 3, 2));
  message->ranks.push_back(rank(12, 1, 2));
  message->ranks.push_back(rank(13, 2, 7));  // a zone the tabs do not know
  receive(std::move(message));
  // The tab is taken from the answer, since the request named no zone. The row of zone 7 does not
  // disturb that choice and still takes its place in the list.
  EXPECT_EQ(ranking->selectedZone(), 2);
  std::vector<int> order;
  for (const auto& row : ranking->rows()) order.push_back(row->rank);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 12}));
  // Four rows are padded to ten. The first three are taller than the rest, and the height depends
  // on the index, not on whether the row holds a guild.
  EXPECT_EQ(ranking->numberOfCellsInTableView(ranking->table()), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ranking->tableCellSizeForIndex(ranking->table(), i).height, i < 3 ? 108.0f : 70.0f) << i;
  EXPECT_TRUE(ranking->ownRow()->isVisible());
  EXPECT_TRUE(testing_support::UiHarness::showsText(ranking->ownRow(), "帮3[3服]"));

  // The tab at offset 40 belongs to zone 5. Choosing it sends a second request, which the captured
  // list holds after the first.
  ASSERT_TRUE(ui.pressButton(ranking, PointsRankUI::ZONE_TAG + 40));
  asked = sentOf<ReqGangFightRankMessage>(link);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->zone, 5);
  // An empty answer must also clear what the earlier one left: the own row disappears, and the
  // table keeps its ten rows without any data.
  receive(std::make_unique<ResGangFightRankMessage>());
  EXPECT_EQ(lastTip(), "暂无排名信息");
  EXPECT_FALSE(ranking->ownRow()->isVisible());
  EXPECT_EQ(ranking->numberOfCellsInTableView(ranking->table()), 10);
}

}  // namespace
