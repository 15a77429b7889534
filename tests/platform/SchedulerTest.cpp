/*
 * Checks when and in what order scheduled work runs: keyed timers, prioritised updates, actions
 * and tasks posted from other threads. Most cases put a node on the scene, schedule on it, step
 * simulated time with engine.advance or engine.frame and compare counters or recorded names.
 * Frames are 1/60 s apart, as 0.5 s gives 30 runs of an every-frame timer. Cases that use plain
 * addresses as targets talk to the Director's scheduler and unschedule by hand, because callbacks
 * capture the test's locals by reference and must be gone before them.
 */
#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;

class SchedulerTest : public testing_support::EngineTest {
 protected:
  // A node off the scene counts as paused and its timers stand still, so the tests add it first;
  // the scene then also keeps it alive.
  Node* onScreen() {
    Node* node = Node::create();
    scene()->addChild(node);
    return node;
  }
};

TEST_F(SchedulerTest, IntervalRepeatDelayAndOnce) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    double after;
    int expected;
  };
  // The first run comes after the delay if there is one, else after one interval. With interval
  // 0.1 and delay 0.5 the runs fall at 0.5, 0.6, 0.7, 0.8, 0.9 and 1.0 s, so six. The repeat value
  // counts the runs after the first.
  const std::vector<Case> cases = {
      {"every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 0.5, 30},
      {"every 0.1 s", 0.1f, Scheduler::REPEAT_FOREVER, 0.0f, 1.0, 10},
      {"repeat 2 means three runs", 0.1f, 2, 0.0f, 1.0, 3},
      {"initial delay", 0.1f, Scheduler::REPEAT_FOREVER, 0.5f, 1.0, 6},
      {"delay not yet over", 0.1f, Scheduler::REPEAT_FOREVER, 0.5f, 0.45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = onScreen();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, c.interval, c.repeat, c.delay, "tick");
    engine.advance(c.after);
    EXPECT_EQ(runs, c.expected);
    node->removeFromParent();
  }

  Node* node = onScreen();
  int once = 0;
  node->scheduleOnce([&](float) { ++once; }, 0.2f, "once");
  // Stops just short of the 0.2 s deadline; the further second would show several runs if the
  // timer repeated.
  engine.advance(0.19);
  EXPECT_EQ(once, 0);
  engine.advance(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback) {
  Node* node = onScreen();
  int runs = 0;
  // With interval 0 this would run 30 times in 0.5 s; removing the key from its own callback must
  // leave it at one.
  node->schedule(
      [&](float) {
        ++runs;
        node->unschedule("self");
      },
      0.0f, "self");
  engine.advance(0.5);
  EXPECT_EQ(runs, 1);

  // Rescheduling the same key keeps one timer.
  node->schedule([&](float) { ++runs; }, 0.1f, "k");
  node->schedule([&](float) { runs += 100; }, 0.1f, "k");
  EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriority) {
  std::vector<int> order;
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  int a = 0, b = 0, c = 0;
  // The ints serve as targets by their address alone. Registered with 5, -1 and 0, the updates run
  // as -1, 0, 5, lowest first, and each pushes the place it should take.
  scheduler->scheduleUpdate([&](float) { order.push_back(2); }, &a, 5, false);
  scheduler->scheduleUpdate([&](float) { order.push_back(0); }, &b, -1, false);
  scheduler->scheduleUpdate([&](float) { order.push_back(1); }, &c, 0, false);
  engine.frame();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  scheduler->unscheduleAllForTarget(&a);
  scheduler->unscheduleAllForTarget(&b);
  scheduler->unscheduleAllForTarget(&c);
}

TEST_F(SchedulerTest, UnschedulingSomeTimersKeepsTheOthersInTheirOrder) {
  // Many timers on a few targets; removing most, by key and by target, leaves the rest running
  // in the order they were scheduled, and a removed key can be scheduled again.
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  std::vector<int> ran;
  int targets[3] = {};
  for (int i = 0; i < 30; ++i) {
    // Timer i belongs to target i % 3, so each target owns ten: target 0 has t0, t3 up to t27,
    // target 1 has t1, t4 up to t28.
    scheduler->schedule([&ran, i](float) { ran.push_back(i); }, &targets[i % 3], 0.0f, false,
                        "t" + std::to_string(i));
  }
  for (int i = 0; i < 30; ++i) {
    // Takes nine of target 1's ten timers and leaves t10; with target 2 cleared below, 10 + 1 = 11
    // stay.
    if (i % 3 == 1 && i != 10) scheduler->unschedule("t" + std::to_string(i), &targets[1]);
  }
  scheduler->unscheduleAllForTarget(&targets[2]);
  EXPECT_FALSE(scheduler->isScheduled("t4", &targets[1]));
  EXPECT_TRUE(scheduler->isScheduled("t10", &targets[1]));
  EXPECT_EQ(scheduler->timerCount(), 11u);
  engine.frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 3, 6, 9, 10, 12, 15, 18, 21, 24, 27}));

  // A key that comes back joins at the end, not at its old place between 3 and 6.
  scheduler->schedule([&ran](float) { ran.push_back(99); }, &targets[1], 0.0f, false, "t4");
  ran.clear();
  engine.frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 3, 6, 9, 10, 12, 15, 18, 21, 24, 27, 99}));
  scheduler->unscheduleAllForTarget(&targets[0]);
  scheduler->unscheduleAllForTarget(&targets[1]);
  EXPECT_EQ(scheduler->timerCount(), 0u);
}

