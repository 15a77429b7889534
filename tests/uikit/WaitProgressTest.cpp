/*
 * Checks the full-screen waiting spinner, a single object that Show puts on the running scene and
 * Close takes off again. The object outlives its removal and is used again, so the tests go on
 * reading its state after Close and after a change of scene. Time is driven by the engine, which
 * makes the turning picture and the fifteen-second time-out exact to test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "support/LogCapture.h"
#include "support/UiHarness.h"
#include "uikit/WaitProgress.h"

using namespace platform;
using testing_support::UiTest;

namespace {

class WaitProgressTest : public UiTest {
 protected:
  static int spinnersOn(Node* scene) {
    int count = 0;
    // Looks at the scene's direct children only; each match adds 1.
    for (Node* child : scene->getChildren()) count += dynamic_cast<WaitProgress*>(child) != nullptr;
    return count;
  }
};

TEST_F(WaitProgressTest, ShowTwiceAddsOneSpinnerAndCloseRemovesIt) {
  WaitProgress* spinner = WaitProgress::Show();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(WaitProgress::Show(), spinner);
  EXPECT_EQ(spinnersOn(uiScene()), 1);
  EXPECT_EQ(spinner->getTag(), 8888888);
  EXPECT_EQ(spinner->getLocalZOrder(), 8888888);
  EXPECT_EQ(spinner->getState(), WaitProgress::WPShow);
  auto* picture = dynamic_cast<Sprite*>(spinner->getChildByTag(20));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getFrameName(), "imgWaitProgress.png");
  EXPECT_EQ(picture->getPosition(), Vec2(360, 640));

  WaitProgress::Close();
  EXPECT_EQ(spinnersOn(uiScene()), 0);
  // The pointer is still good here, because Close removes the spinner from the scene without
  // destroying it.
  EXPECT_EQ(spinner->getState(), WaitProgress::WPNormal);
  WaitProgress::Close();  // harmless
}

TEST_F(WaitProgressTest, CloseWithoutAnyShowDoesNothing) {
  WaitProgress::Close();
  // Close does not create the instance just to close it.
  EXPECT_EQ(WaitProgress::getInstance(), nullptr);
}

TEST_F(WaitProgressTest, ItTurnsAndSwallowsTouches) {
  int pressed = 0;
  ControlButton* button = ControlButton::create("go", "DroidSansFallback", 30);
  button->setPosition(Vec2(100, 100));
  button->addTargetWithActionForControlEvents(nullptr, [&](Ref*, Control::EventType) { ++pressed; },
                                              Control::EventType::TOUCH_UP_INSIDE);
  uiScene()->addChild(button);
  WaitProgress* spinner = WaitProgress::Show();
  engine.advance(0.41);
  EXPECT_FLOAT_EQ(spinner->getChildByTag(20)->getRotation(), 90.0f);
  // The result is ignored on purpose: the press is meant to be swallowed before it reaches the
  // button.
  ui.widgets().press(button);
  EXPECT_EQ(pressed, 0);
  WaitProgress::Close();
  ui.widgets().press(button);
  EXPECT_EQ(pressed, 1);
}

TEST_F(WaitProgressTest, AfterFifteenSecondsItCallsTheScenesHookAndLeaves) {
  WaitProgress::Show();
  // 14.9 s is just short of the limit, and the further 0.2 s crosses it.
  engine.advance(14.9);
  EXPECT_EQ(spinnersOn(uiScene()), 1);
  EXPECT_EQ(uiScene()->spinnerTimeouts, 0);
  engine.advance(0.2);
  EXPECT_EQ(spinnersOn(uiScene()), 0);
  EXPECT_EQ(uiScene()->spinnerTimeouts, 1);
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);

  // Every showing restarts the time-out.
  WaitProgress::Show();
  // Two stretches of 10 s make 20 s, more than the limit, but the second showing counts from zero,
  // so the spinner stays and the hook count remains 1.
  engine.advance(10.0);
  WaitProgress::Close();
  WaitProgress::Show();
  engine.advance(10.0);
  EXPECT_EQ(spinnersOn(uiScene()), 1);
  EXPECT_EQ(uiScene()->spinnerTimeouts, 1);
}

TEST_F(WaitProgressTest, WithoutItsPictureItStillTimesOut) {
  // Without placeholder frames a missing picture yields no sprite frame, so the time-out must not
  // depend on the picture.
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
  WaitProgress::Show();
  engine.advance(15.1);
  EXPECT_EQ(spinnersOn(uiScene()), 0);
  EXPECT_EQ(uiScene()->spinnerTimeouts, 1);
}

TEST_F(WaitProgressTest, StatesAreLogged) {
  // The capture has to exist before Show, or the first lines would be missed.
  testing_support::LogCapture log;
  WaitProgress::Show();
  WaitProgress::Close();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"WaitUI readyshow", "WaitUI WPShow", "WaitUI WPNormal",
                                                   "WaitUI WPNormal2"}));
}

TEST_F(WaitProgressTest, LeavingWithItsSceneReturnsToNormal) {
  WaitProgress* spinner = WaitProgress::Show();
  testing_support::UiTestScene* next = switchScene();
  // Leaving with the old scene resets the state although Close was not called; otherwise the next
  // Show would take the spinner as already showing.
  EXPECT_EQ(spinner->getState(), WaitProgress::WPNormal);
  EXPECT_EQ(WaitProgress::Show(), spinner);
  EXPECT_EQ(spinner->getParent(), next);
  EXPECT_EQ(spinner->getState(), WaitProgress::WPShow);
}

}  // namespace
