/*
 * Exercises the equipment page of the backpack, first alone in a scene and then as a tab of
 * BackpackScene. Pieces are delivered as a server message before the page is made, and the page
 * sorts them by configId and then by id into a grid of five to a row. It builds nodes just for the
 * rows near the view, so slot ids exist for the whole backpack while slot nodes come and go with
 * scrolling. The later tests follow the glow switch, whose state lives in the key-value store, and
 * the guide overlay, which is governed by counters in GlobalData.
 */
#include <gtest/gtest.h>

#include "EquipScreensSupport.h"
#include "hub/NewbieGuideUI.h"
#include "inventory/BackpackEquipUI.h"
#include "inventory/BackpackGoodsUI.h"
#include "inventory/BackpackScene.h"
#include "inventory/EquipmentDetailsUI.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "support/NodeFinder.h"

namespace {

using equip_screens_test::EquipScreenTest;
using inventory_test::equip;
using inventory_test::slotRow;
using testing_support::UiHarness;

class BackpackEquipUITest : public EquipScreenTest {
 protected:
  // A page standing alone has no BackpackScene to select it, so it is made active by hand before
  // it enters the scene.
  BackpackEquipUI* page() {
    BackpackEquipUI* made = BackpackEquipUI::create();
    made->setActivited(true);
    uiScene()->addChild(made, 1);
    engine.frame();
    return made;
  }
  // Ids run from 1000 and the rows cycle through 1 to 9, so the tenth piece is of the first kind
  // again. Zero pieces deliver an empty backpack.
  void fill(int pieces, int capacity) {
    std::vector<std::unique_ptr<EquipInfo>> list;
    for (int i = 0; i < pieces; ++i) list.push_back(equip(1000 + i, slotRow(1 + i % 9)));
    deliverBackpack(std::move(list), capacity);
  }
  // Converts through the slot's parent, so the point is right at any scroll position. The slot
  // must be built at the time of the call, because getSlot gives null for rows out of sight.
  platform::Vec2 slotCentre(BackpackEquipUI* p, size_t index) {
    platform::Node* slot = p->getSlot(static_cast<int>(index));
    return slot->getParent()->convertToWorldSpace(slot->getPosition());
  }
};

TEST_F(BackpackEquipUITest, TheGridHasRoomForEveryPieceHeldAndCountsThemAgainstTheCapacity) {
  const struct {
    int pieces, capacity;
    size_t slots;
    int rows;
    const char* label;
  } cases[] = {{53, 50, 53, 11, "53/50"}, {0, 0, 0, 0, "0/0"}, {3, 50, 50, 10, "3/50"}, {6, 5, 6, 2, "6/5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The manager is static and outlives each case, so the pieces of the previous one are dropped
    // here.
    EquipManager::Reset();
    fill(c.pieces, c.capacity);
    BackpackEquipUI* p = page();
    EXPECT_EQ(static_cast<size_t>(p->getSlotCount()), c.slots);
    EXPECT_EQ(BackpackEquipUI::rowCount(static_cast<int>(c.slots)), c.rows);
    EXPECT_FLOAT_EQ(p->getScrollView()->getContainerSize().height, 160.0f * static_cast<float>(c.rows));
    EXPECT_EQ(p->getCountLabel()->getString(), c.label);
    EXPECT_EQ(p->getSlotIds().size(), static_cast<size_t>(c.pieces));
    p->removeFromParent();
  }
}

TEST_F(BackpackEquipUITest, AHugeBackpackBuildsTheRowsInSightAndMoreAsTheGridScrolls) {
  auto whole = std::make_unique<ResBackpackItemMessage>();
  whole->capacity = 10000;
  for (int i = 0; i < 9999; ++i) whole->equips.push_back(equip(1000 + i, slotRow(2)));
  whole->equips.push_back(equip(7, slotRow(5)));  // the largest configId: the last slot
  deliver(std::move(whole));
  BackpackEquipUI* p = page();
  EXPECT_EQ(p->getSlotCount(), 10000);
  // The ids cover the whole backpack, while the nodes counted next must stay below 60. Building
  // all 10000 would defeat the lazy grid.
  EXPECT_EQ(p->getSlotIds().size(), 10000u);
  EXPECT_LT(p->getSlots().size(), 60u);
  EXPECT_EQ(p->getSlot(9999), nullptr);

  // The container's origin is its lower left corner, so an offset of zero shows the bottom rows.
  // The upper rows must be released in the same move, which keeps the node count under the same
  // limit.
  p->getScrollView()->setContentOffset(platform::Vec2(0, 0));
  EXPECT_LT(p->getSlots().size(), 60u);
  EXPECT_EQ(p->getSlot(0), nullptr);
  ASSERT_NE(p->getSlot(9999), nullptr);
  engine.tap(slotCentre(p, 9999));
  engine.advance(0.15);
  auto* details = UiHarness::findPopup<EquipmentDetailsUI>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getPiece()->id, 7);
}

TEST_F(BackpackEquipUITest, ATapOpensThePieceDrawnInTheSlotAndADragOpensNothing) {
  std::vector<std::unique_ptr<EquipInfo>> list;
  list.push_back(equip(7, slotRow(5)));
  list.push_back(equip(8, slotRow(2)));
  deliverBackpack(std::move(list), 10);
  BackpackEquipUI* p = page();
  // Smallest configId first: slot 0 holds piece 8.
  EXPECT_EQ(p->getSlotIds().at(BackpackEquipUI::SLOT_TAG_BASE), 8);

  const platform::Vec2 first = slotCentre(p, 0);
  // The finger moves 12 units, far less than the 160 of a row, so it ends on the slot it started
  // from. The movement alone must make it a scroll and not a tap.
  engine.drag(first, first + platform::Vec2(0, 12));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);

