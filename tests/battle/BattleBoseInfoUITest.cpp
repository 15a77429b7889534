// The boss panel of the lower battle panel on the battle scene: its countdown, the chance of
// winning, the challenge and sweep requests by state, the copy steps, its handlers' lifetime, and
// the boss guide that presses its challenge button.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/BattleBoseInfoUI.h"
#include "battle/BattleScene.h"
#include "battle/SweepUI.h"
#include "hub/NewbieGuideUI.h"
#include "net/MessageHandleManager.h"
#include "platform/labels/Label.h"
#include "protocol/BackpackMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"

namespace {

using battle_view_test::BattleViewTest;
using testing_support::UiHarness;

// Runs the boss panel inside a real battle scene and reads back its labels, tips and sent
// requests. SetUp fills the copy rows and the player's stage, level and counters before the scene
// is created, then takes the panel from the lower battle panel. From there server answers go in
// through deliver, countdown and rates, and presses go through pressButton and pressToggle. A
// CapturedLink collects what the panel sends, and newRequests hands out what came since its last
// call, so a test empties it before the step it wants to judge. Player, bag and message handlers
// are shared singletons, so each test starts from the values SetUp writes.
class BattleBoseInfoUITest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    // The boss rows share their last digits with the first copy: stage 100101 shows 110101 in boss
    // mode and 120101 in elite mode. Copy 100102 is the neighbour that the step test moves to and
    // back from.
    addCopy(100101, {{"scean", "青城山"}});
    addCopy(100102, {{"scean", "峨眉山"}});
    addCopy(110101, {{"scean", "青城老怪"}, {"ability", "毒掌"}, {"opentime", "10"}, {"describtion", "50"}});
    addCopy(120101, {{"scean", "青城魔君"}, {"ability", "无"}, {"opentime", "10"}, {"describtion", "80"}});
    setStage(100101, 1005);
    PlayerManager::getCurrentPlayer()->level = 20;
    // Counter 0 holds the boss challenges left, which the panel prints as "剩余次数：2".
    PlayerManager::getCurrentPlayer()->counters[0] = 2;
    scene = enter(BattleScene::create(0));
    boss = panel->getBossPanel();
  }
  static void deliver(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
  // The panel takes its countdown from entry 2 of the times; the other entries keep their
  // defaults.
  void countdown(int seconds) {
    auto times = std::make_unique<ResRefrensTimeMessage>();
    times->times[2] = seconds;
    deliver(std::move(times));
  }
  // One message carries both rates, so switching between boss and elite needs no new answer. The
  // fields are int8_t, so the arguments have to fit that range.
  void rates(int bossRate, int eliteRate) {
    auto message = std::make_unique<ResFightBossRateMessage>();
    message->bossRate = static_cast<int8_t>(bossRate);
    message->eliteRate = static_cast<int8_t>(eliteRate);
    deliver(std::move(message));
  }
  // Lets earlier tips and the 0.8 s lock pass, then presses a button of the panel as a player
  // does.
  void pressButton(int tag) {
    engine.advance(2.0);
    CustomButton* button = boss->getButton(tag);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(button, nullptr) << tag;
    EXPECT_TRUE(ui.press(button)) << tag;
  }
  // The toggle is looked up by its tag and flips the current mode, so the caller has to know which
  // mode is shown. The 0.9 s afterwards outlast the 0.8 s lock, so another press can follow
  // directly.
  void pressToggle() {
    auto* toggle = dynamic_cast<platform::ControlButton*>(boss->getChildByTag(BattleBoseInfoUI::NODE_TAG_BASE + BattleBoseInfoUI::ELITE_TAG));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(press(toggle));
    engine.advance(0.9);
  }
  // Returns the tips the harness finds now. They belong to the last press because pressButton
  // waits two seconds before pressing.
  static std::vector<std::string> newTips() { return UiHarness::tipTexts(); }

  BattleScene* scene = nullptr;
  BattleBoseInfoUI* boss = nullptr;
};

// 75 seconds less the first tick leave 74, shown as 01:14. Another 74 ticks reach 00:00, which is
// still shown for one second; the tick after that hides the label.
TEST_F(BattleBoseInfoUITest, TheCountdownShowsMinutesAndSecondsUntilItIsOver) {
  platform::Label* time = boss->getCountdownLabel();
  ASSERT_NE(time, nullptr);
  EXPECT_FALSE(time->isVisible());
  countdown(75);
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::isSeen(time));
  EXPECT_EQ(time->getString(), "01:14");
  for (int i = 0; i < 74; ++i) engine.advance(1.0);
  EXPECT_EQ(time->getString(), "00:00");
  EXPECT_TRUE(time->isVisible());
  engine.advance(1.0);
  EXPECT_FALSE(time->isVisible());
}

