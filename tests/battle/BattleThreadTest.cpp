// The real battle thread against virtual time: the test moves the clock one engine frame at a
// time, and the thread is asleep before each frame drains the main-thread queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BattleRig.h"
#include "battle/model/BattleManager.h"
#include "net/MainThreadPoster.h"
#include "protocol/BattleMessages.h"
#include "support/EngineTest.h"

using battle_test::Event;
using battle_test::ManualSleeper;
using battle_test::Sent;

namespace {

class BattleThreadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player.stage = 100101;
    BattleServices services;
    services.sleeper = sleeper;
    services.random = [] { return 0L; };  // a 10-second search
    services.post = engineMainThreadPoster();
    services.send = [this](std::unique_ptr<Message> request) {
      int32_t status = -1;
      if (request->getId() == ReqUpFightStatusMessage::_ID) {
        status = static_cast<ReqUpFightStatusMessage*>(request.get())->status;
      }
      std::lock_guard<std::mutex> lock(sentMutex);
      sent.push_back({request->getId(), status, sleeper->now()});
      return 0;
    };
    services.loggedIn = [this] { return loggedIn.load(); };
    services.currentPlayer = [this] { return &player; };
    manager = std::make_unique<BattleManager>(std::move(services));

    manager->showBattleCountdown = [this](int32_t seconds) { record("countdown", seconds); };
    manager->logSearchOpponent = [this] { record("search"); };
    manager->logOpponentNotFound = [this] { record("notFound"); };
    BattlePlayer* battlePlayer = manager->getBattlePlayer();
    battlePlayer->showBattleSceneName = [this](BattleData*) { record("scene"); };
    battlePlayer->logBattleStart = [this](VsInfoLog*) { record("wave"); };
    battlePlayer->showBattleRound = [this](Huihe*) { record("round"); };
    battlePlayer->showFightLog = [this](FigtLog*) { record("action"); };
    battlePlayer->logBattleResult = [this](BattleData*) { record("result"); };
  }

  void TearDown() override {
    manager.reset();
    EngineTest::TearDown();
  }

  // Callbacks run in the frame after the one they were posted in; that frame starts at the
  // virtual time of posting.
  void record(const std::string& what, int32_t value = 0) {
    events.push_back({what, frames * 50 / 3, value});
  }

  // Runs engine frames of 1/60 s until virtual time reaches `ms`.
  void advanceTo(int64_t ms) {
    while (frames * 50 / 3 < ms) {
      ASSERT_TRUE(sleeper->waitAsleep()) << "battle thread never went to sleep";
      engine.frame();
      ++frames;
      ASSERT_TRUE(sleeper->setNow(frames * 50 / 3)) << "battle thread did not sleep again";
    }
  }

  void deliverCopyResult(int32_t copyId = 100101) {
    ResResultMessage message;
    message.copyId = copyId;
    message.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
    manager->ProcessMsgData(&message);
  }
  void deliverContest() {
    ResMatchingResultMessage message;
    message.flags = {2, 1, 2, 0};
    message.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
    manager->ProcessMsgData(&message);
  }

  // Runs one engine frame here, as the main thread does, while the battle thread sleeps in a
  // pause that only the test's clock can end; true when the frame came back without waiting for
  // it. A frame that waits is freed after a while by stopping the loop, so the test fails instead
  // of hanging.
  bool frameReturnsDuringThePause() {
    EXPECT_TRUE(sleeper->waitAsleep());
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool freed = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (returned.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) return;
      freed = true;
      manager->stop();
    });
    engine.frame();
    ++frames;
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    returned.notify_all();
    watchdog.join();
    return !freed;
  }

  std::vector<std::string> namesSince(size_t first) const {
    std::vector<std::string> names;
    for (size_t i = first; i < events.size(); ++i) names.push_back(events[i].what);
    return names;
  }

  std::vector<Sent> sentSoFar() {
    std::lock_guard<std::mutex> lock(sentMutex);
    return sent;
  }

  std::shared_ptr<ManualSleeper> sleeper = std::make_shared<ManualSleeper>();
  PlayerInfo player;
  std::atomic<bool> loggedIn{true};
  std::mutex sentMutex;
  std::vector<Sent> sent;
  std::vector<Event> events;
  int64_t frames = 0;
  std::unique_ptr<BattleManager> manager;
};

TEST_F(BattleThreadTest, CopyBattleCycleOnTheRealThread) {
  manager->startBattle();
  ASSERT_TRUE(manager->isThreadStarted());
  advanceTo(2000);
  deliverCopyResult();
  advanceTo(15600);

  std::vector<Event> expected = {{"search", 0, 0}};
  for (int k = 0; k < 10; ++k) expected.push_back({"countdown", 100 + 1000 * k, 9 - k});
  const std::vector<Event> battle = {
      {"scene", 11100, 0},  {"wave", 11300, 0},   {"round", 11500, 0},
      {"action", 11700, 0}, {"action", 13300, 0}, {"result", 14900, 0},
      {"search", 15500, 0},
  };
  expected.insert(expected.end(), battle.begin(), battle.end());
  EXPECT_EQ(events, expected);

  const std::vector<Sent> requests = sentSoFar();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].id, ReqStartFightMessage::_ID);
  EXPECT_EQ(requests[0].at, 100);
  EXPECT_EQ(requests[1].status, 1);  // the wait, on the countdown second after the result came
  EXPECT_EQ(requests[1].at, 2100);
  EXPECT_EQ(requests[2].status, 0);  // the battle starts
  EXPECT_EQ(requests[3].id, ReqStartFightMessage::_ID);
  EXPECT_EQ(requests[3].at, 15600);
  EXPECT_EQ(manager->getState(), BATTLE_SEARCHING);
}

