/*
 * Drives the recharge and VIP popup through a test harness: it presses buttons, delivers server
 * messages and moves the clock, then reads the outcome from the page, the captured requests or the
 * recorded Java calls. The fixture installs the recharge and VIP tables before a test body runs,
 * so a popup opened there builds its pages from them. Cells are addressed by list position, so the
 * order the list test checks (25, 268, 6, 30, 98) is what the badge and purchase tests rely on for
 * their row numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "shop/ChargeAndVipUI.h"
#include "shop/ChargeUI.h"
#include "shop/VipDetailsUI.h"
#include "support/NodeFinder.h"

namespace {

using shop_test::makeTable;
using shop_test::Player;
using shop_test::Rows;
using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;

// Gold is always ten times the id, so pack 6 must read 60元宝 on the page. Rows keep the caller's
// order, which lets a test tell sorting from table order.
Rows rechargeRows(const std::vector<std::pair<int, int>>& idsAndTypes) {
  Rows rows;
  for (const auto& [id, type] : idsAndTypes) {
    rows.push_back({std::to_string(id), {{"type", std::to_string(type)}, {"gold", std::to_string(id * 10)}}});
  }
  return rows;
}

// The bound is inclusive: vipRows(15) gives sixteen rows, 0 to 15. Level v costs v × 10, so level
// 1 costs 10, and each description starts with its own level so that a panel's text tells which
// level it shows.
Rows vipRows(int levels) {
  Rows rows;
  for (int v = 0; v <= levels; ++v) {
    rows.push_back({std::to_string(v),
                    {{"price", std::to_string(v * 10)}, {"description", "VIP" + std::to_string(v) + "特权一|特权二"}}});
  }
  return rows;
}

// Returns null when no button carries the tag.
platform::ControlButton* buttonTagged(platform::Node* root, int tag) {
  for (auto* button : testing_support::findAllByType<platform::ControlButton>(root)) {
    if (button->getTag() == tag) return button;
  }
  return nullptr;
}

class ChargeAndVipUITest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The ids are out of order. Types 1 and 2 mark the cards 25 and 268; type 0 marks the packs.
    setTable(&GlobalData::m_RechargeConfig, makeTable(rechargeRows({{98, 0}, {25, 1}, {6, 0}, {268, 2}, {30, 0}})));
    setTable(&GlobalData::m_VipConfig, makeTable(vipRows(15)));
  }
  ChargeAndVipUI* open(int tab) { return ui.open(ChargeAndVipUI::create(tab)); }
};

TEST_F(ChargeAndVipUITest, TheRechargeListPutsTheCardsFirstOnlyWhileCardPurchasesAreOn) {
  platform::Dictionary* table = GlobalData::getInstance()->m_RechargeConfig;
  // Cards come first, then packs, each group in ascending id. With card purchases off, the same
  // table loses 25 and 268 and the packs keep their order.
  EXPECT_EQ(ChargeUI::listItems(table, true), (std::vector<int32_t>{25, 268, 6, 30, 98}));
  EXPECT_EQ(ChargeUI::listItems(table, false), (std::vector<int32_t>{6, 30, 98}));
  EXPECT_TRUE(ChargeUI::listItems(nullptr, true).empty());
  // Pack numbers past 9 reuse the ninth picture: 10 and 11 both give recharge9.png.
  const char* pictures[] = {"recharge1.png", "recharge8.png", "recharge9.png", "recharge9.png", "recharge9.png"};
  const int packs[] = {1, 8, 9, 10, 11};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ChargeUI::packPicture(packs[i]), pictures[i]);

  ChargeAndVipUI* popup = open(1);
  ChargeUI* page = popup->getChargePage();
  // Asserted rather than expected, because the cells are indexed by position below.
  ASSERT_EQ(page->getItems().size(), 5u);
  // The cards carry no first-charge badge; every pack does.
  EXPECT_EQ(page->getCell(0)->getChildByTag(ChargeUI::BADGE_TAG), nullptr);
  EXPECT_EQ(page->getCell(1)->getChildByTag(ChargeUI::BADGE_TAG), nullptr);
  EXPECT_NE(page->getCell(2)->getChildByTag(ChargeUI::BADGE_TAG), nullptr);
  EXPECT_TRUE(UiHarness::showsText(page, "至尊卡"));
  EXPECT_TRUE(UiHarness::showsText(page, "60元宝"));
  EXPECT_TRUE(UiHarness::showsText(page, "6￥"));
}

TEST_F(ChargeAndVipUITest, TheFirstChargeBadgeFollowsThePlayersRecordsAndTheServersUpdates) {
  Player p;
  // Each pair is a recharge id and its used flag. Id 98 is left out so that a pack without a
  // record is covered too.
  p.firstCharges = {{30, 1}, {6, 0}};
  setPlayer(p);
  ChargeAndVipUI* popup = open(1);
  ChargeUI* page = popup->getChargePage();
  // Looks the badge up anew on each call instead of keeping a node pointer. Positions follow the
  // sorted list: 2 is pack 6, 3 is pack 30, 4 is pack 98.
  auto badge = [page](int m) { return page->getCell(m)->getChildByTag(ChargeUI::BADGE_TAG); };
  EXPECT_TRUE(badge(2)->isVisible());   // 6: still open
  EXPECT_FALSE(badge(3)->isVisible());  // 30: used
  EXPECT_TRUE(badge(4)->isVisible());   // 98: no record

  auto update = [](int32_t id, int8_t used) {
    auto message = std::make_unique<ResUpFirstPlayMessage>();
    message->firstPlay = std::make_unique<FirstPlay>();
    message->firstPlay->chargeId = id;
    message->firstPlay->used = used;
    return message;
  };
  // Pack 98 had no record until now, so the update has to add one, not just change one.
  deliver(update(98, 1));
  EXPECT_FALSE(badge(4)->isVisible());
  // The flag works in both directions: 0 brings back a badge that was hidden when the popup
  // opened.
  deliver(update(30, 0));
  EXPECT_TRUE(badge(3)->isVisible());
  // Unlisted ids and the cards change nothing.
  deliver(update(648, 1));
  deliver(update(25, 0));
  EXPECT_EQ(page->getCell(0)->getChildByTag(ChargeUI::BADGE_TAG), nullptr);
}

TEST_F(ChargeAndVipUITest, ARechargeGoesFromThePressToTheJavaPayCallAndIsConfirmedOnce) {
  CapturedLink link;
  ChargeAndVipUI* popup = open(1);
  ChargeUI* page = popup->getChargePage();
  // The button tag is the base plus the row, and row 3 is pack 30, the id the request must carry.
  ASSERT_TRUE(ui.widgets().press(buttonTagged(page, ChargeUI::BUY_TAG_BASE + 3)));
  // A second press within 5 seconds, on the picture of another row, is dropped.
  passMillis(4999);
  ASSERT_TRUE(ui.widgets().press(buttonTagged(page, ChargeUI::PICTURE_TAG_BASE + 2)));
  // One id in the list proves that the press on row 2 sent nothing, so the picture and the buy
  // button share one gap.
  EXPECT_EQ(sentIds(link, {ReqPlayMoneyMessage::_ID}, 1), std::vector<int32_t>{ReqPlayMoneyMessage::_ID});
  auto request = link.request<ReqPlayMoneyMessage>(lastIndexOf(link, ReqPlayMoneyMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->rechargeId, 30);
  EXPECT_TRUE(PayOrder::isPurchasePending());

  // In the Pay call below, value1 becomes the seventh argument, value2 the sixth and text2 the
  // last. The contents of text1 and value3 appear nowhere in it.
  auto order = std::make_unique<ResPlayMoneyMessage>();
  order->text1 = "unread";
  order->value1 = 300;
  order->value2 = 88001;
  order->value3 = 5;
  order->text2 = "ext-info";
  deliver(std::move(order));
  EXPECT_EQ(payCalls(), (std::vector<std::vector<std::string>>{{"3", "青峰一区", "7001", "张三", "30", "88001", "300", "ext-info"}}));
  // JNI finds a Java method by its exact descriptor. Eight strings and a void result mean that the
  // numbers travel as text too.
  EXPECT_EQ(m_side->callsTo("Pay").at(0).signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  // The server is told about the order as well, under the same order number that went to Java.
  auto agent = link.request<ReqAgentMessage>(lastIndexOf(link, ReqAgentMessage::_ID));
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->value2, 88001);

  // The same order again is not a new request: no second Pay.
  auto repeat = std::make_unique<ResPlayMoneyMessage>();
  // The first order used up the pending purchase, so this one finds nothing waiting for it.
  repeat->value2 = 88001;
  deliver(std::move(repeat));
  EXPECT_EQ(payCalls().size(), 1u);

  // The confirmation, heard twice, is reported once.
  for (int i = 0; i < 2; ++i) {
    auto success = std::make_unique<ResPlaySuccessMessage>();
    success->amount = 30;
    success->orderText = "单号-88001";
    deliver(std::move(success));
  }
  EXPECT_EQ(umeng::MobClickCpp::records(), (std::vector<umeng::MobClickCpp::Record>{{"pay", {"30", "42", "300"}, {}}}));
  // The confirmation reaches a second statistics channel through Java, and the repeat must not
  // count there either.
  ASSERT_EQ(m_side->callsTo("dataEyePaymentSuccess").size(), 1u);

  // Five seconds after the last request another one goes.
  passMillis(1);
  // 4999 + 1 ms is exactly the five-second gap, counted from the request that was sent. Had the
  // dropped press restarted the wait, only 1 ms would have passed. Row 0 is the card 25.
  ASSERT_TRUE(ui.widgets().press(buttonTagged(page, ChargeUI::BUY_TAG_BASE + 0)));
  EXPECT_EQ(sentIds(link, {ReqPlayMoneyMessage::_ID}, 2).size(), 2u);
  request = link.request<ReqPlayMoneyMessage>(lastIndexOf(link, ReqPlayMoneyMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->rechargeId, 25);
}

TEST_F(ChargeAndVipUITest, TheHeaderShowsTheWayToTheNextLevel) {
  // The bar measures the total against the price of level vip + 1. At level 1 with 55 that is 55
  // of 100, so 55 percent, and a total of 150 gives 150 percent without a cap. A next price of 0
  // counts as full, which avoids dividing by zero. Level 3 has no successor, so only there is the
  // top reached.
  platform::Dictionary* table = makeTable({{"1", {{"price", "10"}}}, {"2", {{"price", "100"}}}, {"3", {{"price", "0"}}}});
  const struct {
    int vip;
    int32_t total;
    bool top;
    float percent;
    const char* bar;
  } cases[] = {{0, 0, false, 0, "0/10"}, {1, 55, false, 55, "55/100"}, {1, 150, false, 150, "150/100"},
               {2, 7, false, 100, "7/0"}, {3, 500, true, 100, "500/0"}};
  for (const auto& c : cases) {
    const auto progress = ChargeAndVipUI::progressOf(table, c.vip, c.total);
    EXPECT_EQ(progress.topReached, c.top) << c.vip;
    EXPECT_EQ(progress.percent, c.percent) << c.vip;
    EXPECT_EQ(progress.barText, c.bar) << c.vip;
  }

  ChargeAndVipUI* popup = open(1);
  // The hint is checked piece by piece. The missing amount is level 1's price of 10, from the
  // fixture's table.
  EXPECT_TRUE(UiHarness::showsText(popup, "还差"));
  EXPECT_TRUE(UiHarness::showsText(popup, "10元宝"));
  EXPECT_TRUE(UiHarness::showsText(popup, "即可成为VIP1"));
  EXPECT_EQ(popup->getBar()->getPercentage(), 0);
  ui.pressClose(popup);
  ui.settle();

  Player p;
  // 15 is the last row of the table, so there is no next level: the hint goes away and the bar is
  // full whatever the total is.
  p.vip = 15;
  p.totalRecharge = 9999;
  setPlayer(p);
  popup = open(1);
  EXPECT_FALSE(UiHarness::showsText(popup, "还差"));
  EXPECT_EQ(popup->getBar()->getPercentage(), 100);
}

TEST_F(ChargeAndVipUITest, TheVipPageStepsThroughTheLevelsAndTheTabsSwitchPages) {
  Player p;
  p.vip = 15;
  setPlayer(p);
  ChargeAndVipUI* popup = open(2);
  VipDetailsUI* vip = popup->getVipPage();
  ASSERT_TRUE(vip->isActivited());
  EXPECT_FALSE(popup->getChargePage()->isActivited());
  EXPECT_EQ(vip->getShownLevel(), 15);
  // getShownLevel changes at once, while the panel text is read only after a second of engine
  // time.
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::showsText(vip->getLowerPanel(), "VIP15特权一"));
  ASSERT_TRUE(ui.widgets().press(buttonTagged(vip, VipDetailsUI::NEXT_TAG)));
  // Next at the last level stays there: the press is accepted but the level does not move.
  EXPECT_EQ(vip->getShownLevel(), 15);
  ASSERT_TRUE(ui.widgets().press(buttonTagged(vip, VipDetailsUI::PREVIOUS_TAG)));
  EXPECT_EQ(vip->getShownLevel(), 14);
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::showsText(vip->getLowerPanel(), "VIP14特权一"));
  // The lower panel shows the current level and the upper one the level after it, so at 14 they
  // read VIP14 and VIP15.
  EXPECT_TRUE(UiHarness::showsText(vip->getUpperPanel(), "VIP15特权一"));

  ASSERT_TRUE(ui.widgets().press(buttonTagged(popup, ChargeAndVipUI::RECHARGE_TAB_TAG)));
  EXPECT_EQ(popup->getTab(), 1);
  EXPECT_TRUE(popup->getChargePage()->isVisible());
  EXPECT_FALSE(vip->isVisible());
  // The chosen tab's button cannot be pressed again.
  EXPECT_FALSE(buttonTagged(popup, ChargeAndVipUI::RECHARGE_TAB_TAG)->isEnabled());
}

TEST_F(ChargeAndVipUITest, PreviousAtLevelZeroRedrawsNothing) {
  Player p;
  p.vip = 0;
  setPlayer(p);
  ChargeAndVipUI* popup = open(2);
  VipDetailsUI* vip = popup->getVipPage();
  // A player at VIP 0 starts on level 1, so the first press is a real step down to 0 and only the
  // second one meets the lower end.
  EXPECT_EQ(vip->getShownLevel(), 1);
  ASSERT_TRUE(ui.widgets().press(buttonTagged(vip, VipDetailsUI::PREVIOUS_TAG)));
  EXPECT_EQ(vip->getShownLevel(), 0);
  // Keeps the node's address. A redraw would put a new text holder in its place, so finding the
  // same pointer after the press shows that nothing was rebuilt.
  platform::Node* holder = vip->getLowerPanel()->getChildByTag(VipDetailsUI::TEXT_HOLDER_TAG);
  ASSERT_TRUE(ui.widgets().press(buttonTagged(vip, VipDetailsUI::PREVIOUS_TAG)));
  EXPECT_EQ(vip->getShownLevel(), 0);
  EXPECT_EQ(vip->getLowerPanel()->getChildByTag(VipDetailsUI::TEXT_HOLDER_TAG), holder);
}

}  // namespace
