/*
 * Checks the guide overlay and the opening story that leads a new player to the hub. A guide is
 * built for a step and a target button from the layout table; pressing its circle, or waiting in
 * step 4, acts on the target. On the home button that press hands the step over to the hub. The
 * story can be created only while the new-actor flag is set, and the account's tip counters decide
 * whether the hub shows the first guide afterwards.
 */
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "hub/ActivitiesUI.h"
#include "hub/NewbieGuideUI.h"
#include "hub/NewbiePlotScene.h"
#include "platform/labels/Label.h"
#include "support/NodeFinder.h"
#include "uikit/CustomButton.h"
#include "uikit/SceneBottomBar.h"

namespace {

using hub_test::HubTest;
using testing_support::UiHarness;

class NewbieGuideUITest : public HubTest {};

TEST_F(NewbieGuideUITest, AGuideStacksAbovePopupsAndCarriesOneName) {
  testing_support::UiTestScene* scene = uiScene();
  NewbieGuideUI* alone = NewbieGuideUI::create(scene, 19, nullptr);
  EXPECT_EQ(alone->getLocalZOrder(), 200);
  EXPECT_EQ(alone->getTag(), 200);
  alone->removeFromParent();

  ui.open(ActivitiesUI::create(1, 0));
  ui.open(ActivitiesUI::create(1, 0));  // tag 300
  // Above the second popup's tag of 300 the guide takes 400 for both order and tag, against 200
  // when no popup is open.
  NewbieGuideUI* over = NewbieGuideUI::create(scene, 19, nullptr);
  EXPECT_EQ(over->getLocalZOrder(), 400);
  EXPECT_EQ(over->getTag(), 400);
  EXPECT_EQ(over->getName(), "NewbieGuidUI");
  EXPECT_EQ(NewbieGuideUI::create(nullptr, 19, nullptr), nullptr);
}

TEST_F(NewbieGuideUITest, EveryStepOfTheTableBuildsItsElements) {
  for (int step = 1; step <= 23; ++step) {
    SCOPED_TRACE(step);
    NewbieGuideUI::Layout layout;
    // The layout is asked for at height 1280 and compared with the built guide, so the test window
    // has to be that high: steps 14 and 15, for example, shift with the height.
    const bool known = NewbieGuideUI::layoutFor(step, 1280.0f, layout);
    EXPECT_EQ(known, step != 3 && step != 6 && step != 7 && step != 8 && step != 9);
    NewbieGuideUI* guide = NewbieGuideUI::create(uiScene(), step, nullptr);
    ASSERT_NE(guide, nullptr);
    if (!known) {
      // A step the table lacks still gives a guide, but an empty one, so a null check does not
      // tell the two apart.
      EXPECT_EQ(guide->getChildrenCount(), 0u);
    } else {
      ASSERT_NE(guide->getTextBox(), nullptr);
      EXPECT_EQ(guide->getTextBox()->getPosition(), layout.box);
      EXPECT_EQ(guide->getTextBox()->getContentSize(), layout.boxSize);
      // The elements field is a set of bits; a circle or mask node exists exactly when its bit is
      // set.
      EXPECT_EQ(guide->getCircle() != nullptr, (layout.elements & NewbieGuideUI::CIRCLE) != 0);
      EXPECT_EQ(guide->getMask() != nullptr, (layout.elements & NewbieGuideUI::MASK) != 0);
      if (step != 4) {
        EXPECT_FALSE(UiHarness::texts(guide->getTextBox()).empty());
        auto* text = testing_support::findByType<platform::Label>(guide->getTextBox());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getHorizontalAlignment(), platform::TextHAlignment::CENTER);
        EXPECT_EQ(text->getPosition(), platform::Vec2(layout.boxSize.width / 2, layout.boxSize.height / 2));
      }
    }
    guide->removeFromParent();
  }
}

TEST_F(NewbieGuideUITest, TheTopTipsHangUnderTheTopOfAnyScreen) {
  for (float height : {1136.0f, 1280.0f, 1600.0f}) {
    for (int step : {14, 15}) {
      NewbieGuideUI::Layout layout;
      ASSERT_TRUE(NewbieGuideUI::layoutFor(step, height, layout));
      // The box keeps 453 under the top: its y is 683 at height 1136, 827 at 1280 and 1147 at
      // 1600.
      EXPECT_FLOAT_EQ(height - layout.box.y, 453.0f);
      EXPECT_TRUE(layout.flipped);
    }
  }
  NewbieGuideUI::Layout summit;
  ASSERT_TRUE(NewbieGuideUI::layoutFor(23, 1280.0f, summit));
  EXPECT_FLOAT_EQ(summit.box.y, 610.0f);
  EXPECT_FLOAT_EQ(summit.arrow.y, 780.0f);
}

