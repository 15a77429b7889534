/*
 * Drives the level bar over a two-row experience table and reads back its labels and progress
 * timer. Apart from the plain calculations in the first test, a test sets the player, puts the bar
 * into the UI scene, refreshes it and advances the engine by small steps, since a moving share can
 * be judged only at chosen moments. A changed player reaches the bar through refreshData, except
 * in the last test, where closing the title box brings the redraw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterViewsSupport.h"
#include "character/ActorLevelBar.h"
#include "character/TitleBoxUI.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "protocol/TitleMessages.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

class ActorLevelBarTest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    // Level 10 needs 100 points and level 11 needs 200, so 50 points at level 10 make 50 percent
    // and 30 points at level 11 make 15. Levels 42 and 99 have no row and count as needing 0.
    GlobalData::getInstance()->m_LevelExp = {{10, 100}, {11, 200}};
  }

  ActorLevelBar* showBar() {
    ActorLevelBar* bar = ActorLevelBar::create();
    uiScene()->addChild(bar);
    // A step of zero length passes no animation time, so the share set on entering can be read
    // before anything moves.
    engine.advance(0.0);
    return bar;
  }
  static float percent(ActorLevelBar* bar) { return bar->getExpBar()->getPercentage(); }
  static Player at(int level, int64_t exp) {
    Player p;
    p.level = level;
    p.exp = exp;
    // Attribute 2 is the number the power label shows.
    p.attributes = {{2, 4321}};
    return p;
  }
};

TEST_F(ActorLevelBarTest, TheShareOfALevelWithoutExperienceIsZero) {
  // A need of zero or less gives 0 percent, while the text keeps the raw numbers. The last row
  // goes beyond the 32-bit range.
  const struct {
    int64_t exp;
    int64_t needed;
    double percent;
    const char* text;
  } cases[] = {{50, 200, 25.0, "50/200"}, {0, 100, 0.0, "0/100"}, {5, 0, 0.0, "5/0"}, {7, -3, 0.0, "7/-3"},
               {3000000000LL, 6000000000LL, 50.0, "3000000000/6000000000"}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ActorLevelBar::expPercent(c.exp, c.needed), c.percent) << c.text;
    EXPECT_EQ(ActorLevelBar::expText(c.exp, c.needed), c.text);
  }
  // A level the table does not list needs nothing.
  EXPECT_EQ(PlayerManager::neededExp(99), 0);
}

TEST_F(ActorLevelBarTest, ALevelUpFillsTheBarRestartsItAndMovesToTheNewShare) {
  setPlayer(at(10, 50));
  ActorLevelBar* bar = showBar();
  EXPECT_FLOAT_EQ(percent(bar), 50.0f);  // set without animation on entering
  bar->refreshData();
  EXPECT_EQ(bar->getShownLevel(), 10);
  engine.advance(0.35);
  EXPECT_FLOAT_EQ(percent(bar), 50.0f);

  setPlayer(at(11, 30));
  bar->refreshData();
  EXPECT_EQ(bar->getLevelLabel()->getString(), "11");
  EXPECT_EQ(bar->getExpLabel()->getString(), "30/200");
  EXPECT_EQ(bar->getShownLevel(), 11);
  // The samples fall 0.10, 0.19, 0.22 and 0.42 seconds after the refresh: still rising from 50,
  // nearly full, started again below 15, then at rest on 15.
  engine.advance(0.1);
  EXPECT_GT(percent(bar), 50.0f);
  EXPECT_LT(percent(bar), 100.0f);
  engine.advance(0.09);
  EXPECT_GT(percent(bar), 90.0f);  // filling to the end
  engine.advance(0.03);
  EXPECT_LT(percent(bar), 15.0f);  // restarted from empty
  engine.advance(0.2);
  EXPECT_FLOAT_EQ(percent(bar), 15.0f);
}

TEST_F(ActorLevelBarTest, ARefreshAtTheSameLevelMovesInAThirdOfASecondAndNeverRestarts) {
  setPlayer(at(10, 20));
  ActorLevelBar* bar = showBar();
  bar->refreshData();
  engine.advance(0.4);
  setPlayer(at(10, 80));
  bar->refreshData();
  float last = percent(bar);
  // Six steps of 0.05 make 0.3 seconds, enough to go from 20 to 80. A restart from empty would
  // show as a drop between two steps.
  for (int step = 0; step < 6; ++step) {
    engine.advance(0.05);
    EXPECT_GE(percent(bar), last);
    last = percent(bar);
  }
  EXPECT_FLOAT_EQ(percent(bar), 80.0f);
  EXPECT_EQ(bar->getPowerLabel()->getString(), "4321");
  EXPECT_EQ(bar->getGoldLabel()->getString(), "500");
  EXPECT_EQ(bar->getSilverLabel()->getString(), "1000");
}

TEST_F(ActorLevelBarTest, WithoutALevelRowTheBarStaysEmptyAndTheTextShowsZero) {
  setPlayer(at(42, 900));
  ActorLevelBar* bar = showBar();
  bar->refreshData();
  engine.advance(0.4);
  EXPECT_FLOAT_EQ(percent(bar), 0.0f);
  EXPECT_EQ(bar->getExpLabel()->getString(), "900/0");
}

TEST_F(ActorLevelBarTest, TheWornTitlesShowAndATapOpensTheInfoBoxWhoseClosingRedraws) {
  setPlayer(at(10, 50));
  ActorLevelBar* bar = showBar();
  bar->refreshData();
  EXPECT_EQ(bar->getTitleLabel()->getString(), "");

  ASSERT_TRUE(ui.widgets().press(bar->getOpenButton()));
  engine.advance(0.15);
  auto* box = UiHarness::findPopup<TitleBoxUI>();
  ASSERT_NE(box, nullptr);

  ResWearTitleMessage worn;
  auto bean = std::make_unique<TitleBean>();
  bean->titleId = 20;
  worn.titles.push_back(std::move(bean));
  // No refreshData follows the new titles, so the text can change only through the closing of the
  // box.
  TitleManager::ProcessMsgData(&worn);
  ui.tapOutsideBoard(box);
  EXPECT_EQ(bar->getTitleLabel()->getString(), "英雄 ");
}

}  // namespace
