#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;

class ActionTest : public testing_support::EngineTest {
 protected:
  Node* onScreen() {
    Node* node = Node::create();
    scene()->addChild(node);
    return node;
  }
};

TEST_F(ActionTest, IntervalActionsReachTheirEndOnTime) {
  struct Case {
    const char* name;
    std::function<Action*()> make;
    std::function<bool(Node*)> atEnd;
  };
  const std::vector<Case> cases = {
      {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, 50)); },
       [](Node* n) { return n->getPosition().equals(Vec2(100, 50)); }},
      {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(-10, 20)); },
       [](Node* n) { return n->getPosition().equals(Vec2(-10, 20)); }},
      {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.0f, -1.0f); },
       [](Node* n) { return n->getScaleX() == 2.0f && n->getScaleY() == -1.0f; }},
      {"RotateBy", [] { return RotateBy::create(0.5f, 270.0f); },
       [](Node* n) { return std::fabs(n->getRotation() - 270.0f) < 1e-3f; }},
      {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node* n) { return n->getOpacity() == 0; }},
      {"FadeTo", [] { return FadeTo::create(0.5f, 100); }, [](Node* n) { return n->getOpacity() == 100; }},
      {"BezierTo",
       [] { return BezierTo::create(0.5f, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); },
       [](Node* n) { return n->getPosition().equals(Vec2(100, 0)); }},
      {"EaseInOut", [] { return EaseInOut::create(MoveTo::create(0.5f, Vec2(30, 0)), 2.0f); },
       [](Node* n) { return n->getPosition().equals(Vec2(30, 0)); }},
      {"EaseSineOut", [] { return EaseSineOut::create(MoveTo::create(0.5f, Vec2(30, 0))); },
       [](Node* n) { return n->getPosition().equals(Vec2(30, 0)); }},
      {"Spawn", [] { return Spawn::create(MoveTo::create(0.5f, Vec2(5, 5)), FadeOut::create(0.25f)); },
       [](Node* n) { return n->getPosition().equals(Vec2(5, 5)) && n->getOpacity() == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = onScreen();
    node->runAction(c.make());
    engine.advance(0.25);
    EXPECT_FALSE(c.atEnd(node)) << "halfway";
    engine.advance(0.25);
    EXPECT_TRUE(c.atEnd(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, EasingShapesTheMiddle) {
  struct Case {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float atQuarter;  // x after a quarter of a 1 s move from 0 to 100
  };
  const std::vector<Case> cases = {
      {"linear", [](ActionInterval* a) { return a; }, 25.0f},
      {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 6.25f},
      {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, 50.0f},
      {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 12.5f},
      {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 7.612f},
      {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 38.268f},
      {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 14.645f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = onScreen();
    node->runAction(c.wrap(MoveTo::create(1.0f, Vec2(100, 0))));
    engine.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), c.atQuarter, 0.05f);
  }
}

TEST_F(ActionTest, SequenceRunsStepsInOrderAndInstantStepsInTheSameFrame) {
  Node* node = onScreen();
  std::vector<std::string> log;
  node->runAction(Sequence::create(
      CallFunc::create([&] { log.push_back("a"); }), Hide::create(), Place::create(Vec2(7, 8)),
      CallFuncN::create([&](Node* n) { log.push_back(n->isVisible() ? "visible" : "hidden"); }),
      DelayTime::create(0.5f), Show::create(), CallFunc::create([&] { log.push_back("b"); }), nullptr));
  engine.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "hidden"}));
  EXPECT_TRUE(node->getPosition().equals(Vec2(7, 8)));
  engine.advance(0.5 - 1.0 / 60.0 - 1e-3);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(node->isVisible());
  engine.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "hidden", "b"}));
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ZeroDurationActionsAndRepeatsNeverHang) {
  Node* node = onScreen();
  int calls = 0;
  auto count = [&] { ++calls; };
  node->runAction(Sequence::create(DelayTime::create(0), MoveTo::create(0, Vec2(3, 3)),
                                   CallFunc::create(count), nullptr));
  engine.frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(node->getPosition().equals(Vec2(3, 3)));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // A repeat of a zero-length action finishes in one step however many times it repeats.
  calls = 0;
  node->runAction(Repeat::create(Sequence::create(CallFunc::create(count), DelayTime::create(0), nullptr),
                                 1000000));
  engine.frame();
  EXPECT_EQ(calls, 1000000);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // Forever over zero length: once a frame, and the frame ends.
  calls = 0;
  node->runAction(RepeatForever::create(Sequence::create(CallFunc::create(count), nullptr)));
  engine.advance(0.5);
  EXPECT_EQ(calls, 30);

  // Repeat of a timed action counts whole rounds.
  node->stopAllActions();
  calls = 0;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(count), nullptr), 3));
  engine.advance(0.25);
  EXPECT_EQ(calls, 2);
  engine.advance(1.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(Sequence::create(CallFunc::create(count), static_cast<FiniteTimeAction*>(nullptr),
                             CallFunc::create(count)),
            nullptr);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeIntoTheNextRound) {
  Node* node = onScreen();
  int rounds = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }), nullptr)));
  engine.advance(1.0);
  EXPECT_EQ(rounds, 10);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
  Node* node = onScreen();
  Action* move = node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  move->setTag(7);
  Action* fade = node->runAction(FadeOut::create(1.0f));
  EXPECT_EQ(node->getActionByTag(7), move);
  EXPECT_EQ(node->getActionByTag(8), nullptr);
  engine.advance(0.5);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  engine.advance(0.25);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
  node->stopAction(fade);
  node->runAction(FadeIn::create(0.1f));
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnActionStartedOffScreenBeginsWhenTheNodeEnters) {
  Node* node = Node::create();
  bool called = false;
  node->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(100, 0)),
                                   CallFunc::create([&] { called = true; }), nullptr));
  engine.advance(2.0);
  EXPECT_TRUE(node->getPosition().equals(Vec2::ZERO));
  EXPECT_FALSE(called);

  scene()->addChild(node);
  engine.advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
  engine.advance(0.5);
  EXPECT_TRUE(called);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
  Node* node = onScreen();
  RefPtr<Node> watch(node);
  int after = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                   CallFunc::create([&] { ++after; }), nullptr));
  engine.advance(0.1);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(after, 0) << "removal with cleanup stops the rest of the sequence";
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(watch->getReferenceCount(), 1u) << "only our watch holds it now";
}

class Bar : public Node, public ProgressTarget {
 public:
  PLATFORM_CREATE_FUNC(Bar)
  float getPercentage() const override { return m_percentage; }
  void setPercentage(float p) override { m_percentage = p; }

 private:
  float m_percentage = 0.0f;
};

TEST_F(ActionTest, ProgressToMovesAPercentage) {
  Bar* bar = Bar::create();
  scene()->addChild(bar);
  bar->setPercentage(20.0f);
  bar->runAction(ProgressTo::create(1.0f, 100.0f));
  engine.advance(0.5);
  EXPECT_NEAR(bar->getPercentage(), 60.0f, 0.01f);
  engine.advance(0.5);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
}

}  // namespace