TEST_F(SchedulerTest, PausedTargetsTimersAndActionsStopAndResume) {
  Node* node = onScreen();
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  engine.advance(0.3);
  EXPECT_EQ(ticks, 3);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);

  node->pause();
  engine.advance(1.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);

  // The paused second is not made up for: the next 0.3 s bring three ticks and 30 units, not
  // thirteen ticks.
  node->resume();
  engine.advance(0.3);
  EXPECT_EQ(ticks, 6);
  EXPECT_NEAR(node->getPositionX(), 60.0f, 0.01f);

  // Off screen counts as paused; back on screen it resumes.
  node->retain();
  node->removeFromParentAndCleanup(false);
  engine.advance(1.0);
  EXPECT_EQ(ticks, 6);
  scene()->addChild(node);
  node->release();
  engine.advance(0.1);
  EXPECT_EQ(ticks, 7);
}

TEST_F(SchedulerTest, NodeMovedWithoutCleanupKeepsActionsAndTimers) {
  Node* first = onScreen();
  Node* second = onScreen();
  Node* node = Node::create();
  first->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  engine.advance(0.5);

  // The removal drops the parent's reference, and this one bridges the gap until `second` takes
  // the node. The move then goes on from 50 to 100 and the ticks from 5 to 10.
  node->retain();
  node->removeFromParentAndCleanup(false);
  second->addChild(node);
  node->release();
  engine.advance(0.5);
  EXPECT_EQ(ticks, 10);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 0.01f);

  // With cleanup, they are gone for good even after coming back.
  node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  node->retain();
  // Cleanup drops timer and action, so x stays at 100; a surviving move would have reached 150.
  node->removeFromParentAndCleanup(true);
  first->addChild(node);
  node->release();
  engine.advance(0.5);
  EXPECT_EQ(ticks, 10);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 0.01f);
  EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTest, TimersOfADestroyedNodeAreGone) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  {
    Node* node = onScreen();
    node->schedule([](float) {}, 0.1f, "tick");
    node->scheduleUpdate();
    // One, although scheduleUpdate was called too: timerCount leaves per-frame updates out.
    EXPECT_EQ(scheduler->timerCount(), 1u);
    // Without cleanup the timer stays registered, so the node's destruction is what has to take it
    // off the scheduler.
    node->removeFromParentAndCleanup(false);
  }
  engine.frame();  // the pool lets the node go
  EXPECT_EQ(scheduler->timerCount(), 0u);
}

TEST_F(SchedulerTest, PerformOnMainThreadRunsEveryTaskOnceInOrderOnTheMainThread) {
  constexpr int kThreads = 4;
  constexpr int kTasks = 500;
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  const std::thread::id mainThread = std::this_thread::get_id();

  // Touched only on the main thread, by the tasks.
  std::vector<std::vector<int>> seen(kThreads);
  int offMain = 0;
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTasks; ++i) {
        Director::getInstance()->getScheduler()->performOnMainThread([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[t].push_back(i);
        });
      }
      // Counted after the thread's last post, so at 4 all 2000 tasks have been queued, though some
      // may not have run.
      done.fetch_add(1);
    });
  }
  // Frames run while the threads post; no task runs outside a frame.
  while (done.load() < kThreads) engine.frame();
  for (auto& thread : threads) thread.join();
  // One frame takes a bounded share of the queue: the rest follows in the next frames.
  for (int frames = 0; frames < 100 && scheduler->pendingMainThreadTasks() > 0; ++frames) engine.frame();

  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(scheduler->pendingMainThreadTasks(), 0u);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks)) << "thread " << t;
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(SchedulerTest, TheQueueDrainsFirstInAFrame) {
  Node* node = onScreen();
  std::vector<std::string> order;
  node->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
  node->runAction(CallFunc::create([&] { order.push_back("action"); }));
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  scheduler->performOnMainThread([&] {
    order.push_back("task");
    // Queued while draining: next frame.
    scheduler->performOnMainThread([&] { order.push_back("later task"); });
  });
  engine.frame();
  EXPECT_EQ(order, (std::vector<std::string>{"task", "timer", "action"}));
  engine.frame();
  // Index 3 is the first entry of the second frame: the queue again comes ahead of the timer,
  // which runs then too.
  EXPECT_EQ(order.at(3), "later task");
}


