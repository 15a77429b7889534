/*
 * Tests that the scene holds one page at a time, built for the current tab, and passes on ids
 * handed in from outside. Switching tabs deactivates and detaches the old page, and an id set
 * before the scene is on screen must survive its arrival.
 */
#include <gtest/gtest.h>

#include "SmeltTestSupport.h"
#include "inventory/SmeltLayer.h"
#include "inventory/SmeltMakeLayer.h"
#include "inventory/SmeltPractice.h"

namespace {

using smelt_test::kManual;
using smelt_test::kScroll;
using smelt_test::SmeltTest;

using SmeltSceneTest = SmeltTest;

TEST_F(SmeltSceneTest, EachTabBuildsItsOwnPageAndDropsThePreviousOne) {
  SmeltScene* scene = openScene();
  EXPECT_EQ(scene->getTabIndex(), 0);
  // This reference keeps the first page alive after the scene drops it. With a plain pointer, the
  // checks on its parent and its active state could read a destroyed object.
  platform::RefPtr<TabLayer> smelting(scene->getPage());
  ASSERT_NE(dynamic_cast<SmeltLayer*>(smelting.get()), nullptr);
  EXPECT_FLOAT_EQ(smelting->getPositionY(), SmeltScene::PAGE_BOTTOM);
  ASSERT_TRUE(pressTab(scene, 1));
  EXPECT_NE(dynamic_cast<SmeltMakeLayer*>(scene->getPage()), nullptr);
  EXPECT_EQ(smelting->getParent(), nullptr);
  EXPECT_FALSE(smelting->isActivited());
  ASSERT_TRUE(pressTab(scene, 2));
  EXPECT_NE(dynamic_cast<SmeltPractice*>(scene->getPage()), nullptr);
  EXPECT_TRUE(scene->getPage()->isActivited());
  ASSERT_TRUE(pressTab(scene, 0));
  EXPECT_NE(dynamic_cast<SmeltLayer*>(scene->getPage()), nullptr);
  // After three switches the count would be higher if an old page had been left behind.
  EXPECT_EQ(scene->getChildren().size(), 4u) << "title bar, tab bar, bottom bar and one page";
}

// The backpack opens the forging tab with a scroll, the study popup the practice tab with a
// manual, both before the scene is on screen; the tab strip keeps that tab when it arrives.
TEST_F(SmeltSceneTest, AnIdHandedInBeforeTheSceneArrivesChoosesOnItsPage) {
  ownKungfu({{203003, 2}});
  giveStack(61, kManual, 1);
  giveStack(71, kScroll, 1);
  const struct {
    int tab;
    int64_t id;
  } cases[] = {{1, 71}, {2, 61}};
  for (const auto& c : cases) {
    // Built by hand instead of through openScene, because the tab and the id must be set before
    // replaceScene puts the scene on screen.
    SmeltScene* scene = SmeltScene::create();
    scene->SetTabIndex(c.tab);
    if (c.tab == 1) {
      scene->SetSuitID(c.id);
    } else {
      scene->SetPropID(c.id);
    }
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.1);
    EXPECT_EQ(scene->getTabIndex(), c.tab);
    const int64_t chosen = c.tab == 1 ? dynamic_cast<SmeltMakeLayer*>(scene->getPage())->getScrollId()
                                      : dynamic_cast<SmeltPractice*>(scene->getPage())->getChosenId();
    EXPECT_EQ(chosen, c.id) << c.tab;
  }
  // An id no longer held chooses nothing.
  SmeltScene* scene = openScene(1);
  // No stack has this id, so the page keeps 0 and doesn't store an id it can't find.
  scene->SetSuitID(999);
  EXPECT_EQ(dynamic_cast<SmeltMakeLayer*>(scene->getPage())->getScrollId(), 0);
}

}  // namespace
