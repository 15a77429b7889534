/*
 * Drives the guild's copy list and the monster popup behind it, checking row pictures, selection,
 * tips and the requests that go out. A test opens the list for a guild of a chosen job and level,
 * then mapInfo delivers the state of the day through the message path, and button presses or row
 * taps follow. The answers are handed in by the test, so a request and its answer are checked
 * separately. The battle level is state shared beyond the fixture, and TearDown puts it back.
 */
#include <gtest/gtest.h>

#include "GuildFeatureTest.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "guild/GangCopyListUI.h"
#include "guild/GangCopyUI.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/BattleMessages.h"
#include "uikit/SpecialUse.h"

namespace {

using guild_test::GuildFeatureTest;
using hub_test::sentOf;

class GangCopyTest : public GuildFeatureTest {
 protected:
  // The battle level lives in a singleton that outlives the fixture, and a failed ASSERT can leave
  // a test while it is still 2. Resetting it here keeps the next test from having its attacks
  // refused.
  void TearDown() override {
    BattleManager::getInstance()->battleLevel = 1;
    GuildFeatureTest::TearDown();
  }
  // An id of 0 means no copy for that day. The progress is the stage reached: with 3, the third
  // copy reads as passed.
  static void mapInfo(int32_t today, int32_t tomorrow, int32_t progress) {
    auto info = std::make_unique<ResGangMapInfoMessage>();
    info->todayCopyId = today;
    info->tomorrowCopyId = tomorrow;
    info->maxCopyTeam = progress;
    receive(std::move(info));
  }
  // The guild has to exist before the list is created. Level 3 is high enough for the level checks
  // of these tests, so a test that wants a level refusal passes a lower one.
  GangCopyListUI* openList(int job, int8_t level = 3) {
    makeGuild(job, level);
    return ui.open(GangCopyListUI::create());
  }
  static platform::Node* rowBg(GangCopyListUI* list, int row) {
    platform::TableViewCell* cell = list->table()->cellAtIndex(row);
    return cell != nullptr ? cell->getChildByName("bg") : nullptr;
  }
  // An empty name stands for a row without a cell, a cell without a status node, or a status that
  // is no sprite, so the helper can be asked about unmarked rows too.
  static std::string statusOf(GangCopyListUI* list, int row) {
    platform::TableViewCell* cell = list->table()->cellAtIndex(row);
    auto* status = cell != nullptr ? dynamic_cast<platform::Sprite*>(cell->getChildByName("status")) : nullptr;
    return status != nullptr ? status->getFrameName() : std::string();
  }
  // The selection effect hangs on the row's background under a fixed tag, so its presence shows
  // which row the table draws as selected, independently of selected().
  static bool sparkles(GangCopyListUI* list, int row) {
    platform::Node* bg = rowBg(list, row);
    return bg != nullptr && bg->getChildByTag(SpecialUse::FUBEN_SPARK_TAG) != nullptr;
  }
  // Chooses the row for tomorrow and confirms; the tip, "" when none.
  std::string chooseTomorrow(GangCopyListUI* list, int row) {
    // Earlier tips are dropped first, so the tip returned belongs to this attempt.
    dropTips();
    // A row that is already selected is not tapped again. The two "no ..." results match no tip of
    // the game, so a step that could not be carried out shows up in the caller's comparison.
    if (row != list->selected() && !ui.widgets().tapCell(list->table(), row)) return "no row";
    if (!ui.pressButton(list, GangCopyListUI::TOMORROW_TAG) || !confirmDialog()) return "no dialog";
    ui.settle();
    return lastTip();
  }
  // The values are id, a number derived from the id, life and percent, in that order:
  // monster(500003, 100, 10) gives {500003, 5003, 100, 10}. A defeated monster has life and
  // percent 0 and may carry the name of who beat it.
  static std::unique_ptr<GangMapMonsterInfo> monster(int32_t id, int32_t life, int32_t percent, const std::string& by = "") {
    auto made = std::make_unique<GangMapMonsterInfo>();
    made->values = {id, 5000 + id % 10, life, percent};
    made->defeatedBy = by;
    return made;
  }
};

TEST_F(GangCopyTest, RowsFollowTheCopiesTheTableHoldsInOrder) {
  GangCopyListUI* list = openList(4);
  // The ids jump from 400004 to 400006, so a row cannot be turned into an id by adding to 400001.
  // Row 4 must go through this list.
  EXPECT_EQ(list->ids(), (std::vector<int>{400001, 400002, 400003, 400004, 400006}));
  EXPECT_EQ(list->numberOfCellsInTableView(list->table()), 5);
  // The row after the gap shows the copy after the gap, not nothing.
  mapInfo(400006, 0, 0);
  EXPECT_EQ(list->selected(), 4);
  EXPECT_EQ(list->description(), "详细说明5");
  EXPECT_EQ(statusOf(list, 4), "gangToday.png");
}

TEST_F(GangCopyTest, TodaysAndTomorrowsCopyAreMarkedAndTodaysIsSelected) {
  // The link has to capture before the list opens, because opening it already sends the map info
  // request.
  testing_support::CapturedLink link;
  GangCopyListUI* list = openList(4);
  EXPECT_EQ(sentOf<ReqGangMapInfoMessage>(link).size(), 1u);
  // One copy set for both days gets a picture of its own. When the days differ, as in the next
  // info, the two rows carry separate pictures and the others stay unmarked.
  mapInfo(400003, 400003, 3);
  EXPECT_EQ(statusOf(list, 2), "gangDoing.png");
  EXPECT_TRUE(sparkles(list, 2));
  EXPECT_EQ(list->description(), "详细说明3");
  EXPECT_TRUE(testing_support::UiHarness::showsText(list, "此关已通关"));
  mapInfo(400003, 400004, 3);
  EXPECT_EQ(statusOf(list, 2), "gangToday.png");
  EXPECT_EQ(statusOf(list, 3), "gangTomorrow.png");
  EXPECT_EQ(statusOf(list, 0), "");

  ASSERT_TRUE(ui.widgets().tapCell(list->table(), 0));
  EXPECT_FALSE(sparkles(list, 2));
  EXPECT_TRUE(sparkles(list, 0));
  EXPECT_EQ(list->description(), "详细说明1");
  // The player's choice outlives the next info.
  mapInfo(400003, 400004, 3);
  EXPECT_EQ(list->selected(), 0);
}

TEST_F(GangCopyTest, NothingIsSelectedWithoutACopyToday) {
  GangCopyListUI* list = openList(4);
  mapInfo(0, 0, 0);
  // Without a copy today there is no row to fall back on, so both buttons must stop at the same
  // tip before they use the selection.
  EXPECT_EQ(list->selected(), GangCopyListUI::NONE);
  ASSERT_TRUE(ui.pressButton(list, GangCopyListUI::ENTER_TAG));
  EXPECT_EQ(lastTip(), "请先选择副本");
  ASSERT_TRUE(ui.pressButton(list, GangCopyListUI::TOMORROW_TAG));
  EXPECT_EQ(lastTip(), "请先选择副本");
}

TEST_F(GangCopyTest, TomorrowsCopyNeedsALeaderTheLevelAndThePreviousStage) {
  testing_support::CapturedLink link;
  // Every case is refused by a different combination. Row 3 with progress 3 fails on the stage at
  // level 3 but on the level at level 2, which fixes the order: level before stage. Jobs 3 and 4
  // get past the job check, job 2 does not.
  const struct {
    int job;
    int8_t level;
    int progress;
    int row;
    const char* tip;
  } cases[] = {{2, 3, 3, 0, "你不是帮主或副帮主！"},
               {3, 3, 3, 3, "尚未通关上一副本"},
               {3, 2, 3, 3, "帮派等级不满足进入条件！"},
               {4, 3, 0, 1, "尚未通关上一副本"}};
  for (const auto& c : cases) {
    GangCopyListUI* list = openList(c.job, c.level);
    mapInfo(0, 0, c.progress);
    EXPECT_EQ(chooseTomorrow(list, c.row), c.tip) << c.job << " " << c.row;
    // The list is closed and settled so that the next case works on a fresh one with its own
    // guild.
    ui.pressClose(list);
    ui.settle();
  }
  EXPECT_TRUE(sentOf<ReqTomorrowAttackGangMapMessage>(link).empty());
  // The first copy has no stage before it and is open at progress 0, while row 1 was refused above
  // at the same progress.
  const struct {
    int progress;
    int row;
    int copy;
  } accepted[] = {{3, 2, 400003}, {0, 0, 400001}};
  for (const auto& c : accepted) {
    GangCopyListUI* list = openList(3);
    mapInfo(0, 0, c.progress);
    chooseTomorrow(list, c.row);
    auto sent = sentOf<ReqTomorrowAttackGangMapMessage>(link);
    ASSERT_FALSE(sent.empty());
    // The captured requests pile up over the loop, so the last one is the one this case sent.
    EXPECT_EQ(sent.back()->copyId, c.copy);
    ui.pressClose(list);
    ui.settle();
  }
  GangCopyListUI* list = openList(3);
  // The mark comes from the server's answer alone: no map info was delivered to this list, and row
  // 1 still turns into tomorrow's.
  auto answer = std::make_unique<ResTomorrowAttackGangMapMessage>();
  answer->copyId = 400002;
  receive(std::move(answer));
  EXPECT_EQ(lastTip(), "明日攻打副本设置成功");
  EXPECT_EQ(statusOf(list, 1), "gangTomorrow.png");
}

TEST(GangCopyMonsters, LivingMonstersComeFirstMostWornDownFirst) {
  std::vector<std::unique_ptr<GangMapMonsterInfo>> monsters;
  for (int32_t percent : {40, 0, 10, 100}) {
    auto made = std::make_unique<GangMapMonsterInfo>();
    // Id, life and percent share one number, so reading back the percent names the monster. A
    // percent of 0 also means life 0, the defeated one, which must go last although it is the
    // smallest.
    made->values = {percent, 0, percent, percent};
    monsters.push_back(std::move(made));
  }
  GangCopyUI::sortMonsters(monsters);
  std::vector<int32_t> order;
  for (const auto& m : monsters) order.push_back(m->values[3]);
  EXPECT_EQ(order, (std::vector<int32_t>{10, 40, 100, 0}));
}

TEST_F(GangCopyTest, TodaysCopyOffersAttacksOnLivingMonstersWithinTheChallengesLeft) {
  testing_support::CapturedLink link;
  // Job 1 was given on purpose: attacking does not ask for the leader's rank that setting
  // tomorrow's copy needs.
  GangCopyListUI* list = openList(1, 3);
  mapInfo(400003, 0, 2);
  ASSERT_TRUE(ui.pressButton(list, GangCopyListUI::ENTER_TAG));
  engine.advance(0.15);
  GangCopyUI* copy = ui.findPopup<GangCopyUI>();
  ASSERT_NE(copy, nullptr);
  auto asked = sentOf<ReqGangMapMonsterInfoMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->copyId, 400003);

