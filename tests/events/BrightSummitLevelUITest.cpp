/*
 * Checks the popup for a single summit level, first its static rules and then the popup with
 * messages going both ways. The rules give a token cost and a refusal text, where an empty text
 * means the action may go ahead. In the popup tests a button press ends either in a tip or in a
 * fight request on the link, and delivered answers then change the labels, the free list or the
 * open popups. Tests that read requests must call link() before opening the popup, because the
 * popup sends its first questions as it appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SummitTestSupport.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "events/BrightSummitLevelUI.h"
#include "events/BrightSummitSweepUI.h"
#include "platform/labels/Label.h"
#include "protocol/BattleMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using summit_test::level;
using summit_test::sentOf;
using summit_test::SummitTest;
using testing_support::UiHarness;

// These texts are compared whole with what the rules return and the tips show, so they must match
// the popup's wording to the character, punctuation included.
const char* const kFirst = "请先通关前一个关卡";
const char* const kShort = "拥有的圣火令数量不足";
const char* const kBusy = "请等待当前战斗结束再执行此操作！";
const char* const kRest = "请休息一会再挑战";
const char* const kSweepFirst = "挑战成功后才能扫荡";

// Kinds 3 and 4 cost one and three tokens and kind 5 costs none. The free flag overrides the kind:
// kind 4 drops from 3 to 0.
TEST(BrightSummitLevelRulesTest, TheCostGoesByKindUnlessTheLevelIsFree) {
  EXPECT_EQ(BrightSummitLevelUI::costOf(false, 3), 1);
  EXPECT_EQ(BrightSummitLevelUI::costOf(false, 4), 3);
  EXPECT_EQ(BrightSummitLevelUI::costOf(false, 5), 0);
  EXPECT_EQ(BrightSummitLevelUI::costOf(true, 4), 0);
}

// Several rows break more than one rule at once, because only the first broken rule is reported:
// path, then battle, then rest, then tokens. With level 3 passed, level 4 is the furthest that can
// be tried, so level 5 fails on the path even while a battle is running.
TEST(BrightSummitLevelRulesTest, AChallengeIsRefusedInTheRulesOrder) {
  const struct {
    int32_t passed;
    int32_t levelId;
    bool battleBusy;
    int32_t rest;
    int64_t tokens;
    int cost;
    std::string refusal;
  } cases[] = {
      {0, level(1), false, 0, 0, 1, ""},          // the first level costs nothing the first time
      {0, level(2), false, 0, 5, 1, kFirst},
      {level(3), level(5), false, 0, 5, 1, kFirst},
      {level(3), level(4), false, 0, 0, 1, ""},   // the next level: a first win, no tokens needed
      {level(3), level(4), true, 0, 0, 1, kBusy},
      {level(3), level(4), false, 30, 0, 1, kRest},
      {level(10), level(10), false, 0, 2, 3, kShort},  // a passed boss level
      {level(10), level(10), false, 0, 3, 3, ""},
      {level(10), level(10), false, 0, 0, 0, ""},      // free
      {level(3), level(5), true, 30, 0, 1, kFirst},   // order is kept: the path first
      {level(3), level(2), true, 30, 0, 1, kBusy},    // then the battle, then the rest
      {level(3), level(2), false, 30, 0, 1, kRest},
  };
  for (const auto& c : cases) {
    // The cost is an argument here, not worked out from the level, so a row can pair any level
    // with any price.
    EXPECT_EQ(BrightSummitLevelUI::challengeRefusal(c.passed, c.levelId, c.battleBusy, c.rest, c.tokens, c.cost), c.refusal)
        << c.passed << " " << c.levelId;
  }
}

// A sweep has no first-win exception: level 5 with only level 4 passed is refused despite nine
// tokens. Among won levels the tokens decide, so 2 against a cost of 3 is refused and exactly 3 is
// enough.
TEST(BrightSummitLevelRulesTest, ASweepNeedsAWonLevelAndTheTokens) {
  EXPECT_EQ(BrightSummitLevelUI::sweepRefusal(0, level(1), 0, 1), kSweepFirst);
  EXPECT_EQ(BrightSummitLevelUI::sweepRefusal(level(4), level(5), 9, 1), kSweepFirst);
  EXPECT_EQ(BrightSummitLevelUI::sweepRefusal(level(10), level(10), 2, 3), kShort);
  EXPECT_EQ(BrightSummitLevelUI::sweepRefusal(level(10), level(10), 3, 3), "");
  EXPECT_EQ(BrightSummitLevelUI::sweepRefusal(level(10), level(3), 0, 0), "");
}

// Both parts are padded to two digits: 74 seconds is one minute and 14 seconds, shown as 01:14.
// The largest value tried is 3599, one second short of an hour.
TEST(BrightSummitLevelRulesTest, TheCountdownShowsMinutesAndSeconds) {
  EXPECT_EQ(BrightSummitLevelUI::countdownText(74), "01:14");
  EXPECT_EQ(BrightSummitLevelUI::countdownText(0), "00:00");
  EXPECT_EQ(BrightSummitLevelUI::countdownText(3599), "59:59");
}

class BrightSummitLevelUITest : public SummitTest {
 protected:
  void SetUp() override {
    SummitTest::SetUp();
    // The login status is global, so it is set for each test here and put back to none in
    // TearDown, before the base fixture cleans up.
    GlobalData::loginStatus = LOGIN_STATUS_IN_GAME;
  }
  void TearDown() override {
    GlobalData::loginStatus = LOGIN_STATUS_NONE;
    SummitTest::TearDown();
  }
  // Opens the popup; the win rate answers at once unless `answered` is false (the spinner
  // covers the popup until then).
  BrightSummitLevelUI* open(int number, bool free, bool* changed = nullptr, bool answered = true) {
    BrightSummitLevelUI* popup = ui.open(BrightSummitLevelUI::create(level(number), free));
    // The callback writes through the caller's pointer when the popup closes, so the bool must
    // outlive the popup.
    if (popup != nullptr && changed != nullptr) popup->m_CloseCallback = [changed](bool flag) { *changed = flag; };
    if (answered) {
      auto rate = std::make_unique<ResCustomsRateMessage>();
      // Every popup opened this way starts with a win rate of 40, a value the closing test relies
      // on later.
      rate->rate = 40;
      deliver(std::move(rate));
      engine.frame();
    }
    return popup;
  }
  // Presses a button and then lets 0.6 seconds pass, so the next press in the same test meets an
  // enabled button. Time moves on during this call, which also runs any countdown in progress.
  bool press(BrightSummitLevelUI* popup, int tag) {
    const bool pressed = ui.pressButton(popup, tag);
    engine.advance(0.6);  // the button comes back after half a second
    return pressed;
  }
  // Reduces the fight requests on the link to pairs of mode and level id. In these tests mode 1 is
  // a challenge and mode 2 a sweep.
  std::vector<std::pair<int, int32_t>> fights() {
    std::vector<std::pair<int, int32_t>> out;
    for (const auto& request : sentOf<ReqFightCustomsMessage>(link())) out.emplace_back(request->mode, request->levelId);
    return out;
  }
  static void restFor(int32_t seconds) {
    auto times = std::make_unique<ResRefrensTimeMessage>();
    // The message carries five times and the popup reads its rest from the fourth, at index 3; the
    // others stay zero so that a wrong index shows up as no rest at all.
    times->times = {0, 0, 0, seconds, 0};
    deliver(std::move(times));
  }
};

TEST_F(BrightSummitLevelUITest, OnScreenItAsksTheWinRateAndTheRestTime) {
  auto& peer = link();
  ASSERT_TRUE(peer.connected());
  // The rate answer is held back here, so the label can be checked at its starting 0% before a
  // value arrives.
  BrightSummitLevelUI* popup = open(1, false, nullptr, false);
  ASSERT_NE(popup, nullptr);
  const auto rates = sentOf<ReqCustomsRateMessage>(peer);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0]->levelId, level(1));
  EXPECT_EQ(sentOf<ReqRefrensTimeMessage>(peer).size(), 1u);
  // The closing bracket belongs to this label, while the opening one comes with the caption
  // checked further down.
  EXPECT_EQ(popup->getRateLabel()->getString(), "0%)");

  auto rate = std::make_unique<ResCustomsRateMessage>();
  rate->rate = 55;
  deliver(std::move(rate));
  EXPECT_EQ(popup->getRateLabel()->getString(), "55%)");
  // The rate answer also ends the wait: the spinner is back to its normal state once it has been
  // handled.
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  EXPECT_TRUE(UiHarness::showsText(popup, "(胜率："));
  EXPECT_TRUE(UiHarness::showsText(popup, "圣火令x1(首胜无消耗)"));
  EXPECT_TRUE(UiHarness::showsText(popup, "元宝×10"));
  EXPECT_TRUE(UiHarness::showsText(popup, "银两×100"));
}

// No customs message is sent, so nothing counts as passed. The sweep is refused for lack of a win,
// while the challenge goes out with no tokens held because a first win is free.
TEST_F(BrightSummitLevelUITest, TheFirstLevelIsChallengedWithoutTokensButNotSwept) {
  link();
  BrightSummitLevelUI* popup = open(1, false);
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::SWEEP_TAG));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), kSweepFirst));
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CHALLENGE_TAG));
  EXPECT_EQ(fights(), (std::vector<std::pair<int, int32_t>>{{1, level(1)}}));
}

TEST_F(BrightSummitLevelUITest, APassedBossLevelTakesThreeTokensForEitherAction) {
  link();
  customs(10);
  holdTokens(2);
  BrightSummitLevelUI* popup = open(10, false);
  EXPECT_EQ(popup->getCost(), 3);
  // With two tokens against a cost of three, both buttons must give the same tip and send nothing,
  // hence the count of 2 below. After holdTokens(3) the same popup lets both through, so the
  // tokens are read at each press and not once at opening.
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::SWEEP_TAG));
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CHALLENGE_TAG));
  EXPECT_TRUE(fights().empty());
  const std::vector<std::string> tips = UiHarness::tipTexts();
  EXPECT_EQ(std::count(tips.begin(), tips.end(), kShort), 2);
  holdTokens(3);
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::SWEEP_TAG));
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CHALLENGE_TAG));
  // Both requests pass on the same three tokens, so sending a request does not lower the held
  // count on the client.
  EXPECT_EQ(fights(), (std::vector<std::pair<int, int32_t>>{{2, level(10)}, {1, level(10)}}));
}

TEST_F(BrightSummitLevelUITest, TheRestCountdownHoldsTheChallengeButNotTheSweep) {
  link();
  customs(6);
  BrightSummitLevelUI* popup = open(7, false);
  ASSERT_FALSE(popup->getCountdownLabel()->isVisible());
  restFor(75);
  engine.advance(1.0);
  // One second has run off the 75 that were delivered, and 74 is shown as 01:14.
  EXPECT_EQ(popup->getRestSeconds(), 74);
  EXPECT_TRUE(popup->getCountdownLabel()->isVisible());
  EXPECT_TRUE(popup->getCountdownCaption()->isVisible());
  EXPECT_EQ(popup->getCountdownLabel()->getString(), "01:14");

  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CHALLENGE_TAG));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), kRest));
  EXPECT_TRUE(fights().empty());

  // Sweeping level 3, already won, is not held by the rest.
  popup->closeLayer();
  ui.settle();
  holdTokens(1);
  BrightSummitLevelUI* sweep = open(3, false);
  restFor(75);
  ASSERT_TRUE(press(sweep, BrightSummitLevelUI::SWEEP_TAG));
  EXPECT_EQ(fights(), (std::vector<std::pair<int, int32_t>>{{2, level(3)}}));
  sweep->closeLayer();
  ui.settle();

  popup = open(7, false);
  restFor(3);
  // The extra 0.05 seconds carries the clock past the third tick, taking 3 down to 0. The label is
  // checked only after a further second, so its hiding may come later than the zero.
  engine.advance(3.05);
  EXPECT_EQ(popup->getRestSeconds(), 0);
  engine.advance(1.0);
  EXPECT_FALSE(popup->getCountdownLabel()->isVisible());
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CHALLENGE_TAG));
  // Only the last request is looked at, so the sweep of level 3 sent earlier on the same link does
  // not matter.
  EXPECT_EQ(fights().back(), (std::pair<int, int32_t>{1, level(7)}));
}

// Level 5 is in the free list and the popup is opened as free, so the sweep goes out although no
// tokens were given. The list changes only with the server's answer: {5, 6} becomes {6}, the
// callback gets true, and the reward popup takes the place of this one.
TEST_F(BrightSummitLevelUITest, AFreeSweepLeavesTheFreeListAndFlagsTheClose) {
  link();
  customs(8, {level(5), level(6)});
  bool changed = false;
  BrightSummitLevelUI* popup = open(5, true, &changed);
  EXPECT_TRUE(UiHarness::showsText(popup, "本关卡可以免费挑战或扫荡一次"));
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::SWEEP_TAG));
  EXPECT_EQ(fights(), (std::vector<std::pair<int, int32_t>>{{2, level(5)}}));

  auto result = std::make_unique<ResShaoDangCustomsMessage>();
  result->levelId = level(5);
  result->exp = 120;
  result->silver = 300;
  deliver(std::move(result));
  ui.settle();
  EXPECT_TRUE(changed);
  EXPECT_EQ(BrightSummitManager::getFreeLevelList(), (std::vector<int32_t>{level(6)}));
  auto* shown = UiHarness::findPopup<BrightSummitSweepUI>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getRewardText(), "经验×120，银两×300");
  EXPECT_TRUE(UiHarness::showsText(shown, "扫 荡"));
  EXPECT_EQ(UiHarness::findPopup<BrightSummitLevelUI>(), nullptr);
}

TEST_F(BrightSummitLevelUITest, ASweepOfANotFreeLevelLeavesTheFreeListAlone) {
  link();
  customs(8, {level(5)});
  // Starts as true so that the later false proves the callback really ran and reported no change.
  bool changed = true;
  // Level 5 is in the stored free list, but the popup is opened as not free. The flag given at
  // creation decides, so the list must stay whole.
  open(5, false, &changed);
  auto result = std::make_unique<ResShaoDangCustomsMessage>();
  result->levelId = level(5);
  deliver(std::move(result));
  ui.settle();
  EXPECT_FALSE(changed);
  EXPECT_EQ(BrightSummitManager::getFreeLevelList(), (std::vector<int32_t>{level(5)}));
  // The answer carries no gains, and the popup then shows a fixed word for nothing instead of an
  // empty line.
  EXPECT_EQ(UiHarness::findPopup<BrightSummitSweepUI>()->getRewardText(), "无");
}

// The popup hears every battle result, so it has to tell by the copy id whether the battle is a
// summit one. Id 1003 leaves the running scene alone; the id of summit level 1 replaces it with
// the battle scene.
TEST_F(BrightSummitLevelUITest, OnlyASummitBattleResultLeavesForTheBattle) {
  link();
  BrightSummitLevelUI* popup = open(1, false);
  ASSERT_NE(popup, nullptr);
  platform::Scene* before = platform::Director::getInstance()->getRunningScene();
  auto ordinary = std::make_unique<ResResultMessage>();
  ordinary->copyId = 1003;
  deliver(std::move(ordinary));
  engine.advance(0.3);
  EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), before);

  auto summitFight = std::make_unique<ResResultMessage>();
  summitFight->copyId = level(1);
  deliver(std::move(summitFight));
  engine.advance(0.3);
  EXPECT_NE(dynamic_cast<BattleScene*>(platform::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(BrightSummitLevelUITest, ClosingTakesEveryHandlerOff) {
  link();
  customs(8, {level(5)});
  BrightSummitLevelUI* popup = open(5, true);
  // The extra reference keeps the popup alive after it closes, so its fields can still be read.
  // The release at the end balances it.
  popup->retain();
  ASSERT_TRUE(press(popup, BrightSummitLevelUI::CLOSE_TAG));
  ui.settle();
  auto rate = std::make_unique<ResCustomsRateMessage>();
  rate->rate = 80;
  deliver(std::move(rate));
  auto result = std::make_unique<ResShaoDangCustomsMessage>();
  result->levelId = level(5);
  deliver(std::move(result));
  restFor(50);
  // Still the 40 given while opening, not the 80 sent after closing. In the same way the rest
  // stays 0 and the free list keeps level 5, since a handler left on would have changed them.
  EXPECT_EQ(popup->getWinRate(), 40);
  EXPECT_EQ(popup->getRestSeconds(), 0);
  EXPECT_EQ(BrightSummitManager::getFreeLevelList(), (std::vector<int32_t>{level(5)}));
  EXPECT_EQ(UiHarness::findPopup<BrightSummitSweepUI>(), nullptr);
  popup->release();
}

}  // namespace
