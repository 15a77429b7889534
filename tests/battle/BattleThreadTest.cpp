// The real battle thread against virtual time: the test moves the clock one engine frame at a
// time, and the thread is asleep before each frame drains the main-thread queue.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BattleRig.h"
#include "battle/BattleManager.h"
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

  void deliverCopyResult() {
    ResResultMessage message;
    message.copyId = 100101;
    message.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {2}}});
    manager->ProcessMsgData(&message);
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
