// Battle data from every battle result, and the message hook that queues them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleRig.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleKind.h"
#include "battle/model/BattleManager.h"
#include "protocol/BattleMessages.h"
#include "support/LogCapture.h"

using battle_test::makeWaves;
using battle_test::StepRig;
using battle_test::WaveShape;

namespace {

// Builds battle results by hand and checks the BattleData made from them, then sends such messages
// through BattleManager's hook and checks its queue. The first tests call the BattleData
// constructors directly, and several let the message die before reading the data, so the data must
// own its waves and goods. The hook tests use a manager wired to a StepRig. There ProcessMsgData
// changes the player and the matching flag at once, while queueing waits for a later frame, so
// rig.drain() has to run before the queue is read.
struct PushedCase {
  const char* name;
  // Builds message and data in one call, so the message is already destroyed when the data comes
  // back.
  std::function<std::unique_ptr<BattleData>()> build;
  int32_t kind;
  int32_t rank;
};

// Fight type 3, a win and one wave of two actions.
template <class M>
std::unique_ptr<M> pushed() {
  auto message = std::make_unique<M>();
  message->battleType = 3;
  message->won = 1;
  // The shape gives the left fighters, the right fighters and the actions of each turn: fighter 1
  // against fighter 2 in one turn of two actions.
  message->waves = makeWaves({WaveShape{{1}, {2}, {2}}});
  return message;
}

// The message is a temporary that lives until the BattleData is built, and each call makes a fresh
// one.
template <class M>
std::function<std::unique_ptr<BattleData>()> fromPushed() {
  return [] { return std::make_unique<BattleData>(*pushed<M>()); };
}

TEST(BattleDataTest, PushedBattlesTakeTheirKindAndHaveNoGuildCounts) {
  const PushedCase cases[] = {
      {"sect", [] {
         // Built by hand because this case also needs a rank, which the shared helper does not
         // set.
         auto message = pushed<ResMenPaiFightLogMessage>();
         message->rank = 7;
         return std::make_unique<BattleData>(*message);
       }, BattleKind::SectContest, 7},
      {"demon king", fromPushed<ResYWFightResultMessage>(), BattleKind::RankedDuel, 0},
      {"world boss", fromPushed<ResWorldBossResultMessage>(), BattleKind::RankedDuel, 0},
      {"convention", fromPushed<ResPlayerWulinFightLogMessage>(), BattleKind::MartialConvention, 0},
      {"sneak", fromPushed<ResSneakGangResultMessage>(), BattleKind::SneakAttack, 0},
      {"guild copy", fromPushed<ResAttackGangMapResultMessage>(), BattleKind::GangCopy, 0},
      {"leader seat", fromPushed<ResGangBangZhuFightResultMessage>(), BattleKind::GangLeaderSeat, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = c.build();  // the message is gone by now: the data owns its copies
    EXPECT_EQ(data->fightType, 3);
    EXPECT_EQ(data->isWin, 1);
    EXPECT_EQ(data->kind, c.kind);
    EXPECT_EQ(data->rank, c.rank);
    EXPECT_EQ(data->gangCount1, -1);
    EXPECT_EQ(data->gangCount2, -1);
    // None of these messages sets a gain or a fight id, so the sum has to stay at zero.
    EXPECT_EQ(data->silver + data->exp + data->trueQi + data->ladderScore + data->soldSilver +
                  data->fightId, 0);
    EXPECT_TRUE(data->mapName.empty() && data->gangName1.empty() && data->goods.empty());
    ASSERT_EQ(data->waves.size(), 1u);
    EXPECT_EQ(data->waves[0]->turns[0]->actions.size(), 2u);
  }
}

// The copy id ends up in fightId. The guild counts are 0 here, not the -1 of the pushed battles.
TEST(BattleDataTest, CopyResultKeepsGainsGoodsAndCopyId) {
  auto message = std::make_unique<ResResultMessage>();
  message->silver = 120;
  message->exp = 25;
  message->battleType = 1;
  message->copyId = 100112;
  message->goods.push_back(std::make_unique<FightGoods>());
  message->goods[0]->itemId = 21104;
  message->goods[0]->count = 3;
  message->won = 1;
  message->soldSilver = 40;
  message->trueQi = 9;
  message->waves = makeWaves({WaveShape{{1}, {2}, {1}}, WaveShape{{1}, {3}, {1}}});
  BattleData data(*message);
  // Destroying the message first shows that goods and waves do not point into it.
  message.reset();
  EXPECT_EQ(data.fightType, 1);
  EXPECT_EQ(data.isWin, 1);
  EXPECT_EQ(data.kind, BattleKind::Copy);
  EXPECT_EQ(data.silver, 120);
  EXPECT_EQ(data.exp, 25);
  EXPECT_EQ(data.fightId, 100112);
  EXPECT_EQ(data.soldSilver, 40);
  EXPECT_EQ(data.trueQi, 9);
  EXPECT_EQ(data.gangCount1, 0);
  EXPECT_EQ(data.gangCount2, 0);
  ASSERT_EQ(data.goods.size(), 1u);
  EXPECT_EQ(data.goods[0]->itemId, 21104);
  EXPECT_EQ(data.goods[0]->count, 3);
  EXPECT_EQ(data.waves.size(), 2u);
}

// The flags are read by position: the first gives the fight type 2, the second the lost battle 0
// and the fourth the score -5.
TEST(BattleDataTest, MatchingResultReadsItsFourFlags) {
  ResMatchingResultMessage message;
  message.flags = {2, 0, 1, -5};
  message.rank = 35;
  message.waves = makeWaves({WaveShape{{1}, {2}, {1}}});
  BattleData data(message);
  EXPECT_EQ(data.fightType, 2);
  EXPECT_EQ(data.isWin, 0);
  EXPECT_EQ(data.kind, BattleKind::TeamLadder);
  EXPECT_EQ(data.ladderScore, -5);  // signed on the wire
  EXPECT_EQ(data.rank, 35);
  EXPECT_EQ(data.gangCount1, 0);
  EXPECT_EQ(data.waves.size(), 1u);
}

// The message's kind 1 becomes the fight type, while the data's kind is set to TeamLadder. Unlike
// the matching result above, which has the same kind, this log has guild counts of -1.
TEST(BattleDataTest, PlayerFightLogPlaysAsItsFirstByte) {
  ResPlayerFightLogMessage message;
  message.kind = 1;
  message.won = 1;
  BattleData data(message);
  EXPECT_EQ(data.fightType, 1);
  EXPECT_EQ(data.kind, BattleKind::TeamLadder);
  EXPECT_EQ(data.gangCount1, -1);
  EXPECT_EQ(data.gangCount2, -1);
}

// The first two numbers are the servers of the left and right side, the last two the guild counts.
// With 0 and 5 the left names stay as they are and the right ones gain [5服] in both waves; with 3
// and 0 it is the other way round.
TEST(BattleDataTest, GuildFightLogTagsNamesWithTheirServer) {
  ResAllFightLogMessage message;
  message.kind = 9;
  message.won = 1;
  message.names = {"襄阳", "青龙帮", "白虎堂"};
  message.numbers = {0, 5, 12, -1};
  message.waves = makeWaves({WaveShape{{1, 2}, {3, 4}, {1}}, WaveShape{{1}, {5}, {1}}});
  // Noted before the data is built, as the name an untagged fighter must keep.
  const std::string leftName = message.waves[0]->leftFighters[0]->name;
  BattleData data(message);
  EXPECT_EQ(data.fightType, 9);
  EXPECT_EQ(data.kind, 9);
  EXPECT_EQ(data.mapName, "襄阳");
  EXPECT_EQ(data.gangName1, "青龙帮");
  EXPECT_EQ(data.gangName2, "白虎堂");
  EXPECT_EQ(data.gangCount1, 12);
  EXPECT_EQ(data.gangCount2, -1);
  EXPECT_EQ(data.waves[0]->leftFighters[0]->name, leftName);
  EXPECT_EQ(data.waves[0]->rightFighters[0]->name, "f3[5服]");
  EXPECT_EQ(data.waves[0]->rightFighters[1]->name, "f4[5服]");
  EXPECT_EQ(data.waves[1]->rightFighters[0]->name, "f5[5服]");
  EXPECT_EQ(message.waves[0]->rightFighters[0]->name, "f3");  // the message is left alone

  message.numbers = {3, 0, 0, 0};
  BattleData other(message);
  EXPECT_EQ(other.waves[1]->leftFighters[0]->name, "f1[3服]");
  EXPECT_EQ(other.waves[1]->rightFighters[0]->name, "f5");
}

// ---- the message hook

struct BattleHookTest : ::testing::Test {
  void SetUp() override {
    manager = std::make_unique<BattleManager>(rig.services());
    rig.hook(*manager);
  }
  // Declared before the manager, so it is built first and destroyed last; the manager works on its
  // services.
  StepRig rig;
  std::unique_ptr<BattleManager> manager;
};

// The progress number is 1000 plus the last two digits of the copy id. Copy 100112 gives 1012 and
// raises 1010, while 100105 gives 1005 and leaves 1010 alone. From 200000 on the stage and the
// progress stay as they were.
TEST_F(BattleHookTest, CopyResultMovesTheStageAndOnlyRaisesTheProgress) {
  struct Case {
    int32_t copyId;
    int32_t bestBefore;
    int32_t stageAfter;
    int32_t bestAfter;
  };
  const Case cases[] = {
      {100105, 1010, 100105, 1010},
      {100112, 1010, 100112, 1012},
      {110123, 1020, 110123, 1023},
      {199999, 1000, 199999, 1099},
      {200000, 1010, 100101, 1010},  // a team copy: neither changes
      {300005, 1010, 100101, 1010},
  };
  // Runs across the cases, because the queue is not emptied between them.
  size_t queued = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copyId);
    rig.player.stage = 100101;
    rig.player.bestStage = c.bestBefore;
    // Set beforehand, so the check below shows that a copy result clears the flag.
    manager->setIsMatching(true);
    ResResultMessage message;
    message.copyId = c.copyId;
    manager->ProcessMsgData(&message);
    EXPECT_EQ(rig.player.stage, c.stageAfter);
    EXPECT_EQ(rig.player.bestStage, c.bestAfter);
    EXPECT_FALSE(manager->getIsMatching());
    rig.drain();
    // Queued all the same, behind the results before it.
    EXPECT_EQ(manager->getQueuedCount(), ++queued);
  }
  ASSERT_NE(manager->getFirstQueued(), nullptr);
  // The oldest result stays at the front, and its data is still valid after its message has gone.
  EXPECT_EQ(manager->getFirstQueued()->fightId, cases[0].copyId);
}

