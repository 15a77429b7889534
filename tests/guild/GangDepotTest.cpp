/*
 * Checks the guild depot and its two card pages, the shop and the warehouse, from layout to
 * exchange. The fixture opens the depot with a chosen contribution and taps a card's frame or
 * button at its real window position, so hit testing and drag detection take part. A button tap
 * compares the price with the contribution and sends a request; the success code that follows is
 * answered by the page that is active. Item details depend on the current player's use records,
 * which setUses replaces.
 */
#include <gtest/gtest.h>

#include "GuildFeatureTest.h"
#include "guild/GangDepot.h"
#include "guild/GangMingmenUI.h"
#include "guild/GangShopUI.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/ImageTextMessageUI.h"

namespace {

using guild_test::GuildFeatureTest;
using hub_test::sentOf;

class GangDepotTest : public GuildFeatureTest {
 protected:
  GangDepot* openDepot(int32_t contribution) {
    makeGuild(1, 3, contribution);
    return ui.open(GangDepot::create());
  }
  // The window point of a card's part (frame or button), or false when the card lacks it.
  static bool partAt(GangDepotPage* page, int index, int part, platform::Vec2& point) {
    // Cards are found by position, not by item, which keeps two cards of one item apart.
    platform::Node* card = page->getContainer()->getChildByTag(GangDepotPage::CARD_TAG + index);
    platform::Node* hit = card != nullptr ? card->getChildByTag(part) : nullptr;
    if (hit == nullptr) return false;
    const platform::Size size = hit->getContentSize();
    // The centre is taken in the part's own space and converted to the window, so the point
    // accounts for where the scrolled container stands at that moment.
    point = hit->convertToWorldSpace(platform::Vec2(size.width / 2.0f, size.height / 2.0f));
    return true;
  }
  // True tells that the part exists and was tapped, not that the page acted on it. Callers check
  // the tip or the request for that.
  bool tapPart(GangDepotPage* page, int index, int part) {
    platform::Vec2 point;
    if (!partAt(page, index, part, point)) return false;
    engine.tap(point);
    return true;
  }
  // The records are cleared first, so no use from an earlier case counts in the next one.
  static void setUses(std::vector<std::pair<int32_t, int8_t>> uses) {
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    player->itemUses.clear();
    for (const auto& [id, count] : uses) {
      auto use = std::make_unique<PropUseNum>();
      use->itemId = id;
      use->useCount = count;
      player->itemUses.push_back(std::move(use));
    }
  }
};

TEST_F(GangDepotTest, PillDetailsCountByTheBackpacksRule) {
  // The number in the text is the recorded count itself: a record of 4 for 20003 reads 4. Without
  // a matching record a number of the pill's own appears, 15 for 20012 and 5 for 20003. A record
  // of 20013 counts for 20012, but one of 20012 does not count for 20003. Props that are no pills
  // show plain text, and 20000 gives an empty one.
  const struct {
    int prop;
    std::vector<std::pair<int32_t, int8_t>> uses;
    const char* text;
  } cases[] = {{20012, {}, "丹药20012服用增加属性，此丹药还可服用：15次。"},
               {20012, {{20013, 2}}, "丹药20012服用增加属性，此丹药还可服用：2次。"},
               {20003, {{20012, 1}}, "丹药20003服用增加属性，此丹药还可服用：5次。"},
               {20003, {{20003, 4}}, "丹药20003服用增加属性，此丹药还可服用：4次。"},
               {21500, {}, "秘籍残页可合成秘籍"},
               {21001, {}, "铜钥匙开宝箱"},
               {20000, {}, ""}};
  for (const auto& c : cases) {
    setUses(c.uses);
    EXPECT_EQ(GangShopUI::detailText(c.prop), c.text) << c.prop;
  }
}

TEST_F(GangDepotTest, ShopCardsTakeTheTablesOrderAndExchangeWithinTheContribution) {
  testing_support::CapturedLink link;
  GangDepot* depot = openDepot(30);
  EXPECT_TRUE(testing_support::UiHarness::showsText(depot, "你的贡献值为:30"));
  GangShopUI* shop = depot->shop();
  // The keys are ordered as text, so "200" stands between "2" and "3". The card indexes used below
  // follow this order.
  EXPECT_EQ(shop->rowKeys(), (std::vector<std::string>{"1", "2", "200", "3"}));
  EXPECT_TRUE(testing_support::UiHarness::showsText(shop, "丹药20003×1"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(shop, "帮贡×30"));

  // The first card costs more than the 30 points held. The next costs exactly 30 and passes, so
  // the check must refuse only a price above the contribution.
  ASSERT_TRUE(tapPart(shop, 0, GangDepotPage::BUTTON_TAG));
  EXPECT_EQ(lastTip(), "贡献值不足");
  ASSERT_TRUE(tapPart(shop, 1, GangDepotPage::BUTTON_TAG));  // price 30, contribution 30
  auto sent = sentOf<ReqExchangePropMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->storageId, 2);
  ASSERT_TRUE(tapPart(shop, 2, GangDepotPage::BUTTON_TAG));  // row 200 has no byte
  EXPECT_EQ(sentOf<ReqExchangePropMessage>(link).size(), 1u);

  // Only the active page takes its success code.
  const size_t tips = tipCount();
  // The shop is the active page here, so the warehouse's code must leave the tip count unchanged.
  succeed(GangMingmenUI::EXCHANGED_CODE);
  EXPECT_EQ(tipCount(), tips);
  succeed(GangShopUI::EXCHANGED_CODE);
  EXPECT_EQ(lastTip(), "兑换成功");

  // The frame opens the detail, the button exchanges. The text comes from the same rule as
  // detailText, here without any use record.
  ASSERT_TRUE(tapPart(shop, 0, GangDepotPage::FRAME_TAG));
  ImageTextMessageUI* detail = ui.findPopup<ImageTextMessageUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(detail, "丹药20012服用增加属性，此丹药还可服用：15次。"));
}

