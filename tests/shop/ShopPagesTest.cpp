/*
 * Plays through two tabs of MarketScene, the dragon souls on tab 3 and the special offer on tab 4,
 * mostly with taps and drags at screen positions. SetUp fills the dragon table and the local offer
 * table, while the stock and prices of the special offer come from messages the tests deliver. A
 * tap on a plate leads to a tip when the player falls short, or to a request on the captured link
 * and a waiting spinner. Other cases cover replies that end the spinner, drags, and a long grid
 * that builds only the rows near the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "core/ConfigRecords.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/ShopMessages.h"
#include "shop/ActityShopPage.h"
#include "shop/BuyDragonUI.h"
#include "shop/MarketScene.h"
#include "support/WidgetHarness.h"
#include "uikit/MessageUI.h"
#include "uikit/WaitProgress.h"

namespace {

using shop_test::makeTable;
using shop_test::Player;
using shop_test::Rows;
using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;
using testing_support::WidgetHarness;

class ShopPagesTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    Rows rows;
    // Row n costs 10 * n ingots. Row 2 alone needs VIP 3 and has its own prop, so it serves the
    // VIP checks at 20 ingots; row 3 costs 30 and needs no level.
    for (int n = 1; n <= 48; ++n) {
      rows.push_back({std::to_string(n), {{"prop", n == 2 ? "10203" : "30102"}, {"vip", n == 2 ? "3" : "0"}, {"dollar", std::to_string(n * 10)}}});
    }
    setTable(&GlobalData::m_DragonConfig, makeTable(rows));
    auto& offer = GlobalData::getInstance()->m_ActivityShopGoods;
    offer.clear();
    for (int id : {501, 502, 503, 504, 505, 506, 507}) {
      auto info = std::make_unique<ActivityShopInfo>();
      info->id = id;
      // 507 belongs to another activity, so it must not appear in the page's offer, which is 501
      // to 506.
      info->activity_id = id == 507 ? 10013 : ActityShopPage::ACTIVITY;
      info->name = "礼包" + std::to_string(id);
      info->icon = id;
      info->des = "特惠礼包" + std::to_string(id);
      info->number1 = 1;  // the table's price; the server's is the one that counts
      offer.push_back(std::move(info));
    }
  }
  // The goods list is shared through a singleton, so the rows added by SetUp are removed before
  // the next test can see them.
  void TearDown() override {
    GlobalData::getInstance()->m_ActivityShopGoods.clear();
    ShopTest::TearDown();
  }

  // A second call enters a new scene, so its pages have to be fetched again from the scene
  // returned.
  MarketScene* openTab(int tab) {
    m_scene = enter(MarketScene::create(tab));
    return m_scene;
  }
  // A tap on a part (frame or plate) of item n of a page; the spinner is taken off first.
  void tapPart(GoodsGridPage* page, int n, int part) {
    WaitProgress::Close();
    platform::Node* item = page->getItem(n);
    // ASSERT leaves only this helper, so the calling test goes on after a missing item.
    ASSERT_NE(item, nullptr);
    // The tap goes to a point on the screen and not to the node itself, so the item has to be
    // built and scrolled into view beforehand.
    engine.tap(WidgetHarness::centreOf(item->getChildByTag(part)));
    engine.advance(0.6);
  }

  // A row needs its three numbers in this order: goods id, remaining, price.
  static std::unique_ptr<ResActivityGoodsMessage> offerOf(const std::vector<std::vector<int32_t>>& goods) {
    auto message = std::make_unique<ResActivityGoodsMessage>();
    for (const auto& g : goods) {
      auto record = std::make_unique<ActivityGoods>();
      record->goodsId = g[0];
      record->remaining = g[1];
      record->price = g[2];
      message->goods.push_back(std::move(record));
    }
    return message;
  }

  MarketScene* m_scene = nullptr;
};

TEST_F(ShopPagesTest, DragonFramesGoByTheLastDigitOfTheProp) {
  // The frame number is the last digit plus 2: 10203 gives 3 and frame 5, 10208 gives 8 and frame
  // 10. A negative prop wraps into 0 to 9, so -7 counts as 3 and also gets frame 5.
  const struct {
    int32_t prop;
    const char* frame;
  } cases[] = {{10203, "imgEquipBg5.png"}, {10208, "imgEquipBg10.png"}, {30100, "imgEquipBg2.png"}, {-7, "imgEquipBg5.png"}};
  for (const auto& c : cases) EXPECT_EQ(BuyDragonUI::framePicture(c.prop), c.frame) << c.prop;
}

TEST_F(ShopPagesTest, ADragonSoulIsBoughtFromItsVipLevelWithEnoughIngots) {
  CapturedLink link;
  Player p;
  p.vip = 2;
  p.gold = 20;
  setPlayer(p);
  BuyDragonUI* page = openTab(3)->getDragonLayer();
  EXPECT_EQ(page->getContent()->getContentSize().height, BuyDragonUI::CONTENT_HEIGHT);
  ASSERT_NE(page->getItem(48), nullptr);
  EXPECT_TRUE(UiHarness::showsText(page, "vip3以上"));

  // The 20 ingots cover row 2, so only the missing VIP level can refuse this tap.
  tapPart(page, 2, GoodsGridPage::PLATE_TAG);
  EXPECT_EQ(lastTip(), "vip等级不够");
  // Changed with the page already open, so the level has to be read at the tap.
  PlayerManager::getCurrentPlayer()->vipLevel = 3;
  tapPart(page, 3, GoodsGridPage::PLATE_TAG);  // 30 ingots
  EXPECT_EQ(lastTip(), "元宝不足");
  tapPart(page, 2, GoodsGridPage::PLATE_TAG);  // VIP 3 exactly, 20 ingots exactly
  auto request = link.request<ReqBuyLongHunMessage>(lastIndexOf(link, ReqBuyLongHunMessage::_ID));
  ASSERT_NE(request, nullptr);
  // The request carries the row number 2, not the prop 10203.
  EXPECT_EQ(request->dragonId, 2);
  // One request in total: neither of the two refused taps sent anything.
  EXPECT_EQ(sentIds(link, {ReqBuyLongHunMessage::_ID}, 1).size(), 1u);

  // Another success code leaves the spinner; code 28 closes it with the tip.
  WaitProgress::Show();
  auto other = std::make_unique<ResSucceedMessage>();
  // The success message is shared by many actions and `tag` tells them apart. The page must react
  // to its own code and leave a spinner that belongs to something else.
  other->tag = 5;
  deliver(std::move(other));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  auto success = std::make_unique<ResSucceedMessage>();
  success->tag = BuyDragonUI::SUCCESS_CODE;
  deliver(std::move(success));
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPShow);
  EXPECT_EQ(lastTip(), "购买成功");

  // The frame shows the prop's description.
  tapPart(page, 1, GoodsGridPage::FRAME_TAG);
  auto* detail = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(UiHarness::showsText(detail, "上品龙魂"));
}

// A purchase the link refuses shows no spinner; one the server refuses ends its spinner at once.
TEST_F(ShopPagesTest, APurchaseShowsTheSpinnerOnlyWhileItsRequestWaits) {
  Player p;
  p.vip = 3;
  p.gold = 1000;
  setPlayer(p);
  {
    // No link is captured in this block, so a request cannot leave. Level and ingots are
    // sufficient, which means the spinner is absent because of the send and not because of a local
    // refusal.
    BuyDragonUI* dragons = openTab(3)->getDragonLayer();
    EXPECT_FALSE(spinnerShown());  // the special offer's own request was refused too
    tapPart(dragons, 2, GoodsGridPage::PLATE_TAG);
    EXPECT_FALSE(spinnerShown());
  }
  CapturedLink link;
  // The tab is opened again now that a link exists. The scene's own offer request goes out this
  // time, and the delivered offer ends its spinner before the purchase is tried.
  BuyDragonUI* dragons = openTab(3)->getDragonLayer();
  deliver(offerOf({{501, 3, 55}}));
  EXPECT_FALSE(spinnerShown());
  tapPart(dragons, 2, GoodsGridPage::PLATE_TAG);
  EXPECT_TRUE(spinnerShown());
  deliverCode(1002);
  EXPECT_FALSE(spinnerShown());

  ActityShopPage* offers = openTab(4)->getSpecialOfferLayer();
  // The items are made from the server's goods, so the offer must arrive before item 0 can be
  // tapped.
  deliver(offerOf({{501, 3, 55}}));
  tapPart(offers, 0, GoodsGridPage::PLATE_TAG);
  EXPECT_TRUE(spinnerShown());
  deliverCode(1002);
  EXPECT_FALSE(spinnerShown());
}

TEST_F(ShopPagesTest, ADragDoesNotBuyAndTheItemsBackgroundDoesNothing) {
  CapturedLink link;
  Player p;
  p.gold = 1000;
  setPlayer(p);
  BuyDragonUI* page = openTab(3)->getDragonLayer();
  WaitProgress::Close();
  platform::Node* plate = page->getItem(1)->getChildByTag(GoodsGridPage::PLATE_TAG);
  const platform::Vec2 at = WidgetHarness::centreOf(plate);
  // Row 1 costs 10 and needs no level, so a purchase would go through if this counted as a tap. A
  // move of 12 is a drag, while the move of 6 at the end of the test is still a tap.
  engine.drag(at, at + platform::Vec2(0, 12));
  engine.advance(0.6);
  // The background of the item, away from its frame and plate.
  const platform::Vec2 corner = page->getItem(1)->convertToWorldSpace(platform::Vec2(8, 130));
  engine.tap(corner);
  engine.advance(0.6);
  link.flush();
  EXPECT_TRUE(sentIds(link, {ReqBuyLongHunMessage::_ID}, 0).empty());
  EXPECT_EQ(UiHarness::findPopup<MessageUI>(), nullptr);

  // A short drag is still a tap.
  engine.drag(at, at + platform::Vec2(0, 6));
  EXPECT_EQ(sentIds(link, {ReqBuyLongHunMessage::_ID}, 1).size(), 1u);
}

TEST_F(ShopPagesTest, TheSpecialOfferPageShowsTheServersGoodsOneRecordIncluded) {
  CapturedLink link;
  ActityShopPage* page = openTab(4)->getSpecialOfferLayer();
  // The offer is asked for as the scene is built.
  auto open = link.request<ReqOpenActivityShopMessage>(lastIndexOf(link, ReqOpenActivityShopMessage::_ID));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shopType, 1);
  EXPECT_EQ(page->getOffer(), (std::vector<int32_t>{501, 502, 503, 504, 505, 506}));

  deliver(offerOf({{501, 3, 60}}));
  ASSERT_EQ(page->getGoods().size(), 1u);
  EXPECT_TRUE(UiHarness::showsText(page, "礼包501"));
  EXPECT_TRUE(UiHarness::showsText(page, "剩余：3"));

  // 999 is not in the local table but still takes a place. Seven goods in rows of three need 3
  // rows, where six would need 2, so the height is 3 * 305 + 34 = 949.
  deliver(offerOf({{501, 3, 60}, {502, 1, 0}, {503, 9, 10}, {504, 2, 5}, {505, 2, 5}, {506, 2, 5}, {999, 1, 5}}));
  EXPECT_EQ(page->getContent()->getContentSize().height, 3 * 305 + 34);
  // A single-goods message updates the matching record in place: 501 goes from 3 left at 60 to 2
  // left at 55.
  deliver([] {
    auto one = std::make_unique<ResOneActivityGoodsMessage>();
    one->goods = std::make_unique<ActivityGoods>();
    one->goods->goodsId = 501;
    one->goods->remaining = 2;
    one->goods->price = 55;
    return one;
  }());
  EXPECT_EQ(page->getGoods()[0].remaining, 2);
  EXPECT_TRUE(UiHarness::showsText(page, "剩余：2"));
  EXPECT_TRUE(UiHarness::showsText(page, "×55"));
}

TEST_F(ShopPagesTest, ALongSpecialOfferBuildsTheRowsInSightAndMoreAsTheGridScrolls) {
  CapturedLink link;
  Player p;
  p.gold = 1000;
  setPlayer(p);
  ActityShopPage* page = openTab(4)->getSpecialOfferLayer();
  std::vector<std::vector<int32_t>> goods;
  // The six ids repeat, so the remaining count is set to the index and serves as a unique mark:
  // the text with 3001 can only come from item 3001.
  for (int i = 0; i < 10000; ++i) goods.push_back({501 + i % 6, i, 5});
  deliver(offerOf(goods));
  // In rows of three the last index, 9999, falls in row 3333. That gives a height of 10 + 1033230
  // + 293 + 10 = 1033543.
  ASSERT_EQ(page->getGoods().size(), 10000u);
  // The content holds the last row at the step the rows are placed at (310 at this screen).
  EXPECT_EQ(page->getContent()->getContentSize().height, 10 + 3333 * 310 + 293 + 10);
  EXPECT_LT(page->getContent()->getChildrenCount(), 30u);
  EXPECT_TRUE(UiHarness::showsText(page, "剩余：0"));
  // An item outside the built rows is null, although its goods are in the list.
  EXPECT_EQ(page->getItem(9999), nullptr);

  // Scrolled to row 1,000: its goods are there to buy, the first ones gone.
  const float rowTop = page->getContent()->getContentSize().height - 10.0f - 1000.0f * 310.0f;
  // Heights grow upwards and rows are counted from the top. Row 1,000 has its top at 1033543 - 10
  // - 310000 = 723533, and the negative offset places it 600 above the bottom of the view.
  page->getScrollView()->setContentOffset(platform::Vec2(0, -(rowTop - 600.0f)));
  EXPECT_LT(page->getContent()->getChildrenCount(), 30u);
  EXPECT_EQ(page->getItem(0), nullptr);
  EXPECT_TRUE(UiHarness::showsText(page, "剩余：3001"));
  // Item 3001 is the middle one of row 1,000, which holds 3000 to 3002. Its goods id is 501 + 1 =
  // 502, since 3001 leaves 1 when divided by 6.
  tapPart(page, 3001, GoodsGridPage::PLATE_TAG);
  auto request = link.request<ReqBuyActivityGoodsMessage>(lastIndexOf(link, ReqBuyActivityGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->goodsId, 501 + 3001 % 6);

  // Scrolled to the end, the last goods sit inside the content.
  page->getScrollView()->setContentOffset(platform::Vec2(0, 0));
  platform::Node* last = page->getItem(9999);
  ASSERT_NE(last, nullptr);
  // The position is the item's top edge, so subtracting the height gives the bottom. The last row
  // starts at 303 and is 293 high, which leaves the margin of 10.
  EXPECT_GE(last->getPositionY() - last->getContentSize().height, 0.0f);
  EXPECT_TRUE(UiHarness::showsText(page, "剩余：9999"));
}

TEST_F(ShopPagesTest, ASpecialOfferIsCheckedAgainstTheServersPrice) {
  CapturedLink link;
  Player p;
  // One short of the server's price of 55 but well above the table's price of 1, so a refusal
  // shows which of the two is used.
  p.gold = 54;
  setPlayer(p);
  ActityShopPage* page = openTab(4)->getSpecialOfferLayer();
  deliver(offerOf({{501, 3, 55}, {502, 1, 0}, {999, 1, 5}}));

  tapPart(page, 0, GoodsGridPage::PLATE_TAG);
  EXPECT_EQ(lastTip(), "元宝不足");
  // A price of 0 is treated as unknown, not as free, and the tap buys nothing.
  tapPart(page, 1, GoodsGridPage::PLATE_TAG);
  EXPECT_EQ(lastTip(), "价格未知");
  // Goods the table does not offer buy and show nothing.
  tapPart(page, 2, GoodsGridPage::PLATE_TAG);
  tapPart(page, 2, GoodsGridPage::FRAME_TAG);
  EXPECT_EQ(UiHarness::findPopup<MessageUI>(), nullptr);
  link.flush();
  EXPECT_TRUE(sentIds(link, {ReqBuyActivityGoodsMessage::_ID}, 0).empty());

  // values[1] holds the ingots the page checks. At 55 they match the price exactly, which is
  // enough.
  PlayerManager::getCurrentPlayer()->values[1] = 55;
  tapPart(page, 0, GoodsGridPage::PLATE_TAG);
  auto request = link.request<ReqBuyActivityGoodsMessage>(lastIndexOf(link, ReqBuyActivityGoodsMessage::_ID));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->shopType, 1);
  EXPECT_EQ(request->goodsId, 501);

  auto success = std::make_unique<ResSucceedMessage>();
  // The tip for a finished purchase depends on this code, as on the dragon page with its own code
  // and text.
  success->tag = ActityShopPage::SUCCESS_CODE;
  deliver(std::move(success));
  EXPECT_EQ(lastTip(), "购买特惠商城道具成功");
}

}  // namespace
