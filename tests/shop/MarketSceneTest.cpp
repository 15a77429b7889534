/*
 * Checks how MarketScene's tabs, pages and header behave once a scene is on screen. A test
 * prepares the player or activity it needs, creates a scene on a tab from 1 to 4 and enters it,
 * then reads page positions and flags. The market and money tree pages slide sideways, the dragon
 * and special offer pages vertically. Delivered attribute messages drive the header until the
 * scene is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShopTestSupport.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "shop/ActityShopPage.h"
#include "shop/BuyDragonUI.h"
#include "shop/MarketLayer.h"
#include "shop/MarketScene.h"
#include "shop/MoneyTreeLayer.h"
#include "uikit/TabUIBar.h"

namespace {

using shop_test::Player;
using shop_test::ShopTest;

class MarketSceneTest : public ShopTest {};

struct Places {
  float marketX, treeX, dragonY, offerY;
  bool marketOn, treeOn, dragonOn, offerOn;
};

// The values fill Places by position, so their order must follow the order of its fields.
Places placesOf(MarketScene* scene) {
  return {scene->getMarketLayer()->getPositionX(), scene->getMoneyTreeLayer()->getPositionX(),
          scene->getDragonLayer()->getPositionY(),  scene->getSpecialOfferLayer()->getPositionY(),
          scene->getMarketLayer()->isActivited(),   scene->getMoneyTreeLayer()->isActivited(),
          scene->getDragonLayer()->isActivited(),   scene->getSpecialOfferLayer()->isActivited()};
}

TEST_F(MarketSceneTest, EachTabBringsItsPageIntoViewAndMovesTheOthersAway) {
  // The pages that move vertically rest at y 110 and wait 1280 higher, at 1390; the sideways ones
  // wait at x 720.
  const float away = 1280 + 110;
  const struct {
    int tab;
    Places places;
  } cases[] = {
      {1, {0, 720, away, away, true, false, false, false}},
      {2, {720, 0, away, away, false, true, false, false}},
      {3, {720, 720, 110, away, false, false, true, false}},
      {4, {720, 720, away, 110, false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    MarketScene* scene = enter(MarketScene::create(c.tab));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTab(), c.tab);
    const Places got = placesOf(scene);
    EXPECT_EQ(got.marketX, c.places.marketX);
    EXPECT_EQ(got.treeX, c.places.treeX);
    EXPECT_EQ(got.dragonY, c.places.dragonY);
    EXPECT_EQ(got.offerY, c.places.offerY);
    EXPECT_EQ(got.marketOn, c.places.marketOn);
    EXPECT_EQ(got.treeOn, c.places.treeOn);
    EXPECT_EQ(got.dragonOn, c.places.dragonOn);
    EXPECT_EQ(got.offerOn, c.places.offerOn);
    // The other coordinate of a page never moves.
    EXPECT_EQ(scene->getMarketLayer()->getPositionY(), 110);
    EXPECT_EQ(scene->getMoneyTreeLayer()->getPositionY(), 110);
  }
}

TEST_F(MarketSceneTest, TheStripSwitchesPagesAsThePlayerPressesTabs) {
  MarketScene* scene = enter(MarketScene::create(3));
  // Buttons count from 0 and tabs from 1, so button 0 selects tab 1. Starting on tab 3 makes a
  // vertical page leave as a sideways one enters.
  ASSERT_TRUE(ui.widgets().press(scene->getTabBar()->getButton(0)));
  EXPECT_EQ(scene->getTab(), 1);
  EXPECT_EQ(scene->getDragonLayer()->getPositionY(), 1280 + 110);
  EXPECT_EQ(scene->getMarketLayer()->getPositionX(), 0);
  EXPECT_TRUE(scene->getMarketLayer()->isVisible());
  EXPECT_FALSE(scene->getDragonLayer()->isVisible());
}

TEST_F(MarketSceneTest, TheSpecialOfferTabShowsOnlyWhileItsActivityRuns) {
  MarketScene* without = enter(MarketScene::create(4));
  EXPECT_FALSE(without->getTabBar()->getButton(3)->isVisible());
  // The page is there all the same, and create(4) shows it.
  EXPECT_TRUE(without->getSpecialOfferLayer()->isActivited());

  // Started before the second scene is made, so the test covers the button's state on entry, not a
  // change while a scene is open.
  runActivity(MarketScene::SPECIAL_OFFER_ACTIVITY);
  MarketScene* with = enter(MarketScene::create(1));
  EXPECT_TRUE(with->getTabBar()->getButton(3)->isVisible());
}

TEST_F(MarketSceneTest, TheHeaderFollowsAttributeUpdatesOnly) {
  Player p;
  p.gold = 500;
  p.silver = 12000;
  p.vip = 3;
  setPlayer(p);
  MarketScene* scene = enter(MarketScene::create(1));
  EXPECT_EQ(scene->getGoldLabel()->getString(), "500");
  EXPECT_EQ(scene->getSilverLabel()->getString(), "12000");
  EXPECT_TRUE(testing_support::UiHarness::isSeen(scene->getGoldLabel()));

  // A purchase's cost arrives as the server's attribute change.
  auto update = std::make_unique<ResAttbuteMessage>();
  update->attrId = 4;
  // The value is a change, not a new total: 500 - 120 = 380.
  update->value = -120;
  deliver(std::move(update));
  EXPECT_EQ(scene->getGoldLabel()->getString(), "380");

  // Leaving takes the handler with the scene: nothing runs on a scene off screen.
  switchScene();
  // No assertion follows; the check is that delivery returns normally once the scene has been
  // left.
  deliver(std::make_unique<ResAttbuteMessage>());
}

}  // namespace