TEST_F(SchedulerTest, AOnceTimerThatReArmsItselfFiresAgain) {
  Node* node = onScreen();
  int left = 3;
  std::vector<int> seen;
  std::function<void(float)> tick;
  tick = [&](float) {
    seen.push_back(left);
    // Schedules the key whose timer is just finishing; if the scheduler cleared the key after the
    // callback, the new timer would be lost. Runs fall at 1, 2 and 3 s.
    if (--left > 0) node->scheduleOnce(tick, 1.0f, "countdown");
  };
  node->scheduleOnce(tick, 1.0f, "countdown");
  engine.advance(5.0);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(node->isScheduled("countdown"));
}

// Scheduling a live key again replaces its callback and restarts its deadline.
TEST_F(SchedulerTest, SchedulingALiveKeyReplacesItsCallbackAndDeadline) {
  Node* node = onScreen();
  std::vector<std::string> fired;
  node->scheduleOnce([&](float) { fired.push_back("first"); }, 1.0f, "k");
  engine.advance(0.5);
  // The deadline moves from 1.0 s to 0.5 + 1.0 = 1.5 s; the checks fall at 1.25 s, past the old
  // one, and at 1.75 s.
  node->scheduleOnce([&](float) { fired.push_back("second"); }, 1.0f, "k");
  engine.advance(0.75);
  EXPECT_TRUE(fired.empty()) << "the deadline restarted";
  engine.advance(0.5);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});

  // A repeating timer becomes whatever was asked last, from inside its own callback too.
  fired.clear();
  // The first run, at 0.1 s, puts a timer due at about 1.1 s in its own place, so the 1.15 s
  // simulated here hold one run of both.
  node->schedule(
      [&](float) {
        fired.push_back("every");
        node->schedule([&](float) { fired.push_back("slow"); }, 1.0f, "r");
      },
      0.1f, "r");
  engine.advance(0.15);
  engine.advance(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"every", "slow"}));
}

// A node that removes itself in its own timer can still read its members afterwards.
class SelfRemovingNode : public Node {
 public:
  static SelfRemovingNode* create() {
    auto* node = new SelfRemovingNode();
    node->init();
    node->autorelease();
    return node;
  }
  void arm() {
    scheduleOnce(
        [this](float) {
          removeFromParent();
          ++m_fired;  // the timer keeps the node alive until its callback returns
          *m_report = m_fired;
        },
        0.1f, "leave");
  }
  // Must point at a live int before the timer set by arm() fires, as the callback writes through
  // it unchecked. The test reads the result there once the node is gone.
  int* m_report = nullptr;

 private:
  // Lives in the node, so changing it after removeFromParent needs the node to be still alive.
  int m_fired = 0;
};

TEST_F(SchedulerTest, ATimerKeepsItsTargetAliveWhileItsCallbackRuns) {
  int report = 0;
  {
    SelfRemovingNode* node = SelfRemovingNode::create();
    node->m_report = &report;
    scene()->addChild(node);
    node->arm();
  }
  engine.frame();  // the pool lets go of the node: only the scene holds it
  engine.advance(0.2);
  EXPECT_EQ(report, 1);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, PauseHoldsForActionsStartedLaterAndAfterStopAllActions) {
  Node* node = onScreen();
  node->pause();
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  engine.advance(0.5);
  EXPECT_EQ(node->getPositionX(), 0.0f) << "an action started while paused waits";

  node->stopAllActions();
  // The first move was stopped, so the 50 units at the end come from this one alone; two moves
  // would give 100.
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  node->schedule([](float) {}, 0.1f, "t");
  engine.advance(0.5);
  EXPECT_EQ(node->getPositionX(), 0.0f) << "stopAllActions does not lift the pause";

  node->resume();
  engine.advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
}

// A flood of queued answers is spread over frames, oldest first; a task queued meanwhile waits
// behind what was queued before it.
TEST(SchedulerQueueTest, OneFrameRunsABoundedShareOfTheQueueInOrder) {
  Scheduler scheduler;
  const size_t budget = Scheduler::kMaxMainThreadTasksPerFrame;
  std::vector<size_t> ran;
  for (size_t i = 0; i < budget + 3; ++i) scheduler.performOnMainThread([&ran, i] { ran.push_back(i); });
  scheduler.performOnMainThread([&] {
    ran.push_back(1000000);
    scheduler.performOnMainThread([&ran] { ran.push_back(2000000); });
  });

  // The queue holds budget + 4 tasks. This call runs the first budget of them and leaves 4; the
  // second runs those, filling places budget to budget + 3, and the task posted meanwhile is left
  // for the third.
  scheduler.runMainThreadQueue();
  ASSERT_EQ(ran.size(), budget);
  EXPECT_EQ(ran.back(), budget - 1);
  EXPECT_EQ(scheduler.pendingMainThreadTasks(), 4u);

  scheduler.runMainThreadQueue();
  ASSERT_EQ(ran.size(), budget + 4);
  EXPECT_EQ(ran[budget], budget);
  EXPECT_EQ(ran[budget + 3], 1000000u);
  EXPECT_EQ(scheduler.pendingMainThreadTasks(), 1u) << "a task queued by a task waits for the next frame";
  scheduler.runMainThreadQueue();
  EXPECT_EQ(ran.back(), 2000000u);
}

}  // namespace
