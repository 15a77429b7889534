/*
 * Plays the money tree through its page, its popups and the messages exchanged with the server.
 * Taps are rolled against VIP row parameters, gathered in MarketManger's static tallies and
 * reported every five seconds, after which the server's figures take over. An offering starts a
 * paid period that ends in its own report and a result popup, while a running cool-down leads to a
 * clearing popup instead. Tests script the rolls, move time by hand and capture requests with a
 * CapturedLink; without one, sends are refused, which some tests rely on.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "hub/HelpUI.h"
#include "platform/labels/Label.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/MarketScene.h"
#include "shop/MoneyTreeEliminateCoolUI.h"
#include "shop/MoneyTreeExchangeTributeUI.h"
#include "shop/MoneyTreeLayer.h"
#include "shop/MoneyTreePayClickResultUI.h"
#include "shop/MoneyTreePayTributeUI.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"
#include "uikit/WaitProgress.h"

namespace {

using shop_test::makeTable;
using shop_test::Player;
using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;
using Params = MoneyTreeLayer::TapParams;

class MoneyTreeTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Rolls come from m_rolls in order. Once it is empty the roll is 50, which gives plain silver
    // with the crit threshold of 30 in the VIP 0 row.
    MoneyTreeLayer::randomSource = [this] {
      if (m_rolls.empty()) return 50L;
      const long next = m_rolls.front();
      m_rolls.pop_front();
      return next;
    };
  }
  void TearDown() override {
    // randomSource is static and its lambda holds this, so it must be cleared before the fixture
    // is destroyed.
    MoneyTreeLayer::randomSource = nullptr;
    ShopTest::TearDown();
  }

  MoneyTreeLayer* openTree() {
    // Tab 2 is the money tree. Its offering buttons stay disabled until info() is delivered or the
    // wait times out, so tests that press them send info() next.
    m_scene = enter(MarketScene::create(2));
    MoneyTreeLayer* tree = m_scene->getMoneyTreeLayer();
    WaitProgress::Close();  // the special-offer page's opening request
    return tree;
  }
  // The server's view of the tree, as the dispatcher hands it over.
  static void info(int32_t silver, int32_t ingots, int8_t freeIncense, std::array<int32_t, 4> times) {
    auto message = std::make_unique<ResMoneyTreeInfoMessage>();
    message->getSilverNum = silver;
    message->getDollarNum = ingots;
    message->gongXiangTimes = freeIncense;
    message->times = times;
    deliver(std::move(message));
  }
  // A tap longer than the minimum interval after the last one.
  void tap(MoneyTreeLayer* tree) {
    // A press too soon after the last one is not counted. Calling onBtnTouch directly after a tap,
    // without this step, produces such a press.
    passMillis(600);
    tree->onBtnTouch(tree->getButton(MoneyTreeLayer::TREE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  }
  // The order is that of the request's counts (taps, crits, ingot taps, silver, ingots), so the
  // two can be compared directly.
  static std::array<int32_t, 5> tallies() {
    return {MarketManger::m_clickNum, MarketManger::m_critClickNum, MarketManger::m_dollarClickNum, MarketManger::m_silverNum,
            MarketManger::m_dollarNum};
  }

  std::deque<long> m_rolls;
  MarketScene* m_scene = nullptr;
};

TEST_F(MoneyTreeTest, ARollGivesPlainSilverACritOrIngotsUpToTheMaxima) {
  // The fields in order are plain silver, crit threshold, crit silver, ingot threshold and ingots
  // per hit. A roll from 1 up to a threshold hits, and ingots are tested before the crit.
  const Params p{50, 30, 125, 5, 2};
  const Params sure{50, 99, 125, 99, 2};
  const struct {
    int b;
    Params params;
    int32_t silver, ingots;
    int kind;
    int32_t amount;
  } cases[] = {
      {0, sure, 0, 0, MoneyTreeLayer::GAIN_PLAIN, 50},    // a roll of 0 is always plain
      {1, p, 0, 0, MoneyTreeLayer::GAIN_INGOTS, 2},       // ingots win first
      {5, p, 0, 19, MoneyTreeLayer::GAIN_INGOTS, 1},      // capped by the ingot maximum
      {5, p, 0, 20, MoneyTreeLayer::GAIN_CRIT, 125},      // ingot maximum reached: no ingot tap
      {30, p, 0, 0, MoneyTreeLayer::GAIN_CRIT, 125},      // threshold equal to the roll wins
      {31, p, 0, 0, MoneyTreeLayer::GAIN_PLAIN, 50},
      {20, p, 950, 0, MoneyTreeLayer::GAIN_CRIT, 50},     // capped by the silver maximum
      {99, p, 990, 0, MoneyTreeLayer::GAIN_PLAIN, 10},
      {99, sure, 0, 0, MoneyTreeLayer::GAIN_INGOTS, 2},
      {40, Params{50, 0, 125, 0, 2}, 0, 0, MoneyTreeLayer::GAIN_PLAIN, 50},
  };
  for (const auto& c : cases) {
    // Amounts are cut to what is left of the day's maximum: roll 20 is a crit worth 125, but 950
    // of 1000 leaves 50. With ingots at 20 of 20, roll 5 passes on to the crit test and wins 125,
    // since 5 is within 30.
    const auto gain = MoneyTreeLayer::roll(c.b, c.params, c.silver, 1000, c.ingots, 20);
    EXPECT_EQ(gain.kind, c.kind) << c.b << " " << c.silver << " " << c.ingots;
    EXPECT_EQ(gain.amount, c.amount) << c.b << " " << c.silver << " " << c.ingots;
  }
}

TEST_F(MoneyTreeTest, TheParametersComeFromTheVipRow) {
  platform::Dictionary* row = MarketManger::getMoneyTreeData(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(MoneyTreeLayer::freeParams(row), (Params{50, 30, 125, 5, 2}));
  // The second argument is the offering's kind, counted from 1, and the third its grade, counted
  // from 0.
  EXPECT_EQ(MoneyTreeLayer::paidParams(row, 2, 3), (Params{200, 41, 600, 15, 10}));
  EXPECT_EQ(MoneyTreeLayer::paidParams(row, 1, 0), (Params{100, 10, 150, 10, 5}));
  // A type or grade the lists do not hold gives nothing.
  EXPECT_EQ(MoneyTreeLayer::paidParams(row, 4, 0), (Params{}));
  EXPECT_EQ(MoneyTreeLayer::paidParams(row, 1, 7).critThreshold, 0);
  EXPECT_EQ(MoneyTreeLayer::freeParams(nullptr), (Params{}));
}

TEST_F(MoneyTreeTest, TapsAreRolledCountedAndReportedEveryFiveSeconds) {
  CapturedLink link;
  MoneyTreeLayer* tree = openTree();
  info(0, 0, 0, {0, 0, 0, 0});
  // Nothing to report: no request, no spinner.
  engine.advance(5.0);
  EXPECT_TRUE(sentIds(link, {ReqMoneyTreeCheckMessage::_ID}, 0).empty());
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);

  // With the VIP 0 parameters these rolls give plain 50, 2 ingots and a crit of 125. The press
  // that comes too soon must not use up a roll, or the later results would shift.
  m_rolls = {50, 1, 20};
  tap(tree);  // plain 50
  tree->onBtnTouch(tree->getButton(MoneyTreeLayer::TREE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  // Too soon after the last one: nothing counted, but the offering buttons hide.
  EXPECT_EQ(tallies(), (std::array<int32_t, 5>{1, 0, 0, 50, 0}));
  EXPECT_FALSE(tree->getButton(MoneyTreeLayer::FRUIT_TAG)->isVisible());
  tap(tree);  // ingots 2
  tap(tree);  // crit 125
  EXPECT_EQ(tallies(), (std::array<int32_t, 5>{3, 1, 1, 175, 2}));
  EXPECT_EQ(tree->getTodaySilver(), 175);
  EXPECT_EQ(tree->getSilverText()->getString(), "175/1000");
  int shown = 0;
  for (auto* label : tree->getGainLabels()) shown += label->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 3);

  engine.advance(5.0);
  ASSERT_EQ(sentIds(link, {ReqMoneyTreeCheckMessage::_ID}, 1).size(), 1u);
  auto report = link.request<ReqMoneyTreeCheckMessage>(lastIndexOf(link, ReqMoneyTreeCheckMessage::_ID));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->type, 1);
  EXPECT_EQ(report->counts, (std::array<int32_t, 5>{3, 1, 1, 175, 2}));
  // Zeroed when sent, not when answered.
  EXPECT_EQ(tallies(), (std::array<int32_t, 5>{}));

  // The server's figures replace the page's own.
  auto answer = std::make_unique<ResMoneyTreeCheckMessage>();
  answer->type = 1;
  // The page had reached 175 from its own rolls. The store's total is 0 from the opening info plus
  // the 170 in this answer, and the page takes that over.
  answer->results = {3, 1, 170, 2};
  deliver(std::move(answer));
  EXPECT_EQ(tree->getTodaySilver(), 170);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);

  // Idle for 3 s with nothing waiting: the offering buttons come back.
  engine.advance(3.0);
  EXPECT_TRUE(tree->getButton(MoneyTreeLayer::FRUIT_TAG)->isVisible());
}

TEST_F(MoneyTreeTest, TheDailySilverMaximumStopsTheTaps) {
  MoneyTreeLayer* tree = openTree();
  info(990, 0, 0, {0, 0, 0, 0});
  // A roll of 60 is plain and worth 50, but 990 of 1000 leaves 10, so the first tap fills the day.
  // The second is refused before it reaches the tallies.
  m_rolls = {60, 60};
  tap(tree);
  EXPECT_EQ(tree->getTodaySilver(), 1000);
  tap(tree);
  EXPECT_EQ(lastTip(), "今日已达上限");
  EXPECT_EQ(MarketManger::m_clickNum, 1);
}

TEST_F(MoneyTreeTest, CoolDownLabelsAndOfferingButtons) {
  CapturedLink link;
  MoneyTreeLayer* tree = openTree();
  // 3725 s is 1 h 2 min 5 s, and the one-second step below brings the label to 01:02:04. The third
  // argument grants one free incense, whose caption then shows without a time.
  info(0, 0, 1, {3725, 0, 0, 0});
  engine.advance(1.0);
  EXPECT_EQ(tree->getCoolTime(1)->getString(), "01:02:04");
  EXPECT_TRUE(tree->getCoolCaption(1)->isVisible());
  EXPECT_EQ(tree->getCoolCaption(2)->getString(), "此次免贡奉值");
  EXPECT_TRUE(tree->getCoolCaption(2)->isVisible());
  EXPECT_FALSE(tree->getCoolTime(2)->isVisible());

  // A running cool-down opens its popup.
  ASSERT_TRUE(ui.widgets().press(tree->getButton(MoneyTreeLayer::FRUIT_TAG)));
  ui.settle();
  ASSERT_NE(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);
  ui.pressClose(UiHarness::findPopup<MoneyTreeEliminateCoolUI>());
  ui.settle();

  // Unreported taps: the offering reports them and opens nothing.
  tap(tree);
  // Called directly because taps hide the offering buttons for a while. The first call sends the
  // waiting tallies, which empties them, so the second finds nothing to report and opens the
  // offering.
  tree->onBtnTouch(tree->getButton(MoneyTreeLayer::INCENSE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_EQ(lastTip(), "结算免费点击战果，请稍后");
  EXPECT_EQ(sentIds(link, {ReqMoneyTreeCheckMessage::_ID}, 1).size(), 1u);
  EXPECT_EQ(UiHarness::findPopup<MoneyTreePayTributeUI>(), nullptr);
  tree->onBtnTouch(tree->getButton(MoneyTreeLayer::INCENSE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  ui.settle();
  EXPECT_NE(UiHarness::findPopup<MoneyTreePayTributeUI>(), nullptr);
}

TEST_F(MoneyTreeTest, TheOfferingsWaitForTheTreesInfoOrItsTimeOut) {
  CapturedLink link;
  MoneyTreeLayer* tree = openTree();
  ASSERT_EQ(sentIds(link, {ReqMoneyTreeInfoMessage::_ID}, 1).size(), 1u);
  // Pressed before the cool-downs came, the fruit would open the offering instead of its cool-down.
  EXPECT_FALSE(ui.widgets().press(tree->getButton(MoneyTreeLayer::FRUIT_TAG)));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MoneyTreePayTributeUI>(), nullptr);
  info(0, 0, 1, {3725, 0, 0, 0});
  ASSERT_TRUE(ui.widgets().press(tree->getButton(MoneyTreeLayer::FRUIT_TAG)));
  ui.settle();
  EXPECT_NE(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);

  // A new page starts with its offering buttons disabled again, though the store still holds the
  // cool-downs from the first one.
  MoneyTreeLayer* again = openTree();
  ASSERT_FALSE(again->getButton(MoneyTreeLayer::SACRIFICE_TAG)->isEnabled());
  // Nothing is delivered during this wait, so the time-out alone has to enable the buttons.
  engine.advance(16.0);  // no answer within the time-out
  EXPECT_TRUE(again->getButton(MoneyTreeLayer::SACRIFICE_TAG)->isEnabled());
}

TEST_F(MoneyTreeTest, AnOfferingStartsAPaidPeriodWhoseEndIsReportedAndShown) {
  CapturedLink link;
  Player p;
  p.gold = 100;
  setPlayer(p);
  // values[4] is the tribute value an offering is paid from. Holding exactly the 30 needed shows
  // that an equal amount is enough.
  PlayerManager::getCurrentPlayer()->values[4] = 30;
  MoneyTreeLayer* tree = openTree();
  info(0, 0, 0, {0, 0, 0, 0});

  tree->onBtnTouch(tree->getButton(MoneyTreeLayer::SACRIFICE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  auto* offer = ui.open(UiHarness::findPopup<MoneyTreePayTributeUI>());
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(UiHarness::showsText(offer, "需贡奉值：30/30"));
  ASSERT_TRUE(ui.pressButton(offer, MoneyTreePayTributeUI::GRADE_TAG_BASE + 1));
  engine.advance(0.1);
  EXPECT_EQ(offer->getGrade(), 1);
  engine.advance(0.5);
  ASSERT_TRUE(ui.pressButton(offer, MoneyTreePayTributeUI::OFFER_TAG));
  // A second press within 0.5 s finds the button held.
  EXPECT_FALSE(ui.pressButton(offer, MoneyTreePayTributeUI::OFFER_TAG));
  EXPECT_EQ(sentIds(link, {ReqDonateMessage::_ID}, 1).size(), 1u);
  auto donate = link.request<ReqDonateMessage>(lastIndexOf(link, ReqDonateMessage::_ID));
  ASSERT_NE(donate, nullptr);
  EXPECT_EQ(donate->kind, 3);
  EXPECT_EQ(donate->option, 1);

  auto accepted = std::make_unique<ResDonateMessage>();
  accepted->kind = 3;
  accepted->critLevel = 1;
  deliver(std::move(accepted));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MoneyTreePayTributeUI>(), nullptr);
  // Kind 3 takes the third entry of the VIP row's periods, here 1200. The countdown is set at
  // once, but the paid state begins only after PAID_START_SECONDS.
  EXPECT_EQ(MarketManger::m_clickTickDown, 1200);
  EXPECT_FALSE(tree->isPaid());
  engine.advance(MoneyTreeLayer::PAID_START_SECONDS);
  ASSERT_TRUE(tree->isPaid());
  EXPECT_EQ(tree->getParams(true), (Params{300, 22, 600, 20, 15}));

  // The period runs out without a tap: the kind-2 report still goes.
  MarketManger::m_clickTickDown = 1;
  // The fourth time overwrites the countdown, so the message has to carry the same 1; a 0 would
  // wipe out the value set above.
  info(0, 0, 0, {0, 0, 0, 1});
  EXPECT_TRUE(tree->isPaid());
  // Two seconds outlast the one second left. A free report is skipped when the tallies are empty,
  // but this one is sent even without taps, because its answer brings the result popup.
  engine.advance(2.0);
  EXPECT_FALSE(tree->isPaid());
  auto report = link.request<ReqMoneyTreeCheckMessage>(lastIndexOf(link, ReqMoneyTreeCheckMessage::_ID));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->type, 2);
  EXPECT_EQ(MarketManger::m_TributeType, 0);

  auto answer = std::make_unique<ResMoneyTreeCheckMessage>();
  answer->type = 2;
  answer->results = {12, 3, 450, 7};  // taps, crits, silver, ingots
  deliver(std::move(answer));
  auto* result = ui.open(UiHarness::findPopup<MoneyTreePayClickResultUI>());
  ASSERT_NE(result, nullptr);
  std::vector<std::string> texts = UiHarness::texts(result);
  // Labels without text would upset the ordered comparison below, so they are dropped first.
  texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
  // Silver, then ingots, on the last two rows.
  EXPECT_EQ(texts, (std::vector<std::string>{"金银满盆", "恭喜获得：", "点击", "x12", "暴击", "x3", "x450", "x7", "确 定"}));
  // The four rows sit inside their frame, above the button.
  platform::Node* ok = testing_support::findByTag(result, MoneyTreePayClickResultUI::OK_TAG);
  ASSERT_NE(ok, nullptr);
  // A row's position is relative to its frame, so rows, frames and button are compared in world
  // space. The button's top is its local height converted the same way.
  const float buttonTop = ok->convertToWorldSpace(platform::Vec2(0, ok->getContentSize().height)).y;
  std::map<std::string, platform::Label*> labels;
  for (platform::Label* label : testing_support::findAllByType<platform::Label>(result)) labels[label->getString()] = label;
  for (const char* text : {"x12", "x3", "x450", "x7"}) {
    platform::Node* row = labels[text];
    ASSERT_NE(row, nullptr) << text;
    platform::Node* frame = row->getParent();
    const platform::Vec2 at = row->convertToWorldSpace(platform::Vec2(0, 0));
    const platform::Vec2 frameLow = frame->convertToWorldSpace(platform::Vec2(0, 0));
    const platform::Vec2 frameHigh = frame->convertToWorldSpace(platform::Vec2(frame->getContentSize().width, frame->getContentSize().height));
    EXPECT_GT(at.y, frameLow.y) << text;
    EXPECT_LT(at.y, frameHigh.y) << text;
    EXPECT_GT(at.y, buttonTop) << text;
  }

  // The same answer heard again (a doubled message) shows no second result.
  ASSERT_TRUE(ui.pressButton(result, MoneyTreePayClickResultUI::OK_TAG));
  engine.advance(0.5);
  // The first result must be gone by now, or the search below would find it and say nothing about
  // the repeated answer.
  ASSERT_EQ(UiHarness::findPopup<MoneyTreePayClickResultUI>(), nullptr);
  auto again = std::make_unique<ResMoneyTreeCheckMessage>();
  again->type = 2;
  again->results = {12, 3, 450, 7};
  deliver(std::move(again));
  engine.advance(0.1);
  EXPECT_EQ(UiHarness::findPopup<MoneyTreePayClickResultUI>(), nullptr);
}

TEST_F(MoneyTreeTest, OfferingChecksComeInOrder) {
  using Check = MoneyTreePayTributeUI::Check;
  // The fields in order are cool-down, paid time left, tribute value held and needed, ingots held
  // and needed, and daily maximum reached. A refused case also breaks the rules that come after
  // its own, so its tip proves the order: the first case fails on five counts and reports the
  // cool-down.
  const struct {
    Check check;
    const char* tip;
  } cases[] = {
      {{5, 10, 0, 10, 0, 10, true}, "处于冷却期，不能上贡"},
      {{0, 10, 0, 10, 0, 10, true}, "上贡生效期内，不能再次上贡"},
      {{0, 0, 9, 10, 0, 10, true}, "贡奉值不足"},
      {{0, 0, 0, 0, 9, 10, true}, "元宝不足"},  // free incense needs no tribute value
      {{0, 0, 10, 10, 10, 10, true}, "今日已达上限"},
      {{0, 0, 10, 10, 10, 10, false}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyTreePayTributeUI::refusal(c.check), c.tip);
  // Both arguments are in ten-thousandths: 3000 is 30% and 15000 is 1.5 times. A whole factor is
  // written without decimals, so 20000 gives 2.
  EXPECT_EQ(MoneyTreePayTributeUI::effectText(3000, 15000), "暴击率30%，1.5倍银两");
  EXPECT_EQ(MoneyTreePayTributeUI::effectText(2500, 20000), "暴击率25%，2倍银两");
}

TEST_F(MoneyTreeTest, ClearingACoolDownCostsAnIngotPerStartedStep) {
  const struct {
    int32_t remaining, step, cost;
  } cases[] = {{61, 60, 2}, {60, 60, 1}, {1, 60, 1}, {0, 60, 0}, {500, 0, 0}, {500, -5, 0}};
  // The cost is the remaining time divided by the step, rounded up: 61 over 60 starts a second
  // step and costs 2. A step of 0 or less has no price and gives 0 instead of a division.
  for (const auto& c : cases) EXPECT_EQ(MoneyTreeEliminateCoolUI::costOf(c.remaining, c.step), c.cost) << c.remaining;

  CapturedLink link;
  Player p;
  p.gold = 1;
  setPlayer(p);
  MarketManger::m_coolTime1 = 62;
  auto* popup = ui.open(MoneyTreeEliminateCoolUI::create(1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getCost(), 2);
  // The store counts down (the page does it); the popup follows it.
  MarketManger::m_coolTime1 = 61;
  engine.advance(1.0);
  EXPECT_EQ(popup->getRemaining(), 60);
  EXPECT_EQ(popup->getMessage()->getString(), "消除冷却时间需要1元宝，确认消除吗？");
  ASSERT_TRUE(ui.pressButton(popup, MoneyTreeEliminateCoolUI::OK_TAG));
  auto request = link.request<ReqResetDonateTimeMessage>(lastIndexOf(link, ReqResetDonateTimeMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->kind, 1);

  // Another offering's answer is not this popup's.
  auto other = std::make_unique<ResResetDonateTimeMessage>();
  other->kind = 2;
  deliver(std::move(other));
  EXPECT_NE(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);
  auto mine = std::make_unique<ResResetDonateTimeMessage>();
  mine->kind = 1;
  deliver(std::move(mine));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);
  EXPECT_EQ(lastTip(), "消除冷却时间成功");

  // An ended cool-down: "确 定" only closes.
  MarketManger::m_coolTime2 = 0;
  popup = ui.open(MoneyTreeEliminateCoolUI::create(2));
  EXPECT_EQ(popup->getMessage()->getString(), "冷却倒计时已经结束，可以上贡该贡品了");
  ASSERT_TRUE(ui.pressButton(popup, MoneyTreeEliminateCoolUI::OK_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);
}

// A VIP row without a price step cannot price the clearing: the offering opens nothing to buy.
TEST_F(MoneyTreeTest, ACoolDownWithoutAPriceStepIsNotOffered) {
  CapturedLink link;
  Player p;
  p.vip = 1;  // row 2 gives no "deletecd"
  p.gold = 100;
  setPlayer(p);
  testing_support::LogCapture log;
  MoneyTreeLayer* tree = openTree();
  info(0, 0, 0, {500, 0, 0, 0});
  engine.advance(1.0);
  ASSERT_TRUE(ui.widgets().press(tree->getButton(MoneyTreeLayer::FRUIT_TAG)));
  ui.settle();
  auto* popup = UiHarness::findPopup<MoneyTreeEliminateCoolUI>();
  // If a popup does open, pressing its button lets the request check below show whether a clearing
  // at price 0 would be sent. The check on popup still fails the test.
  if (popup != nullptr) {
    EXPECT_FALSE(UiHarness::showsText(popup, "消除冷却时间需要0元宝，确认消除吗？"));
    ui.pressButton(popup, MoneyTreeEliminateCoolUI::OK_TAG);
  }
  EXPECT_EQ(popup, nullptr);
  EXPECT_TRUE(sentIds(link, {ReqResetDonateTimeMessage::_ID}, 1).empty());
  EXPECT_TRUE(log.contains("no cool-down price step"));
}

// No CapturedLink exists here, so sends are refused. No answer would come to end a spinner, so
// none may be shown, and the popups stay open.
TEST_F(MoneyTreeTest, AnOfferingOrClearingTheLinkRefusesShowsNoSpinner) {
  Player p;
  p.gold = 100;
  setPlayer(p);
  PlayerManager::getCurrentPlayer()->values[4] = 30;
  MoneyTreeLayer* tree = openTree();
  info(0, 0, 0, {0, 0, 0, 0});
  tree->onBtnTouch(tree->getButton(MoneyTreeLayer::SACRIFICE_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  auto* offer = ui.open(UiHarness::findPopup<MoneyTreePayTributeUI>());
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(ui.pressButton(offer, MoneyTreePayTributeUI::OFFER_TAG));
  EXPECT_FALSE(spinnerShown());
  EXPECT_NE(UiHarness::findPopup<MoneyTreePayTributeUI>(), nullptr);
  offer->closeLayer();
  ui.settle();

  MarketManger::m_coolTime1 = 62;
  auto* popup = ui.open(MoneyTreeEliminateCoolUI::create(1));
  ASSERT_TRUE(ui.pressButton(popup, MoneyTreeEliminateCoolUI::OK_TAG));
  EXPECT_FALSE(spinnerShown());
  EXPECT_NE(UiHarness::findPopup<MoneyTreeEliminateCoolUI>(), nullptr);
}

TEST_F(MoneyTreeTest, ATapReportTheLinkRefusesKeepsItsTalliesAndARefusedOneEndsItsSpinner) {
  MoneyTreeLayer* tree = openTree();
  info(0, 0, 0, {0, 0, 0, 0});
  m_rolls = {50};
  tap(tree);
  // There is no link yet, so this report fails and the tap stays in the tallies; emptying them
  // before a successful send would lose it.
  engine.advance(5.0);
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(tallies(), (std::array<int32_t, 5>{1, 0, 0, 50, 0}));

  CapturedLink link;
  engine.advance(5.0);
  ASSERT_EQ(sentIds(link, {ReqMoneyTreeCheckMessage::_ID}, 1).size(), 1u);
  auto report = link.request<ReqMoneyTreeCheckMessage>(lastIndexOf(link, ReqMoneyTreeCheckMessage::_ID));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->counts, (std::array<int32_t, 5>{1, 0, 0, 50, 0}));
  EXPECT_TRUE(spinnerShown());
  // An error code in place of an answer must also end the spinner, or it would stay up.
  deliverCode(1007);
  EXPECT_FALSE(spinnerShown());
}

TEST_F(MoneyTreeTest, TributeExchangeHandsInThePropItWasOpenedFor) {
  CapturedLink link;
  // The popup lists one of these props: config 21100 can be exchanged and 20003 cannot. Ids differ
  // from config ids, so the request below shows which of the two it carries.
  for (const auto& [id, config, count] : std::vector<std::tuple<int64_t, int32_t, int32_t>>{{9, 21100, 7}, {8, 20003, 4}}) {
    ItemInfo item;
    item.id = id;
    item.configId = config;
    item.count = count;
    PropsManager::add(&item);
  }
  // Seven props at three to a line need 3 lines of 172 and 2 gaps of 17, which makes 550. No props
  // give 0 rather than a negative gap.
  EXPECT_EQ(MoneyTreeExchangeTributeUI::contentHeight(7), 3 * 172 + 2 * 17);
  EXPECT_EQ(MoneyTreeExchangeTributeUI::contentHeight(0), 0);
  auto* popup = ui.open(MoneyTreeExchangeTributeUI::create());
  ASSERT_EQ(popup->getProps().size(), 1u);
  ASSERT_TRUE(ui.pressButton(popup, MoneyTreeExchangeTributeUI::PROP_TAG_BASE));
  auto* dialog = ui.open(UiHarness::findPopup<MessageUI>());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog, "每个强化石可兑换5贡奉值\n\n共拥有强化石7个"));
  ASSERT_TRUE(ui.pressButtonTitled(dialog, "兑换全部"));
  auto request = link.request<ReqDonateValueMessage>(lastIndexOf(link, ReqDonateValueMessage::_ID));
  ASSERT_NE(request, nullptr);
  // The prop's own id goes out, not its config id, together with the full count held.
  EXPECT_EQ(request->value1, 9);
  EXPECT_EQ(request->value2, 7);
}

TEST_F(MoneyTreeTest, TheHelpButtonOpensTheRulesPage) {
  MoneyTreeLayer* tree = openTree();
  ASSERT_TRUE(ui.pressButton(tree, MoneyTreeLayer::HELP_TAG));
  engine.advance(0.15);
  HelpUI* help = testing_support::UiHarness::findPopup<HelpUI>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getPage(), 17);
}

}  // namespace
