/*
 * Checks the node tree: child order, lifecycle hooks, scene changes, coordinates, inherited
 * opacity and colour, the text dump, and ownership after creation. The lifecycle tests put
 * recording nodes into the tree; these append strings such as "enter P" to a shared event list,
 * and the test compares the whole list, so a missing, extra or misplaced hook call fails. The list
 * is cleared between steps so that a comparison covers one step alone. Scene changes take effect
 * only when the test runs a frame, so a check before engine.frame() sees the old state.
 */
#include "platform/engine/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "support/SceneDump.h"

namespace {

using namespace platform;
using Events = std::vector<std::string>;

// Records its lifecycle hooks, each before calling the base.
template <typename Base>
class Probe : public Base {
 public:
  // The id and the list are set after init has run, so a hook that records during init would go
  // through a null m_events.
  static Probe* make(const std::string& id, Events* events) {
    auto* probe = createWithInit<Probe>();
    probe->m_id = id;
    probe->m_events = events;
    return probe;
  }
  // Recording comes before the base call, so whatever the base call sets off appears later in the
  // list.
  void onEnter() override { record("enter"); Base::onEnter(); }
  void onEnterTransitionDidFinish() override { record("entered"); Base::onEnterTransitionDidFinish(); }
  void onExitTransitionDidStart() override { record("exiting"); Base::onExitTransitionDidStart(); }
  void onExit() override { record("exit"); Base::onExit(); }
  void cleanup() override { record("cleanup"); Base::cleanup(); }

 private:
  // The expected lists spell out this format: hook, one space, id.
  void record(const char* what) { m_events->push_back(std::string(what) + " " + m_id); }
  std::string m_id;
  // Borrowed from the test, and must outlive the probe, since leaving the screen still records.
  Events* m_events = nullptr;
};
using NodeProbe = Probe<Node>;
using SceneProbe = Probe<Scene>;

class NodeTest : public testing_support::EngineTest {
 protected:
  // A member, so that probes still on screen at tear-down record into something alive.
  Events events;
};

TEST_F(NodeTest, ChildrenKeepZOrderThenArrival) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 5, 1);
  parent->addChild(b, -1, "b");
  parent->addChild(c, 5, 3);
  parent->addChild(d);
  // b has the lowest z, d's default falls between -1 and 5, and a and c share 5, so a stays first
  // as the earlier arrival.
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
  EXPECT_EQ(parent->getChildByTag(3), c);
  EXPECT_EQ(parent->getChildByName("b"), b);
  EXPECT_EQ(parent->getChildByTag(42), nullptr);
  EXPECT_EQ(a->getParent(), parent);

  // Reordering puts the node last among its new equals.
  parent->reorderChild(a, 5);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
  // Changing z on the child itself also re-sorts the parent's list.
  d->setLocalZOrder(10);
  EXPECT_EQ(parent->getChildren().back(), d);

  testing_support::LogCapture capture;
  Node* other = Node::create();
  // The second add is refused with a log line and leaves the node where it was.
  other->addChild(a);  // has a parent already
  EXPECT_EQ(a->getParent(), parent);
  EXPECT_TRUE(capture.contains("already has a parent"));

  capture.clear();
  parent->removeChildByTag(42);  // a tag no child has: nothing happens and nothing is said
  EXPECT_TRUE(capture.lines().empty());
  parent->removeChildByTag(1);
  parent->removeChildByName("b");
  // Tag 1 was a, so c and d are left.
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  EXPECT_EQ(b->getParent(), nullptr);
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitRunParentFirstOnAddAndRemove) {
  NodeProbe* parent = NodeProbe::make("P", &events);
  NodeProbe* child = NodeProbe::make("C", &events);
  parent->addChild(child);
  EXPECT_TRUE(events.empty()) << "nothing enters off screen";

  scene()->addChild(parent);
  // The whole subtree finishes entering before the first "entered" is sent.
  EXPECT_EQ(events, (Events{"enter P", "enter C", "entered P", "entered C"}));
  EXPECT_TRUE(parent->isRunning());
  EXPECT_TRUE(child->isRunning());

  // A child added to a running parent enters at once.
  events.clear();
  NodeProbe* late = NodeProbe::make("L", &events);
  child->addChild(late);
  EXPECT_EQ(events, (Events{"enter L", "entered L"}));

  events.clear();
  // The test's own reference keeps the subtree alive between the removal and the second add,
  // whoever else holds it. The release at the end of the test pairs with it.
  parent->retain();
  parent->removeFromParentAndCleanup(false);
  // Without cleanup the hooks stop at "exit", which lets the subtree be added again below.
  EXPECT_EQ(events, (Events{"exiting P", "exiting C", "exiting L", "exit P", "exit C", "exit L"}));
  EXPECT_FALSE(late->isRunning());

  events.clear();
  scene()->addChild(parent);
  parent->removeFromParent();
  // The list runs on from the second add: five hooks on three nodes make fifteen events, and this
  // removal does include cleanup.
  EXPECT_EQ(events, (Events{"enter P", "enter C", "enter L", "entered P", "entered C", "entered L",
                            "exiting P", "exiting C", "exiting L", "exit P", "exit C", "exit L",
                            "cleanup P", "cleanup C", "cleanup L"}));
  parent->release();
}

