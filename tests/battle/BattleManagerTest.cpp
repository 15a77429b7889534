// The battle loop stepped by hand in virtual time: searches, requests and status reports,
// queueing by priority, announcements, pause, start and lifetimes.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "BattleRig.h"
#include "battle/model/BattleManager.h"
#include "protocol/BattleMessages.h"

using battle_test::Event;
using battle_test::makeBattle;
using battle_test::StepRig;

namespace {

constexpr int32_t kFight = ReqStartFightMessage::_ID;
constexpr int32_t kStatus = ReqUpFightStatusMessage::_ID;

// Reads the model from another thread, as a callback's view may: true when the read got in at
// once, false while the step that called the callback still holds the lock.
bool readsWithoutWaiting(BattleManager& manager) {
  auto read = std::async(std::launch::async, [&manager] { return manager.getQueuedCount(); });
  return read.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}

struct BattleLoopTest : ::testing::Test {
  void SetUp() override {
    manager = std::make_unique<BattleManager>(rig.services());
    rig.hook(*manager);
    manager->startBattle();
    ASSERT_TRUE(manager->isThreadStarted());
  }

  // Queues a battle the way the message hook does and lets the queueing step run.
  void deliver(std::unique_ptr<BattleData> battle) {
    manager->addCurrentBattleResult(std::move(battle));
    rig.drain();
  }
  void deliverCopyResult(int32_t copyId = 100101, int actions = 2) {
    ResResultMessage message;
    message.copyId = copyId;
    message.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {actions}}});
    manager->ProcessMsgData(&message);
    rig.drain();
  }
  void deliverContest(int8_t fightType = 2) {
    ResMatchingResultMessage message;
    message.flags = {fightType, 1, 2, 0};
    message.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
    manager->ProcessMsgData(&message);
    rig.drain();
  }
  // Steps until one more event of that name has been recorded.
  void runToEvent(const std::string& what, int maxSteps = 1000) {
    const size_t before = rig.eventsNamed(what).size();
    for (int i = 0; i < maxSteps && rig.eventsNamed(what).size() == before; ++i) {
      manager->step();
      rig.drain();
    }
    ASSERT_GT(rig.eventsNamed(what).size(), before) << what;
  }

  StepRig rig;
  std::unique_ptr<BattleManager> manager;
};

TEST_F(BattleLoopTest, SearchWithoutResultCountsDownThenSearchesAgain) {
  rig.randomValue = 7;  // 10 + 7 % 5 = 12 seconds
  runToEvent("notFound");
  rig.runUntil(*manager, rig.now() + 100);  // the new search
  manager->step();                           // and its request

  std::vector<Event> expected = {{"search", 0, 0}};
  for (int k = 0; k < 12; ++k) expected.push_back({"countdown", 100 + 1000 * k, 11 - k});
  expected.push_back({"notFound", 100 + 12000, 0});
  expected.push_back({"search", 100 + 13000, 0});
  EXPECT_EQ(rig.events, expected);
  ASSERT_EQ(rig.countSent(kFight), 2);
  EXPECT_EQ(rig.sent[0].at, 100);
  EXPECT_EQ(rig.sent[1].at, 13200);
  // The request cleared the report switch and no battle came to set it.
  EXPECT_EQ(rig.countSent(kStatus), 0);
  EXPECT_EQ(manager->getFailedSearches(), 1);
}

TEST_F(BattleLoopTest, CopyCycleReportsTheWaitAndPlaysTheResult) {
  rig.runUntil(*manager, 1100);  // search, request at 100, first countdown second
  ASSERT_EQ(manager->getState(), BATTLE_SEARCHING);
  deliverCopyResult(100101, 2);
  EXPECT_TRUE(manager->isStatusReportAllowed());
  EXPECT_EQ(manager->getQueuedCount(), 1u);

  rig.runUntil(*manager, 1200);
  ASSERT_EQ(rig.countSent(kStatus, 1), 1);  // on the next countdown second
  EXPECT_EQ(rig.sent.back().at, 1100);

  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.now(), 11100);  // the countdown-end step was posted at 10100
  EXPECT_EQ(rig.countSent(kStatus, 0), 1);
  EXPECT_EQ(manager->getReportedStatus(), 0);
  EXPECT_EQ(manager->battleLevel, 0);
  EXPECT_EQ(manager->getQueuedCount(), 0u);

  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  EXPECT_EQ(rig.timesOf("scene"), (std::vector<int64_t>{11100}));
  EXPECT_EQ(rig.timesOf("action"), (std::vector<int64_t>{11700, 13300}));
  EXPECT_EQ(rig.timesOf("result"), (std::vector<int64_t>{14900}));
  EXPECT_EQ(rig.now(), 15400);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_IDLE));
  runToEvent("search");
  EXPECT_EQ(rig.timesOf("search").back(), 15500);
  manager->step();
  EXPECT_EQ(rig.countSent(kFight), 2);
}

