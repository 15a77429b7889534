/*
 * Checks which listeners hear a touch, key or custom event, in what order, and when they stop
 * hearing. Touches go from the listener drawn on top downwards; negative fixed priorities come
 * before the scene graph and positive ones after it. Returning true from onTouchBegan claims the
 * touch, and the claim decides who gets its later moves, end or cancel. Many tests build nodes
 * with box, whose callbacks append to calls, then drive the engine and compare the whole list, so
 * a missing, extra or misplaced call fails.
 */
#include "platform/engine/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;
using Calls = std::vector<std::string>;

class EventDispatcherTest : public testing_support::EngineTest {
 protected:
  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A node covering (x, y, w, h) with a listener that records every call and claims touches on
  // the node when `claims` is set.
  Node* box(const std::string& id, Rect area, int z, bool claims, bool swallow, Node* parent = nullptr) {
    Node* node = Node::create();
    node->setPosition(area.origin);
    node->setContentSize(area.size);
    (parent != nullptr ? parent : scene())->addChild(node, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Records the call before testing the hit, so "began" also appears for a touch outside the
    // node: the dispatcher asks the listener wherever the touch is, and this hit test decides the
    // claim. The node is captured as a bare pointer, without retaining it.
    listener->onTouchBegan = [this, id, node, claims](Touch* touch, Event* event) {
      calls.push_back("began " + id);
      EXPECT_EQ(event->getCurrentTarget(), node);
      return claims && node->hitTest(touch->getLocation());
    };
    listener->onTouchMoved = [this, id](Touch*, Event*) { calls.push_back("moved " + id); };
    listener->onTouchEnded = [this, id](Touch*, Event*) { calls.push_back("ended " + id); };
    listener->onTouchCancelled = [this, id](Touch*, Event*) { calls.push_back("cancelled " + id); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return node;
  }

  Calls calls;
};

TEST_F(EventDispatcherTest, TopmostClaimsAndSwallowsOverlappingNodes) {
  box("bottom", Rect(0, 0, 200, 200), 0, true, false);
  box("middle", Rect(50, 50, 100, 100), 1, true, true);
  box("top", Rect(100, 100, 100, 100), 2, false, false);

  // Inside all three: top refuses, middle claims and swallows, bottom never hears.
  engine.press(Vec2(120, 120));
  engine.move(Vec2(125, 125));
  engine.release();
  EXPECT_EQ(calls, (Calls{"began top", "began middle", "moved middle", "ended middle"}));

  // Outside middle: middle does not claim, so the touch reaches the bottom.
  calls.clear();
  // Swallowing needs a claim: middle has the flag set but refuses this touch, so bottom still
  // hears it.
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began top", "began middle", "began bottom", "ended bottom"}));
}

TEST_F(EventDispatcherTest, ClaimingWithoutSwallowLetsOthersClaimToo) {
  box("under", Rect(0, 0, 100, 100), 0, true, false);
  box("over", Rect(0, 0, 100, 100), 1, true, false);
  engine.press(Vec2(50, 50));
  engine.move(Vec2(60, 60));
  // A cancel takes the place of the end. Both claimants get it, topmost first, and neither records
  // "ended".
  engine.cancel();
  EXPECT_EQ(calls, (Calls{"began over", "began under", "moved over", "moved under", "cancelled over",
                          "cancelled under"}));
}

// A listener whose node is taken off the screen during a touch it claimed hears that touch's
// cancel at once, and nothing of the touch after it; one its owner removes hears nothing more at
// all. The others that claimed the touch go on, and one that did not claim hears nothing.
TEST_F(EventDispatcherTest, AListenerTakenOffTheScreenDuringItsTouchHearsItsCancel) {
  const struct {
    const char* name;
    bool removeListener;  // else the node leaves the scene (and is freed)
    Calls heard;
  } cases[] = {{"node removed", false, {"cancelled over"}}, {"listener removed", true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so each starts a fresh engine and runs the fixture's SetUp
    // again by hand.
    testing_support::resetEngine();
    SetUp();
    calls.clear();
    box("under", Rect(0, 0, 200, 200), 0, true, false);
    Node* over = box("over", Rect(0, 0, 200, 200), 1, true, false);
    // Lies on top and refuses the press, so it must stay out of everything recorded after that.
    box("declines", Rect(0, 0, 200, 200), 2, false, false);
    engine.press(Vec2(50, 50));
    engine.move(Vec2(60, 60));
    // Drops the press and the move, so that the first comparison sees just what the removal itself
    // causes.
    calls.clear();
    if (c.removeListener) {
      dispatcher()->removeEventListenersForTarget(over);
    } else {
      over->removeFromParent();
      engine.frame();  // the pool lets go of the last reference
    }
    EXPECT_EQ(calls, c.heard);
    calls.clear();
    engine.move(Vec2(70, 70));
    engine.release();
    EXPECT_EQ(calls, (Calls{"moved under", "ended under"}));
  }
}

// The cancel comes once, from the first of the two: a node that leaves the screen and is freed
// later says nothing more when it goes.
TEST_F(EventDispatcherTest, TheCancelComesOnceWhenANodeLeavesAndIsFreed) {
  Node* node = box("node", Rect(0, 0, 200, 200), 0, true, true);
  // The extra reference makes leaving the scene and being freed two separate moments. Without it
  // the test could not tell which of them sent the cancel.
  node->retain();
  engine.press(Vec2(50, 50));
  node->removeFromParent();
  EXPECT_EQ(calls, (Calls{"began node", "cancelled node"}));
  node->release();
  engine.frame();
  // This lifts the finger, unlike node->release above, which gives up a reference.
  engine.release();
  EXPECT_EQ(calls, (Calls{"began node", "cancelled node"}));
  EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, DrawOrderFollowsTheTreeAndNegativeZ) {
  // The draw order is sibling, below, parent, child. Touches go through it backwards and parent
  // swallows, so below and sibling hear nothing.
  Node* parent = box("parent", Rect(0, 0, 100, 100), 5, true, true);
  // Below its parent (negative z) and above it.
  box("below", Rect(0, 0, 100, 100), -1, true, true, parent);
  box("child", Rect(0, 0, 100, 100), 0, false, false, parent);
  box("sibling", Rect(0, 0, 100, 100), 1, false, false);
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began child", "began parent", "ended parent"}));
  calls.clear();
  // At z -2 child is drawn before parent, so parent is asked first and its swallowing keeps the
  // touch from child.
  parent->getChildren().back()->setLocalZOrder(-2);  // "child" now draws first of all
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began parent", "ended parent"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
  box("node", Rect(0, 0, 100, 100), 0, false, false);
  auto fixed = [this](const std::string& id, int priority) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, id](Touch*, Event* event) {
      calls.push_back("began " + id);
      // A listener with a fixed priority belongs to no node, so the event has no current target
      // while it runs.
      EXPECT_EQ(event->getCurrentTarget(), nullptr);
      return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return listener;
  };
  // Registered out of order on purpose of the check: the calls must come as -5, -1, the node, 1,
  // 10. The callbacks return false, so the touch passes through all five.
  fixed("late", 10);
  fixed("first", -5);
  fixed("second", -1);
  fixed("after", 1);
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began first", "began second", "began node", "began after", "began late"}));
}

TEST_F(EventDispatcherTest, CloneRegistersForAnotherNodeAndStopPropagationEnds) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  scene()->addChild(b);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch*, Event* event) {
    calls.push_back(event->getCurrentTarget()->getName());
    return false;
  };
  a->setName("a");
  b->setName("b");
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, b);  // refused: registered
  // One listener object holds one registration; the clone is a separate object with the same
  // callback. Node b was added after a, so it is drawn above it and hears first.
  dispatcher()->addEventListenerWithSceneGraphPriority(listener->clone(), b);
  engine.tap(Vec2(0, 0));
  EXPECT_EQ(calls, (Calls{"b", "a"}));

  calls.clear();
  auto* stopper = EventListenerTouchOneByOne::create();
  stopper->onTouchBegan = [this](Touch*, Event* event) {
    calls.push_back("stop");
    event->stopPropagation();
    return false;
  };
  // Priority -1 runs ahead of the scene graph, so stopping propagation there keeps the touch from
  // both nodes.
  dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
  engine.tap(Vec2(0, 0));
  EXPECT_EQ(calls, (Calls{"stop"}));
}

