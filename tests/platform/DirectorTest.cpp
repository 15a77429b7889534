#include "platform/engine/Director.h"

#include <gtest/gtest.h>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

class DirectorTest : public testing_support::EngineTest {
 protected:
  Director* director() { return Director::getInstance(); }
};

TEST_F(DirectorTest, CrossFadeSwapsTheRunningSceneAfterItsDuration) {
  Scene* next = Scene::create();
  director()->replaceScene(TransitionCrossFade::create(0.3f, next));
  engine.advance(0.3 - 1.0 / 60.0);
  auto* transition = dynamic_cast<TransitionScene*>(director()->getRunningScene());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->getInScene(), next);
  EXPECT_EQ(transition->getOutScene(), scene());
  EXPECT_NEAR(transition->getProgress(), 0.944f, 0.01f);
  EXPECT_TRUE(next->isRunning()) << "the incoming scene is on screen during the fade";
  EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "no touches mid-transition";

  engine.advance(1.0 / 60.0);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(director()->getSceneCount(), 1u);
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, AFadeOfZeroDurationSwapsInOneFrame) {
  RefPtr<Scene> old(scene());
  Scene* next = Scene::create();
  auto* fade = TransitionFade::create(0.0f, next);
  EXPECT_EQ(fade->getFadeColor(), Color3B::BLACK);
  director()->replaceScene(fade);
  engine.frame();
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->getReferenceCount(), 1u) << "only we hold the old scene";
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneUnderneathAndPoppingTheLastEndsTheLoop) {
  Scene* root = scene();
  Node* child = Node::create();
  root->addChild(child);
  child->runAction(MoveBy::create(1.0f, Vec2(100, 0)));

  Scene* pushed = Scene::create();
  director()->pushScene(pushed);
  engine.frame();
  EXPECT_EQ(director()->getRunningScene(), pushed);
  EXPECT_FALSE(root->isRunning());
  const float x = child->getPositionX();
  engine.advance(0.5);
  EXPECT_EQ(child->getPositionX(), x) << "the scene underneath is paused";

  director()->popScene();
  engine.frame();
  EXPECT_EQ(director()->getRunningScene(), root);
  EXPECT_TRUE(root->isRunning());
  engine.advance(0.1);
  EXPECT_GT(child->getPositionX(), x) << "and resumes with its actions";

  director()->popScene();
  EXPECT_FALSE(director()->isEnded()) << "the loop ends at the next frame";
  engine.frame();
  EXPECT_TRUE(director()->isEnded());
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  const unsigned frames = director()->getTotalFrames();
  engine.advance(1.0);
  EXPECT_EQ(director()->getTotalFrames(), frames);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
  Node* node = Node::create();
  scene()->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.0f, "t");
  director()->stopAnimation();
  engine.advance(0.5);
  EXPECT_EQ(ticks, 0);
  director()->startAnimation();
  engine.advance(0.5);
  EXPECT_EQ(ticks, 30);
}

TEST_F(DirectorTest, ResolutionPolicies) {
  struct Case {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size visible;
  };
  const Case cases[] = {
      {"show-all, same aspect", Size(1080, 1920), ResolutionPolicy::SHOW_ALL, Size(720, 1280)},
      {"show-all, wider", Size(1080, 1620), ResolutionPolicy::SHOW_ALL, Size(720, 1280)},
      {"fixed width, taller", Size(1080, 2340), ResolutionPolicy::FIXED_WIDTH, Size(720, 1560)},
      {"fixed width, shorter", Size(720, 1080), ResolutionPolicy::FIXED_WIDTH, Size(720, 1080)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director()->setFrameSize(c.frame);
    director()->setDesignResolutionSize(720, 1280, c.policy);
    EXPECT_TRUE(director()->getVisibleSize().equals(c.visible));
    EXPECT_TRUE(director()->getWinSize().equals(c.visible));
  }
  director()->setFrameSize(Size(1080, 1620));
  director()->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  EXPECT_FLOAT_EQ(director()->getContentScaleX(), 1620.0f / 1280.0f);

  director()->setAnimationInterval(1.0 / 30.0);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
  director()->setDisplayStats(true);
  EXPECT_TRUE(director()->isDisplayStats());
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
  Node* node = Node::create();
  RefPtr<Node> watch(node);
  scene()->addChild(node);
  node->runAction(MoveBy::create(5.0f, Vec2(1, 1)));
  node->schedule([](float) {}, 0.1f, "t");
  messageBox("error code:5", "error code");
  ASSERT_EQ(recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(recordedMessageBoxes()[0].title, "error code");
  EXPECT_EQ(recordedMessageBoxes()[0].text, "error code:5");

  testing_support::resetEngine();
  EXPECT_EQ(watch->getReferenceCount(), 1u);
  EXPECT_FALSE(watch->isRunning());
  EXPECT_TRUE(recordedMessageBoxes().empty());
  EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
  EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
  watch.reset();
}

}  // namespace