TEST_F(BattleLoopTest, NotLoggedInSendsNoRequestAndTheSearchFails) {
  rig.loggedIn = false;
  runToEvent("notFound");
  EXPECT_EQ(rig.countSent(kFight), 0);
  EXPECT_EQ(manager->getState(), BATTLE_IDLE);
}

TEST_F(BattleLoopTest, FourthFailedSearchClosesTheLink) {
  runToEvent("notFound");
  runToEvent("notFound");
  runToEvent("search");
  rig.runUntil(*manager, rig.now() + 100);  // the request goes out
  deliverCopyResult();
  runToEvent("result");
  runToEvent("notFound");
  EXPECT_EQ(manager->getFailedSearches(), 3);
  EXPECT_EQ(rig.linkCloses, 0);
  runToEvent("notFound");
  EXPECT_EQ(rig.linkCloses, 1);
  runToEvent("notFound");
  EXPECT_EQ(rig.linkCloses, 2);
}

TEST_F(BattleLoopTest, PushedBattleIsAnnouncedCountedDownFromFourAndPlayed) {
  rig.runUntil(*manager, 1100);
  deliverContest(2);
  EXPECT_TRUE(manager->getIsMatching());
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
  EXPECT_EQ(manager->battleLevel, 2);
  rig.events.clear();

  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  const std::vector<Event> expected = {
      {"announce", 1100, 0}, {"countdown", 2100, 3}, {"countdown", 3100, 2},
      {"countdown", 4100, 1}, {"countdown", 5100, 0},
  };
  EXPECT_EQ(rig.events, expected);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  EXPECT_FALSE(manager->getIsMatching());
  // The next search sends a request again.
  const int before = rig.countSent(kFight);
  runToEvent("search");
  rig.runUntil(*manager, rig.now() + 100);
  EXPECT_EQ(rig.countSent(kFight), before + 1);
}

TEST_F(BattleLoopTest, SearchWhileMatchingSendsNoRequest) {
  manager->setIsMatching(true);
  rig.runUntil(*manager, 200);
  EXPECT_EQ(rig.countSent(kFight), 0);
  EXPECT_FALSE(manager->getIsMatching());
}

TEST_F(BattleLoopTest, ContestInterruptsAPlayingCopyBattle) {
  rig.runUntil(*manager, 1100);
  deliverCopyResult(100101, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  manager->step();  // the first frame
  rig.drain();
  rig.events.clear();

  deliverContest(2);
  // The copy battle ended at once with its result shown, and the contest is announced.
  ASSERT_EQ(rig.events.size(), 1u);
  EXPECT_EQ(rig.events[0].what, "result");
  EXPECT_EQ(rig.events[0].value, 0);
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
  EXPECT_EQ(manager->battleLevel, 2);

  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.eventsNamed("announce").size(), 1u);
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightType, 2);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  EXPECT_EQ(rig.eventsNamed("action").size(), 2u);  // the contest's own two actions
}

TEST_F(BattleLoopTest, EqualPriorityWaitsForTheBattleInPlayAndNoRequestGoesOut) {
  rig.runUntil(*manager, 1100);
  deliverCopyResult(100101, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  manager->step();
  rig.drain();
  deliverCopyResult(100102, 1);
  EXPECT_EQ(manager->getQueuedCount(), 1u);
  EXPECT_EQ(manager->getState(), BATTLE_PLAYING);
  // The copy and stage progress move when the result arrives, not when it plays.
  EXPECT_EQ(rig.player.stage, 100102);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  EXPECT_EQ(rig.eventsNamed("action").size(), 3u);

  // The next search plays the waiting result and asks the server for nothing.
  const int requests = rig.countSent(kFight);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.countSent(kFight), requests);
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightId, 100102);
  EXPECT_EQ(manager->getQueuedCount(), 0u);
}

