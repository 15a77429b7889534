/*
 * Drives the patch exchange popup through its buttons and checks what the player sees and what
 * goes out on a captured link. The cases put props or points into the shared player data, open
 * PatchExchangeUI on a tab index, press a box's button and look either for a refusal tip or for
 * the next request. Some then deliver a success message and expect the counts on the open page to
 * follow. The fixture keeps no request counter, so a test that needs one carries its own beside
 * its link.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "core/ConfigRecords.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "shop/PatchExchangeJiFengUI.h"
#include "shop/PatchExchangeLonghunUI.h"
#include "shop/PatchExchangeShiChongUI.h"
#include "shop/PatchExchangeUI.h"
#include "support/NodeFinder.h"

namespace {

using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;

class PatchExchangeUITest : public ShopTest {
 protected:
  // The goods list belongs to a singleton that outlives the test, so it is emptied here; otherwise
  // the rows of one case would show up in the next.
  void TearDown() override {
    GlobalData::getInstance()->m_ActivityShopGoods.clear();
    ShopTest::TearDown();
  }
  // Holds `count` of a prop (a stack of its own object id).
  void hold(int32_t configId, int32_t count) {
    ItemInfo item;
    // The object id is derived from the prop, so holding 21119 twice writes object 30119 twice.
    // The later count replaces the earlier one: 24 and then 7 reads as 7, not 31.
    item.id = 9000 + configId;
    item.configId = configId;
    item.count = count;
    PropsManager::add(&item);
  }
  static platform::ControlButton* exchangeButton(platform::Node* box) {
    return box != nullptr ? box->getChildByTag<platform::ControlButton*>(20) : nullptr;
  }
  // Presses a box's exchange button; true when a request went out (the n-th of its kind).
  bool exchanges(platform::Node* box, testing_support::CapturedLink& link, size_t& sent) {
    // Tips pile up over a test, so a refusal is recognised by the list growing, not by its being
    // non-empty.
    const size_t tips = UiHarness::tipTexts().size();
    if (!ui.widgets().press(exchangeButton(box))) return false;
    // A refusal is a tip, queued at once.
    if (UiHarness::tipTexts().size() > tips) {
      const std::string tip = lastTip();
      // Two wordings of the refusal are accepted. Another tip fails the test here, yet the helper
      // still reports that nothing was exchanged.
      EXPECT_TRUE(tip == "材料不足，兑换失败" || tip == "材料不足,无法兑换") << tip;
      return false;
    }
    // `sent` moves on only after a press without a refusal, so it is the ordinal of the request
    // expected next. A test must keep passing the same link and counter together.
    return nthRequest<ReqQiFuDuiHuanMessage>(link, ++sent) != nullptr;
  }
};

TEST_F(PatchExchangeUITest, TheArrowsGoRoundTheFiveTabs) {
  auto* popup = ui.open(PatchExchangeUI::create(4));
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(dynamic_cast<PatchExchangeJiFengUI*>(popup->getPage()), nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, "积 分"));
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::PREVIOUS_TAG));
  EXPECT_TRUE(UiHarness::showsText(popup, "十重武功"));
  EXPECT_NE(dynamic_cast<PatchExchangeShiChongUI*>(popup->getPage()), nullptr);
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::NEXT_TAG));
  // From the ten-level tab at index 3 the first press returns to 4 and the second wraps round to
  // 0, the kung-fu tab.
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::NEXT_TAG));
  EXPECT_TRUE(UiHarness::showsText(popup, "武 功"));
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::NEXT_TAG));
  // The pill tab, index 1, has no page object: getPage is null there and getPillPage takes its
  // place.
  EXPECT_EQ(popup->getPage(), nullptr);
  EXPECT_NE(popup->getPillPage(), nullptr);
}

TEST_F(PatchExchangeUITest, PillsNeedTheirFragmentsCountedAtTheTap) {
  const struct {
    int32_t prop, cost;
  } costs[] = {{20011, 10}, {20014, 10}, {20002, 17}, {20003, 17}, {20004, 25}, {20001, 25}, {20005, 0}};
  for (const auto& c : costs) EXPECT_EQ(PatchExchangeUI::pillCost(c.prop), c.cost);

  CapturedLink link;
  auto* popup = ui.open(PatchExchangeUI::create(1));
  platform::Node* pills = popup->getPillPage()->getContainer();
  EXPECT_EQ(pills->getChildByTag(20004)->getChildByTag<platform::Label*>(10)->getString(), "(0/25)");
  // 24 is one short of the dearest pills at 25. It is added after the popup drew its zero counts,
  // so the presses succeed only if the holding is read at the tap.
  hold(PatchExchangeUI::PILL_FRAGMENT, 24);
  size_t sent = 0;
  // Sending does not lower the local holding: 20011, 20014, 20002 and 20003 alone cost 54, yet all
  // six requests go out with 24 held.
  for (int32_t prop : {20011, 20012, 20013, 20014, 20002, 20003}) EXPECT_TRUE(exchanges(pills->getChildByTag(prop), link, sent)) << prop;
  for (int32_t prop : {20004, 20001}) EXPECT_FALSE(exchanges(pills->getChildByTag(prop), link, sent)) << prop;

  // The server takes 17 and reports success: the counts follow, and 7 are too few for a pill.
  hold(PatchExchangeUI::PILL_FRAGMENT, 7);
  auto success = std::make_unique<ResSucceedMessage>();
  deliver(std::move(success));
  EXPECT_EQ(pills->getChildByTag(20011)->getChildByTag<platform::Label*>(10)->getString(), "(7/10)");
  EXPECT_FALSE(exchanges(pills->getChildByTag(20011), link, sent));
}

TEST_F(PatchExchangeUITest, TheTenLevelPageFollowsTheActorTypeAndItsRule) {
  // With 3 in values[5], section 1 offers 26221 to 26226. The value is in place before the popup
  // opens.
  PlayerManager::getCurrentPlayer()->values[5] = 3;
  hold(PatchExchangeShiChongUI::FRAGMENT, 25);
  CapturedLink link;
  auto* popup = ui.open(PatchExchangeUI::create(3));
  auto* page = dynamic_cast<PatchExchangeShiChongUI*>(popup->getPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getSections()[1].props, (std::vector<int32_t>{26221, 26222, 26223, 26224, 26225, 26226}));
  int32_t fragment = 0;
  int32_t count = 0;
  // An allowed prop is both known to the page and affordable with 25 fragments; 26314 and 26315
  // stand on the two sides of that limit.
  const struct {
    int32_t prop;
    bool allowed;
  } cases[] = {{26301, true}, {26314, true}, {26221, true}, {26276, true}, {26315, false}, {26330, false}, {26400, false}};
  for (const auto& c : cases) {
    // `count` is shared by all the cases, so the answer of needs is tested first and a number left
    // from an earlier prop cannot decide the result.
    const bool known = page->needs(c.prop, fragment, count);
    EXPECT_EQ(known && count <= 25, c.allowed) << c.prop;
  }
  size_t sent = 0;
  EXPECT_TRUE(exchanges(page->getBox(26301), link, sent));
  EXPECT_FALSE(exchanges(page->getBox(26315), link, sent));
  auto* held = dynamic_cast<platform::Label*>(page->getInner()->getChildByName("jianghu01"));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->getString(), "25");
  // `held` is kept across the success message, so the label has to be rewritten in place, not
  // rebuilt.
  hold(PatchExchangeShiChongUI::FRAGMENT, 1000);
  deliver(std::make_unique<ResSucceedMessage>());
  EXPECT_EQ(held->getString(), "1000");
  const platform::Node* close = page->getInner()->getChildByName("jianghu02");
  // Going from "25" to "1000" widens the count, so the closing text must move to the new right
  // edge or the two would overlap.
  EXPECT_EQ(close->getPositionX(), held->getPositionX() + held->getContentSize().width);
}

TEST_F(PatchExchangeUITest, TheDragonSoulPageTakesEachGradeFromItsOwnFragments) {
  // 20 of 21118 pay for 30102, while 49 of 21119 do not pay for 30103, although 49 would cover the
  // price of the first.
  hold(21118, 20);
  hold(21119, 49);
  CapturedLink link;
  auto* popup = ui.open(PatchExchangeUI::create(2));
  auto* page = dynamic_cast<PatchExchangeLonghunUI*>(popup->getPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getSections()[0].props.front(), 30102);
  EXPECT_EQ(page->getSections()[1].props.back(), 32003);
  size_t sent = 0;
  EXPECT_TRUE(exchanges(page->getBox(30102), link, sent));
  EXPECT_FALSE(exchanges(page->getBox(30103), link, sent));
  auto request = nthRequest<ReqQiFuDuiHuanMessage>(link, 1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->exchangeId, 30102);

  // A new visit to the tab builds the page anew, with the counts of then.
  hold(21119, 60);
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::NEXT_TAG));
  ASSERT_TRUE(ui.pressButton(popup, PatchExchangeUI::PREVIOUS_TAG));
  // The page was built anew by the tab change, so its pointer is fetched again.
  page = dynamic_cast<PatchExchangeLonghunUI*>(popup->getPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(dynamic_cast<platform::Label*>(page->getInner()->getChildByName("longhunS01"))->getString(), "60");
}

TEST_F(PatchExchangeUITest, PointsBuyTheActivityGoods) {
  auto& table = GlobalData::getInstance()->m_ActivityShopGoods;
  // Ids 700 to 704 cost 100 to 500, so 200 points pay exactly for index 1 and fall short of index
  // 2 at 300.
  for (int i = 0; i < 5; ++i) {
    auto info = std::make_unique<ActivityShopInfo>();
    info->id = 700 + i;
    info->activity_id = PatchExchangeJiFengUI::ACTIVITY;
    info->name = "积分礼包" + std::to_string(i);
    info->prop = i == 0 ? "20003,1" : "";
    info->number1 = 100 * (i + 1);
    table.push_back(std::move(info));
  }
  PlayerManager::setAttribute(PatchExchangeJiFengUI::POINTS_ATTRIBUTE, 200);
  CapturedLink link;
  auto* popup = ui.open(PatchExchangeUI::create(4));
  auto* page = dynamic_cast<PatchExchangeJiFengUI*>(popup->getPage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getGoods().size(), 5u);
  // Boxes are tagged by index. Index 4 begins a new row at x 90, 260 below the row of index 3 (670
  // - 410).
  EXPECT_EQ(page->getChildByTag(3)->getPositionY(), 670);
  EXPECT_EQ(page->getChildByTag(4)->getPositionX(), 90);
  EXPECT_EQ(page->getChildByTag(4)->getPositionY(), 410);
  EXPECT_EQ(page->getPointsLabel()->getString(), "200");

  ASSERT_TRUE(ui.widgets().press(page->getChildByTag(2)->getChildByTag<platform::ControlButton*>(PatchExchangeJiFengUI::EXCHANGE_TAG)));
  EXPECT_EQ(lastTip(), "积分不足,无法兑换");
  // Exactly the price is enough.
  ASSERT_TRUE(ui.widgets().press(page->getChildByTag(1)->getChildByTag<platform::ControlButton*>(PatchExchangeJiFengUI::EXCHANGE_TAG)));
  // The first request of its kind names goods 701, which also proves that the refused press before
  // it sent nothing.
  auto request = nthRequest<ReqActivityExchangeMessage>(link, 1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->goodsId, 701);
  // Points past 2^31 still compare as points.
  PlayerManager::setAttribute(PatchExchangeJiFengUI::POINTS_ATTRIBUTE, int64_t{1} << 32);
  // Cut to 32 bits, 2^32 would be 0 and could not pay the 500 of index 4.
  ASSERT_TRUE(ui.widgets().press(page->getChildByTag(4)->getChildByTag<platform::ControlButton*>(PatchExchangeJiFengUI::EXCHANGE_TAG)));
  EXPECT_NE(nthRequest<ReqActivityExchangeMessage>(link, 2), nullptr);
}

}  // namespace