  // An empty slot opens nothing either.
  engine.tap(slotCentre(p, 5));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);

  // Piece 7 was delivered first but has the larger configId, so it stands in slot 1. Opening it
  // shows that the tap follows the drawn order and not the order of delivery.
  engine.tap(slotCentre(p, 1));
  engine.advance(0.15);
  auto* details = UiHarness::findPopup<EquipmentDetailsUI>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getPiece()->id, 7);
}

TEST_F(BackpackEquipUITest, PiecesOfOneKindStandInTheSameOrderWhicheverRecordCameFirst) {
  // Both pieces share a configId, so the id has to break the tie: 8 comes before 9 whichever is
  // delivered first.
  for (const bool smallerFirst : {true, false}) {
    SCOPED_TRACE(smallerFirst ? "smaller id first" : "larger id first");
    EquipManager::Reset();
    std::vector<std::unique_ptr<EquipInfo>> list;
    list.push_back(equip(smallerFirst ? 8 : 9, slotRow(2)));
    list.push_back(equip(smallerFirst ? 9 : 8, slotRow(2)));
    deliverBackpack(std::move(list), 10);
    BackpackEquipUI* p = page();
    EXPECT_EQ(p->getSlotIds().at(BackpackEquipUI::SLOT_TAG_BASE), 8);
    EXPECT_EQ(p->getSlotIds().at(BackpackEquipUI::SLOT_TAG_BASE + 1), 9);
    p->removeFromParent();
  }
}

TEST_F(BackpackEquipUITest, TheGlowStaysOffUntilTheSwitchIsFirstTouched) {
  platform::KeyValueStore* store = platform::KeyValueStore::getInstance();
  // A stored glow of true with an unused switch is the conflict under test: the page must start
  // dark and write false back to the store.
  store->setBoolForKey(BackpackEquipUI::GLOW_KEY, true);
  store->setBoolForKey(BackpackEquipUI::SWITCH_USED_KEY, false);
  BackpackEquipUI* p = page();
  EXPECT_FALSE(p->isGlowShown());
  // The default passed is the opposite of the expected value, so a missing key would fail the
  // check. The two reads after the press do the same with false.
  EXPECT_FALSE(store->getBoolForKey(BackpackEquipUI::GLOW_KEY, true));
  EXPECT_FLOAT_EQ(p->getKnob()->getPositionX(), BackpackEquipUI::KNOB_OFF_X);

  ASSERT_TRUE(ui.pressButton(p, BackpackEquipUI::SWITCH_TAG));
  engine.advance(0.3);
  EXPECT_TRUE(p->isGlowShown());
  EXPECT_FLOAT_EQ(p->getKnob()->getPositionX(), BackpackEquipUI::KNOB_ON_X);
  EXPECT_TRUE(store->getBoolForKey(BackpackEquipUI::GLOW_KEY, false));
  EXPECT_TRUE(store->getBoolForKey(BackpackEquipUI::SWITCH_USED_KEY, false));
}