// Battles queued while a higher one plays, by fight type and fight id, and the order they play.
TEST_F(BattleLoopTest, WaitingBattlesPlayHigherTypeFirstThenInArrivalOrder) {
  manager->getBattlePlayer()->showBattleSceneName = [this](BattleData* battle) {
    rig.record("scene", battle->fightId);
  };
  rig.runUntil(*manager, 1100);
  auto playing = makeBattle(5, 3);
  playing->fightId = 50;
  deliver(std::move(playing));
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  manager->step();
  rig.drain();

  const struct {
    int32_t fightType;
    int32_t fightId;
  } arrivals[] = {{1, 11}, {3, 31}, {0, 1}, {2, 21}, {3, 32}, {1, 12}, {5, 51}};
  for (const auto& arrival : arrivals) {
    auto battle = makeBattle(arrival.fightType, 1);
    battle->fightId = arrival.fightId;
    deliver(std::move(battle));
  }
  EXPECT_EQ(manager->getState(), BATTLE_PLAYING);
  EXPECT_EQ(manager->battleLevel, 5);
  EXPECT_EQ(manager->getQueuedCount(), 7u);
  const int requests = rig.countSent(kFight);
  const size_t announced = rig.eventsNamed("announce").size();

  for (int i = 0; i < 8 && manager->getQueuedCount() > 0; ++i) {
    ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
    ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  }
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  std::vector<int32_t> order;
  for (const Event& scene : rig.eventsNamed("scene")) order.push_back(scene.value);
  EXPECT_EQ(order, (std::vector<int32_t>{50, 51, 31, 32, 21, 11, 12, 1}));
  // Each special battle that waited was announced when its turn came: 51, 31, 32 and 21.
  EXPECT_EQ(rig.eventsNamed("announce").size(), announced + 4);
  EXPECT_EQ(rig.countSent(kFight), requests);
  EXPECT_EQ(manager->getQueuedCount(), 0u);
}

TEST_F(BattleLoopTest, OrdinaryResultNeverDisplacesAWaitingSpecialBattle) {
  rig.runUntil(*manager, 1100);
  deliverContest(2);
  rig.runUntil(*manager, 3200);  // announced, counting down
  ASSERT_EQ(manager->getState(), BATTLE_SEARCHING);
  deliverCopyResult();
  ASSERT_EQ(manager->getQueuedCount(), 2u);
  EXPECT_EQ(manager->getFirstQueued()->fightType, 2);
  EXPECT_EQ(manager->battleLevel, 2);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightType, 2);
  EXPECT_EQ(manager->getQueuedCount(), 1u);  // the copy battle waits its turn
}

TEST_F(BattleLoopTest, HigherSpecialBattleDuringAnAnnouncedCountdownIsAnnouncedFirst) {
  rig.runUntil(*manager, 1100);
  deliverContest(2);
  rig.runUntil(*manager, 3200);
  ASSERT_EQ(manager->getState(), BATTLE_SEARCHING);
  const size_t announced = rig.eventsNamed("announce").size();
  deliver(makeBattle(3));
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
  EXPECT_EQ(manager->battleLevel, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.eventsNamed("announce").size(), announced + 1);
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightType, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.eventsNamed("announce").size(), announced + 2);
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightType, 2);
}

TEST_F(BattleLoopTest, LowerBattleWaitsBehindAHigherOneInPlayAndKeepsTheLevel) {
  rig.runUntil(*manager, 1100);
  deliverContest(3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(manager->battleLevel, 3);
  manager->step();
  rig.drain();

  deliverCopyResult();
  EXPECT_EQ(manager->getState(), BATTLE_PLAYING);
  EXPECT_EQ(manager->getQueuedCount(), 1u);
  EXPECT_EQ(manager->battleLevel, 3);
  deliver(makeBattle(2));  // lower too: waits, not announced over the one in play
  EXPECT_EQ(manager->getState(), BATTLE_PLAYING);
  EXPECT_EQ(manager->battleLevel, 3);

  ASSERT_TRUE(rig.runToState(*manager, BATTLE_FINISHED));
  EXPECT_EQ(rig.eventsNamed("result").size(), 1u);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));  // after the next search
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightType, 2);
  EXPECT_EQ(manager->battleLevel, 2);
}