TEST_F(EventDispatcherTest, ListenersGoQuietOffScreenAndGoAwayWithTheirNode) {
  Node* node = box("node", Rect(0, 0, 100, 100), 0, true, true);
  node->retain();
  // Passing false skips the node's cleanup, so its listener stays registered but silent, and hears
  // touches again once the node is back in the scene.
  node->removeFromParentAndCleanup(false);
  engine.tap(Vec2(10, 10));
  EXPECT_TRUE(calls.empty());
  scene()->addChild(node);
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began node", "ended node"}));
  EXPECT_TRUE(dispatcher()->hasListenersForTarget(node));
  node->removeFromParent();
  node->release();
  engine.frame();  // the pool lets go of the last reference
  EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, TouchReportsLocationsAndDelta) {
  Vec2 delta, previous, start;
  Node* node = Node::create();
  node->setContentSize(Size(720, 1280));
  scene()->addChild(node);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->onTouchMoved = [&](Touch* touch, Event*) {
    delta = touch->getDelta();
    previous = touch->getPreviousLocation();
    start = touch->getStartLocation();
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  engine.press(Vec2(10, 10));
  engine.move(Vec2(13, 14));
  engine.move(Vec2(20, 10));
  // The last move goes from (13, 14) to (20, 10), a delta of (7, -4). The previous location
  // follows each move, while the start stays at the press.
  EXPECT_TRUE(delta.equals(Vec2(7, -4)));
  EXPECT_TRUE(previous.equals(Vec2(13, 14)));
  EXPECT_TRUE(start.equals(Vec2(10, 10)));
  engine.release();
}

TEST_F(EventDispatcherTest, KeysAreHeardOnReleaseAndCustomEventsByName) {
  Node* node = Node::create();
  scene()->addChild(node);
  std::vector<int> released;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
  dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
  engine.pressKey(KeyCode::KEY_BACK);
  engine.pressKey(KeyCode::KEY_MENU);
  // A key that goes down without coming up adds nothing, so the list holds just the two completed
  // presses.
  engine.keyDown(KeyCode::KEY_BACK);
  EXPECT_EQ(released, (std::vector<int>{6, 15}));

  int recreated = 0;
  void* seenData = nullptr;
  EventListenerCustom* custom = dispatcher()->addCustomEventListener(
      EVENT_RENDERER_RECREATED, [&](EventCustom* event) {
        ++recreated;
        seenData = event->getUserData();
      });
  int other = 0;
  dispatcher()->addCustomEventListener("other", [&](EventCustom*) { ++other; });
  int data = 3;
  // Events are matched by the text of their name, so this literal reaches the listener registered
  // under the constant. The user data arrives as the same pointer.
  engine.dispatchCustomEvent("event_renderer_recreated", &data);
  EXPECT_EQ(recreated, 1);
  EXPECT_EQ(seenData, &data);
  EXPECT_EQ(other, 0);
  dispatcher()->removeEventListener(custom);
  engine.dispatchCustomEvent(EVENT_RENDERER_RECREATED);
  EXPECT_EQ(recreated, 1);
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringDispatchHearsNoMore) {
  Node* top = box("top", Rect(0, 0, 100, 100), 1, false, false);
  (void)top;
  Node* bottom = Node::create();
  bottom->setContentSize(Size(100, 100));
  scene()->addChild(bottom, 0);
  auto* doomed = EventListenerTouchOneByOne::create();
  doomed->onTouchBegan = [this](Touch*, Event*) {
    calls.push_back("began doomed");
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(doomed, bottom);
  auto* remover = EventListenerTouchOneByOne::create();
  // Runs first and removes a listener that is due later in the same dispatch. It was registered
  // when the tap began, yet it must not be called.
  remover->onTouchBegan = [this, doomed](Touch*, Event*) {
    dispatcher()->removeEventListener(doomed);
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(remover, -1);
  engine.tap(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"began top"}));
}


// A claim ends with its touch even when the end never reached the listener; a later touch with
// the same id that the listener declines brings it no moves or end.
TEST_F(EventDispatcherTest, AClaimEndsWithItsTouchWhateverHappenedToTheEnd) {
  // Null hooks select the third case, where a second listener placed above stops the end from
  // going further.
  struct Case {
    const char* name;
    std::function<void()> beforeRelease;
    std::function<void()> afterRelease;
  };
  // Holds the scene that the second case pushes until the end of that pass through the loop.
  RefPtr<Scene> pushed;
  const Case cases[] = {
      {"dispatcher disabled", [this] { dispatcher()->setEnabled(false); },
       [this] { dispatcher()->setEnabled(true); }},
      {"scene pushed under another",
       [this, &pushed] {
         pushed = Scene::create();
         Director::getInstance()->pushScene(pushed.get());
         engine.frame();
       },
       [this] {
         Director::getInstance()->popScene();
         engine.frame();
       }},
      {"propagation stopped above", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::resetEngine();
    SetUp();
    calls.clear();
    bool accept = true;
    Node* node = Node::create();
    node->setContentSize(Size(200, 200));
    scene()->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return accept; };
    listener->onTouchMoved = [&](Touch*, Event*) { calls.push_back("moved"); };
    listener->onTouchEnded = [&](Touch*, Event*) { calls.push_back("ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    if (c.beforeRelease == nullptr) {
      // A listener above that claims too and stops the end from going further.
      Node* top = Node::create();
      scene()->addChild(top, 1);
      auto* stopper = EventListenerTouchOneByOne::create();
      stopper->onTouchBegan = [](Touch*, Event*) { return true; };
      stopper->onTouchEnded = [](Touch*, Event* event) { event->stopPropagation(); };
      dispatcher()->addEventListenerWithSceneGraphPriority(stopper, top);
    }

    engine.press(Vec2(50, 50));
    if (c.beforeRelease) c.beforeRelease();
    engine.release();
    if (c.afterRelease) c.afterRelease();
    // What the first touch delivered is not judged here; the list is kept for the second touch
    // alone.
    calls.clear();

    // The callback reads this flag by reference, so the same listener now declines. Had the claim
    // on the first touch survived, the move and the release below would be recorded.
    accept = false;
    engine.press(Vec2(50, 50));
    engine.move(Vec2(60, 60));
    engine.release();
    EXPECT_EQ(calls, Calls{}) << "the declined touch is not the listener's";
    pushed.reset();
  }
}

TEST_F(EventDispatcherTest, ListenersOfHiddenNodesTakeNoTouches) {
  Node* parent = Node::create();
  scene()->addChild(parent, 1);
  box("hidden", Rect(0, 0, 100, 100), 1, true, true, parent);
  box("below", Rect(0, 0, 100, 100), 0, true, true);
  // Hiding the parent silences a child whose own visibility was not changed, and the child's
  // swallowing goes with it, so below gets the touch. Once shown again, the child swallows it.
  parent->setVisible(false);
  engine.tap(Vec2(50, 50));
  EXPECT_EQ(calls, (Calls{"began below", "ended below"}));
  parent->setVisible(true);
  calls.clear();
  engine.tap(Vec2(50, 50));
  EXPECT_EQ(calls, (Calls{"began hidden", "ended hidden"}));
}

TEST_F(EventDispatcherTest, RemovingListenersKeepsTheOthersInPriorityOrder) {
  // Fixed priorities registered out of order, equal priorities in order of registration; every
  // other one removed, from the middle, the ends and twice.
  std::vector<int> heard;
  std::vector<EventListenerCustom*> listeners;
  // By priority, with ties in index order: -2 has 1 and 4, 1 has 3 and 6, 3 has 0, 2 and 7, and 5
  // has 5.
  const int priorities[] = {3, -2, 3, 1, -2, 5, 1, 3};
  for (int i = 0; i < 8; ++i) {
    auto* listener = EventListenerCustom::create("ping", [&heard, i](EventCustom*) { heard.push_back(i); });
    dispatcher()->addEventListenerWithFixedPriority(listener, priorities[i]);
    listeners.push_back(listener);
  }
  dispatcher()->dispatchCustomEvent("ping");
  EXPECT_EQ(heard, (std::vector<int>{1, 4, 3, 6, 0, 2, 7, 5}));

  // Listener 4 is listed twice: the second removal finds nothing registered and must leave the
  // others alone. Eight less three makes five.
  for (int i : {0, 4, 5, 4}) dispatcher()->removeEventListener(listeners[static_cast<size_t>(i)]);
  heard.clear();
  dispatcher()->dispatchCustomEvent("ping");
  EXPECT_EQ(heard, (std::vector<int>{1, 3, 6, 2, 7}));
  EXPECT_EQ(dispatcher()->listenerCount(), 5u);

  // A listener registered after the removals comes last among its equals.
  auto* late = EventListenerCustom::create("ping", [&heard](EventCustom*) { heard.push_back(8); });
  // At priority 1 it is called after 3 and 6 and before 2, the first one left at priority 3.
  dispatcher()->addEventListenerWithFixedPriority(late, 1);
  heard.clear();
  dispatcher()->dispatchCustomEvent("ping");
  EXPECT_EQ(heard, (std::vector<int>{1, 3, 6, 8, 2, 7}));
  // Removal by name takes out all six that are left, whatever their priority.
  dispatcher()->removeCustomEventListeners("ping");
  EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

}  // namespace
