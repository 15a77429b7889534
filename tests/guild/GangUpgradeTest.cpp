/*
 * Covers upgrading the guild and donating to it: parsing the costs, browsing the levels, checking
 * the warehouse, and giving materials or banners. The numbers come from the tables in
 * GuildFeatureTest, where level 4 is the last. An upgrade or donation sends a request and waits
 * for a success code or a refusal, so the cases alternate presses with succeed, refuse and
 * warehouse and count the requests on the captured link. Backpack, player and attributes are
 * static state that the cases change between steps.
 */
#include <gtest/gtest.h>

#include "GuildFeatureTest.h"
#include "guild/GangBannerUI.h"
#include "guild/GangDonateMaterialUI.h"
#include "guild/GangUpgradeUI.h"
#include "inventory/model/PropsManager.h"
#include "protocol/BackpackMessages.h"

namespace {

using guild_test::GuildFeatureTest;
using hub_test::sentOf;

class GangUpgradeTest : public GuildFeatureTest {
 protected:
  // The guild record comes first, because the popup draws the guild's level and asks for the
  // warehouse as it opens.
  GangUpgradeUI* openUpgrade(int job, int8_t level) {
    makeGuild(job, level);
    return ui.open(GangUpgradeUI::create());
  }
  // The item id is derived from the prop id, 21152 giving 521152, so different props never share
  // one.
  static void hold(int configId, int count) {
    ItemInfo item;
    item.id = 500000 + configId;
    item.configId = configId;
    item.count = count;
    PropsManager::add(&item);
  }
};

TEST(GangUpgradeCosts, OnlyTheFirstFourEntriesOfAnIdAndACountCount) {
  using Cost = GangUpgradeUI::Cost;
  // An entry counts only as two numbers. In the fourth case "21152,1,2" has three fields and "x,3"
  // has no numeric id, so only 21153,1 remains. A bare "0", which the last level has as its cost,
  // gives no cost at all.
  const struct {
    const char* upItem;
    std::vector<std::pair<int, int>> costs;
  } cases[] = {{"0", {}},
               {"21152", {}},
               {"21152,10;21153,5", {{21152, 10}, {21153, 5}}},
               {"21152,1,2;x,3;21153,1", {{21153, 1}}},
               {"1,1;2,2;3,3;4,4;5,5", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}}};
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const Cost& cost : GangUpgradeUI::costs(c.upItem)) got.emplace_back(cost.propId, cost.count);
    EXPECT_EQ(got, c.costs) << c.upItem;
  }
}

TEST_F(GangUpgradeTest, TheWarehouseDecidesWhetherTheMasterMayUpgradeOnEveryRedraw) {
  testing_support::CapturedLink link;
  GangUpgradeUI* upgrade = openUpgrade(4, 3);
  EXPECT_EQ(sentOf<ReqOpenMMWarehouseMessage>(link).size(), 1u);
  platform::Node* content = upgrade->content();
  EXPECT_EQ(labelText(content, GangUpgradeUI::LEVEL_TAG), "3级");
  EXPECT_EQ(labelText(content, GangUpgradeUI::NEXT_LEVEL_TAG), "4级");
  // The price of reaching level 4 stands in the row of level 3, "21152,10;21153,5". Each cost has
  // its own label at COST_TAG plus its index, and the unused third one is hidden.
  EXPECT_EQ(labelText(content, GangUpgradeUI::COST_TAG), "建材1: 10");
  EXPECT_EQ(labelText(content, GangUpgradeUI::COST_TAG + 1), "建材2: 5");
  EXPECT_FALSE(labelShown(content, GangUpgradeUI::COST_TAG + 2));

  // 9 of 21153 cover the 5 needed, but 3 of 21152 do not cover 10: one short material is enough to
  // refuse.
  warehouse({{21152, 3}, {21153, 9}});
  EXPECT_EQ(labelText(content, GangUpgradeUI::WAREHOUSE_TAG), "仓库中: 3");
  EXPECT_EQ(labelText(content, GangUpgradeUI::WAREHOUSE_TAG + 1), "仓库中: 9");
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::UPGRADE_TAG));
  EXPECT_EQ(lastTip(), "材料不足！");
  // A list replaces the one before it. 21152 is missing here and has to fall to 0 instead of
  // keeping its 3.
  warehouse({{21153, 9}});
  EXPECT_EQ(labelText(content, GangUpgradeUI::WAREHOUSE_TAG), "仓库中: 0");
  EXPECT_TRUE(sentOf<ReqUpGanglevelMessage>(link).empty());

  // Materials donated since: the next warehouse list allows the upgrade.
  warehouse({{21152, 10}, {21153, 5}});
  EXPECT_TRUE(upgrade->materialsSuffice());
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::UPGRADE_TAG));
  EXPECT_EQ(sentOf<ReqUpGanglevelMessage>(link).size(), 1u);
  succeed(GangUpgradeUI::UPGRADED_CODE);
  EXPECT_EQ(lastTip(), "帮派升级成功");
  ui.pressClose(upgrade);
  ui.settle();

  // The materials suffice in every round, so the job is the only reason left to refuse. The count
  // after the loop is still the single request of the master.
  for (int job : {guild_test::kNoRecord, 1, 3}) {
    GangUpgradeUI* other = openUpgrade(job, 3);
    warehouse({{21152, 10}, {21153, 5}});
    ASSERT_TRUE(ui.pressButton(other, GangUpgradeUI::UPGRADE_TAG));
    EXPECT_EQ(lastTip(), "你不是帮主！") << job;
    ui.pressClose(other);
    ui.settle();
  }
  EXPECT_EQ(sentOf<ReqUpGanglevelMessage>(link).size(), 1u);
}