// The rate counts wins out of ten, so 7 reads 十战七胜, with words of their own for 0 and 10. Values
// outside 0 to 10, such as 11 and -1, give an empty text.
TEST_F(BattleBoseInfoUITest, TheChanceOfWinningGoesByTheShownBoss) {
  const struct {
    int rate;
    const char* words;
  } words[] = {{0, "一败涂地"}, {2, "十战两胜"}, {7, "十战七胜"}, {10, "十战全胜"}, {11, ""}, {-1, ""}};
  for (const auto& w : words) EXPECT_EQ(BattleBoseInfoUI::getRateOfWin(w.rate), w.words) << w.rate;

  // The panel starts in boss mode and shows the 7; the 3 waits until the toggle switches to the
  // elite boss.
  rates(7, 3);
  EXPECT_EQ(boss->getRateLabel()->getString(), "(胜算：十战七胜)");
  EXPECT_TRUE(UiHarness::showsText(boss, "青城山"));
  // The title joins the row's scean and ability with a dot, and the 50 of the reward line matches
  // the row's describtion.
  EXPECT_TRUE(UiHarness::showsText(boss, "青城老怪·毒掌"));
  EXPECT_TRUE(UiHarness::showsText(boss, "首胜奖励：元宝x50， Boss挑战令x1"));
  EXPECT_TRUE(UiHarness::showsText(boss, "剩余次数：2"));
  pressToggle();
  EXPECT_FALSE(boss->isBossMode());
  EXPECT_EQ(boss->getBossCopyId(), 120101);
  EXPECT_EQ(boss->getRateLabel()->getString(), "(胜算：十战三胜)");
  EXPECT_TRUE(UiHarness::showsText(boss, "青城魔君")) << "an ability of 无 is not named";
}

// The rest time comes first: with 30 seconds to go nothing is sent although two challenges are
// left. With none left a boss token still lets the challenge through. The elite boss needs
// neither, as its case sends with no challenge and no token.
TEST_F(BattleBoseInfoUITest, TheChallengeButtonByState) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Throws away what the panel sent on entry, so the first case sees just the result of its own
  // press.
  newRequests(link);
  struct Case {
    const char* what;
    int countdown;
    int left;
    bool token;
    bool elite;
    int32_t sent;  // 0: nothing
    const char* tip;
  };
  const Case cases[] = {
      {"resting", 30, 2, false, false, 0, "请休息一会再挑战"},
      {"none left", 0, 0, false, false, 0, "挑战次数不足"},
      {"none left but a token", 0, 0, true, false, ReqFightBossMessage::_ID, nullptr},
      {"challenges left", 0, 2, false, false, ReqFightBossMessage::_ID, nullptr},
      {"the elite boss", 0, 0, false, true, ReqEliteBossMessage::_ID, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    countdown(c.countdown);
    PlayerManager::getCurrentPlayer()->counters[0] = static_cast<int8_t>(c.left);
    // The bag is set in each round, with an empty list when the case has no token, so it follows
    // the case and not the round before.
    std::vector<ItemInfo*> props;
    ItemInfo token;
    token.id = 1;
    token.configId = BattleBoseInfoUI::BOSS_TOKEN;
    token.count = 1;
    if (c.token) props.push_back(&token);
    PropsManager::updateProps(props);
    // The wanted boss mode is the opposite of elite, and the toggle is pressed only when the panel
    // differs. In this table that happens once, before the last case.
    if (!c.elite != boss->isBossMode()) pressToggle();
    pressButton(BattleBoseInfoUI::CHALLENGE_TAG);
    const std::vector<int32_t> sent = newRequests(link);
    EXPECT_EQ(sent, c.sent != 0 ? std::vector<int32_t>{c.sent} : std::vector<int32_t>{});
    const std::vector<std::string> tips = newTips();
    if (c.tip != nullptr) {
      EXPECT_NE(std::find(tips.begin(), tips.end(), c.tip), tips.end());
    } else {
      EXPECT_TRUE(tips.empty());
    }
  }
  // No fight result arrives in this test, so the mark of the sent challenge is still up until the
  // lower panel resets it.
  EXPECT_TRUE(boss->isChallengeSent());
  panel->resetBossChallenge();
  EXPECT_FALSE(boss->isChallengeSent());
}

// Boss rows lie 10000 and elite rows 20000 above the ordinary copy, with the last digits kept:
// 100012 gives 110012 or 120012. From elite stage 120012 there is no way back to a boss row, and
// the third argument, here 4242, is returned.
TEST_F(BattleBoseInfoUITest, TheShownBossRowByStageAndMode) {
  const struct {
    int32_t stage;
    bool boss;
    int32_t row;
  } rows[] = {{100012, true, 110012}, {100012, false, 120012}, {110012, true, 110012},
              {110012, false, 120012}, {120012, false, 120012}, {120012, true, 4242}};
  for (const auto& r : rows) EXPECT_EQ(BattleBoseInfoUI::bossCopyFor(r.stage, r.boss, 4242), r.row) << r.stage << r.boss;
}

