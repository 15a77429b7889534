/*
 * Tests a popup that offers practice modes to a player below the server level and counts down the
 * time of the mode that is running. The server level, the running mode and its remaining time live
 * in GlobalData, which the tests write directly, both before the popup opens and while it is on
 * screen. Button presses, delivered result codes and engine.advance drive it from there. Labels,
 * tips and captured requests show what came of it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterViewsSupport.h"
#include "character/PracticeUI.h"
#include "hub/HelpUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BuffMessages.h"
#include "support/NodeFinder.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

class PracticeUITest : public CharacterViewTest {
 protected:
  PracticeUI* openAt(int serverLevel, int level, int32_t gold = 500) {
    // Server level and player are in place before the popup is created, so the gap text and the
    // buttons it opens with already follow from them.
    GlobalData::serverLv = static_cast<int16_t>(serverLevel);
    Player p;
    p.level = level;
    p.gold = gold;
    setPlayer(p);
    return ui.open(PracticeUI::create());
  }
  // A buy button carries its mode times MODE_TAG_STEP as its tag; pressing tag 20 sends option 2
  // further down, which fits a step of 10.
  static bool hasBuyButton(PracticeUI* popup, int mode) {
    for (platform::ControlButton* button : testing_support::findAllByType<platform::ControlButton>(popup)) {
      if (button->getTag() == PracticeUI::MODE_TAG_STEP * mode) return true;
    }
    return false;
  }
};

TEST_F(PracticeUITest, TheLevelGapOpensTheModesItReaches) {
  // open[i] belongs to mode i + 1. A gap of 5 or 8 opens two modes and 16 opens all four. A player
  // above the server level has a gap of 0, not a negative one: 50 against 60 gives 0, not -10.
  const struct {
    int server;
    int level;
    int gap;
    bool open[4];
  } cases[] = {{50, 45, 5, {true, true, false, false}},
               {50, 50, 0, {false, false, false, false}},
               {50, 60, 0, {false, false, false, false}},
               {60, 44, 16, {true, true, true, true}},
               {60, 52, 8, {true, true, false, false}}};
  for (const auto& c : cases) {
    EXPECT_EQ(PracticeUI::levelGap(c.server, c.level), c.gap);
    PracticeUI* popup = openAt(c.server, c.level);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UiHarness::showsText(popup, "你的角色等级低于服务器等级" + std::to_string(c.gap) + "级，可以进行以下修炼。"));
    EXPECT_TRUE(UiHarness::showsText(popup, "当前服务器等级：" + std::to_string(c.server)));
    // A closed mode shows "条件不足" instead of a button, so the text must appear once for each: twice
    // at a gap of 5, four times at 0.
    int closed = 0;
    for (int mode = 1; mode <= 4; ++mode) {
      EXPECT_EQ(hasBuyButton(popup, mode), c.open[mode - 1]) << c.server << "/" << c.level << " mode " << mode;
      if (!c.open[mode - 1]) ++closed;
    }
    const auto texts = UiHarness::texts(popup);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "条件不足"), closed);
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(PracticeUITest, TheCountdownShowsHoursMinutesSecondsAndNeverANegativeTime) {
  // 3725 is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. A negative time becomes zero as a whole, so
  // -3725 leaves no minus sign in any part.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{3725, "状态剩余时间：01:02:05"}, {0, "状态剩余时间：00:00:00"}, {59, "状态剩余时间：00:00:59"},
               {-1, "状态剩余时间：00:00:00"}, {-3725, "状态剩余时间：00:00:00"}, {7200, "状态剩余时间：02:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PracticeUI::countdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(PracticeUITest, ARunningModeCountsDownOnScreenAndStopsBelowZero) {
  GlobalData::xiulainBuffSid = 2;
  GlobalData::xiulianBuffTime = 3726;
  PracticeUI* popup = openAt(50, 45);
  EXPECT_EQ(popup->getRunningLabel()->getString(), "当前修炼模式:三倍修炼");
  EXPECT_TRUE(popup->isCounting());
  GlobalData::xiulianBuffTime = 3725;
  engine.advance(1.0);
  EXPECT_EQ(popup->getCountdownLabel()->getString(), "状态剩余时间：01:02:05");
  // The tick takes the time from GlobalData instead of counting a copy down: one second after 3725
  // a copy would show 3724, but the label shows zero and the counting stops.
  GlobalData::xiulianBuffTime = -1;
  engine.advance(1.0);
  EXPECT_EQ(popup->getCountdownLabel()->getString(), "状态剩余时间：00:00:00");
  EXPECT_FALSE(popup->isCounting());
}

TEST_F(PracticeUITest, WithNoModeRunningNothingCounts) {
  PracticeUI* popup = openAt(50, 45);
  EXPECT_EQ(popup->getRunningLabel()->getString(), "当前修炼模式:无");
  engine.advance(2.0);
  EXPECT_EQ(popup->getCountdownLabel()->getString(), "状态剩余时间：00:00:00");
  EXPECT_FALSE(popup->isCounting());
}

TEST_F(PracticeUITest, BuyingIsRefusedWhileAModeRunsOrWithoutTheIngotsAndSentOtherwise) {
  PracticeUI* popup = openAt(60, 44, 120);
  testing_support::CapturedLink link;  // after the player: setting it sends requests of its own
  ASSERT_TRUE(link.connected());
  ASSERT_TRUE(ui.pressButton(popup, 30));  // 150 ingots
  EXPECT_TRUE(tipShown("元宝不足"));
  ASSERT_TRUE(ui.pressButton(popup, 20));  // 100 ingots
  GlobalData::xiulainBuffSid = 1;
  ASSERT_TRUE(ui.pressButton(popup, 10));
  EXPECT_TRUE(tipShown("已经处于快速修炼模式"));
  // Three presses leave one request: 150 ingots were more than the 120 held, and the last press
  // came while a mode was running.
  const auto requests = sent<ReqBuyXiuLianBufferMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->option, 2);

  // The new state is already there when code 66 arrives, yet the label stays as it was; only
  // SUCCESS_CODE makes the popup read it again.
  GlobalData::xiulainBuffSid = 2;
  GlobalData::xiulianBuffTime = 7200;
  deliverSuccess(66);
  EXPECT_EQ(popup->getRunningLabel()->getString(), "当前修炼模式:无");
  deliverSuccess(PracticeUI::SUCCESS_CODE);
  EXPECT_TRUE(tipShown("开启加速修炼模式成功"));
  EXPECT_EQ(popup->getRunningLabel()->getString(), "当前修炼模式:三倍修炼");
  engine.advance(1.0);
  EXPECT_EQ(popup->getCountdownLabel()->getString(), "状态剩余时间：02:00:00");
}

TEST_F(PracticeUITest, TheHelpButtonOpensHelpPageThirteen) {
  PracticeUI* popup = openAt(20, 12);
  ASSERT_TRUE(ui.pressButton(popup, PracticeUI::HELP_TAG));
  engine.advance(0.15);
  HelpUI* help = UiHarness::findPopup<HelpUI>();
  ASSERT_NE(help, nullptr);
  // The type alone would match any help window; the page number ties it to this button.
  EXPECT_EQ(help->getPage(), 13);
}

}  // namespace
