/*
 * Covers the lucky draw page, the lucky wheel page and the popup that shows their prizes, first
 * through static helpers and then through whole rounds of press, request, answer and animation. A
 * page needs its activity registered and the player set before it is created. A CapturedLink
 * decides how requests fare: while one is alive they go out and can be read back, and before it
 * exists the link refuses them. Some tests create it halfway to cover both outcomes, so its place
 * in the test body matters. Engine time has to be advanced before animated results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/GetLotteryAward.h"
#include "shop/LuckDrawUI.h"
#include "shop/LuckyWheelUI.h"
#include "shop/WheelEaseOut.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using shop_test::Player;
using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;
using Result = GetLotteryAward::Result;

class DrawsTest : public ShopTest {
 protected:
  // Gives a page a fresh parent in the running scene. Each call adds another area, so a second
  // visit to a page does not reuse the first one's parent.
  platform::Node* pageArea() {
    platform::Node* area = platform::Node::create();
    area->setContentSize(platform::Size(640, 760));
    uiScene()->addChild(area);
    return area;
  }
  // ASSERT_TRUE leaves only this helper when it fails: the test is marked failed but its body goes
  // on.
  void press(platform::ControlButton* button) {
    ASSERT_TRUE(ui.widgets().press(button));
    ui.settle();
  }
  static platform::ControlButton* buttonTagged(platform::Node* root, int tag) {
    for (auto* button : testing_support::findAllByType<platform::ControlButton>(root)) {
      if (button->getTag() == tag) return button;
    }
    return nullptr;
  }
  // Gate and step are the wheel's entry level and levels per draw; the lucky draw tests leave them
  // empty. The pointer list is collected again after each push_back because growth can move the
  // elements, and the whole list is handed over, not just the new entry.
  void addActivity(int id, const std::string& gate, const std::string& step) {
    Activity activity;
    activity.id = id;
    activity.texts[0] = "每日可免费抽取一次";
    activity.texts[10] = gate;
    activity.texts[11] = step;
    activity.content = "升级即可转动转盘";
    m_activities.push_back(activity);
    std::vector<Activity*> list;
    for (Activity& a : m_activities) list.push_back(&a);
    ActivityManager::updateDatas(list, 1);
  }
  // The fifth entry holds the seconds until the next free draw: 0 means free now, 3600 means the
  // single draw has to be paid.
  static std::unique_ptr<ResRefrensTimeMessage> freeWait(int32_t seconds) {
    auto message = std::make_unique<ResRefrensTimeMessage>();
    message->times[4] = seconds;
    return message;
  }

  // Owns the activities for the whole test, so the pointers given to ActivityManager outlive the
  // call to addActivity.
  std::vector<Activity> m_activities;
};

TEST_F(DrawsTest, ResultCardsAndSizes) {
  // For kind 1 the amounts come before the ids: 50 ingots win over 900 silver and over both ids.
  // With both amounts at 0 the third number, 20003, is shown rather than 30001. An ingot amount of
  // -1 gives an empty card even though an id is present. Kind 0 looks up its first number, and an
  // id with no matching item gives empty strings.
  const struct {
    int kind;
    Result result;
    const char* picture;
    const char* name;
  } cases[] = {
      {1, {0, 30001, 20003, 50, 900}, "recharge3.png", "元宝×50"},  // ingots before silver
      {1, {0, 0, 0, 0, 900}, "13116.png", "银两×900"},
      {1, {0, 0, 20003, -1, 0}, "", ""},
      {1, {0, 30001, 20003, 0, 0}, "20003.png", "洗髓丹"},
      {1, {0, 0, 0, 0, 0}, "", ""},
      {0, {20012, 0, 0, 0, 0}, "20012.png", "小还丹"},
      {0, {424242, 0, 0, 0, 0}, "", ""},
  };
  for (const auto& c : cases) {
    const auto card = GetLotteryAward::cardOf(c.kind, c.result);
    EXPECT_EQ(card.picture, c.picture);
    EXPECT_EQ(card.name, c.name);
  }
  // The single draw has a lower board than the tens. A count with no layout, such as 2 or 5, and a
  // single result from the wheel still give a popup, but with a board of 0 by 0.
  const struct {
    int kind;
    size_t count;
    float width, height;
  } sizes[] = {{0, 1, 680, 840}, {0, 10, 680, 1000}, {1, 10, 680, 1000}, {0, 2, 0, 0}, {1, 5, 0, 0}, {1, 1, 0, 0}};
  for (const auto& s : sizes) {
    auto* popup = s.kind == 0 ? GetLotteryAward::createDraw(std::vector<Result>(s.count)) : GetLotteryAward::createWheel(std::vector<Result>(s.count));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBoardSize().width, s.width) << s.kind << " " << s.count;
    EXPECT_EQ(popup->getBoardSize().height, s.height) << s.kind << " " << s.count;
  }
  // The places fit four columns 150 apart and rows 180 apart: place 7 is the fourth of the second
  // row, 115 + 3 × 150 = 565 and 700 - 180 = 520. Place 9 is at 415, not at the 265 of a
  // left-aligned row, which fits a last pair centred on 340, the middle of a 680 board.
  EXPECT_EQ(GetLotteryAward::tenthPlace(0, 680), platform::Vec2(115, 700));
  EXPECT_EQ(GetLotteryAward::tenthPlace(7, 680), platform::Vec2(565, 520));
  EXPECT_EQ(GetLotteryAward::tenthPlace(9, 680), platform::Vec2(415, 340));
}

TEST_F(DrawsTest, TenWheelResultsAreLaidOutInOrderAndFadeIn) {
  // held owns the records while goods only points at them. After held.clear() those pointers
  // dangle, so goods must not be used again.
  std::vector<std::unique_ptr<YaoJiangGoods>> held;
  std::vector<YaoJiangGoods*> goods;
  for (int i = 0; i < 10; ++i) {
    held.push_back(std::make_unique<YaoJiangGoods>());
    // A different amount per record gives each card its own text, so the order of the cards can be
    // seen.
    held.back()->gold = i + 1;
    goods.push_back(held.back().get());
  }
  auto* popup = ui.open(GetLotteryAward::create(goods));
  ASSERT_NE(popup, nullptr);
  held.clear();  // the popup keeps copies
  EXPECT_EQ(popup->getKind(), 1);
  ASSERT_EQ(popup->getResults().size(), 10u);
  // Card i waits 0.2 × i s, then fades in over 0.5 s.
  engine.advance(0.6);
  // At 0.6 s the first card is finished, while the tenth still waits: its turn comes at 0.2 × 9 =
  // 1.8 s and it is complete at 2.3 s. The second advance goes to 2.6 s.
  EXPECT_TRUE(UiHarness::showsText(popup, "元宝×1"));
  EXPECT_FALSE(UiHarness::showsText(popup, "元宝×10"));
  engine.advance(2.0);
  EXPECT_TRUE(UiHarness::showsText(popup, "元宝×10"));
  EXPECT_TRUE(UiHarness::showsText(popup, "转10次725"));
}

TEST_F(DrawsTest, TheFirstVisitsGuideHidesOnATapOutsideIt) {
  Player p;
  p.level = 18;
  setPlayer(p);
  addActivity(LuckDrawUI::ACTIVITY, "", "");
  // A count of 0 means the guide has not been seen. Showing it raises this count and the entry
  // step's count to 1, and that count is what keeps the next visit free of it.
  GlobalData::getInstance()->m_NewbieTipCounts[LuckDrawUI::GUIDE_STEP] = 0;
  LuckDrawUI* page = LuckDrawUI::create(pageArea());
  engine.advance(0.1);
  // Has to hold before the tap, or a page that never showed a guide would pass the check after it.
  ASSERT_TRUE(page->isGuideShowing());
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[LuckDrawUI::GUIDE_STEP], 1);
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[LuckDrawUI::GUIDE_ENTRY_STEP], 1);
  engine.tap(platform::Vec2(5, 5));
  EXPECT_FALSE(page->isGuideShowing());
  // Once per account: the next visit shows none.
  LuckDrawUI* again = LuckDrawUI::create(pageArea());
  engine.advance(0.1);
  EXPECT_FALSE(again->isGuideShowing());
}

TEST_F(DrawsTest, DrawingAgainIsAlwaysThePaidDraw) {
  CapturedLink link;
  Player p;
  // One ingot short of the single draw's price of 300, so the press ends in a message box and not
  // in a request.
  p.gold = 299;
  setPlayer(p);
  auto* popup = ui.open(GetLotteryAward::createDraw({Result{20012, 0, 0, 0, 0}}));
  press(buttonTagged(popup, GetLotteryAward::SINGLE_TAG));
  ASSERT_NE(UiHarness::findPopup<MessageUI>(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(UiHarness::findPopup<MessageUI>(), "元宝不足，无法抽奖"));
  ui.pressButton(UiHarness::findPopup<MessageUI>(), MessageUI::OK_TAG);
  ui.settle();

  // Exactly the price is enough. The ingots are changed on the live player, and the popup that is
  // already open must go by the new amount.
  PlayerManager::getCurrentPlayer()->values[1] = 300;
  press(buttonTagged(popup, GetLotteryAward::SINGLE_TAG));
  auto request = link.request<ReqChouJiangMessage>(lastIndexOf(link, ReqChouJiangMessage::_ID));
  ASSERT_NE(request, nullptr);
  // Mode 1 is the paid single draw. The free one is mode 3, which the result popup does not use.
  EXPECT_EQ(request->mode, 1);
  // A redraw that was sent closes the old result, making room for the next one.
  EXPECT_EQ(UiHarness::findPopup<GetLotteryAward>(), nullptr);

  WaitProgress::Close();  // as the answer would
  // Exactly the price of ten spins, the 725 shown on the popup's button.
  PlayerManager::getCurrentPlayer()->values[1] = 725;
  popup = ui.open(GetLotteryAward::createWheel(std::vector<Result>(10)));
  press(buttonTagged(popup, GetLotteryAward::TEN_TAG));
  auto spin = link.request<ReqYaoJiangMessage>(lastIndexOf(link, ReqYaoJiangMessage::_ID));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->mode, 1);
}

// A paid draw the server refuses is never reported, not even by the next draw's prizes; a redraw
// the link refuses leaves the result popup open without a spinner.
TEST_F(DrawsTest, OnlyADrawsOwnPrizesReportItsPurchase) {
  Player p;
  p.level = 30;
  p.gold = 10000;
  setPlayer(p);
  // Marks the guide as already seen, so it does not come up over the page.
  GlobalData::getInstance()->m_NewbieTipCounts[LuckDrawUI::GUIDE_STEP] = 1;
  addActivity(LuckDrawUI::ACTIVITY, "", "");
  LuckDrawUI* page = LuckDrawUI::create(pageArea());
  ASSERT_NE(page, nullptr);
  engine.advance(0.1);
  // No CapturedLink exists yet, so the link refuses this redraw.
  auto* popup = ui.open(GetLotteryAward::createDraw({Result{20012, 0, 0, 0, 0}}));
  press(buttonTagged(popup, GetLotteryAward::SINGLE_TAG));
  EXPECT_EQ(UiHarness::findPopup<GetLotteryAward>(), popup);
  EXPECT_FALSE(spinnerShown());
  popup->closeLayer();
  ui.settle();

  CapturedLink link;
  // With an hour still to wait, the single draw costs ingots, so both presses below are paid
  // draws.
  deliver(freeWait(3600));
  engine.advance(0.4);
  press(buttonTagged(page, LuckDrawUI::TEN_TAG));
  EXPECT_TRUE(spinnerShown());
  // The refusal has to end the spinner and also forget the ten-draw's purchase; otherwise the
  // prizes delivered later would report it.
  deliverCode(1002);
  EXPECT_FALSE(spinnerShown());
  press(buttonTagged(page, LuckDrawUI::SINGLE_TAG));
  auto prizes = std::make_unique<ResChouJiangGoodsMessage>();
  prizes->goods.push_back(std::make_unique<ActivitGoods>());
  prizes->goods.back()->goodsId = 20012;
  deliver(std::move(prizes));
  // One record, and it carries the single draw's price of 300: the refused ten-draw left no trace.
  ASSERT_EQ(umeng::MobClickCpp::records().size(), 1u);
  EXPECT_EQ(umeng::MobClickCpp::records().back().args, (std::vector<std::string>{"花费元宝抽奖一次", "1", "300"}));
}

TEST_F(DrawsTest, TheLuckyDrawForOneAndForTen) {
  CapturedLink link;
  Player p;
  // One below the entry level of 18. Both buttons must answer with the tip, even while the single
  // draw is free.
  p.level = 17;
  setPlayer(p);
  GlobalData::getInstance()->m_NewbieTipCounts[LuckDrawUI::GUIDE_STEP] = 1;
  addActivity(LuckDrawUI::ACTIVITY, "", "");
  LuckDrawUI* page = LuckDrawUI::create(pageArea());
  ASSERT_NE(page, nullptr);
  // Without a parent no page is made.
  EXPECT_EQ(LuckDrawUI::create(nullptr), nullptr);
  engine.advance(0.1);
  EXPECT_TRUE(UiHarness::showsText(page, "每日可免费抽取一次"));
  // The single draw waits for the server's free-draw state.
  EXPECT_FALSE(page->getSingleButton()->isVisible());
  deliver(freeWait(0));
  engine.advance(0.4);
  EXPECT_EQ(page->getSingleLabel()->getString(), "免费抽取");

  for (int tag : {LuckDrawUI::SINGLE_TAG, LuckDrawUI::TEN_TAG}) {
    press(buttonTagged(page, tag));
    EXPECT_EQ(lastTip(), "等级达到18级才可以进行抽奖");
  }
  PlayerManager::getCurrentPlayer()->level = 18;
  // The free draw needs no ingots.
  press(buttonTagged(page, LuckDrawUI::SINGLE_TAG));
  auto request = link.request<ReqChouJiangMessage>(lastIndexOf(link, ReqChouJiangMessage::_ID));
  ASSERT_NE(request, nullptr);
  // Mode 3 is the free draw. The player was given no ingots, so a price check here would have
  // stopped it.
  EXPECT_EQ(request->mode, 3);

  engine.advance(WaitProgress::TIMEOUT_SECONDS + 0.5);  // no answer: the spinner gives up
  deliver(freeWait(3600));
  engine.advance(0.4);
  EXPECT_EQ(page->getSingleLabel()->getString(), "抽一次300");
  // Not enough for ten draws but plenty for a single one at 300, so the first press brings the
  // message box and the second one goes out.
  PlayerManager::getCurrentPlayer()->values[1] = 2699;
  press(buttonTagged(page, LuckDrawUI::TEN_TAG));
  EXPECT_NE(UiHarness::findPopup<MessageUI>(), nullptr);
  ui.pressButton(UiHarness::findPopup<MessageUI>(), MessageUI::OK_TAG);
  ui.settle();
  press(buttonTagged(page, LuckDrawUI::SINGLE_TAG));
  // The second request of this kind: the free draw was the first, and the ten-draw that was turned
  // away sent none.
  request = nthRequest<ReqChouJiangMessage>(link, 2);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->mode, 1);

  // The prizes come: the purchase is reported and the result popup shows them.
  auto prizes = std::make_unique<ResChouJiangGoodsMessage>();
  prizes->goods.push_back(std::make_unique<ActivitGoods>());
  prizes->goods.back()->goodsId = 20012;
  deliver(std::move(prizes));
  EXPECT_EQ(umeng::MobClickCpp::records().back().args, (std::vector<std::string>{"花费元宝抽奖一次", "1", "300"}));
  auto* result = ui.open(UiHarness::findPopup<GetLotteryAward>());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getResults().size(), 1u);
  // The same prizes again while they are up open no second popup.
  auto again = std::make_unique<ResChouJiangGoodsMessage>();
  again->goods.push_back(std::make_unique<ActivitGoods>());
  again->goods.back()->goodsId = 20012;
  deliver(std::move(again));
  ui.settle();
  const auto popups = UiHarness::popups();
  // Other kinds of popup may be in the list, so the cast picks out the result popups before
  // counting.
  EXPECT_EQ(std::count_if(popups.begin(), popups.end(), [](PopUI* p) { return dynamic_cast<GetLotteryAward*>(p) != nullptr; }), 1);
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::showsText(result, "小还丹"));
  press(buttonTagged(result, GetLotteryAward::CLOSE_TAG));
  // Closing asks for the new free-draw state, after the page's own first question.
  EXPECT_NE(nthRequest<ReqRefrensTimeMessage>(link, 2), nullptr);
}

TEST_F(DrawsTest, TheWheelEasesOntoTheNamedSector) {
  // One draw for each full step above the base level: (42 - 30) / 5 is 2.4, so 2. A step of 0
  // gives 0 draws instead of a division by zero.
  EXPECT_EQ(LuckyWheelUI::drawsFor(42, 30, 5), 2);
  EXPECT_EQ(LuckyWheelUI::drawsFor(42, 30, 0), 0);
  float sector = -1;
  // The angles fit 40 degrees per id counted from 101: 109 gives 8 × 40 = 320, and 103 below gives
  // 80. An id without a sector returns false.
  ASSERT_TRUE(LuckyWheelUI::sectorAngle(109, sector));
  EXPECT_EQ(sector, 320);
  EXPECT_FALSE(LuckyWheelUI::sectorAngle(110, sector));
  // 3920 is 10 × 360 + 320. The start is 2628 degrees, so the wheel still makes over three and a
  // half turns before it stops on the sector.
  EXPECT_EQ(LuckyWheelUI::targetAngle(7.3f * 360.0f, 320), 3920);
  EXPECT_EQ(WheelEaseOut::curve(0), 0);
  // Easing out: half the time covers three quarters of the way, and the ends stay fixed at 0 and
  // 1.
  EXPECT_EQ(WheelEaseOut::curve(0.5f), 0.75f);
  EXPECT_EQ(WheelEaseOut::curve(1), 1);

  CapturedLink link;
  Player p;
  p.level = 42;
  setPlayer(p);
  // The draws are counted from this attribute, not from the player's level alone: 42 against 30 in
  // steps of 5 leaves the 2 expected below.
  PlayerManager::setAttribute(LuckyWheelUI::BASE_LEVEL_ATTRIBUTE, 30);
  addActivity(LuckyWheelUI::ACTIVITY, "30", "5");
  LuckyWheelUI* page = LuckyWheelUI::create(pageArea());
  ASSERT_NE(page, nullptr);
  engine.advance(0.1);
  EXPECT_EQ(page->getDrawsLeft(), 2);
  EXPECT_TRUE(UiHarness::showsText(page, "剩余抽奖次数：2次"));

  press(page->getStartButton());
  // The button stays off for the whole spin, so one press cannot become two requests.
  EXPECT_FALSE(page->getStartButton()->isEnabled());
  EXPECT_EQ(sentIds(link, {ReqLuckDialMessage::_ID}, 1).size(), 1u);
  engine.advance(1.25);  // two and a half turns of waiting
  auto answer = std::make_unique<ResLuckDialMessage>();
  answer->goods.push_back(std::make_unique<YaoJiangGoods>());
  answer->goods.back()->equipId = 103;
  // The dial shows no spinner: the one up is another request's, which its answer leaves waiting.
  PendingRequest other;
  ASSERT_TRUE(other.send(std::make_unique<ReqRefrensTimeMessage>(), AwaitedAnswer().answer(ResRefrensTimeMessage::_ID)));
  deliver(std::move(answer));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  EXPECT_TRUE(other.isPending());
  other.cancel();
  engine.advance(2.0);
  // fmod drops the whole turns. The comparison is exact, so the animation has to end on the target
  // itself and not merely close to it.
  EXPECT_EQ(std::fmod(page->getPointer()->getRotation(), 360.0f), 80);
  // The wait covered about 900 degrees, so reaching 1800 shows that the pointer went on turning
  // forward instead of jumping back to the sector.
  EXPECT_GE(page->getPointer()->getRotation(), 360 * 5);
  EXPECT_TRUE(page->isStartAllowed());
  EXPECT_TRUE(page->getStartButton()->isEnabled());
  EXPECT_EQ(lastTip(), "恭喜中奖！请到邮件收取礼品！");
}

TEST_F(DrawsTest, TheWheelTurnsOnlyWhileItsRequestWaits) {
  Player p;
  p.level = 42;
  setPlayer(p);
  PlayerManager::setAttribute(LuckyWheelUI::BASE_LEVEL_ATTRIBUTE, 30);
  addActivity(LuckyWheelUI::ACTIVITY, "30", "5");
  LuckyWheelUI* page = LuckyWheelUI::create(pageArea());
  engine.advance(0.1);
  // The link refuses: the wheel stays still and the button on.
  press(page->getStartButton());
  // Read after the refused press and compared half a second later; a wheel turning at two turns a
  // second would have moved a full turn.
  const float still = page->getPointer()->getRotation();
  engine.advance(0.5);
  EXPECT_EQ(page->getPointer()->getRotation(), still);
  EXPECT_TRUE(page->getStartButton()->isEnabled());

  // The server refuses: the wheel stops where it is and the button comes back.
  CapturedLink link;
  press(page->getStartButton());
  engine.advance(0.3);
  EXPECT_FALSE(page->getStartButton()->isEnabled());
  deliverCode(1006);
  // Read after the refusal, so the later comparison checks that the pointer rests where it
  // stopped.
  const float stopped = page->getPointer()->getRotation();
  engine.advance(0.5);
  EXPECT_EQ(page->getPointer()->getRotation(), stopped);
  EXPECT_TRUE(page->getStartButton()->isEnabled());
  EXPECT_TRUE(page->isStartAllowed());
}

TEST_F(DrawsTest, AMalformedWheelAnswerStopsTheSpinAndGivesTheButtonBack) {
  Player p;
  p.level = 42;
  setPlayer(p);
  PlayerManager::setAttribute(LuckyWheelUI::BASE_LEVEL_ATTRIBUTE, 30);
  addActivity(LuckyWheelUI::ACTIVITY, "30", "5");
  LuckyWheelUI* page = LuckyWheelUI::create(pageArea());
  engine.advance(0.1);
  for (size_t records : {size_t{0}, size_t{2}}) {
    press(page->getStartButton());
    engine.advance(0.3);
    auto answer = std::make_unique<ResLuckDialMessage>();
    for (size_t i = 0; i < records; ++i) answer->goods.push_back(std::make_unique<YaoJiangGoods>());
    deliver(std::move(answer));
    const float stopped = page->getPointer()->getRotation();
    engine.advance(1.0);
    EXPECT_EQ(page->getPointer()->getRotation(), stopped) << records;
    EXPECT_TRUE(page->getStartButton()->isEnabled()) << records;
  }

  // Below the gate there are no draws; above it, none left.
  PlayerManager::setAttribute(LuckyWheelUI::BASE_LEVEL_ATTRIBUTE, 40);
  // Recounts the draws after the base level went up: (42 - 40) / 5 leaves none, while level 42 is
  // still above the gate of 30.
  page->refresh();
  press(page->getStartButton());
  EXPECT_EQ(lastTip(), "剩余次数不足");
  // Level 20 is below the gate and has no draws left either, so this also shows that the level is
  // checked first. No refresh is needed: the press reads the current level.
  PlayerManager::getCurrentPlayer()->level = 20;
  press(page->getStartButton());
  EXPECT_EQ(lastTip(), "等级不足");
}

}  // namespace