TEST_F(BattleThreadTest, PlaybackIndexesMayBeReadFromAnyThreadDuringPlay) {
  manager->startBattle();
  deliverCopyResult();
  std::atomic<bool> done{false};
  std::atomic<int32_t> highestAction{0};
  BattlePlayer* battlePlayer = manager->getBattlePlayer();
  std::thread watcher([&] {
    while (!done) {
      const int32_t action = battlePlayer->getActionIndex();
      if (action > highestAction) highestAction = action;
      (void)battlePlayer->getWaveIndex();
      (void)battlePlayer->getRoundIndex();
      std::this_thread::yield();
    }
  });
  advanceTo(15000);
  done = true;
  watcher.join();
  EXPECT_EQ(events.back().what, "result");
  EXPECT_LE(highestAction, 1);  // never past the second of the two actions
}

TEST_F(BattleThreadTest, DestructionDuringPlayJoinsAtOnceAndDropsWhatWasPosted) {
  manager->startBattle();
  deliverCopyResult();
  advanceTo(12000);  // the thread sleeps inside the first frame, holding the read lock
  ASSERT_EQ(manager->getState(), BATTLE_PLAYING);
  ASSERT_EQ(events.back().what, "action");
  ASSERT_TRUE(sleeper->waitAsleep());

  manager.reset();  // interrupts the sleep and joins without moving the clock
  const size_t before = events.size();
  engine.advance(5.0);
  EXPECT_EQ(events.size(), before);
  EXPECT_EQ(BattleManager::peekInstance(), nullptr);
}

// A result that arrives while the battle thread sleeps inside a frame (the 1.6 s after an action)
// is queued in the frame it arrives in; the battle in play goes on to the same timetable and the
// waiting result is played by the next search.
TEST_F(BattleThreadTest, ResultArrivingMidFrameIsQueuedWithoutWaitingForThePause) {
  manager->startBattle();
  deliverCopyResult();
  advanceTo(12000);  // asleep after the first action, until 13300
  ASSERT_EQ(events.back().what, "action");
  deliverCopyResult(100102);
  EXPECT_TRUE(frameReturnsDuringThePause());
  EXPECT_EQ(manager->getQueuedCount(), 1u);
  EXPECT_EQ(sleeper->now(), 12000);

  const size_t first = events.size();
  advanceTo(15600);
  EXPECT_EQ(namesSince(first), (std::vector<std::string>{"action", "result", "search"}));
  EXPECT_EQ(events[first].at, 13300);
  EXPECT_EQ(events[first + 1].at, 14900);
  advanceTo(27200);  // the next search plays the waiting result, asking for nothing
  EXPECT_EQ(manager->getBattlePlayer()->getCurrentBattleData()->fightId, 100102);
  EXPECT_EQ(manager->getQueuedCount(), 0u);
}

// A higher battle that arrives while the copy battle sleeps in a pause ends it in that frame: its
// result is shown once, nothing more of it is shown, and the higher battle is announced once the
// pause is over. In the second action's pause the result is shown at once; in the end pause the
// copy battle has already posted its own, which is not shown again.
class BattleThreadCutTest : public BattleThreadTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(BattleThreadCutTest, HigherBattleMidFrameEndsThePlayingOneWithOneResult) {
  manager->showReadySpecialBattle = [this] { record("announce"); };
  manager->startBattle();
  deliverCopyResult();
  advanceTo(13300);
  ASSERT_EQ(events.back().what, "action");
  const size_t first = events.size();
  advanceTo(GetParam());
  deliverContest();
  EXPECT_TRUE(frameReturnsDuringThePause());
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
  advanceTo(17000);
  std::vector<std::string> seen = namesSince(first);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "result"), 1);
  ASSERT_GE(seen.size(), 3u);
  seen.resize(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"action", "result", "announce"}));
  // In the action pause the result is called as the contest arrives and the announcement follows
  // the pause; in the end pause the result was posted before it and the announcement follows it.
  const bool inEndPause = GetParam() >= 14900;
  EXPECT_EQ(events[first + 1].at, inEndPause ? 14900 : GetParam());
  EXPECT_EQ(events[first + 2].at, inEndPause ? 15400 : 14900);
}

INSTANTIATE_TEST_SUITE_P(Pauses, BattleThreadCutTest, ::testing::Values(13400, 15000));

TEST_F(BattleThreadTest, PausedThreadOnlyIdles) {
  manager->isPaused = true;
  manager->startBattle();
  advanceTo(5000);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(sentSoFar().empty());
  manager->isPaused = false;
  advanceTo(5600);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(sentSoFar().size(), 1u);
}

}  // namespace