TEST_F(GangDepotTest, ADragOfTenPointsSelectsNothingAndNineStillActs) {
  testing_support::CapturedLink link;
  // The large contribution makes sure that a missing request is due to the drag and not to the
  // price.
  GangDepot* depot = openDepot(1000);
  platform::Vec2 point;
  ASSERT_TRUE(partAt(depot->shop(), 3, GangDepotPage::BUTTON_TAG, point));
  // A movement of 10 points already counts as a drag, one of 9 is still a tap. The single request
  // at the end belongs to the second movement.
  engine.drag(point, point + platform::Vec2(10, 0));
  EXPECT_TRUE(sentOf<ReqExchangePropMessage>(link).empty());
  engine.drag(point, point + platform::Vec2(9, 0));
  EXPECT_EQ(sentOf<ReqExchangePropMessage>(link).size(), 1u);
}

TEST_F(GangDepotTest, SevenWarehouseEntriesMakeThreeRowsWithTheFirstOnTop) {
  testing_support::CapturedLink link;
  GangDepot* depot = openDepot(100);
  // The warehouse is asked for when the depot opens, before its tab is chosen.
  EXPECT_EQ(sentOf<ReqOpenMMWarehouseMessage>(link).size(), 1u);
  ASSERT_TRUE(ui.pressButton(depot, GangDepot::WAREHOUSE_TAB_TAG));
  EXPECT_TRUE(depot->warehouse()->isActivited());
  EXPECT_FALSE(depot->shop()->isActivited());
  warehouse({{21152, 40}, {21500, 3}, {20003, 2}, {21001, 1}, {20012, 5}, {21153, 6}, {21154, 7}}, 100);
  GangMingmenUI* page = depot->warehouse();
  // Three cards share a row, so seven entries need three rows of 265 points: 795. The view is 679
  // high, and the offset 679 - 795 = -116 puts the top of the content at the top of the view.
  EXPECT_EQ(page->getScrollView()->getContainerSize().height, 795.0f);
  EXPECT_EQ(page->getScrollView()->getContentOffset().y, 679.0f - 795.0f);
  EXPECT_EQ(GangDepotPage::cardCentre(0, 7), platform::Vec2(100, 662));
  // Card 6 opens the third row, in the same column as card 0 and two row heights lower: 662 - 2 *
  // 265 = 132.
  EXPECT_EQ(GangDepotPage::cardCentre(6, 7), platform::Vec2(100, 132));
  EXPECT_TRUE(testing_support::UiHarness::showsText(page, "建材1×40"));

  // A building material has only its frame: the detail, never an exchange.
  platform::Vec2 point;
  EXPECT_FALSE(partAt(page, 0, GangDepotPage::BUTTON_TAG, point));
  ASSERT_TRUE(tapPart(page, 0, GangDepotPage::FRAME_TAG));
  ImageTextMessageUI* detail = ui.findPopup<ImageTextMessageUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(detail, "建材说明"));
  // The taps go to window points, so the detail is closed first to keep it from taking the next
  // one.
  ui.pressButton(detail, ImageTextMessageUI::CONFIRM_TAG);
  ui.settle();

  ASSERT_TRUE(tapPart(page, 1, GangDepotPage::BUTTON_TAG));
  auto sent = sentOf<ReqDuiHuanMMPropMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->itemId, 21500);
  succeed(GangMingmenUI::EXCHANGED_CODE);
  EXPECT_EQ(lastTip(), "兑换成功");

  // The pages' handlers leave with the depot.
  ASSERT_TRUE(ui.pressButton(depot, GangDepot::CLOSE_TAG));
  ui.settle();
  EXPECT_EQ(ui.findPopup<GangDepot>(), nullptr);
  const size_t tips = tipCount();
  // With the depot gone, neither a list nor a success code may reach its pages. A handler left
  // behind would work on a page that no longer exists, or at least show another tip.
  warehouse({{21152, 1}});
  succeed(GangMingmenUI::EXCHANGED_CODE);
  EXPECT_EQ(tipCount(), tips);
}