// Records its exit and, on it, runs what the test gives it (remove or add a sibling).
class ExitHook : public Node {
 public:
  static ExitHook* make(const std::string& id, Events* events) {
    auto* node = createWithInit<ExitHook>();
    node->m_id = id;
    node->m_events = events;
    return node;
  }
  // The event is recorded before the test's action runs, so exits caused by that action come after
  // this node's own.
  void onExit() override {
    m_events->push_back("exit " + m_id);
    if (onExitDo) onExitDo();
    Node::onExit();
  }
  // May be left empty. The test's lambdas capture its locals by reference, so they must run before
  // the test body ends.
  std::function<void()> onExitDo;

 private:
  std::string m_id;
  Events* m_events = nullptr;
};

TEST_F(NodeTest, RemovingChildrenKeepsTheirOrderAndExitsInIt) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  std::vector<ExitHook*> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(ExitHook::make(std::to_string(i), &events));
    parent->addChild(kids.back(), i % 2 == 0 ? 1 : -1, i);  // odd ones below, even ones above
  }
  // Removed one at a time from the middle and the ends: the others keep z then arrival.
  parent->removeChild(kids[2]);
  parent->removeChildByTag(1);
  // With six children the order was 1, 3, 5 (z -1), then 0, 2, 4 (z 1); taking out 2 and 1 leaves
  // 3, 5, 0, 4.
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{kids[3], kids[5], kids[0], kids[4]}));
  EXPECT_EQ(events, (Events{"exit 2", "exit 1"}));
  EXPECT_EQ(parent->getChildByTag(2), nullptr);

  // Removing all: each exits in child order while its later siblings are still there; an exit
  // hook may remove a later sibling (which exits once) or add a child (which stays).
  events.clear();
  // Kept alive by the autorelease pool until the hook below adds it, as no frame runs in between.
  Node* added = Node::create();
  // While 3 exits, both it and the later sibling 0 can still be found by tag. Removing 0 here
  // makes it exit on the spot.
  kids[3]->onExitDo = [&] {
    EXPECT_EQ(parent->getChildByTag(0), kids[0]);
    EXPECT_EQ(parent->getChildByTag(3), kids[3]);
    parent->removeChild(kids[0]);
  };
  kids[5]->onExitDo = [&] {
    EXPECT_EQ(parent->getChildByTag(3), nullptr) << "an earlier sibling is gone";
    parent->addChild(added, 0, 42);
  };
  parent->removeAllChildren();
  // Exit 0 is nested in exit 3. The loop then goes on with 5 and 4 and does not visit 0 again.
  EXPECT_EQ(events, (Events{"exit 3", "exit 0", "exit 5", "exit 4"}));
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{added}));
  EXPECT_EQ(kids[4]->getParent(), nullptr);
  EXPECT_EQ(parent->getChildByTag(42), added);
}

