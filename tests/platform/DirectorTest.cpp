/*
 * Checks how the director swaps, stacks, pauses and discards scenes, and how it turns a frame size
 * into a visible size. A scene change is a request that a later frame applies, so the tests ask
 * for it, step the engine with frame or advance, and then look at the running scene. While a
 * transition plays, it is itself the running scene and wraps the incoming and outgoing ones. The
 * later tests use scenes that write lifecycle events into a journal owned by the fixture, so exits
 * and cleanups can be counted.
 */
#include "platform/engine/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  // Frames last 1/60 s, so 0.3 s is 18 frames. Stopping one short leaves the fade at 17/18, the
  // 0.944 expected below.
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
  // The swap drops the director's hold on the old scene, so without this reference the scene could
  // not be inspected afterwards.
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
  // The root scene runs for about a tenth of a second in this test, so a one second move is still
  // unfinished when the pop lets it go on.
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

  // This pop empties the stack. The request alone ends nothing; the next frame does, and leaves no
  // running scene.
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
  // An interval of 0 fires once a frame, so half a second gives 30 ticks. The time spent stopped
  // is not made up for later, or the final count would exceed 30.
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
  // Fixed width scales by frame width over design width: 1080 / 720 is 1.5, so a height of 2340
  // shows 2340 / 1.5 = 1560 units. Show-all keeps the design size visible whatever the shape of
  // the frame.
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
  // Show-all takes the smaller ratio: 1080 / 720 is 1.5 and 1620 / 1280 is about 1.266, so the
  // height decides.
  EXPECT_FLOAT_EQ(director()->getContentScaleX(), 1620.0f / 1280.0f);

  director()->setAnimationInterval(1.0 / 30.0);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
  director()->setDisplayStats(true);
  EXPECT_TRUE(director()->isDisplayStats());
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
  Node* node = Node::create();
  // Keeps the node alive through the reset. A count above one afterwards would mean that the
  // scene, the scheduler or the action still held it.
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


// A scene that records its lifecycle and keeps a timer, so that a test sees whether it was
// entered, exited or cleaned up.
class ProbeScene : public Scene {
 public:
  // The journal is kept as a raw pointer and must outlive the scene, which writes to it as late as
  // cleanup. The timer captures the scene without retaining it, so it adds no reference that would
  // keep the scene alive.
  static ProbeScene* create(std::string name, std::vector<std::string>* journal) {
    auto* scene = new ProbeScene();
    scene->m_name = std::move(name);
    scene->m_journal = journal;
    scene->init();
    scene->autorelease();
    scene->schedule([scene](float) { ++scene->ticks; }, 0.0f, "probe.tick");
    return scene;
  }
  void onEnter() override {
    Scene::onEnter();
    note("enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    note("entered");
  }
  void onExit() override {
    note("exit");
    Scene::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Scene::cleanup();
  }
  int ticks = 0;

 private:
  void note(const char* what) {
    // Entries read like "base cleanup". The tests match the whole text, so a changed format would
    // let the checks for a count of zero pass without proving anything.
    if (m_journal != nullptr) m_journal->push_back(m_name + " " + what);
  }
  std::string m_name;
  std::vector<std::string>* m_journal = nullptr;
};

class SceneStackTest : public DirectorTest {
 protected:
  // Puts a probe scene in place of the one the base fixture starts with. The frame applies the
  // replacement, and clearing the journal after it drops those entries, so a test begins with an
  // empty journal.
  void SetUp() override {
    DirectorTest::SetUp();
    base = ProbeScene::create("base", &journal);
    director()->replaceScene(base);
    engine.frame();
    journal.clear();
  }
  // Exactly one running scene, entered and on screen, taking touches.
  void expectSettledOn(Scene* expected) {
    EXPECT_EQ(director()->getRunningScene(), expected);
    // A null next scene means that no change is still waiting for a frame.
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_TRUE(expected->isRunning());
    EXPECT_EQ(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled()) << "input stays on";
  }
  std::vector<std::string> journal;
  ProbeScene* base = nullptr;
};

TEST_F(SceneStackTest, PushingWithATransitionKeepsTheSceneUnderneathIntact) {
  Node* mover = Node::create();
  base->addChild(mover);
  // The move takes 2 s and the two advances add up to 1 s, so it is still under way at the last
  // check.
  mover->runAction(MoveBy::create(2.0f, Vec2(100, 0)));
  ProbeScene* top = ProbeScene::create("top", &journal);
  director()->pushScene(TransitionFade::create(0.2f, top));
  engine.advance(0.5);
  expectSettledOn(top);
  // Two, not three: the finished transition does not stay on the stack as a scene of its own.
  EXPECT_EQ(director()->getSceneCount(), 2u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "base cleanup"), 0) << "the pushed-under scene is kept";

