/*
 * Tests the market page from the goods on its board to the purchases made there. The offer goes
 * into MarketManger first and the scene is entered afterwards, so the page builds its cells from
 * the store; later messages then change both. Two purchase paths are followed: goods are bought by
 * slot number and reported only when the server confirms them, while cards go through an order
 * message to the Java pay call. A CapturedLink must exist before a press whose request should go
 * out, since without one the link refuses it. Several tests also check that answers end only the
 * request they belong to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/RechargeMessages.h"
#include "protocol/ShopMessages.h"
#include "shop/MarketLayer.h"
#include "shop/MarketScene.h"
#include "shop/MarketVipInfoAlert.h"
#include "social/FriendPromptUI.h"
#include "support/NodeFinder.h"
#include "uikit/ImageTextMessageUI.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using shop_test::Player;
using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;

// One goods entry on sale. The slot is what a purchase sends back to the server, not the item id.
// Price type 1 is ingots and 2 is silver. A discount of 8 is shown as 8折, and 10 means full price.
struct Offer {
  int8_t slot;
  int32_t itemId;
  int8_t priceType;
  int8_t discount;
  int32_t price;
};

// Builds the server's offer message, which owns its goods. openMarket feeds it straight to the
// store, and tests deliver it to a live page as well. An empty list stands for a store with
// nothing on sale.
std::unique_ptr<ResSellGoodsMessage> sellGoods(int16_t cost, const std::vector<Offer>& offers) {
  auto message = std::make_unique<ResSellGoodsMessage>();
  message->refreshCost = cost;
  for (const Offer& offer : offers) {
    auto goods = std::make_unique<SellGoods>();
    goods->slot = offer.slot;
    goods->itemId = offer.itemId;
    goods->priceType = offer.priceType;
    goods->discount = offer.discount;
    goods->price = offer.price;
    message->goods.push_back(std::move(goods));
  }
  return message;
}

// Tests index into this list: 0 costs 100 ingots, 1 is a pill for 5000 silver, 2 is an item below
// 20001, and 3 is a plain prop.
const std::vector<Offer> kSix = {{1, 20003, 1, 10, 100}, {2, 20012, 2, 8, 5000}, {3, 10005, 1, 10, 30},
                                 {4, 20020, 2, 10, 800}, {5, 21100, 1, 5, 60},   {6, 30102, 1, 10, 90}};

// Searches the whole tree below root and returns null when the tag is not found.
platform::ControlButton* buttonTagged(platform::Node* root, int tag) {
  for (auto* button : testing_support::findAllByType<platform::ControlButton>(root)) {
    if (button->getTag() == tag) return button;
  }
  return nullptr;
}

class MarketLayerTest : public ShopTest {
 protected:
  // The store has to be filled before the scene is created. The message is a temporary that dies
  // at the end of the statement, so its pointer is good only during the update call.
  MarketLayer* openMarket(const std::vector<Offer>& offers = kSix, int16_t cost = 20) {
    MarketManger::updateMarketSellData(sellGoods(cost, offers).get());
    m_scene = enter(MarketScene::create(1));
    return m_scene != nullptr ? m_scene->getMarketLayer() : nullptr;
  }
  // A cell and its buy button carry the same tag, so the lookup takes two steps: the cell among
  // the board's children, then the button among the cell's. Goods without a cell give null.
  static platform::ControlButton* buyButton(MarketLayer* page, int i) {
    platform::Node* cell = page->getBoard()->getChildByTag(MarketLayer::cellTag(i));
    return cell != nullptr ? cell->getChildByTag<platform::ControlButton*>(MarketLayer::cellTag(i)) : nullptr;
  }
  static platform::ControlButton* pictureButton(MarketLayer* page, int i) {
    platform::Node* cell = page->getBoard()->getChildByTag(MarketLayer::cellTag(i));
    return cell != nullptr ? cell->getChildByTag<platform::ControlButton*>(MarketLayer::pictureTag(i)) : nullptr;
  }
  // The result is kept before time moves on. Without the advance, the next press on the same
  // button would fall into its hold.
  bool press(platform::ControlButton* button) {
    const bool pressed = ui.widgets().press(button);
    engine.advance(1.1);  // every press holds its button for a second
    return pressed;
  }

  // Set by openMarket. Tests use it to switch tabs or to fetch the page again.
  MarketScene* m_scene = nullptr;
};

TEST_F(MarketLayerTest, SixGoodsInTwoRowsWithTheirNamesPricesAndDiscounts) {
  MarketLayer* page = openMarket();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getGoods().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    platform::Node* cell = page->getBoard()->getChildByTag(MarketLayer::CELL_TAG_BASE + i);
    ASSERT_NE(cell, nullptr) << i;
    const float middle = page->getBoard()->getContentSize().height / 2.0f;
    // Y grows upwards, so goods 0 to 2 belong above the middle of the board and goods 3 to 5 below
    // it.
    EXPECT_EQ(cell->getPositionY() > middle, i < 3) << i;
  }
  EXPECT_TRUE(UiHarness::showsText(page, "洗髓丹"));
  EXPECT_TRUE(UiHarness::showsText(page, "×5000"));
  // Discount 10 has no badge; 8 and 5 have theirs.
  EXPECT_TRUE(UiHarness::showsText(page, "8折促销"));
  EXPECT_TRUE(UiHarness::showsText(page, "5折促销"));
  EXPECT_FALSE(UiHarness::showsText(page, "10折促销"));
}

TEST_F(MarketLayerTest, ALongOfferBuildsOnlyTheCellsOnTopOfTheBoardsSixPlaces) {
  CapturedLink link;
  Player p;
  p.gold = 20000;
  setPlayer(p);
  std::vector<Offer> offers;
  // A slot is an int8_t, so the remainder keeps it in range. The price 7 + i differs for each
  // entry, so a price on the page identifies its goods.
  for (int i = 0; i < 10000; ++i) offers.push_back({static_cast<int8_t>(i % 100), 20003, 1, 10, 7 + i});
  MarketLayer* page = openMarket(offers);
  ASSERT_EQ(page->getGoods().size(), 10000u);
  // The upper row's first three, and over the lower row's places the last goods of each column.
  std::vector<int> shown;
  for (platform::Node* child : page->getBoard()->getChildren()) {
    // The board may have other children; only tags from the cell base upwards count as cells.
    if (child->getTag() >= MarketLayer::CELL_TAG_BASE) shown.push_back(child->getTag());
  }
  std::vector<int> expected;
  // From index 3 on, goods i falls in column i % 3 of the lower row, so later goods cover earlier
  // ones: 9997, 9998 and 9999 end up on top in columns 1, 2 and 0.
  for (int i : {0, 1, 2, 9997, 9998, 9999}) expected.push_back(MarketLayer::cellTag(i));
  EXPECT_EQ(shown, expected);
  // Goods 9999 costs 7 + 9999 = 10006. Goods 9996 would show 10003, but it shares column 0 with
  // 9999 and gets no cell.
  EXPECT_TRUE(UiHarness::showsText(page, "×10006"));
  EXPECT_FALSE(UiHarness::showsText(page, "×10003"));
  ASSERT_TRUE(press(buyButton(page, 1)));
  link.flush();
  auto request = link.request<ReqShopGoodsMessage>(lastIndexOf(link, ReqShopGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->slot, 1);
}

TEST_F(MarketLayerTest, PastAThousandGoodsTheBuyButtonsStillBuyAndTheCellsStillGo) {
  CapturedLink link;
  Player p;
  p.gold = 20000;
  setPlayer(p);
  std::vector<Offer> offers;
  for (int i = 0; i < 1003; ++i) offers.push_back({static_cast<int8_t>(i % 50), 20003, 1, 10, 7 + i});
  // The other slots stop at 49, so a request with slot 99 can only come from goods 1000. With 1003
  // goods, that one is among the last three and therefore has a cell.
  offers[1000].slot = 99;
  MarketLayer* page = openMarket(offers);
  ASSERT_NE(page, nullptr);
  // refresh rebuilds the board. A cell left behind by the clean-up would raise the count.
  const size_t children = page->getBoard()->getChildrenCount();
  page->refresh();
  EXPECT_EQ(page->getBoard()->getChildrenCount(), children);

  ASSERT_TRUE(press(buyButton(page, 1000)));
  // A detail popup here would mean that the buy button's tag was taken for a picture's.
  EXPECT_EQ(UiHarness::findPopup<ImageTextMessageUI>(), nullptr);
  link.flush();
  auto request = link.request<ReqShopGoodsMessage>(lastIndexOf(link, ReqShopGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->slot, 99);
}

TEST_F(MarketLayerTest, TheBoardMakesRoomForTheCardsOnlyWhileCardPurchasesAreOn) {
  // 0xFE sets each bit but the lowest and 0x01 sets only the lowest, so the two cases together
  // show that this one bit decides. With the cards on, the board moves down by 220, from 927 to
  // 707.
  const struct {
    uint8_t switches;
    bool cards;
    float top;
  } cases[] = {{0xFE, false, 1280 - 353}, {0x01, true, 1280 - 353 - 220}};
  for (const auto& c : cases) {
    // Set before the market opens, so each case gets a page built under its own switch.
    GlobalData::iosindex = c.switches;
    MarketLayer* page = openMarket();
    EXPECT_EQ(page->hasCardPanels(), c.cards);
    platform::Node* board = page->getBoard();
    EXPECT_EQ(board->getPositionY(), c.top);
    EXPECT_EQ(UiHarness::showsText(page, "25元金卡"), c.cards);
  }
}

TEST_F(MarketLayerTest, ABuyChecksTheCurrencySendsTheSlotAndTakesTheGoodsOffSale) {
  CapturedLink link;
  Player p;
  p.gold = 100;  // exactly the first goods' price
  // One short of the second goods' 5000, while the ingots match the first goods' price exactly.
  // This pins down both sides of the comparison.
  p.silver = 4999;
  setPlayer(p);
  MarketLayer* page = openMarket();

  // Silver short by one for the second goods.
  ASSERT_TRUE(press(buyButton(page, 1)));
  EXPECT_EQ(lastTip(), "银两不足");

  ASSERT_TRUE(press(buyButton(page, 0)));
  EXPECT_EQ(sentIds(link, {ReqShopGoodsMessage::_ID}, 1), std::vector<int32_t>{ReqShopGoodsMessage::_ID});
  auto request = link.request<ReqShopGoodsMessage>(lastIndexOf(link, ReqShopGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->slot, 1);
  // The goods leave the store as soon as the request is out, without waiting for the confirmation.
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{20003}), nullptr);
  EXPECT_TRUE(page->getGoods()[0].sold);
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  // An ingot purchase is reported to the analytics kit, with its name and price, once the
  // server confirms it.
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
  auto confirmed = std::make_unique<ResMsgCodeMessage>();
  // 10301 is the server's confirmation of a purchase; it also ends the spinner.
  confirmed->code = 10301;
  deliver(std::move(confirmed));
  ASSERT_EQ(umeng::MobClickCpp::records().size(), 1u);
  EXPECT_EQ(umeng::MobClickCpp::records().back().call, "buy");
  EXPECT_EQ(umeng::MobClickCpp::records().back().args, (std::vector<std::string>{"洗髓丹", "1", "100"}));
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);

  // The dead cell stays until the next rebuild and buys nothing more.
  ASSERT_TRUE(press(buyButton(page, 0)));
  link.flush();
  // Still the one request from before: goods marked as sold are not sent again.
  EXPECT_EQ(sentIds(link, {ReqShopGoodsMessage::_ID}, 1).size(), 1u);

  // The server's new offer rebuilds the board.
  deliver(sellGoods(20, {{1, 10005, 1, 10, 30}}));
  EXPECT_EQ(page->getGoods().size(), 1u);
  EXPECT_EQ(page->getBoard()->getChildByTag(MarketLayer::CELL_TAG_BASE + 1), nullptr);
}

TEST_F(MarketLayerTest, ABuyTheLinkRefusedChangesNothingAndARefusedOneIsNeverReported) {
  Player p;
  p.gold = 1000;
  setPlayer(p);
  MarketLayer* page = openMarket();
  // No CapturedLink exists yet, so nothing is sent, and the goods must stay on sale both on the
  // page and in the store.
  ASSERT_TRUE(press(buyButton(page, 0)));
  EXPECT_FALSE(page->getGoods()[0].sold);
  EXPECT_NE(MarketManger::getSellGoods(int64_t{20003}), nullptr);
  // There may be no instance before the first spinner, so null is tested first and counts as no
  // spinner.
  EXPECT_TRUE(WaitProgress::getInstance() == nullptr || WaitProgress::getInstance()->getState() == WaitProgress::WPNormal);

  CapturedLink link;
  ASSERT_TRUE(press(buyButton(page, 0)));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  // The refusal ends the wait and drops the purchase kept for reporting, so the confirmation that
  // follows has nothing to report.
  refusal->code = 1002;
  deliver(std::move(refusal));
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  // A later confirmation is not the refused purchase's.
  auto confirmed = std::make_unique<ResMsgCodeMessage>();
  confirmed->code = 10301;
  deliver(std::move(confirmed));
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
}

TEST_F(MarketLayerTest, TheStoresListAndTheBuyAndCardCodesLeaveAnotherRequestsSpinnerUp) {
  MarketLayer* page = openMarket();
  ASSERT_NE(page, nullptr);
  CapturedLink link;
  // Someone else's request, which no result code ends.
  PendingRequest other;
  ASSERT_TRUE(other.send(std::make_unique<ReqRefrensTimeMessage>(),
                         AwaitedAnswer().answer(ResRefrensTimeMessage::_ID).codesRefuse(false)));
  // The same goods again, so the test is about the spinner and not about a changed board.
  deliver(sellGoods(20, kSix));
  // One code belongs to buying goods and the other to buying a card. Neither may close a spinner
  // that the page did not put up.
  for (int32_t code : {10301, 11021}) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    deliver(std::move(message));
  }
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  EXPECT_TRUE(other.isPending());
  other.cancel();
}

TEST_F(MarketLayerTest, AfterBuyAllEmptiesTheStoreTheOldCellsBuyNothing) {
  CapturedLink link;
  Player p;
  p.gold = 100000;
  p.silver = 100000;
  setPlayer(p);
  MarketLayer* page = openMarket();
  ASSERT_TRUE(press(page->getChildByTag<platform::ControlButton*>(MarketLayer::BUY_ALL_TAG)));
  auto* prompt = UiHarness::findPopup<FriendPromptUI>();
  ASSERT_NE(prompt, nullptr);
  // Mode 12 is the question before buying everything; the paid refresh uses 11.
  EXPECT_EQ(prompt->getMode(), 12);
  ASSERT_TRUE(ui.pressButton(prompt, FriendPromptUI::CONFIRM_TAG));
  ui.settle();
  EXPECT_TRUE(MarketManger::getSellGoodses(nullptr).empty());
  // Counted after the buy-all, so only a request from the old cell could raise the number.
  const size_t before = sentIds(link, {ReqShopGoodsMessage::_ID}, 1).size();

  // The store is empty, but the cell for goods 2 is still on the board and can be pressed.
  ASSERT_TRUE(press(buyButton(page, 2)));
  link.flush();
  EXPECT_EQ(sentIds(link, {ReqShopGoodsMessage::_ID}, before).size(), before);
}

TEST_F(MarketLayerTest, RefreshIsFreeWhenTheCountdownIsOutAndAsksForIngotsOtherwise) {
  CapturedLink link;
  // Attribute 68 holds the seconds until the free refresh; 0 means it is free now.
  PlayerManager::setAttribute(68, 0);
  MarketLayer* page = openMarket();
  ASSERT_TRUE(press(page->getChildByTag<platform::ControlButton*>(MarketLayer::REFRESH_TAG)));
  auto request = link.request<ReqRefreshGoodsMessage>(lastIndexOf(link, ReqRefreshGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->shopKind, 1);
  EXPECT_EQ(UiHarness::findPopup<FriendPromptUI>(), nullptr);

  PlayerManager::setAttribute(68, 600);
  // The page takes the countdown over when it refreshes, so the new value needs this call before
  // the press.
  page->refresh();
  ASSERT_TRUE(press(page->getChildByTag<platform::ControlButton*>(MarketLayer::REFRESH_TAG)));
  auto* prompt = UiHarness::findPopup<FriendPromptUI>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getMode(), 11);
  // The prompt has to be gone before the last check, which looks for one that was newly opened.
  ASSERT_TRUE(ui.pressClose(prompt));
  ui.settle();

  // Without a paid-refresh price nothing opens.
  MarketManger::setRefreshCost(0);
  ASSERT_TRUE(press(page->getChildByTag<platform::ControlButton*>(MarketLayer::REFRESH_TAG)));
  EXPECT_EQ(UiHarness::findPopup<FriendPromptUI>(), nullptr);
}

TEST_F(MarketLayerTest, TheCountdownTicksDownToTheFreeRefresh) {
  // 3660 seconds are one hour and one minute. At 0 and below, the free text replaces the clock, so
  // a late tick cannot show a negative time.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{3660, "01:01:00后免费刷新"}, {59, "00:00:59后免费刷新"}, {0, "当前可免费刷新"}, {-5, "当前可免费刷新"}};
  for (const auto& c : cases) EXPECT_EQ(MarketLayer::countdownText(c.seconds), c.text) << c.seconds;

  // One second above the expected text: a single tick brings 3661 down to 3660, which reads
  // 01:01:00.
  PlayerManager::setAttribute(68, 3661);
  MarketLayer* page = openMarket();
  engine.advance(1.0);
  EXPECT_EQ(page->getCountdownLabel()->getString(), "01:01:00后免费刷新");
  // The last second: one tick reaches 0 and the label changes to the free text.
  PlayerManager::setAttribute(68, 1);
  page->refresh();
  engine.advance(1.0);
  EXPECT_EQ(page->getCountdownLabel()->getString(), "当前可免费刷新");
}

TEST_F(MarketLayerTest, APillsDetailTellsTheUsesLeft) {
  auto use = [](int32_t id, int8_t count) {
    PropUseNum record;
    record.itemId = id;
    record.useCount = count;
    return record;
  };
  // The cases store only pointers to these records, so the records need names and must outlive the
  // loop.
  const PropUseNum eleven = use(20011, 4);
  const PropUseNum three = use(20003, 2);
  // A record's number is returned as it stands, 4 for 4 and 2 for 2; it is not subtracted from the
  // limit of 5. Item 20012 reads the record of 20011, and without one it allows 15. Item 20004
  // does not share the record of 20003, so it keeps the full 5.
  const struct {
    int32_t item;
    std::vector<const PropUseNum*> uses;
    int left;
  } cases[] = {{20012, {}, 15}, {20012, {&eleven}, 4}, {20003, {}, 5}, {20003, {&three}, 2}, {20004, {&three}, 5}};
  for (const auto& c : cases) EXPECT_EQ(MarketLayer::pillUsesLeft(c.item, 5, c.uses), c.left) << c.item;

  // The limit comes from the VIP row of the player's level. With medicine at 5, the pill 20012
  // allows 15 uses, the number in the text below.
  setTable(&GlobalData::m_VipConfig, shop_test::makeTable({{"0", {{"medicine", "5"}}}}));
  MarketLayer* page = openMarket();
  ASSERT_TRUE(press(pictureButton(page, 1)));
  auto* detail = UiHarness::findPopup<ImageTextMessageUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(UiHarness::showsText(detail, "服用后增加气血，此丹药还可服用：15次。"));
  // Closed before the next picture is pressed, so that findPopup cannot return the old detail.
  ASSERT_TRUE(ui.pressButton(detail, ImageTextMessageUI::CONFIRM_TAG));
  ui.settle();

  // A plain prop shows its description alone; an item below 20001 opens nothing.
  ASSERT_TRUE(press(pictureButton(page, 3)));
  detail = UiHarness::findPopup<ImageTextMessageUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(UiHarness::showsText(detail, "力气大增"));
  ASSERT_TRUE(ui.pressButton(detail, ImageTextMessageUI::CONFIRM_TAG));
  ui.settle();
  ASSERT_TRUE(press(pictureButton(page, 2)));
  EXPECT_EQ(UiHarness::findPopup<ImageTextMessageUI>(), nullptr);
}

TEST_F(MarketLayerTest, ACardPurchaseGoesFromThePressToTheJavaPayCall) {
  CapturedLink link;
  MarketLayer* page = openMarket();
  ASSERT_TRUE(page->hasCardPanels());
  // An order nobody asked for is dropped.
  deliver([] {
    auto order = std::make_unique<ResPlayMoneyMessage>();
    // The order is complete, so it can only be dropped because no purchase is pending.
    order->value1 = 25;
    order->value2 = 4242;
    order->text2 = "unasked";
    return order;
  }());
  EXPECT_TRUE(payCalls().empty());

  auto* buy = buttonTagged(page, MarketLayer::GOLD_CARD_BUY_TAG);
  ASSERT_TRUE(press(buy));
  // The gap runs on the clock that passMillis moves, not on the 1.1 s of engine time inside press:
  // 4000 ms is still too early.
  passMillis(4000);
  ASSERT_TRUE(press(buttonTagged(page, MarketLayer::SUPREME_CARD_BUY_TAG)));
  link.flush();
  // Both cards share the one 5-second gap.
  EXPECT_EQ(sentIds(link, {ReqPlayYueKaMessage::_ID, ReqPlayYearCardMessage::_ID}, 1),
            std::vector<int32_t>{ReqPlayYueKaMessage::_ID});
  EXPECT_TRUE(PayOrder::isPurchasePending());

  auto order = std::make_unique<ResPlayMoneyMessage>();
  order->value1 = 25;
  order->value2 = 9001;
  order->text2 = "sig";
  deliver(std::move(order));
  // 25 and 9001 are taken from the order's value1 and value2. The fifth argument, 30, is not the
  // card: the recharge page's pack purchase passes the same number.
  EXPECT_EQ(payCalls(), (std::vector<std::vector<std::string>>{{"3", "青峰一区", "7001", "张三", "30", "9001", "25", "sig"}}));
  auto agent = link.request<ReqAgentMessage>(lastIndexOf(link, ReqAgentMessage::_ID));
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->value2, 9001);

  // 4000 + 1000 ms completes the five seconds since the gold card's request, so the other card can
  // go now.
  passMillis(1000);
  ASSERT_TRUE(press(buttonTagged(page, MarketLayer::SUPREME_CARD_BUY_TAG)));
  EXPECT_EQ(sentIds(link, {ReqPlayYueKaMessage::_ID, ReqPlayYearCardMessage::_ID}, 2),
            (std::vector<int32_t>{ReqPlayYueKaMessage::_ID, ReqPlayYearCardMessage::_ID}));
}

TEST_F(MarketLayerTest, TheCardNoticesAndTheGoldCardDialogOnlyOnTheMarketTab) {
  MarketLayer* page = openMarket();
  ASSERT_TRUE(press(buttonTagged(page, MarketLayer::GOLD_CARD_INFO_TAG)));
  auto* alert = UiHarness::findPopup<MarketVipInfoAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(UiHarness::showsText(alert, "购买之后立即获得300元宝，次日起每天可领取100元宝，持续30天。\n奖励发放时间为24:00点。"));
  ASSERT_TRUE(ui.pressButton(alert, MarketVipInfoAlert::OK_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MarketVipInfoAlert>(), nullptr);

  auto goldCard = [] {
    auto up = std::make_unique<ResAttbuteUpMessage>();
    // The same attribute arrives twice in one message, yet only one dialog may follow.
    for (int i = 0; i < 2; ++i) {
      auto attribute = std::make_unique<PlayerAttbute>();
      attribute->attrId = 63;
      attribute->value = 1;
      up->attributes.push_back(std::move(attribute));
    }
    return up;
  };
  // On another tab the market page shows nothing.
  m_scene->onTabSelected(1);
  deliver(goldCard());
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<MessageUI>(), nullptr);
  m_scene->onTabSelected(0);
  deliver(goldCard());
  ui.settle();
  // Exactly one popup: the doubled attribute opens one dialog, and the message received on the
  // other tab is not made up for later.
  ASSERT_EQ(UiHarness::popups().size(), 1u);
  EXPECT_TRUE(UiHarness::showsText(UiHarness::findPopup<MessageUI>(),
                                   "您已是金卡玩家，从购买金卡次日起连续30天将以邮件形式每日发送100元宝，别忘了领取哦！"));
}

TEST_F(MarketLayerTest, LeavingTakesThePagesHandlersButTheOrderStillReachesJava) {
  CapturedLink link;
  openMarket();
  // The purchase has to be started before leaving, because an order with nothing pending is
  // dropped.
  ASSERT_TRUE(press(buttonTagged(m_scene->getMarketLayer(), MarketLayer::GOLD_CARD_BUY_TAG)));
  switchScene();
  // The page's handlers went with it: a new offer reaches only the store.
  deliver(sellGoods(0, {}));
  auto order = std::make_unique<ResPlayMoneyMessage>();
  order->value2 = 77;
  deliver(std::move(order));
  // The order still produces its one Pay call, so handling it must not depend on the page that
  // started the purchase.
  EXPECT_EQ(payCalls().size(), 1u);
}

}  // namespace