TEST_F(GangUpgradeTest, AGuildAtTheLastLevelBrowsesNoFurtherAndCannotUpgrade) {
  testing_support::CapturedLink link;
  GangUpgradeUI* upgrade = openUpgrade(4, 4);
  // Even with an empty warehouse the master gets the tip about the last level and not the one
  // about materials.
  warehouse({});
  platform::Node* content = upgrade->content();
  EXPECT_EQ(labelText(content, GangUpgradeUI::NEXT_LEVEL_TAG), "");
  auto* consume = dynamic_cast<platform::Label*>(content->getChildByName("consume"));
  ASSERT_NE(consume, nullptr);
  EXPECT_EQ(consume->getString(), "已到最高等级");
  // Browsing starts one level above the guild's own, but not beyond the table: a guild at level 4
  // starts at 4.
  EXPECT_EQ(upgrade->browsedLevel(), 4);
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::NEXT_TAG));
  EXPECT_EQ(upgrade->browsedLevel(), 4);
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::UPGRADE_TAG));
  EXPECT_EQ(lastTip(), "本帮派已到最高等级！");
  EXPECT_TRUE(sentOf<ReqUpGanglevelMessage>(link).empty());
}

TEST_F(GangUpgradeTest, BrowsingShowsEachLevelsLinesAndStopsAtTheFirst) {
  GangUpgradeUI* upgrade = openUpgrade(4, 1);
  EXPECT_EQ(upgrade->browsedLevel(), 2);
  EXPECT_TRUE(testing_support::UiHarness::showsText(upgrade, "二级说明"));
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::PREVIOUS_TAG));
  // The texts are looked at after a second, while browsedLevel changes with the press itself; the
  // loop at the end reads it without waiting.
  engine.advance(1.0);
  EXPECT_EQ(upgrade->browsedLevel(), 1);
  EXPECT_TRUE(testing_support::UiHarness::showsText(upgrade, "1级帮派:"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(upgrade, "可容纳20人"));
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::PREVIOUS_TAG));
  EXPECT_EQ(upgrade->browsedLevel(), 1);
  // Starting from level 1, three presses reach 4 and the fourth stays there.
  for (int expected : {2, 3, 4, 4}) {
    ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::NEXT_TAG));
    EXPECT_EQ(upgrade->browsedLevel(), expected);
  }
}

TEST_F(GangUpgradeTest, MaterialCountsStayWithinTheBackpackAndOnlyChosenOnesAreSent) {
  testing_support::CapturedLink link;
  makeGuild(1);
  hold(21152, 7);
  hold(21154, 3);
  GangDonateMaterialUI* donate = ui.open(GangDonateMaterialUI::create(0));
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::DONATE_TAG));
  EXPECT_EQ(lastTip(), "捐献数量不能为0");
  // One press more than the 7 held: the eighth must change nothing. The label for what is owned
  // counts down with the choice, so it shows 0 at 7 chosen.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::PLUS_TAG));
  EXPECT_EQ(donate->chosen(0), 7);
  EXPECT_TRUE(testing_support::UiHarness::showsText(donate, "拥有: 0"));
  // Five steps back leave 2 of the first material. The third slot, 21154, goes to 1, and minus on
  // the second, of which none is held, must not go below 0.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::MINUS_TAG));
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::PLUS_TAG + 2));
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::MINUS_TAG + 1));
  EXPECT_EQ(donate->chosen(1), 0);
  // The gain adds up each material's number1 times its count: 2 x 10 + 1 x 30 = 50.
  EXPECT_TRUE(testing_support::UiHarness::showsText(donate, "可获得帮贡：50"));
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::DONATE_TAG));
  auto sent = sentOf<ReqDonorItemMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  // The second slot stayed at 0 and is left out of the message, so 21154 moves up to index 1.
  ASSERT_EQ(sent[0]->items.size(), 2u);
  EXPECT_EQ(std::make_pair(sent[0]->items[0]->itemId, sent[0]->items[0]->count), std::make_pair(21152, 2));
  EXPECT_EQ(std::make_pair(sent[0]->items[1]->itemId, sent[0]->items[1]->count), std::make_pair(21154, 1));
  succeed(GangDonateMaterialUI::DONATED_CODE);
  ui.settle();
  EXPECT_EQ(lastTip(), "捐献建材成功！");
  EXPECT_EQ(ui.findPopup<GangDonateMaterialUI>(), nullptr);
}