  const int ticks = base->ticks;
  const float x = mover->getPositionX();
  director()->popScene();
  engine.advance(0.5);
  expectSettledOn(base);
  EXPECT_GT(base->ticks, ticks) << "its timer survived";
  EXPECT_GT(mover->getPositionX(), x) << "and so did its action";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "top cleanup"), 1);
}

// No frame runs between push and pop, so the pushed scene never becomes current: the journal lacks
// even its own enter and cleanup.
TEST_F(SceneStackTest, PushThenPopInOneFrameLeavesTheRunningSceneAlone) {
  director()->pushScene(ProbeScene::create("top", &journal));
  director()->popScene();
  engine.frame();
  expectSettledOn(base);
  EXPECT_EQ(journal, std::vector<std::string>{});
  EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Handling the scene as its own replacement would exit it and clean it up, which would also cost
// it its timer.
TEST_F(SceneStackTest, ReplacingWithTheRunningSceneDoesNothing) {
  director()->replaceScene(base);
  engine.advance(0.1);
  expectSettledOn(base);
  EXPECT_EQ(journal, std::vector<std::string>{});
  EXPECT_TRUE(base->isScheduled("probe.tick"));
}

// A scene change that arrives while a transition runs: the transition completes at once (its
// outgoing scene exits, its incoming one finishes entering), then the change applies.
TEST_F(SceneStackTest, ASceneChangeDuringATransitionLeavesOneEnteredSceneWithInput) {
  struct Case {
    const char* name;
    bool firstIsTransition;
    bool secondIsTransition;
    bool push;
    bool sameFrame;  // the second change comes before the first took effect
  };
  const Case cases[] = {
      {"transition to plain", true, false, false, false},
      {"plain to transition", false, true, false, false},
      {"transition to transition", true, true, false, false},
      {"transition to transition, pushed", true, true, true, false},
      {"transition to plain, pushed", true, false, true, false},
      {"plain then transition in one frame", false, true, false, true},
      {"transition then transition in one frame", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so each starts a fresh engine. The qualified
    // DirectorTest::SetUp skips the override in SceneStackTest, so base is not created anew and
    // must not be used in this loop.
    testing_support::resetEngine();
    DirectorTest::SetUp();
    journal.clear();
    ProbeScene* loading = ProbeScene::create("loading", &journal);
    // This reference and keepGateway let both scenes be read after the director has let them go.
    RefPtr<ProbeScene> keepLoading(loading);
    director()->replaceScene(loading);
    engine.frame();
    ProbeScene* gateway = ProbeScene::create("gateway", &journal);
    RefPtr<ProbeScene> keepGateway(gateway);
    journal.clear();

    director()->replaceScene(c.firstIsTransition ? static_cast<Scene*>(TransitionCrossFade::create(0.5f, gateway))
                                                 : gateway);
    // Two frames, about 0.03 s, apply the first change and leave a 0.5 s fade far from done, so
    // the second change lands in the middle of it.
    if (!c.sameFrame) {
      engine.frame();
      engine.frame();
    }
    ProbeScene* servers = ProbeScene::create("servers", &journal);
    Scene* second = c.secondIsTransition ? static_cast<Scene*>(TransitionCrossFade::create(0.5f, servers)) : servers;
    if (c.push) {
      director()->pushScene(second);
    } else {
      director()->replaceScene(second);
    }
    engine.advance(1.0);
    expectSettledOn(servers);
    EXPECT_FALSE(loading->isRunning());
    EXPECT_EQ(gateway->isRunning(), false);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loading exit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loading cleanup"), 1);
    // In the same-frame cases the second request supersedes the first before it is applied, so
    // gateway never enters and has nothing to exit or clean up.
    const int gatewayEntered = c.sameFrame ? 0 : 1;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gateway enter"), gatewayEntered);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gateway exit"), gatewayEntered);
    // A push leaves gateway on the stack, exited but not cleaned up; a replacement cleans it up
    // once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gateway cleanup"), c.push ? 0 : gatewayEntered);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "servers enter"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "servers entered"), 1);
    EXPECT_EQ(director()->getSceneCount(), c.push ? 2u : 1u);

    // Touches reach the new scene.
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
      ++touches;
      return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, servers);
    engine.tap(100, 100);
    EXPECT_EQ(touches, 1);
    if (c.push) {
      // The scene that comes back is gateway itself, not the transition that was bringing it in
      // when the push cut it short.
      director()->popScene();
      engine.advance(1.0);
      expectSettledOn(gateway);
    }
  }
}

}  // namespace
