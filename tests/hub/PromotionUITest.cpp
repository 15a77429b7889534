/*
 * Checks the promotion popup and its link to the activities list, both when the hub opens it by
 * itself and when it is built directly. Pressing the picture closes the popup and opens the list
 * on the promoted activity, while with activity 0 the picture does nothing and the close button is
 * the way out. Closing takes engine time, so ui.settle() runs before the popups are looked up
 * again.
 */
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "hub/ActivitiesUI.h"
#include "hub/PromotionUI.h"
#include "support/UiHarness.h"

namespace {

using hub_test::HubTest;
using testing_support::UiHarness;

class PromotionUITest : public HubTest {
 protected:
  static int activityWindows() {
    int count = 0;
    for (PopUI* popup : UiHarness::popups()) count += dynamic_cast<ActivitiesUI*>(popup) != nullptr ? 1 : 0;
    return count;
  }
};

TEST_F(PromotionUITest, ThePictureOfThePromotedActivityOpensItsWindowOverTheHub) {
  skipEntryGuides();
  PlayerManager::setAttribute(138, 10009);
  PlayerManager::setAttribute(139, 1);
  // Both flags are static and could still be set from an earlier test, so they are cleared before
  // the hub is entered.
  GlobalData::IsAutoShowPromotion = false;
  GlobalData::IsAutoShowActivityed = false;
  enterHub();
  engine.advance(0.6);
  auto* promotion = UiHarness::findPopup<PromotionUI>();
  ASSERT_NE(promotion, nullptr);
  EXPECT_EQ(promotion->getActivityId(), 10009);
  EXPECT_TRUE(UiHarness::isSeen(promotion->getCloseButton()));
  EXPECT_EQ(activityWindows(), 0);

  ASSERT_TRUE(press(promotion->getPictureButton()));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PromotionUI>(), nullptr);
  auto* activities = UiHarness::findPopup<ActivitiesUI>();
  ASSERT_NE(activities, nullptr);
  EXPECT_EQ(activities->getKind(), 1);
  EXPECT_EQ(activities->getActivityId(), 10009);
  EXPECT_TRUE(GlobalData::IsAutoShowActivityed);
  // The promotion's close opened no second list.
  EXPECT_EQ(activityWindows(), 1);
}

TEST_F(PromotionUITest, WithoutAnActivityOnlyTheCloseButtonClosesIt) {
  auto* promotion = ui.open(PromotionUI::create(0));
  ASSERT_NE(promotion, nullptr);
  // Starts at the opposite of the expected value, so that false can only come from the callback.
  bool closedByAction = true;
  bool closed = false;
  promotion->m_CloseCallback = [&](bool byAction) {
    closed = true;
    closedByAction = byAction;
  };
  ASSERT_TRUE(press(promotion->getPictureButton()));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PromotionUI>(), promotion);
  EXPECT_EQ(activityWindows(), 0);
  EXPECT_FALSE(closed);

  ASSERT_TRUE(ui.pressClose(promotion));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PromotionUI>(), nullptr);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(closedByAction);
}

}  // namespace