TEST_F(NodeTest, ReplaceSceneExitsTheOldSceneBeforeTheNewOneEnters) {
  SceneProbe* first = SceneProbe::make("A", &events);
  first->addChild(NodeProbe::make("a", &events));
  Director* director = Director::getInstance();
  director->replaceScene(first);
  // Puts the first scene on screen, so its own entering can be cleared from the list.
  engine.frame();
  events.clear();

  SceneProbe* second = SceneProbe::make("B", &events);
  second->addChild(NodeProbe::make("b", &events));
  director->replaceScene(second);
  EXPECT_EQ(director->getRunningScene(), first) << "the change waits for the frame";
  engine.frame();
  EXPECT_EQ(director->getRunningScene(), second);
  // The old scene goes through cleanup, children included, before the new one gets its first hook.
  EXPECT_EQ(events, (Events{"exiting A", "exiting a", "exit A", "exit a", "cleanup A", "cleanup a",
                            "enter B", "enter b", "entered B", "entered b"}));

  // Through a transition the new scene enters first and the old one leaves at the end.
  events.clear();
  SceneProbe* third = SceneProbe::make("C", &events);
  director->replaceScene(TransitionCrossFade::create(0.1f, third));
  engine.frame();
  // Halfway through, both scenes are in play: B has been told it is leaving but has not exited,
  // and C has entered without its "entered".
  EXPECT_EQ(events, (Events{"exiting B", "exiting b", "enter C"}));
  events.clear();
  engine.advance(0.1);
  // The 0.1 seconds are up: B exits, C is told the transition is over, and only then is B cleaned
  // up. The running scene is C itself, not the transition around it.
  EXPECT_EQ(events, (Events{"exit B", "exit b", "entered C", "cleanup B", "cleanup b"}));
  EXPECT_EQ(director->getRunningScene(), third);
}

TEST_F(NodeTest, GeometryAndCoordinateConversion) {
  Node* parent = Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2.0f);
  scene()->addChild(parent);

  Node* child = Node::create();
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  child->setPosition(10, 10);
  parent->addChild(child);

  // The middle anchor sits at (10, 10), so the box starts at (10 - 20, 10 - 10).
  EXPECT_TRUE(child->getBoundingBox().equals(Rect(-10, 0, 40, 20)));
  // Child corner (-10, 0) in the parent, doubled and moved by (100, 200), gives (80, 200). The AR
  // variants count from the anchor instead: (10, 10) becomes (120, 220).
  EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).equals(Vec2(80, 200)));
  EXPECT_TRUE(child->convertToNodeSpace(Vec2(80, 200)).equals(Vec2(0, 0)));
  EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(0, 0)).equals(Vec2(120, 220)));
  EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(120, 220)).equals(Vec2(0, 0)));
  // The left edge is at world x 80, so 81 hits and 79 misses.
  EXPECT_TRUE(child->hitTest(Vec2(81, 201)));
  EXPECT_FALSE(child->hitTest(Vec2(79, 201)));

  // Clockwise rotation by 90 degrees turns the box on its side around the anchor.
  child->setRotation(90);
  EXPECT_TRUE(child->getBoundingBox().equals(Rect(0, -10, 20, 40), 1e-3f));
  // A clockwise quarter turn takes (10, 0) to (0, -10), so the point is (10, 0) in the parent and
  // (120, 200) in the world. The tolerance absorbs rounding in the rotation.
  EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(10, 0)).equals(Vec2(120, 200), 1e-3f));

  // A negative scale mirrors; the bounding box stays a proper rectangle.
  child->setRotation(0);
  child->setScaleX(-1.0f);
  EXPECT_TRUE(child->getBoundingBox().equals(Rect(-10, 0, 40, 20)));
  // Mirrored, (10, 0) becomes (-10, 0) from the anchor: (0, 10) in the parent, (100, 220) in the
  // world.
  EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(10, 0)).equals(Vec2(100, 220)));

  // A layer's anchor point counts for its position too.
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 150), 720, 1280);
  layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  layer->setPosition(360, 640);
  EXPECT_TRUE(layer->getBoundingBox().equals(Rect(0, 0, 720, 1280)));
  EXPECT_EQ(layer->getOpacity(), 150);
  EXPECT_EQ(layer->getColor(), Color3B::BLACK);
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setOpacity(128);
  parent->setOpacity(128);
  EXPECT_EQ(child->getOpacity(), 128);
  // 128 x 128 / 255 is about 64. The node's own value stays 128; only the displayed one is scaled
  // by the parent.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setColor(Color3B(255, 0, 128));
  EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(255, 0, 128));
  EXPECT_EQ(grandchild->getColor(), Color3B::WHITE);

  // The flag governs what a node hands down, so the grandchild is back at its own 255.
  child->setCascadeOpacityEnabled(false);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
  // A child added later picks up what its new parent shows.
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, AColourLayerKeepsItsFillToItself) {
  // A dark translucent text box: its text stays white and opaque.
  LayerColor* box = LayerColor::create(Color4B(0, 0, 0, 178), 100, 50);
  Node* text = Node::create();
  box->addChild(text);
  EXPECT_EQ(text->getDisplayedColor(), Color3B::WHITE);
  EXPECT_EQ(text->getDisplayedOpacity(), 255);
  box->setOpacity(0);
  EXPECT_EQ(text->getDisplayedOpacity(), 255);
}