TEST_F(NewbieGuideUITest, TheCircleOnTheHomeButtonOpensTheHubWithItsStepAndTheTeamTip) {
  setLevel(5);
  GlobalData::getInstance()->m_NewbieTipCounts[1] = 1;
  // The level-up guide on another scene's bottom bar leads home.
  testing_support::UiTestScene* other = uiScene();
  SceneBottomBar* bar = SceneBottomBar::create(3);
  ASSERT_NE(bar, nullptr);
  other->addChild(bar);
  engine.frame();
  NewbieGuideUI* guide = NewbieGuideUI::create(other, 18, bar->m_HomeButton);
  ASSERT_NE(guide->getCircle(), nullptr);
  ASSERT_TRUE(ui.widgets().press(guide->getCircle()));
  // The press passes the step to the target button, takes the guide away and runs the button's own
  // action; the hub it opens then reports the step 18 it was handed.
  EXPECT_EQ(bar->m_HomeButton->m_GuideStep, 18);
  EXPECT_EQ(guide->getParent(), nullptr);
  engine.advance(0.5);
  auto* next = dynamic_cast<MainScene*>(running());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getGuideStep(), 18);
  EXPECT_TRUE(next->isTeamTipActive());
}

TEST_F(NewbieGuideUITest, StepFourPressesItsTargetByItselfAfterThreeSeconds) {
  int clicks = 0;
  CustomButton* target = CustomButton::createWithSprite("btnGoodsFight.png", platform::Vec2(0.5f, 0.5f));
  ASSERT_NE(target, nullptr);
  target->m_Callback = [&clicks] { ++clicks; };
  uiScene()->addChild(target);
  NewbieGuideUI* guide = NewbieGuideUI::create(uiScene(), 4, target);
  engine.frame();
  engine.advance(2.9);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(guide->getParent(), uiScene());
  engine.advance(0.2);
  EXPECT_EQ(clicks, 1);
  // The timed press leaves no step on the target, unlike a press on the circle.
  EXPECT_EQ(target->m_GuideStep, 0);
  // Looked up by name, because the guide pointer may no longer be valid once the guide has left
  // the scene.
  EXPECT_EQ(uiScene()->getChildByName(NewbieGuideUI::NAME), nullptr);
}

// ---- The opening story --------------------------------------------------------------------------

TEST_F(NewbieGuideUITest, TheStoryNeedsTheNewActorFlagAndConsumesIt) {
  GlobalData::getInstance()->m_IsNewActor = false;
  EXPECT_EQ(NewbiePlotScene::create(), nullptr);
  EXPECT_FALSE(GlobalData::getInstance()->m_IsNewActor);
  GlobalData::getInstance()->m_IsNewActor = true;
  NewbiePlotScene* story = NewbiePlotScene::create();
  ASSERT_NE(story, nullptr);
  EXPECT_FALSE(GlobalData::getInstance()->m_IsNewActor);
  EXPECT_EQ(NewbiePlotScene::create(), nullptr);
  // The y scales with the screen height from 1074 at 1280: 1074 * 1136 / 1280 = 953.175.
  EXPECT_FLOAT_EQ(NewbiePlotScene::picturePosition(1, 1136.0f).y, 953.175f);
  EXPECT_EQ(NewbiePlotScene::picturePosition(6, 1280.0f), platform::Vec2(88.0f, 1074.0f));
}

TEST_F(NewbieGuideUITest, TheStoryReachesTheHubAtSixteenPointSevenSecondsWithTheAccountsCounters) {
  // The account's counters are in the settings store; the story loads them before the hub.
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[1] = 1;
  data->saveNewbieTipInfo(1);
  // Clearing the map leaves the store as the only source of counter 1, so finding it again at the
  // end proves the load.
  data->m_NewbieTipCounts.clear();
  setLevel(3);
  data->m_IsNewActor = true;
  NewbiePlotScene* story = enter(NewbiePlotScene::create());
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->getPictures()->getChildrenCount(), 6u);
  platform::Node* last = story->getPictures()->getChildren().back();
  engine.advance(10.9);
  EXPECT_EQ(last->getOpacity(), 0);
  engine.advance(1.0);
  EXPECT_EQ(last->getOpacity(), 255);
  engine.advance(4.7);  // 16.65 s
  EXPECT_EQ(running(), story);
  engine.advance(0.5);
  auto* hub = dynamic_cast<MainScene*>(running());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->getGuideStep(), 0);
  // Counter 1 came back from the store: no first guide again.
  EXPECT_EQ(counter(1), 1);
  EXPECT_EQ(hub->getChildByName(NewbieGuideUI::NAME), nullptr);
}

}  // namespace