// The sweep uses the same offsets, so in elite mode stage 100101 has to ask for copy 120101.
TEST_F(BattleBoseInfoUITest, SweepsAskForTheBossOrEliteCopyAndShowTheResult) {
  const struct {
    int32_t stage;
    bool boss;
    int32_t copy;
  } copies[] = {{100012, true, 110012}, {100012, false, 120012}, {110012, true, 110012}, {120012, false, 120012}};
  for (const auto& c : copies) EXPECT_EQ(BattleBoseInfoUI::sweepCopyFor(c.stage, c.boss), c.copy) << c.stage << c.boss;

  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  newRequests(link);
  pressToggle();
  pressButton(BattleBoseInfoUI::SWEEP_TAG);
  ASSERT_EQ(newRequests(link), std::vector<int32_t>{ReqShaoDangMessage::_ID});
  // newRequests tells only the message ids, so the copy id is read from the captured frame itself,
  // the second from the end.
  auto request = link.request<ReqShaoDangMessage>(link.peer().frames().size() - 2);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->copyId, 120101);

  auto result = std::make_unique<ResShaoDangResultMessage>();
  result->exp = 1200;
  deliver(std::move(result));
  engine.advance(0.2);
  SweepUI* sweep = UiHarness::findPopup<SweepUI>();
  ASSERT_NE(sweep, nullptr);
  EXPECT_TRUE(UiHarness::showsText(sweep, "1200"));

  // The same answer heard twice opens one result; once it is closed the next sweep opens its own.
  const auto sweepResults = [] {
    const std::vector<PopUI*> open = UiHarness::popups();
    return std::count_if(open.begin(), open.end(), [](PopUI* p) { return dynamic_cast<SweepUI*>(p) != nullptr && !p->isClosing(); });
  };
  auto again = std::make_unique<ResShaoDangResultMessage>();
  again->exp = 1200;
  deliver(std::move(again));
  engine.advance(0.2);
  EXPECT_EQ(sweepResults(), 1);
  sweep->closeLayer();
  engine.advance(0.5);
  EXPECT_EQ(sweepResults(), 0);
  // This answer comes without a new sweep press and with default fields; the message alone is
  // enough to open a result.
  deliver(std::make_unique<ResShaoDangResultMessage>());
  engine.advance(0.2);
  EXPECT_EQ(sweepResults(), 1);
}

// A refused step shows its tip, sends nothing and leaves the stage alone. A taken step moves the
// player's stage without waiting for an answer and sends one ReqEnterMapMessage. Progress 1001 is
// the number of copy 100101 itself and does not let the player on, while 1005 does, provided the
// level suffices.
TEST_F(BattleBoseInfoUITest, StepsBetweenCopiesWithTheirRefusals) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  newRequests(link);
  struct Case {
    int32_t stage;
    int32_t progress;
    int level;
    int tag;
    const char* tip;     // null: the step is taken
    int32_t nextStage;
  };
  const Case cases[] = {
      {100155, 1200, 20, BattleBoseInfoUI::NEXT_TAG, "敬请期待", 100155},
      {100101, 1001, 20, BattleBoseInfoUI::NEXT_TAG, "尚未通关当前副本", 100101},
      {100101, 1005, 5, BattleBoseInfoUI::NEXT_TAG, "等级不足无法进入", 100101},
      {100101, 1005, 20, BattleBoseInfoUI::NEXT_TAG, nullptr, 100102},
      {100001, 1005, 20, BattleBoseInfoUI::PREVIOUS_TAG, "苦海无涯，回头是岸", 100001},
      {100102, 1005, 20, BattleBoseInfoUI::PREVIOUS_TAG, nullptr, 100101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    setStage(c.stage, c.progress);
    PlayerManager::getCurrentPlayer()->level = c.level;
    // Stage and level were written straight into the player, so the panel has to read them again
    // before the press.
    boss->refresh();
    pressButton(c.tag);
    EXPECT_EQ(PlayerManager::getCurrentPlayer()->stage, c.nextStage);
    const std::vector<int32_t> sent = newRequests(link);
    const std::vector<std::string> tips = newTips();
    if (c.tip != nullptr) {
      EXPECT_TRUE(sent.empty());
      EXPECT_NE(std::find(tips.begin(), tips.end(), c.tip), tips.end());
    } else {
      EXPECT_EQ(sent, std::vector<int32_t>{ReqEnterMapMessage::_ID});
    }
  }
  // Code 11093 lets the player on before the copy is passed, until the next copy is reached.
  setStage(100101, 1001);
  // This is the state the second case was refused in, so the step below can only come from the
  // allowance. The refresh on copy 100102 then uses it up.
  auto code = std::make_unique<ResMsgCodeMessage>();
  code->code = BattleBoseInfoUI::NEXT_COPY_CODE;
  deliver(std::move(code));
  EXPECT_TRUE(boss->hasNextCopyAllowance());
  pressButton(BattleBoseInfoUI::NEXT_TAG);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->stage, 100102);
  boss->refresh();
  EXPECT_FALSE(boss->hasNextCopyAllowance());
}

