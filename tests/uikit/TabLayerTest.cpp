/*
 * Checks that a tab page starts inactive, that its visibility follows activation, and that leaving
 * the scene resets it.
 */
#include <gtest/gtest.h>

#include "support/UiHarness.h"
#include "uikit/TabLayer.h"

using testing_support::UiTest;

namespace {

class TabLayerTest : public UiTest {};

TEST_F(TabLayerTest, ActivationShowsAndHidesThePageAndLeavingClearsIt) {
  TabLayer* page = TabLayer::create();
  EXPECT_FALSE(page->isActivited());
  uiScene()->addChild(page);
  page->setActivited(false);
  EXPECT_FALSE(page->isVisible());
  page->setActivited(true);
  EXPECT_TRUE(page->isActivited());
  EXPECT_TRUE(page->isVisible());
  // Removal may drop the last other reference, so this one keeps the page readable.
  platform::RefPtr<TabLayer> hold(page);
  page->removeFromParent();
  EXPECT_FALSE(page->isActivited());
}

}  // namespace
