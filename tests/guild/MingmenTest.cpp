/*
 * Drives the guild boss battle screens from the server's side and the player's side at once: a
 * test builds a guild, opens the scene or a popup, feeds it server messages, presses buttons by
 * tag, and then reads labels, popups, tips and the requests that went out. The fixture's static
 * helpers turn short rows into whole server answers and pass them through the normal receive path.
 * The declared key kept in the guild and the level kept in BattleManager are shared state that
 * steers the scene. A guild must therefore exist before a key is declared, and a link must be
 * captured before the scene opens if its first requests are to be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GuildFeatureTest.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "guild/MingmenBattleReportUI.h"
#include "guild/MingmenJoinNameUI.h"
#include "guild/MingmenLvSelectUI.h"
#include "guild/MingmenScene.h"
#include "guild/MingmenSelectUI.h"
#include "hub/HelpUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"

namespace {

using guild_test::GuildFeatureTest;
using hub_test::sentOf;

class MingmenTest : public GuildFeatureTest {
 protected:
  void TearDown() override {
    // The manager is a singleton that outlives the test. A 2 left behind by the running-battle
    // test would make a later replay press answer with a tip instead of a request.
    BattleManager::getInstance()->battleLevel = 1;
    GuildFeatureTest::TearDown();
  }
  // `own` is the player's own flag and is independent of the rows, so a list can say that others
  // signed up while the player did not, or the reverse.
  static void signUps(std::vector<std::pair<std::string, int8_t>> rows, int8_t own = 0) {
    auto list = std::make_unique<ResEnterListMessage>();
    list->signedUp = own;
    int level = 30;
    for (const auto& [name, byte] : rows) {
      auto member = std::make_unique<MingMenMenberBean>();
      member->name = name;
      member->level = static_cast<int16_t>(level++);
      // `level` was already raised by the line above, so the first row has level 30 and fight
      // power 31000, the second 31 and 32000.
      member->fightPower = 1000 * level;
      member->signedUp = byte;
      list->members.push_back(std::move(member));
    }
    receive(std::move(list));
  }
  // One past fight in the order the tests' brace lists use: {"boss1", "2026-12-27 20:30", 0, 1,
  // 61} is not today's, was won, and is replayed under log id 61.
  struct Log {
    const char* boss;
    const char* time;
    int8_t today;
    int8_t won;
    int64_t id;
  };
  // An empty list is an answer as well: reports({}) ends the scene's first load and leaves the
  // phase to the declared key.
  static void reports(std::vector<Log> logs) {
    auto list = std::make_unique<ResFightMMLogMessage>();
    for (const Log& l : logs) {
      auto log = std::make_unique<FightMMLog>();
      log->bossName = l.boss;
      log->time = l.time;
      log->today = l.today;
      log->won = l.won;
      log->logId = l.id;
      list->logs.push_back(std::move(log));
    }
    receive(std::move(list));
  }
  // Writes the key straight into the guild without any request or answer. It needs makeGuild to
  // have run first; 0 means that no battle is declared.
  static void declare(int key) { GangManager::getMyGang()->challengeId = key; }
  // The key is set before the scene is created, so the scene already finds it when it first looks
  // at the guild.
  MingmenScene* openScene(int job, int declared = 0) {
    makeGuild(job);
    declare(declared);
    return enter(MingmenScene::create());
  }
  static bool spinning() {
    const WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
};

// A refusal has to release both the spinner and the pending sign-up. If the request stayed
// pending, the late success code would still tip, or the second press would send nothing.
TEST_F(MingmenTest, ARefusedSignUpEndsItsSpinnerAndTheButtonSignsUpAgain) {
  testing_support::CapturedLink link;
  MingmenScene* scene = openScene(1, 23);
  EXPECT_TRUE(spinning());
  // Ends the spinner of the first load, so the one seen after the press can only come from the
  // sign-up.
  reports({});
  EXPECT_FALSE(spinning());
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_TRUE(spinning());
  refuse();
  EXPECT_FALSE(spinning());
  succeed(MingmenScene::SIGNED_UP_CODE);  // of no request now
  EXPECT_NE(lastTip(), "报名成功!");
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(sentOf<ReqMemberApplyMessage>(link).size(), 2u);
}

// Declaring closes both popups at once; its answer still tips once and asks for the list once,
// whether it comes while they close or after they went.
TEST_F(MingmenTest, TheDeclarationIsAnsweredOnceWhenItsPopupsHaveClosed) {
  for (const double answerAfter : {0.0, 0.5}) {
    SCOPED_TRACE(answerAfter);
    testing_support::CapturedLink link;
    openScene(4);
    reports({});
    // Tips that are still on the scene would be counted along with those of the declaration below.
    dropTips();
    // The list may already have been asked for when the scene opened, so only the growth by one
    // after the answer is checked.
    const size_t lists = sentOf<ReqEnterListMessage>(link).size();
    MingmenSelectUI* select = ui.open(MingmenSelectUI::create());
    ASSERT_TRUE(ui.pressButton(select, MingmenSelectUI::BOSS_TAG + 4));
    engine.advance(0.15);
    MingmenLvSelectUI* levels = ui.findPopup<MingmenLvSelectUI>();
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(ui.pressButton(levels, MingmenLvSelectUI::DECLARE_TAG + 1));
    engine.advance(answerAfter);
    succeed(MingmenLvSelectUI::DECLARED_CODE);
    ui.settle();
    const std::vector<std::string> tips = testing_support::UiHarness::tipTexts();
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "宣战成功!"), 1);
    EXPECT_EQ(sentOf<ReqEnterListMessage>(link).size(), lists + 1);
    EXPECT_EQ(ui.findPopup<MingmenSelectUI>(), nullptr);
  }
}

// The units digit of a key is the boss and the tens digit the difficulty: 38 is boss 8 at tens
// digit 3, and 4 is boss 4 at tens digit 0. A key that fits no such pair, like 99, gives an empty
// line.
TEST_F(MingmenTest, TheDeclaredKeyNamesItsBossAndDifficulty) {
  const std::pair<int, const char*> cases[] = {{4, "boss4(简单)"}, {13, "boss3(普通)"}, {23, "boss3(困难)"},
                                               {38, "boss8(极难)"}, {45, "boss5(噩梦)"}, {99, ""}};
  for (const auto& [key, line] : cases) EXPECT_EQ(MingmenScene::bossLine(key), line) << key;
  // The first argument counts difficulties from 101, the second is the boss: (103 - 101) * 10 + 4
  // is 24, and for 101 the tens digit drops out, leaving 8.
  EXPECT_EQ(MingmenLvSelectUI::challengeKey(103, 4), 24);
  EXPECT_EQ(MingmenLvSelectUI::challengeKey(101, 8), 8);
  EXPECT_EQ(MingmenLvSelectUI::challengeKey(105, 1), 41);
}

TEST_F(MingmenTest, TheLayoutBuildersMakeAPictureALabelAndAButtonOfTheScene) {
  MingmenScene* scene = openScene(1);
  reports({});
  // A parent other than the scene itself shows that the builders honour their parent argument
  // instead of adding to the scene.
  platform::Node* holder = platform::Node::create();
  scene->addChild(holder);

  platform::Sprite* door = scene->addDoorSp("imgMingMenBg.png", platform::Vec2(10, 20), platform::Vec2(0, 1), 0.5f, 30.0f, holder);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getParent(), holder);
  EXPECT_EQ(door->getPosition(), platform::Vec2(10, 20));
  EXPECT_EQ(door->getAnchorPoint(), platform::Vec2(0, 1));
  EXPECT_FLOAT_EQ(door->getScale(), 0.5f);
  EXPECT_FLOAT_EQ(door->getRotation(), 30.0f);
  // Without a parent the sprite is still made, but it stays unattached.
  EXPECT_EQ(scene->addDoorSp("imgMingMenBg.png", platform::Vec2(0, 0), platform::Vec2(0.5f, 0.5f), 1.0f, 0.0f, nullptr)->getParent(),
            nullptr);

  platform::Label* label = scene->addLabelThis("名门", 28, platform::Vec2(5, 6), holder, 44);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), holder);
  EXPECT_EQ(label->getString(), "名门");
  EXPECT_EQ(label->getTag(), 44);
  EXPECT_EQ(label->getPosition(), platform::Vec2(5, 6));

  // The button answers as the scene's own: the rules button opens the rules.
  platform::ControlButton* rules = scene->addButtonThis("玩法说明", 26, "btnBackgroundBlue.png", platform::Size(166, 60),
                                                        platform::Vec2(300, 300), MingmenScene::RULES_TAG, holder);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getParent(), holder);
  EXPECT_EQ(rules->getTag(), MingmenScene::RULES_TAG);
  // Presses this very button; a search by RULES_TAG through the scene could find another one with
  // the same tag.
  ASSERT_TRUE(ui.widgets().press(rules));
  EXPECT_NE(ui.findPopup<HelpUI>(), nullptr);
}

// Rank is checked first with an ordinary member (job 1), who gets a tip and no popup. A deputy
// (job 3) passes that check and meets the flag instead.
TEST_F(MingmenTest, OnlyTheLeadersDeclareAndOnlyOnce) {
  MingmenScene* scene = openScene(1);
  reports({});
  EXPECT_EQ(scene->phase(), MingmenScene::DECLARE);
  EXPECT_EQ(scene->actionLabel()->getString(), "帮主宣战");
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(lastTip(), "只有帮主或副帮主才能宣战!");
  EXPECT_EQ(ui.findPopup<MingmenSelectUI>(), nullptr);

  scene = openScene(3);
  reports({});
  // While this static flag is set, the press is turned away although the guild's key is still 0.
  // Once it is cleared, the same button opens the boss choice.
  GangManager::SignupMingmen = true;
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(lastTip(), "不能重复宣战!");
  GangManager::SignupMingmen = false;
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_NE(ui.findPopup<MingmenSelectUI>(), nullptr);
}

TEST_F(MingmenTest, ADeclaredBattleCountsOnlySignUpBytesOfOne) {
  testing_support::CapturedLink link;
  MingmenScene* scene = openScene(1, 23);
  EXPECT_EQ(sentOf<ReqFightMMLogMessage>(link).size(), 1u);
  EXPECT_EQ(sentOf<ReqEnterListMessage>(link).size(), 1u);
  // The bytes 1, 0, 1, 2, 1 make three sign-ups. Counting every nonzero byte would give 4 and
  // adding them up 5, so the 2 tells the three rules apart.
  signUps({{"甲", 1}, {"乙", 0}, {"丙", 1}, {"丁", 2}, {"戊", 1}});
  reports({});
  EXPECT_EQ(scene->phase(), MingmenScene::SIGN_UP);
  EXPECT_EQ(scene->joined(), 3);
  EXPECT_EQ(scene->countLabel()->getString(), "已报名数量：3");
  EXPECT_EQ(scene->bossLabel()->getString(), "boss3(困难)");
  EXPECT_EQ(scene->actionLabel()->getString(), "报名参赛");
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(sentOf<ReqMemberApplyMessage>(link).size(), 1u);
  succeed(MingmenScene::SIGNED_UP_CODE);
  EXPECT_EQ(lastTip(), "报名成功!");
  // The success answer makes the scene ask for the list again, which raises the count from the one
  // request at opening to two.
  EXPECT_EQ(sentOf<ReqEnterListMessage>(link).size(), 2u);
  // The own flag of 1 is what blocks a second sign-up: the next press only tips, and the number of
  // apply requests stays at one.
  signUps({{"甲", 1}}, 1);
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(lastTip(), "不能重复报名!");
  EXPECT_EQ(sentOf<ReqMemberApplyMessage>(link).size(), 1u);

  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::JOINED_TAG));
  engine.advance(0.15);
  MingmenJoinNameUI* joined = ui.findPopup<MingmenJoinNameUI>();
  ASSERT_NE(joined, nullptr);
  // This list arrives while the popup is open, so the popup has to redraw from it. Bytes 0 and 2
  // both fall under not signed up, giving 1 and 2.
  signUps({{"甲", 1}, {"乙", 0}, {"丁", 2}});
  EXPECT_TRUE(testing_support::UiHarness::showsText(joined, "已报名：1人"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(joined, "未报名：2人"));
  // The odd byte is drawn as what it counts as: not signed up.
  const std::vector<std::string> rows = testing_support::UiHarness::texts(joined->table());
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "未报名"), 2);
}

TEST_F(MingmenTest, TheSignUpListReadsFromTheTopInTheServersOrder) {
  makeGuild(1);
  // The list comes before the popup exists, so the popup must fill itself from what was stored on
  // receipt.
  signUps({{"A", 1}, {"B", 0}, {"C", 1}});
  MingmenJoinNameUI* joined = ui.open(MingmenJoinNameUI::create());
  EXPECT_TRUE(testing_support::UiHarness::showsText(joined, "已报名：2人"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(joined, "未报名：1人"));
  platform::TableView* table = joined->table();
  ASSERT_EQ(joined->numberOfCellsInTableView(table), 3);
  // Cell indexes run from the bottom up: index 0 holds the server's last row and index 2 its
  // first. Since index 2 is also placed highest, the player reads A, B, C from the top.
  const std::pair<int, const char*> rows[] = {{0, "C"}, {1, "B"}, {2, "A"}};
  for (const auto& [idx, name] : rows) {
    platform::TableViewCell* cell = table->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr);
    const std::vector<std::string> texts = testing_support::UiHarness::texts(cell);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], name);
  }
  EXPECT_GT(table->cellAtIndex(2)->getPositionY(), table->cellAtIndex(0)->getPositionY());
  auto* bottom = dynamic_cast<platform::Scale9Sprite*>(table->cellAtIndex(0)->getChildByName("back"));
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->getFrameName(), "mine_rank_back2.png");
  // A cell's first text is the name and its last the sign-up state; index 1 is B, whose byte is 0.
  const std::vector<std::string> b = testing_support::UiHarness::texts(table->cellAtIndex(1));
  EXPECT_EQ(b.back(), "未报名");
}

TEST_F(MingmenTest, TodaysReportTakesThePhaseAndWaitsForTheRunningBattle) {
  testing_support::CapturedLink link;
  MingmenScene* scene = openScene(1, 23);
  EXPECT_TRUE(spinning());
  signUps({{"甲", 1}});
  EXPECT_TRUE(spinning());  // the list alone does not end the first load
  // The first row is marked as today's, which outranks the declared key and the sign-up list: the
  // phase becomes REPORT. The action button then replays that row's id 77, not 76.
  reports({{"boss3(困难)", "2026-12-29 20:30", 1, 1, 77}, {"boss1(简单)", "2026-12-28 20:30", 0, 0, 76}});
  EXPECT_FALSE(spinning());
  EXPECT_EQ(scene->phase(), MingmenScene::REPORT);
  EXPECT_EQ(scene->actionLabel()->getString(), "今日战报");
  // A level of 2 counts as a battle still running, so the press tips and sends nothing. Back at 1,
  // the same press sends the replay request.
  BattleManager::getInstance()->battleLevel = 2;
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  EXPECT_EQ(lastTip(), "请等待当前战斗结束");
  EXPECT_TRUE(sentOf<ReqPlayFightLogMessage>(link).empty());
  BattleManager::getInstance()->battleLevel = 1;
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::ACTION_TAG));
  auto plays = sentOf<ReqPlayFightLogMessage>(link);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]->logId, 77);
  // The battle scene takes over after the request although the test feeds no answer to it.
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(MingmenTest, ReportsListTheLatestFirstAndTodaysWithoutAResult) {
  testing_support::CapturedLink link;
  MingmenScene* scene = openScene(1);
  reports({});
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::REPORTS_TAG));
  EXPECT_EQ(lastTip(), "尚未开战");
  EXPECT_EQ(ui.findPopup<MingmenBattleReportUI>(), nullptr);

  // The rows arrive out of date order and have to be listed by the 29th, 28th and 27th, which
  // makes the ids 63, 62, 61.
  reports({{"boss1", "2026-12-27 20:30", 0, 1, 61}, {"boss2", "2026-12-29 20:30", 1, 1, 63}, {"boss3", "2026-12-28 20:30", 0, 0, 62}});
  ASSERT_TRUE(ui.pressButton(scene, MingmenScene::REPORTS_TAG));
  engine.advance(0.15);
  MingmenBattleReportUI* popup = ui.findPopup<MingmenBattleReportUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->rowIds(), (std::vector<int64_t>{63, 62, 61}));
  platform::Node* inner = popup->scrollView()->getContainer();
  EXPECT_EQ(popup->scrollView()->getContainerSize().height, 3 * MingmenBattleReportUI::ROW_HEIGHT);
  // Rows are tagged by their place in the list. Row 0 is today's fight and shows no result picture
  // even though its won byte is 1; row 1 is an older loss and shows one.
  EXPECT_EQ(inner->getChildByTag(0)->getChildByName("result"), nullptr);
  auto* lost = dynamic_cast<platform::Sprite*>(inner->getChildByTag(1)->getChildByName("result"));
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->getFrameName(), "doorFailure.png");
  EXPECT_GT(inner->getChildByTag(0)->getPositionY(), inner->getChildByTag(2)->getPositionY());
  // The offset is the place as listed, so 1 means id 62. By order of arrival it would have been
  // 63.
  ASSERT_TRUE(ui.pressButton(popup, MingmenBattleReportUI::REPLAY_TAG + 1));
  auto plays = sentOf<ReqPlayFightLogMessage>(link);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]->logId, 62);
}

TEST_F(MingmenTest, DeclaringPicksABossOnItsPageThenADifficulty) {
  testing_support::CapturedLink link;
  makeGuild(4);
  MingmenSelectUI* select = ui.open(MingmenSelectUI::create());
  ASSERT_EQ(select->page(1)->getChildrenCount(), 5u);
  ASSERT_EQ(select->page(2)->getChildrenCount(), 3u);
  std::vector<float> heights;
  for (platform::Node* box : select->page(1)->getChildren()) heights.push_back(box->getPositionY());
  // The five boxes go down in steps of 145, from 697 to 697 - 4 * 145 = 117.
  EXPECT_EQ(heights, (std::vector<float>{697, 552, 407, 262, 117}));
  ASSERT_TRUE(ui.pressButton(select, MingmenSelectUI::SECOND_PAGE_TAG));
  EXPECT_EQ(select->ruleLine()->getString(), "1.4级帮派可以宣战绝内关卡");
  EXPECT_FALSE(select->page(1)->isVisible());
  ASSERT_TRUE(ui.pressButton(select, MingmenSelectUI::FIRST_PAGE_TAG));
  EXPECT_EQ(select->ruleLine()->getString(), "1.3级帮派可以宣战绝学关卡");

  ASSERT_TRUE(ui.pressButton(select, MingmenSelectUI::BOSS_TAG + 4));
  engine.advance(0.15);
  MingmenLvSelectUI* levels = ui.findPopup<MingmenLvSelectUI>();
  ASSERT_NE(levels, nullptr);
  // Boss 4 in its five difficulties: the units digit stays 4 while the tens digit runs from 0 to
  // 4.
  EXPECT_EQ(levels->rowKeys(), (std::vector<std::string>{"4", "14", "24", "34", "44"}));
  EXPECT_TRUE(testing_support::UiHarness::showsText(levels, "消耗:1个战旗"));
  // Closing the difficulty popup returns to the same boss popup for another choice, whereas
  // declaring closes both.
  ASSERT_TRUE(ui.pressButton(levels, MingmenLvSelectUI::CLOSE_TAG));
  ui.settle();
  EXPECT_EQ(ui.findPopup<MingmenLvSelectUI>(), nullptr);
  EXPECT_EQ(ui.findPopup<MingmenSelectUI>(), select);

  ASSERT_TRUE(ui.pressButton(select, MingmenSelectUI::BOSS_TAG + 4));
  engine.advance(0.15);
  levels = ui.findPopup<MingmenLvSelectUI>();
  ASSERT_NE(levels, nullptr);
  // The third difficulty row of boss 4, so the key sent is (3 - 1) * 10 + 4 = 24.
  ASSERT_TRUE(ui.pressButton(levels, MingmenLvSelectUI::DECLARE_TAG + 3));
  // No answer is fed here: both popups go away on the press itself, without waiting for the
  // server.
  ui.settle();
  auto sent = sentOf<ReqDeclareFightMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->challengeId, 24);
  EXPECT_EQ(ui.findPopup<MingmenLvSelectUI>(), nullptr);
  EXPECT_EQ(ui.findPopup<MingmenSelectUI>(), nullptr);
}

}  // namespace