TEST_F(BattleBoseInfoUITest, LeavingTheScreenTakesItsHandlersAndTheSuccessHookAway) {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  EXPECT_TRUE(manager->hasGlobalMsgHandle(ResSucceedMessage::_ID));
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Answers the ask made on entry; while that one waits, a success would send no further ask.
  rates(0, 0);
  newRequests(link);
  auto success = std::make_unique<ResSucceedMessage>();
  success->tag = 5;
  deliver(std::move(success));
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqFindBossRateMessage::_ID});

  // The lower panel goes with the hub as well; taken off the tree the page is off screen.
  panel->removeFromParent();
  EXPECT_FALSE(manager->hasGlobalMsgHandle(ResSucceedMessage::_ID));
  deliver(std::make_unique<ResSucceedMessage>());
  rates(9, 9);
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{});
  // The label is read after the panel left the tree, which works only while something besides the
  // scene keeps the panel alive.
  EXPECT_NE(boss->getRateLabel()->getString(), "(胜算：十战九胜)");
}

// The success hook and the panel coming on screen share one ask: while it waits for the rates,
// neither a repeated success nor the panel's own entry asks again; the answer frees the next ask.
TEST_F(BattleBoseInfoUITest, TheBossRatesAreAskedOnceUntilTheyCome) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  rates(0, 0);  // answers the ask of the panel's entry
  newRequests(link);
  const auto rateAsks = [&] {
    const std::vector<int32_t> sent = newRequests(link);
    return std::count(sent.begin(), sent.end(), ReqFindBossRateMessage::_ID);
  };
  // The first success asks for the rates and the second finds that ask still waiting.
  deliver(std::make_unique<ResSucceedMessage>());
  deliver(std::make_unique<ResSucceedMessage>());
  EXPECT_EQ(rateAsks(), 1);
  // The success brings the panel onto another screen.
  platform::Node* parent = panel->getParent();
  // Removing the panel drops its parent's reference, so this one keeps it alive until the new
  // parent has taken it.
  panel->retain();
  panel->removeFromParent();
  parent->addChild(panel);
  panel->release();
  EXPECT_EQ(rateAsks(), 0);
  rates(7, 3);
  EXPECT_EQ(boss->getRateLabel()->getString(), "(胜算：十战七胜)");
  deliver(std::make_unique<ResSucceedMessage>());
  EXPECT_EQ(rateAsks(), 1);
  rates(7, 3);

  // Moved straight to the next scene, the panel has heard every success: its rates still hold.
  const auto move = [&](bool frameBetween) {
    panel->retain();
    panel->removeFromParent();
    if (frameBetween) engine.frame();
    parent->addChild(panel);
    panel->release();
  };
  move(false);
  EXPECT_EQ(rateAsks(), 0);
  EXPECT_EQ(boss->getRateLabel()->getString(), "(胜算：十战七胜)");
  // Off screen for a frame, it may have missed one.
  move(true);
  EXPECT_EQ(rateAsks(), 1);
}

// The counters and the level have to be set before the scene is entered, because the guide is put
// up on entry. It counts steps 5 and 1 as shown and also stores the count of step 5. Pressing its
// circle has to send the same request as the challenge button beneath it.
TEST_F(BattleBoseInfoUITest, TheBossGuidePressesTheChallengeButton) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[5] = 0;
  data->m_NewbieTipCounts[1] = 0;
  PlayerManager::getCurrentPlayer()->level = 3;
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  scene = enter(BattleScene::create(0));
  NewbieGuideUI* guide = nullptr;
  for (platform::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<NewbieGuideUI*>(child)) guide = found;
  }
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 5);
  EXPECT_EQ(guide->getTarget(), boss->getButton(BattleBoseInfoUI::CHALLENGE_TAG));
  EXPECT_EQ(counter(5), 1);
  EXPECT_EQ(counter(1), 1);
  EXPECT_EQ(storedCounter(5), 1);
  // Clears the requests of the entry, so the list below holds just the challenge.
  newRequests(link);
  engine.advance(0.3);
  ASSERT_NE(guide->getCircle(), nullptr);
  EXPECT_TRUE(press(guide->getCircle()));
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqFightBossMessage::_ID});
}

}  // namespace