// The matching flag is up as soon as the message is handled, before anything is queued. The battle
// level is the message's fight type 3.
TEST_F(BattleHookTest, PushedBattlesSetMatchingAndQueue) {
  auto message = pushed<ResSneakGangResultMessage>();
  manager->ProcessMsgData(message.get());
  EXPECT_TRUE(manager->getIsMatching());
  EXPECT_EQ(manager->getQueuedCount(), 0u);  // the queueing step runs on a later frame
  rig.drain();
  ASSERT_EQ(manager->getQueuedCount(), 1u);
  EXPECT_EQ(manager->getFirstQueued()->kind, BattleKind::SneakAttack);
  EXPECT_EQ(manager->battleLevel, 3);
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
}

TEST_F(BattleHookTest, OfflineResultAndOtherMessagesQueueNothing) {
  testing_support::LogCapture log;
  ResOffLineResultMessage offline;
  manager->ProcessMsgData(&offline);
  EXPECT_TRUE(log.contains("get offline battle data"));
  ResFightStatiMessage other;
  manager->ProcessMsgData(&other);
  manager->ProcessMsgData(nullptr);
  // Without these frames the empty queue would prove nothing, since queueing is put off anyway.
  rig.drain();
  EXPECT_EQ(manager->getQueuedCount(), 0u);
  EXPECT_FALSE(manager->getIsMatching());
}

}  // namespace