  auto list1 = std::make_unique<ResGangMapMonsterInfoMessage>();
  list1->challengesLeft = 0;
  list1->monsters.push_back(monster(500001, 400, 40));
  list1->monsters.push_back(monster(500002, 0, 0, "令狐冲"));
  list1->monsters.push_back(monster(500003, 100, 10));
  receive(std::move(list1));
  EXPECT_TRUE(testing_support::UiHarness::showsText(copy, "今日剩余挑战次数: 0"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(copy, "已被【令狐冲】击败"));
  // The popup sorts what it receives: 10% comes first, 40% second and the defeated one third.
  // Button tags count these sorted rows, not the order in the message.
  EXPECT_EQ(copy->monsters()[0]->values[0], 500003);
  // The defeated one has no button: rows 0 and 1 do.
  EXPECT_NE(testing_support::findByTag(copy->table(), GangCopyUI::ATTACK_TAG + 1), nullptr);
  EXPECT_EQ(testing_support::findByTag(copy->table(), GangCopyUI::ATTACK_TAG + 2), nullptr);
  ASSERT_TRUE(ui.pressButton(copy, GangCopyUI::ATTACK_TAG));
  EXPECT_EQ(lastTip(), "挑战次数不足！");

  // A new message replaces the whole list, so row 0 is now monster 500004 and the attack below
  // must carry that id.
  auto list2 = std::make_unique<ResGangMapMonsterInfoMessage>();
  list2->challengesLeft = 2;
  list2->monsters.push_back(monster(500004, 900, 90));
  receive(std::move(list2));
  // Level 2 stands for a battle in progress and 1 for none. The refusal comes although two
  // challenges are left.
  BattleManager::getInstance()->battleLevel = 2;
  ASSERT_TRUE(ui.pressButton(copy, GangCopyUI::ATTACK_TAG));
  EXPECT_EQ(lastTip(), "请等待当前战斗结束再执行此操作！");
  BattleManager::getInstance()->battleLevel = 1;
  ASSERT_TRUE(ui.pressButton(copy, GangCopyUI::ATTACK_TAG));
  auto attacks = sentOf<ReqAttackGangMapMessage>(link);
  // Exactly one request proves that the two refused presses sent nothing.
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(std::make_pair(attacks[0]->copyId, attacks[0]->monsterId), std::make_pair(400003, 500004));
  // Closed (by the back key: the spinner takes the taps) before the answer: the battle opens all the same.
  copy->closeLayer();
  ui.settle();
  receive(std::make_unique<ResAttackGangMapResultMessage>());
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(GangCopyTest, AnotherDaysCopyShowsNoAttacksAndALowGuildCannotAttack) {
  GangCopyListUI* list = openList(1, 1);
  mapInfo(400003, 0, 2);
  // Row 1 is 400002 while today's copy is 400003. The monster lives and three challenges are left,
  // so the missing button can come only from the day.
  ASSERT_TRUE(ui.widgets().tapCell(list->table(), 1));
  ASSERT_TRUE(ui.pressButton(list, GangCopyListUI::ENTER_TAG));
  engine.advance(0.15);
  GangCopyUI* other = ui.findPopup<GangCopyUI>();
  ASSERT_NE(other, nullptr);
  auto monsters = std::make_unique<ResGangMapMonsterInfoMessage>();
  monsters->challengesLeft = 3;
  monsters->monsters.push_back(monster(500001, 400, 40));
  receive(std::move(monsters));
  EXPECT_TRUE(testing_support::UiHarness::showsText(other, "剩余生命: 400(40%)"));
  EXPECT_EQ(testing_support::findByTag(other->table(), GangCopyUI::ATTACK_TAG), nullptr);
  // The first popup must be gone before the next opens, or findPopup could return the old one.
  ui.pressClose(other);
  ui.settle();

  ASSERT_TRUE(ui.widgets().tapCell(list->table(), 2));  // needs guild level 2
  ASSERT_TRUE(ui.pressButton(list, GangCopyListUI::ENTER_TAG));
  engine.advance(0.15);
  GangCopyUI* today = ui.findPopup<GangCopyUI>();
  ASSERT_NE(today, nullptr);
  auto living = std::make_unique<ResGangMapMonsterInfoMessage>();
  living->challengesLeft = 3;
  living->monsters.push_back(monster(500001, 400, 40));
  receive(std::move(living));
  // The guild's level does not hide the button; it is checked on the press, where level 1 falls
  // short of the 2 this copy needs.
  ASSERT_TRUE(ui.pressButton(today, GangCopyUI::ATTACK_TAG));
  EXPECT_EQ(lastTip(), "帮派等级不足！");
}

}  // namespace