TEST_F(BattleLoopTest, CallbacksRunOutsideTheLockSoTheyMayReadTheModel) {
  std::vector<std::string> blocked;
  auto called = [this, &blocked](const char* what) {
    rig.record(what);
    if (!readsWithoutWaiting(*manager)) blocked.push_back(what);
  };
  manager->logOpponentNotFound = [&called] { called("notFound"); };
  manager->showReadySpecialBattle = [&called] { called("announce"); };
  manager->getBattlePlayer()->logBattleResult = [&called](BattleData*) { called("result"); };

  runToEvent("notFound");
  runToEvent("search");
  rig.runUntil(*manager, rig.now() + 1100);
  deliverCopyResult(100101, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  manager->step();
  rig.drain();
  deliverContest(2);  // ends the copy battle at once: its result is called here
  EXPECT_EQ(rig.eventsNamed("result").size(), 1u);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_EQ(rig.eventsNamed("announce").size(), 1u);
  EXPECT_EQ(blocked, std::vector<std::string>{});
}

TEST_F(BattleLoopTest, PauseFreezesTheCountdownWhereItStood) {
  rig.randomValue = 0;
  rig.runUntil(*manager, 3100);
  const int32_t left = manager->getSearchCountdown();
  const size_t events = rig.events.size();
  const size_t sent = rig.sent.size();
  manager->isPaused = true;
  rig.runUntil(*manager, 60100);
  EXPECT_EQ(manager->getSearchCountdown(), left);
  EXPECT_EQ(rig.events.size(), events);
  EXPECT_EQ(rig.sent.size(), sent);
  manager->isPaused = false;
  manager->step();
  rig.drain();
  EXPECT_EQ(rig.events.back(), (Event{"countdown", 60100, left - 1}));
}

TEST_F(BattleLoopTest, StateMovesOnWithoutAnyCallbackSet) {
  manager->showBattleCountdown = nullptr;
  manager->logSearchOpponent = nullptr;
  manager->logOpponentNotFound = nullptr;
  manager->showReadySpecialBattle = nullptr;
  rig.runUntil(*manager, 1100);
  deliverContest(2);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING, 20));
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_IDLE));
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_SEARCHING));
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_IDLE, 30));  // a search with nothing to play
  EXPECT_EQ(manager->getFailedSearches(), 1);
}

TEST_F(BattleLoopTest, DestroyedModelDropsItsPostedStepsAndQueuedBattles) {
  rig.runUntil(*manager, 1100);
  deliverCopyResult(100101, 3);
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  rig.events.clear();
  manager->step();                                // player steps posted
  manager->addCurrentBattleResult(makeBattle(5));  // a queueing step posted
  EXPECT_GT(rig.main.pendingMainThreadTasks(), 0u);
  manager.reset();
  rig.drain();  // nothing runs, nothing leaks
  EXPECT_TRUE(rig.events.empty());
}

TEST(BattleStartTest, ThreadStartsOnlyOnceThereIsAStageAndItReallyStarted) {
  StepRig rig;
  rig.player.stage = -1;
  BattleManager manager(rig.services());
  rig.hook(manager);
  manager.startBattle();
  EXPECT_FALSE(manager.isThreadStarted());
  manager.step();
  rig.drain();
  EXPECT_TRUE(rig.events.empty());  // steps of an unstarted loop do nothing

  rig.threadStarts = false;
  rig.player.stage = 100101;
  manager.startBattle();
  EXPECT_FALSE(manager.isThreadStarted());

  rig.threadStarts = true;
  manager.startBattle();
  EXPECT_TRUE(manager.isThreadStarted());
  EXPECT_EQ(manager.battleLevel, 1);
}

TEST(BattleStartTest, ProcessWideInstanceIsCreatedOnceAndForgottenByItsDestructor) {
  EXPECT_EQ(BattleManager::peekInstance(), nullptr);
  BattleManager* first = BattleManager::getInstance();
  EXPECT_EQ(BattleManager::getInstance(), first);
  EXPECT_EQ(BattleManager::peekInstance(), first);
  delete first;
  EXPECT_EQ(BattleManager::peekInstance(), nullptr);
}

// Screens ask the process-wide model whether a battle may start: not without a model, not while
// an ordinary copy battle plays, and not once a special battle is announced.
TEST(BattleBusyTest, OnlyASpecialBattleOfTheProcessWideModelMakesItBusy) {
  EXPECT_FALSE(BattleManager::isBusy());
  StepRig rig;
  std::unique_ptr<BattleManager> manager(BattleManager::createInstance(rig.services()));
  ASSERT_NE(manager, nullptr);
  rig.hook(*manager);
  manager->startBattle();
  EXPECT_FALSE(BattleManager::isBusy());

  ResResultMessage copy;
  copy.copyId = 100101;
  copy.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
  manager->ProcessMsgData(&copy);
  rig.drain();
  ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
  EXPECT_FALSE(BattleManager::isBusy());

  ResMatchingResultMessage contest;
  contest.flags = {2, 1, 2, 0};
  contest.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
  manager->ProcessMsgData(&contest);
  rig.drain();
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
  EXPECT_TRUE(BattleManager::isBusy());

  // Another model than the process-wide one is not asked.
  manager.reset();
  BattleManager other(rig.services());
  other.battleLevel = 3;
  EXPECT_FALSE(BattleManager::isBusy());
}

}  // namespace
