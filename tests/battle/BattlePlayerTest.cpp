// Playback stepping: what reaches the main thread and when, fighters, suspend and lifetimes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleRig.h"
#include "battle/model/BattlePlayer.h"

using battle_test::Event;
using battle_test::makeBattle;
using battle_test::StepRig;
using battle_test::WaveShape;

namespace {

struct BattlePlayerTest : ::testing::Test {
  void SetUp() override {
    player = BattlePlayer::create(rig.sleeper, rig.services().post, [this] { return open; });
    rig.hook(*player);
  }

  // Plays frames until the battle ends; returns the virtual time it ended at.
  int64_t playToEnd(int maxFrames = 100) {
    for (int i = 0; i < maxFrames; ++i) {
      const bool more = player->playFrame();
      rig.drain();
      if (!more) return rig.now();
    }
    return -1;
  }

  StepRig rig;
  bool open = true;
  std::unique_ptr<BattlePlayer> player;
};

TEST_F(BattlePlayerTest, OneWaveOneRoundTwoActionsFollowsTheTimetable) {
  player->reset(makeBattle(0, 2));
  EXPECT_EQ(playToEnd(), 4300);
  const std::vector<Event> expected = {
      {"scene", 0, 0},   {"wave", 200, 1},     {"round", 400, 2},
      {"action", 600, 1}, {"action", 2200, 2}, {"result", 3800, 0},
  };
  EXPECT_EQ(rig.events, expected);
  // The last battle stays current after it ended, back at its start.
  ASSERT_NE(player->getCurrentBattleData(), nullptr);
  EXPECT_EQ(player->getWaveIndex() + player->getRoundIndex() + player->getActionIndex(), 0);
}

TEST_F(BattlePlayerTest, LaterRoundsAndWavesAddTheirOwnSteps) {
  // Waves of rounds {2,1} and {1}: 600 + 4 x 1600 + 200 (second round) + 200 (second wave) + 500.
  player->reset(makeBattle(0, {WaveShape{{1}, {2}, {2, 1}}, WaveShape{{7}, {8}, {1}}}));
  EXPECT_EQ(playToEnd(), 7900);
  const std::vector<Event> expected = {
      {"scene", 0, 0},    {"wave", 200, 1},     {"round", 400, 2},    {"action", 600, 1},
      {"action", 2200, 2}, {"round", 3800, 1},  {"action", 4000, 3},  {"wave", 5600, 7},
      {"action", 5800, 7}, {"result", 7400, 0},
  };
  EXPECT_EQ(rig.events, expected);
}

TEST_F(BattlePlayerTest, EmptyWavesRoundsAndMissingRecordsAreSkipped) {
  auto battle = makeBattle(0, {WaveShape{{1}, {2}, {}}, WaveShape{{3}, {4}, {0, 1, 0}},
                               WaveShape{{5}, {6}, {0}}});
  battle->waves.insert(battle->waves.begin(), nullptr);
  battle->waves[2]->turns[1]->actions.push_back(nullptr);
  player->reset(std::move(battle));
  EXPECT_EQ(playToEnd(), 2700);
  const std::vector<Event> expected = {
      {"scene", 0, 0}, {"wave", 200, 3}, {"round", 400, 2}, {"action", 600, 3},
      {"result", 2200, 0},
  };
  EXPECT_EQ(rig.events, expected);
}

TEST_F(BattlePlayerTest, BattleWithNothingToPlayEndsAtOnce) {
  std::vector<std::unique_ptr<BattleData>> cases;
  cases.push_back(makeBattle(3, std::vector<WaveShape>{}));
  cases.push_back(makeBattle(3, {WaveShape{{1}, {2}, {0, 0}}, WaveShape{{1}, {2}, {}}}));
  for (auto& battle : cases) {
    rig.events.clear();
    const int64_t start = rig.now();
    player->reset(std::move(battle));
    EXPECT_FALSE(player->playFrame());
    rig.drain();
    EXPECT_EQ(rig.now(), start);
    EXPECT_EQ(rig.events, (std::vector<Event>{{"result", start, 3}}));
  }
  EXPECT_FALSE(BattlePlayer::create(rig.sleeper, {}, {})->playFrame());  // no battle yet
}

TEST_F(BattlePlayerTest, FighterMapCoversEveryWaveAndLaterWavesWin) {
  auto battle = makeBattle(0, {WaveShape{{1, 2}, {10}, {1}}, WaveShape{{1}, {11}, {1}}});
  FigtSimpleInfo* laterOne = battle->waves[1]->leftFighters[0].get();
  FigtSimpleInfo* enemy = battle->waves[0]->rightFighters[0].get();
  player->reset(std::move(battle));
  EXPECT_EQ(player->getFighter(1), laterOne);
  EXPECT_EQ(player->getFighter(10), enemy);
  EXPECT_NE(player->getFighter(11), nullptr);
  EXPECT_EQ(player->getFighter(99), nullptr);
  player->reset(makeBattle(0, {WaveShape{{5}, {6}, {1}}}));
  EXPECT_EQ(player->getFighter(1), nullptr);
  EXPECT_NE(player->getFighter(5), nullptr);
}

TEST_F(BattlePlayerTest, SuspendEndsAtOnceAndCallsTheResultDirectly) {
  player->reset(makeBattle(0, 3));
  EXPECT_TRUE(player->playFrame());
  rig.drain();
  rig.events.clear();
  player->suspend();
  EXPECT_EQ(rig.events.size(), 1u);  // called, not posted
  EXPECT_EQ(rig.events[0].what, "result");
  EXPECT_EQ(rig.main.pendingMainThreadTasks(), 0u);
  // The battle is over: no frame plays it again and no second end shows its result again.
  EXPECT_FALSE(player->playFrame());
  player->suspend();
  rig.drain();
  EXPECT_EQ(rig.events.size(), 1u);
}

// The main thread ends the battle while the battle thread pauses inside a frame: in the first
// action's pause, or in the end pause after the last action's result was posted. Either way the
// result is shown once, and the frame posts nothing more of that battle.
TEST_F(BattlePlayerTest, BattleEndedDuringAPauseShowsItsResultOnceAndNothingAfter) {
  const struct {
    const char* name;
    int64_t at;              // virtual time of the pause the main thread ends it in
    bool endNowReturns;      // whether the result was still due
    std::vector<std::string> seen;
  } cases[] = {
      {"first action", 600, true, {"scene", "wave", "round", "action"}},
      {"end pause", 3800, false, {"scene", "wave", "round", "action", "action", "result"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.events.clear();
    rig.sleeper->now = 0;
    player->reset(makeBattle(0, 2));
    std::shared_ptr<BattleData> ended;
    bool called = false;
    rig.sleeper->duringSleep = [&](int) {
      if (rig.now() != c.at || called) return;
      called = true;
      rig.drain();  // what was posted so far runs, as the main thread runs it
      ended = player->endNow();
    };
    bool more = true;
    for (int i = 0; i < 10 && more; ++i) more = player->playFrame();
    rig.sleeper->duringSleep = nullptr;
    rig.drain();
    ASSERT_TRUE(called);
    EXPECT_EQ(ended != nullptr, c.endNowReturns);
    std::vector<std::string> seen;
    for (const Event& event : rig.events) seen.push_back(event.what);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(player->getActionIndex(), 0);
  }
}

TEST_F(BattlePlayerTest, EndNowEndsAtOnceAndLeavesTheResultToTheCaller) {
  player->reset(makeBattle(3, 3));
  EXPECT_TRUE(player->playFrame());
  EXPECT_TRUE(player->playFrame());
  rig.drain();
  rig.events.clear();
  std::shared_ptr<BattleData> ended = player->endNow();
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->fightType, 3);
  EXPECT_TRUE(rig.events.empty());
  EXPECT_EQ(rig.main.pendingMainThreadTasks(), 0u);
  EXPECT_EQ(player->getActionIndex(), 0);
}

TEST_F(BattlePlayerTest, StepsShowTheirOwnBattleEvenAfterTheNextOneArrived) {
  player->reset(makeBattle(4, 2));
  EXPECT_TRUE(player->playFrame());  // scene, wave, round and action posted, not yet run
  player->reset(makeBattle(5, 1));   // the first battle is no longer current
  rig.drain();
  ASSERT_EQ(rig.events.size(), 4u);
  EXPECT_EQ(rig.events[0], (Event{"scene", 0, 4}));
  EXPECT_EQ(rig.events[3].what, "action");
}

TEST_F(BattlePlayerTest, StepsAreDroppedWhenTheGateClosesOrThePlayerIsGone) {
  player->reset(makeBattle(0, 2));
  EXPECT_TRUE(player->playFrame());
  open = false;
  rig.drain();
  EXPECT_TRUE(rig.events.empty());

  open = true;
  player->reset(makeBattle(0, 2));
  EXPECT_TRUE(player->playFrame());
  player.reset();
  rig.drain();
  EXPECT_TRUE(rig.events.empty());
}

TEST_F(BattlePlayerTest, UnsetCallbacksAreSkippedAndAnInterruptedFrameReturnsEarly) {
  player->showFightLog = nullptr;
  player->reset(makeBattle(0, 2));
  EXPECT_EQ(playToEnd(), 4300);
  EXPECT_TRUE(rig.eventsNamed("action").empty());
  EXPECT_EQ(rig.eventsNamed("result").size(), 1u);

  rig.events.clear();
  const int64_t before = rig.now();
  player->reset(makeBattle(0, 2));
  rig.sleeper->interrupt();
  EXPECT_TRUE(player->playFrame());  // not ended, but nothing more waits
  rig.drain();
  EXPECT_EQ(rig.now(), before);
  EXPECT_EQ(rig.events, (std::vector<Event>{{"scene", before, 0}}));
}

}  // namespace