// Two warehouse entries of one prop: each card shows and prices its own entry.
TEST_F(GangDepotTest, TwoEntriesOfOnePropKeepTheirOwnCountsAndPrices) {
  testing_support::CapturedLink link;
  GangDepot* depot = openDepot(100);
  ASSERT_TRUE(ui.pressButton(depot, GangDepot::WAREHOUSE_TAB_TAG));
  // The message is built by hand because these entries need a price each, which the id and count
  // pairs of the warehouse helper cannot carry.
  auto message = std::make_unique<ResMMWarehouseMessage>();
  for (const auto& [count, price] : std::vector<std::pair<int32_t, int32_t>>{{3, 500}, {2, 10}}) {
    auto prop = std::make_unique<MMProp>();
    prop->itemId = 21500;
    prop->count = count;
    prop->price = price;
    message->props.push_back(std::move(prop));
  }
  receive(std::move(message));
  GangMingmenUI* page = depot->warehouse();
  platform::Node* second = page->getContainer()->getChildByTag(GangDepotPage::CARD_TAG + 1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(second, "秘籍残页×2"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(second, "贡献×10"));

  // With 100 points the second entry at 10 can be bought and the first at 500 cannot. Looking the
  // price up by item id would give both cards the same answer.
  ASSERT_TRUE(tapPart(page, 1, GangDepotPage::BUTTON_TAG));
  auto sent = sentOf<ReqDuiHuanMMPropMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->itemId, 21500);
  ASSERT_TRUE(tapPart(page, 0, GangDepotPage::BUTTON_TAG));
  EXPECT_EQ(lastTip(), "贡献值不足");
  EXPECT_EQ(sentOf<ReqDuiHuanMMPropMessage>(link).size(), 1u);
}

}  // namespace