TEST_F(BackpackEquipUITest, TheGoodsTabTipsOnceWhenNoBossChestIsHeld) {
  BackpackScene* scene = BackpackScene::create(true, 0);
  ASSERT_NE(scene, nullptr);
  platform::Director::getInstance()->replaceScene(scene);
  engine.frame();
  // The tip is delayed: it is absent after the first frame and present 0.35 seconds later.
  EXPECT_FALSE(tipShown("快去打BOSS抢宝箱吧！"));
  engine.advance(0.35);
  EXPECT_TRUE(tipShown("快去打BOSS抢宝箱吧！"));
  EXPECT_FALSE(scene->getEquipTab()->isActivited());
  EXPECT_TRUE(scene->getGoodsTab()->isActivited());
}

}  // namespace

namespace {

using BackpackSceneGuideTest = equip_screens_test::EquipScreenTest;

TEST_F(BackpackSceneGuideTest, TheSmeltingGuideShowsOnceFromItsStepAndATouchTakesItAway) {
  GlobalData* data = GlobalData::getInstance();
  // GlobalData is a singleton, so both counters are cleared by hand. Showing the guide raises each
  // to 1, and that is what keeps it away when the scene is made again below.
  data->m_NewbieTipCounts[21] = 0;
  data->m_NewbieTipCounts[20] = 0;
  BackpackScene* scene = BackpackScene::create(false, 20);
  platform::Director::getInstance()->replaceScene(scene);
  engine.frame();
  EXPECT_TRUE(scene->isGuideShown());
  EXPECT_EQ(data->m_NewbieTipCounts[21], 1);
  EXPECT_EQ(data->m_NewbieTipCounts[20], 1);

  engine.tap(10, 600);
  // The touch is used up by the guide: it goes away, and no details popup opens from the same tap.
  EXPECT_FALSE(scene->isGuideShown());
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);

  // Once seen it stays away, and another step never shows it.
  for (int step : {20, 0}) {
    BackpackScene* again = BackpackScene::create(false, step);
    platform::Director::getInstance()->replaceScene(again);
    engine.frame();
    EXPECT_FALSE(again->isGuideShown()) << step;
  }
}

// The equipment tab's buttons take the scene's guide away through the scene, which then holds
// no guide and takes no more touches for it.
TEST_F(BackpackSceneGuideTest, AButtonOfTheEquipmentTabTakesTheGuideAwayThroughTheScene) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[21] = 0;
  data->m_NewbieTipCounts[20] = 0;
  BackpackScene* scene = BackpackScene::create(false, 20);
  platform::Director::getInstance()->replaceScene(scene);
  engine.frame();
  ASSERT_TRUE(scene->isGuideShown());
  BackpackEquipUI* tab = scene->getEquipTab();
  platform::ControlButton* toggle = nullptr;
  for (auto* button : testing_support::findAllByType<platform::ControlButton>(tab)) {
    if (button->getTag() == BackpackEquipUI::SWITCH_TAG) toggle = button;
  }
  ASSERT_NE(toggle, nullptr);
  // The guide's overlay takes every touch, so the button is reached the way the guide reaches it.
  tab->onBtnTouch(toggle, platform::Control::EventType::TOUCH_UP_INSIDE);
  engine.frame();
  EXPECT_FALSE(scene->isGuideShown());
  // Looks for the node as well as the scene's own answer, since the overlay must have left the
  // tree and not just been forgotten by the scene.
  EXPECT_EQ(testing_support::findByName(scene, NewbieGuideUI::NAME), nullptr);
  engine.advance(0.5);
  // A touch now reaches the tab; the scene's guide listener lets it through.
  const bool glowBefore = tab->isGlowShown();
  ASSERT_TRUE(ui.pressButton(tab, BackpackEquipUI::SWITCH_TAG));
  engine.advance(0.5);
  EXPECT_NE(tab->isGlowShown(), glowBefore);
}

}  // namespace