class Caption : public Node {
 public:
  PLATFORM_CREATE_FUNC(Caption)
  std::string text;
  // These attributes come after the common ones on the node's dump line.
  void describe(NodeDescription& out) const override { out.add("text", text); }
};

TEST_F(NodeTest, DumpShowsEveryPropertyAndWhatANodeTypeAdds) {
  Layer* layer = Layer::create();
  layer->setName("root");
  Caption* caption = Caption::create();
  caption->text = "Hello \"world\"";
  caption->setPosition(12.5f, 3);
  caption->setAnchorPoint(Vec2(0.5f, 0.5f));
  caption->setContentSize(Size(100, 1.0f / 3.0f));
  caption->setScale(-1.0f, 2.0f);
  caption->setRotation(45);
  caption->setVisible(false);
  caption->setOpacity(200);
  caption->setColor(Color3B(1, 2, 3));
  layer->addChild(caption, 7, 9);
  // Numbers are cut to three decimals without trailing zeros (1/3 gives 0.333), quotes in text are
  // escaped, and a child is indented by two spaces.
  EXPECT_EQ(testing_support::dumpTree(layer),
            "Layer name=\"root\" tag=-1 z=0 pos=(0,0) anchor=(0,0) size=(720,1280) scale=(1,1) rot=0 "
            "visible=1 opacity=255 color=(255,255,255)\n"
            "  Caption name=\"\" tag=9 z=7 pos=(12.5,3) anchor=(0.5,0.5) size=(100,0.333) "
            "scale=(-1,2) rot=45 visible=0 opacity=200 color=(1,2,3) text=\"Hello \\\"world\\\"\"\n");

  scene()->addChild(layer);
  EXPECT_EQ(testing_support::findByName(scene(), "root"), layer);
  // -1 is the tag of a node that was given none, so a path does not match it even though the layer
  // has it.
  EXPECT_EQ(testing_support::findByTagPath(scene(), {-1}), nullptr);
  layer->setTag(4);
  EXPECT_EQ(testing_support::findByTagPath(scene(), {4, 9}), caption);
  EXPECT_EQ(testing_support::findByType<Caption>(scene()), caption);
}

class FailingNode : public Node {
 public:
  PLATFORM_CREATE_FUNC(FailingNode)
  bool init() override { return false; }
};

TEST_F(NodeTest, CreateIsAutoreleasedOrNullWhenInitFails) {
  EXPECT_EQ(FailingNode::create(), nullptr);
  Node* kept = Node::create();
  EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));
  // The holder adds its own reference; after the pool lets go at the end of the frame, the count
  // is exactly 1.
  RefPtr<Node> holder(kept);
  engine.frame();  // the pool drains at the end of the frame
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  EXPECT_FALSE(AutoreleasePool::getInstance().contains(kept));
}

}  // namespace