// A refused upgrade or donation takes its spinner away and leaves the popup to try again.
TEST_F(GangUpgradeTest, ARefusedUpgradeOrDonationEndsItsWaitAndMaySendAgain) {
  testing_support::CapturedLink link;
  GangUpgradeUI* upgrade = openUpgrade(4, 3);
  EXPECT_TRUE(spinnerShown());
  // The popup has been waiting for this list since it opened, so its arrival ends the first
  // spinner.
  warehouse({{21152, 10}, {21153, 5}});
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::UPGRADE_TAG));
  EXPECT_TRUE(spinnerShown());
  refuse();
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(upgrade, GangUpgradeUI::UPGRADE_TAG));
  EXPECT_EQ(sentOf<ReqUpGanglevelMessage>(link).size(), 2u);
  succeed(GangUpgradeUI::UPGRADED_CODE);
  EXPECT_FALSE(spinnerShown());
  ui.pressClose(upgrade);
  ui.settle();

  hold(21152, 7);
  GangDonateMaterialUI* donate = ui.open(GangDonateMaterialUI::create(0));
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::PLUS_TAG));
  ASSERT_EQ(donate->chosen(0), 1);
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::DONATE_TAG));
  EXPECT_TRUE(spinnerShown());
  refuse();
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(ui.findPopup<GangDonateMaterialUI>(), donate);
  // Nothing is chosen anew after the refusal. The second request goes out only if the popup kept
  // the 1 that was picked before.
  ASSERT_TRUE(ui.pressButton(donate, GangDonateMaterialUI::DONATE_TAG));
  EXPECT_EQ(sentOf<ReqDonorItemMessage>(link).size(), 2u);
}

TEST_F(GangUpgradeTest, BannersFollowTheDaysCountAndCostFiftyIngotsEach) {
  testing_support::CapturedLink link;
  makeGuild(1);
  // Two of three banners are used up today, which leaves 3 - 2 = 1. The three presses on plus
  // below therefore stop at 1.
  PlayerManager::setAttribute(GangBannerUI::DONATED_TODAY_ATTRIBUTE, 2);
  GangBannerUI* banners = ui.open(GangBannerUI::create());
  EXPECT_TRUE(testing_support::UiHarness::showsText(banners, "今日剩余捐献个数：1/3"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::PLUS_TAG));
  EXPECT_EQ(banners->chosen(), 1);
  ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::DONATE_TAG));
  ASSERT_EQ(sentOf<ReqExchangeMessage>(link).size(), 1u);
  // The count has to reach 3 before the success comes in. The popup then finds nothing left for
  // today and closes; with some left it stays open, as the end of this case shows.
  PlayerManager::setAttribute(GangBannerUI::DONATED_TODAY_ATTRIBUTE, 3);
  succeed(GangBannerUI::DONATED_CODE);
  ui.settle();
  EXPECT_EQ(ui.findPopup<GangBannerUI>(), nullptr);

  PlayerManager::setAttribute(GangBannerUI::DONATED_TODAY_ATTRIBUTE, 0);
  // 99 ingots are one short of two banners at 50 each. The choice of 2 and its cost of 100 are
  // still shown, and the refusal comes only on the donate press, with no second request sent.
  setPlayer(true, 99);
  banners = ui.open(GangBannerUI::create());
  ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::DONATE_TAG));
  EXPECT_EQ(lastTip(), "捐献数量不能为0");
  ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::PLUS_TAG));
  ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::PLUS_TAG));
  EXPECT_EQ(labelText(banners->content(), GangBannerUI::COST_TAG), "100");
  EXPECT_EQ(labelText(banners->content(), GangBannerUI::GAIN_TAG), "获得帮贡：240");
  ASSERT_TRUE(ui.pressButton(banners, GangBannerUI::DONATE_TAG));
  EXPECT_EQ(lastTip(), "元宝不足");
  EXPECT_EQ(sentOf<ReqExchangeMessage>(link).size(), 1u);
  // A success while days remain redraws and keeps the choice.
  succeed(GangBannerUI::DONATED_CODE);
  EXPECT_EQ(banners->chosen(), 2);
  EXPECT_NE(ui.findPopup<GangBannerUI>(), nullptr);
}

}  // namespace
