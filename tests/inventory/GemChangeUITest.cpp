/*
 * Tests the popup that converts a gem into another kind. Each popup is opened on a stored stack
 * with the fixed id kGem, after which tests choose a target, press the change button and inspect
 * the request. Delivered codes then decide whether the popup waits, stays or closes, and the last
 * test switches to GemUpgradeUI.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "inventory/GemChangeUI.h"
#include "inventory/GemUpgradeUI.h"
#include "uikit/WaitProgress.h"

namespace {

using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

constexpr int64_t kGem = 6001;

class GemChangeUITest : public PropsScreenTest {
 protected:
  void SetUp() override {
    PropsScreenTest::SetUp();
    // Tests that set no silver of their own, such as the one on answer codes, need this default
    // player to be able to pay.
    givePlayer(Player{});
  }
  GemChangeUI* open(int configId) {
    giveStack(kGem, configId, 2);
    return ui.open(GemChangeUI::create(PropsManager::getItemInfo(kGem)));
  }
  bool press(GemChangeUI* popup, int tag) {
    const bool pressed = ui.pressButton(popup, tag);
    engine.advance(0.05);
    return pressed;
  }
};

TEST_F(GemChangeUITest, TheTargetsAreTheOtherKindsOfTheSameLevelAtMostThree) {
  // The source itself is left out and the list stops at three: for 10301 that gives 10306 to
  // 10308, and 10309 no longer fits.
  const struct {
    int source;
    std::vector<int> targets;
  } cases[] = {{10306, {10307, 10308, 10309}}, {10309, {10306, 10307, 10308}}, {10301, {10306, 10307, 10308}}};
  for (const auto& c : cases) EXPECT_EQ(GemChangeUI::targetsOf(c.source), c.targets) << c.source;
  GemChangeUI* popup = open(10309);
  EXPECT_EQ(popup->getTargets(), (std::vector<int>{10306, 10307, 10308}));
  EXPECT_EQ(popup->getSelected(), 0);
}

TEST_F(GemChangeUITest, ALevelThreeSourceCostsSixtyThousandSilver) {
  Player poor;
  // One silver below the cost; the second half of the test pays with exactly 60000, which must be
  // enough.
  poor.silver = 59999;
  givePlayer(poor);
  GemChangeUI* popup = open(10306);
  EXPECT_EQ(popup->getCost(), 60000);
  EXPECT_TRUE(UiHarness::showsText(popup, "60000/59999"));
  ASSERT_TRUE(press(popup, GemChangeUI::CHANGE_TAG));
  EXPECT_TRUE(tipShown("银两不足"));
  EXPECT_TRUE(sent<ReqChangeGemMessage>().empty());

  Player enough;
  enough.silver = 60000;
  // The popup stays open while the silver changes, so the next press must be judged by the new
  // amount.
  givePlayer(enough);
  engine.advance(1.0);  // the button's pause
  // Target tags count from 1: + 3 is the third of 10307, 10308 and 10309.
  ASSERT_TRUE(press(popup, GemChangeUI::TARGET_TAG_BASE + 3));
  ASSERT_TRUE(press(popup, GemChangeUI::CHANGE_TAG));
  auto requests = sent<ReqChangeGemMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->sourcePropId, 10306);
  EXPECT_EQ(requests[0]->targetPropId, 10309);
}

TEST_F(GemChangeUITest, OnlyItsOwnCodeClosesIt) {
  GemChangeUI* popup = open(10306);
  ASSERT_TRUE(press(popup, GemChangeUI::CHANGE_TAG));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  deliverSuccess(70);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<GemChangeUI>(), popup);
  // Its own failure ends the wait but keeps the popup open. The success delivered next closes it,
  // although no second request was sent.
  deliverFailure(GemChangeUI::ANSWER_CODE);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<GemChangeUI>(), popup);
  EXPECT_TRUE(WaitProgress::getInstance() == nullptr || WaitProgress::getInstance()->getState() == WaitProgress::WPNormal);
  deliverSuccess(GemChangeUI::ANSWER_CODE);
  ui.settle();
  EXPECT_TRUE(tipShown("宝石转化成功"));
  EXPECT_EQ(UiHarness::findPopup<GemChangeUI>(), nullptr);
}

TEST_F(GemChangeUITest, UpgradeSwitchesBackToTheSameStack) {
  GemChangeUI* popup = open(10306);
  ASSERT_TRUE(press(popup, GemChangeUI::UPGRADE_TAG));
  ui.settle();
  auto* upgrade = UiHarness::findPopup<GemUpgradeUI>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->getStackId(), kGem);
  EXPECT_EQ(UiHarness::findPopup<GemChangeUI>(), nullptr);
}

}  // namespace
