/*
 * Feeds server messages to the world boss panel and its ranking popup, then reads back the labels,
 * bars and requests that result. The time text is checked first as a plain function; the panel
 * tests then place a panel, run a frame, deliver the boss state and let the engine's clock move.
 * That order matters, because the panel stays hidden until the boss state arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MineTestSupport.h"
#include "events/DemonKingReturnUI.h"
#include "events/WorldBossUI.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "protocol/BattleMessages.h"
#include "protocol/LoginMessages.h"
#include "social/FriendPromptUI.h"

namespace {

using mine_test::MineTest;
using mine_test::sentOf;
using testing_support::UiHarness;

// 2026-01-01 00:00:00 in UTC+8.
constexpr int64_t kMidnight = 1767225600 - 8 * 3600;
// Counts in seconds from midnight in UTC+8, so at(11, 50, 0) is kMidnight + 42600.
constexpr int64_t at(int h, int m, int s) { return kMidnight + h * 3600 + m * 60 + s; }

class WorldBossUITest : public MineTest {
 protected:
  void SetUp() override {
    MineTest::SetUp();
    // The version is a global shared with other tests, so the old value is kept here and put back
    // in TearDown before the base class cleans up.
    m_saved = GlobalData::Version_OpenTo;
    GlobalData::Version_OpenTo = 10;
  }
  void TearDown() override {
    GlobalData::Version_OpenTo = m_saved;
    MineTest::TearDown();
  }

  // Returns null when creation fails, which is why callers assert on the result before using it.
  WorldBossUI* place() {
    WorldBossUI* panel = WorldBossUI::create();
    if (panel != nullptr) uiScene()->addChild(panel);
    return panel;
  }
  static void info(int8_t attempts, int32_t maxHp, int32_t hp, int8_t open) {
    auto message = std::make_unique<ResWorldBossInfoMessage>();
    message->bossId = 2;
    message->attacksLeft = attempts;
    message->maxHp = maxHp;
    message->hp = hp;
    message->open = open;
    deliver(std::move(message));
  }
  static void heart(int64_t time) {
    auto message = std::make_unique<ResHeartMessage>();
    // The message holds 32-bit seconds; the 2026 values used here, about 1.77 billion, still fit.
    message->serverTime = static_cast<int32_t>(time);
    deliver(std::move(message));
  }

  int32_t m_saved = 0;
};

// The cases sit on both sides of the boundaries of two windows, 00:00 to 11:50 and 12:00 to 23:50,
// whose end second is already outside. At 20:05:09 the window has 3:44:51 left, printed without
// zero padding. In a gap, or when the boss cannot be fought, the text names the next window
// instead, and -2 attempts show as 0.
TEST_F(WorldBossUITest, TheAttackWindowsAreReadInUtcPlusEight) {
  const struct {
    int64_t time;
    int attempts;
    bool fightable;
    const char* text;
  } cases[] = {
      {at(0, 0, 0), 3, true, "剩余挑战次数3\n剩余: 11:50:0"},
      {at(11, 49, 59), 3, true, "剩余挑战次数3\n剩余: 0:0:1"},
      {at(11, 50, 0), 3, true, "下次攻打时间:\n12:00--23:50"},
      {at(11, 59, 59), 3, true, "下次攻打时间:\n12:00--23:50"},
      {at(12, 0, 0), 3, true, "剩余挑战次数3\n剩余: 11:50:0"},
      {at(20, 5, 9), 1, true, "剩余挑战次数1\n剩余: 3:44:51"},
      {at(23, 50, 0), 3, true, "下次攻打时间:\n00:00--11:50"},
      {at(23, 59, 59), 3, true, "下次攻打时间:\n00:00--11:50"},
      {at(9, 0, 0), 3, false, "下次攻打时间:\n12:00--23:50"},
      {at(15, 0, 0), 3, false, "下次攻打时间:\n00:00--11:50"},
      {at(1, 0, 0), -2, true, "剩余挑战次数0\n剩余: 10:50:0"},
  };
  for (const auto& c : cases) {
    // A failing case prints its second of the day, for example 42600 for 11:50:00.
    EXPECT_EQ(WorldBossUI::timeText(c.time, c.attempts, c.fightable, 40, true), c.text) << c.time - kMidnight;
  }
  // Below level 40 the level notice wins over an open window; the last argument picks between that
  // notice and the "not open yet" one.
  EXPECT_EQ(WorldBossUI::timeText(at(1, 0, 0), 3, true, 39, true), "40级开放");
  EXPECT_EQ(WorldBossUI::timeText(at(1, 0, 0), 3, true, 39, false), "暂未开放 敬请期待");
}

TEST_F(WorldBossUITest, ThePanelRunsItsOwnClockFromTheHeartbeat) {
  auto& peer = link();
  WorldBossUI* panel = place();
  ASSERT_NE(panel, nullptr);
  engine.frame();
  EXPECT_FALSE(panel->isVisible());
  // The first frame sends exactly one info request, and the panel shows itself only once the
  // answer is in.
  EXPECT_EQ(sentOf<ReqWorldBossInfoMessage>(peer).size(), 1u);
  heart(at(11, 49, 58));
  info(2, 1000, 250, 1);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 25.0f);
  EXPECT_EQ(panel->getHpLabel()->getString(), "250");
  engine.advance(1.0);
  // The first tick still shows the two seconds from 11:49:58 to 11:50:00. Two seconds later the
  // window is over with no further heartbeat, so the panel must be counting by itself.
  EXPECT_EQ(panel->getTimeLabel()->getString(), "剩余挑战次数2\n剩余: 0:0:2");
  engine.advance(2.0);
  EXPECT_EQ(panel->getTimeLabel()->getString(), "下次攻打时间:\n12:00--23:50");
}

TEST_F(WorldBossUITest, ABossWithoutMaximumHitPointsShowsAnEmptyBar) {
  link();
  WorldBossUI* panel = place();
  ASSERT_NE(panel, nullptr);
  engine.frame();
  // A maximum of 0 must not be divided by; the bar stays at 0 although 500 hit points are
  // reported.
  info(1, 0, 500, 1);
  EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 0.0f);
  // Two billion times 100 does not fit in 32 bits, so the percentage has to be worked out in a
  // wider type.
  EXPECT_FLOAT_EQ(WorldBossUI::hpPercent(2000000000, 2000000000), 100.0f);
}

TEST_F(WorldBossUITest, ALowLevelPlayerCannotPressTheBoss) {
  link();
  setPlayer(39);
  WorldBossUI* panel = place();
  ASSERT_NE(panel, nullptr);
  engine.frame();
  info(1, 100, 100, 1);
  engine.advance(1.0);
  EXPECT_EQ(panel->getTimeLabel()->getString(), "40级开放");
  EXPECT_FALSE(panel->getBoss()->isEnabled());
  EXPECT_FALSE(panel->getBarBg()->isVisible());
}

TEST_F(WorldBossUITest, PressingTheBossOpensItsRankingWhichNamesTheBossEvenWhenEmpty) {
  auto& peer = link();
  WorldBossUI* panel = place();
  ASSERT_NE(panel, nullptr);
  engine.frame();
  // Zero attempts do not stop the press from opening the ranking; they only matter for the attack
  // button below.
  info(0, 100, 100, 1);
  ASSERT_TRUE(ui.widgets().press(panel->getBoss()));
  engine.advance(0.15);
  auto* popup = UiHarness::findPopup<DemonKingReturnUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(sentOf<ReqOpenWorldBossMessage>(peer).size(), 1u);
  auto rank = std::make_unique<ResWorldBossRankMessage>();
  // The panel was told boss 2, so name sprite 4 can only come from the id 104 in the ranking
  // message.
  rank->bossId = 104;
  rank->caption = "你的伤害占比：0%";
  deliver(std::move(rank));
  // The table keeps its ten cells even without a single ranking row.
  EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), 10);
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "暂无排名信息"));
  EXPECT_EQ(popup->getTitleSprite()->getFrameName(), "mine_monster_name4.png");
  EXPECT_EQ(popup->getLine()->getString(), "你的伤害占比：0%");

  // No free attempt: every attack press goes through the silver purchase.
  ASSERT_TRUE(ui.pressButton(popup, DemonKingReturnUI::ATTACK_TAG));
  engine.advance(0.15);
  auto* confirm = UiHarness::findPopup<FriendPromptUI>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getMode(), 20);
  EXPECT_TRUE(sentOf<ReqAttackWorldBossMessage>(peer).empty());
}

TEST_F(WorldBossUITest, RankingRowsShowTopDownWithTheirRewards) {
  auto& peer = link();
  auto* popup = ui.open(DemonKingReturnUI::create(2));
  ASSERT_NE(popup, nullptr);
  auto rank = std::make_unique<ResWorldBossRankMessage>();
  rank->bossId = 3;
  for (int i = 0; i < 2; ++i) {
    auto row = std::make_unique<WorldBossRankData>();
    row->name = "侠客" + std::to_string(i);
    row->damageShare = std::to_string(60 - i * 20);
    row->honour = 100;
    row->silver = 5000;
    rank->ranks.push_back(std::move(row));
  }
  deliver(std::move(rank));
  // Cell 9 is the top row of the ten, so the first rank in the message has to land there.
  platform::TableViewCell* top = popup->getTable()->cellAtIndex(9);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(UiHarness::texts(top), (std::vector<std::string>{"侠客0", "60%", "荣誉X100\n银两X5000"}));
  ASSERT_TRUE(ui.pressButton(popup, DemonKingReturnUI::ATTACK_TAG));
  EXPECT_EQ(sentOf<ReqAttackWorldBossMessage>(peer).size(), 1u);
}

}  // namespace
