/*
 * Feeds messages straight into the sect contest store and reads the result back through its static
 * getters. A matching message sets the own rank and the list of opponents, a firsts message sets
 * the top list, and a fight result changes the rank alone. The tests own the messages they pass
 * in, so they can destroy the records afterwards and see whether the store kept copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/MartialManager.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BattleMessages.h"

namespace {

// The name decides whether the store keeps the record: one with an empty name is dropped.
std::unique_ptr<MenPaiBean> contestant(int64_t playerId, const std::string& name, int32_t rank = 0) {
  auto made = std::make_unique<MenPaiBean>();
  made->playerId = playerId;
  made->name = name;
  made->rank = rank;
  return made;
}

// Reduces a list to player ids, so its order and its gaps show up in one comparison.
std::vector<int64_t> ids(const std::vector<MenPaiBean*>& list) {
  std::vector<int64_t> out;
  for (const MenPaiBean* m : list) out.push_back(m->playerId);
  return out;
}

class MartialManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MartialManager::init();
    ASSERT_NE(MartialManager::getInstance(), nullptr);
  }
  void TearDown() override { MartialManager::Release(); }

  // The message goes in as its base class, so the store has to tell the kinds apart itself.
  static void dispatch(Message& message) { MartialManager::ProcessMsgData(&message); }
};

TEST_F(MartialManagerTest, MatchingAndTopThreeKeepNamedClonesInOrder) {
  // The cases share one store and build on each other: the last one must clear the player 5 that
  // the second left behind.
  const struct {
    const char* what;
    std::vector<std::pair<int64_t, std::string>> sent;
    std::vector<int64_t> kept;
  } cases[] = {
      {"three opponents", {{1, "甲"}, {2, "乙"}, {3, "丙"}}, {1, 2, 3}},
      {"unnamed records are dropped", {{4, ""}, {5, "戊"}, {6, ""}}, {5}},
      {"an empty list empties", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResMenPaiMatchingMessage matching;
    // Gives 43, 43 and 40. The count includes unnamed records, and the rank must arrive even with
    // an empty list.
    matching.myRank = 40 + static_cast<int32_t>(c.sent.size());
    ResFirstMenpaiMessage firsts;
    for (const auto& [id, name] : c.sent) {
      matching.candidates.push_back(contestant(id, name));
      // The offset keeps the two lists distinguishable: player 5 is 105 among the firsts.
      firsts.firsts.push_back(contestant(id + 100, name));
    }
    dispatch(matching);
    EXPECT_EQ(MartialManager::getRank(), matching.myRank);
    EXPECT_EQ(ids(MartialManager::getMatchPlayers()), c.kept);

    dispatch(firsts);
    std::vector<int64_t> top;
    for (int64_t id : c.kept) top.push_back(id + 100);
    EXPECT_EQ(ids(MartialManager::getTop3Players()), top);
    EXPECT_EQ(ids(MartialManager::getMatchPlayers()), c.kept);  // the other list stays
  }
}

TEST_F(MartialManagerTest, KeepsClonesNotTheMessagesRecords) {
  ResFirstMenpaiMessage firsts;
  firsts.firsts.push_back(contestant(1, "甲", 1));
  // contestant() leaves these two fields alone, so they show that a clone carries more than id,
  // name and rank.
  firsts.firsts[0]->actorType = 3;
  firsts.firsts[0]->fightPower = 8000;
  dispatch(firsts);
  auto top = MartialManager::getTop3Players();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_NE(top[0], firsts.firsts[0].get());
  firsts.firsts.clear();  // the dispatcher destroys the message after dispatch
  EXPECT_EQ(top[0]->name, "甲");
  EXPECT_EQ(top[0]->actorType, 3);
  EXPECT_EQ(top[0]->fightPower, 8000);
  EXPECT_EQ(top[0]->rank, 1);
}

TEST_F(MartialManagerTest, SectFightResultSetsTheRankOnly) {
  ResMenPaiMatchingMessage matching;
  matching.myRank = 120;
  matching.candidates.push_back(contestant(1, "甲"));
  dispatch(matching);

  // The two types give ranks 88 and 90, so each result has to change the value left by the one
  // before.
  for (int8_t type : {2, 0}) {
    // An int8_t would be printed as a character in the trace.
    SCOPED_TRACE(static_cast<int>(type));
    ResMenPaiFightLogMessage result;
    result.battleType = type;
    result.rank = 90 - type;
    dispatch(result);
    EXPECT_EQ(MartialManager::getRank(), 90 - type);
    EXPECT_EQ(MartialManager::getMatchPlayers().size(), 1u);
  }
}

TEST_F(MartialManagerTest, ResetAndLifecycle) {
  ResMenPaiMatchingMessage matching;
  matching.myRank = 7;
  matching.candidates.push_back(contestant(1, "甲"));
  dispatch(matching);
  ResFirstMenpaiMessage firsts;
  firsts.firsts.push_back(contestant(2, "乙"));
  dispatch(firsts);
  ResSoloAreaMessage other;  // the solo contest's, not this store's
  dispatch(other);
  EXPECT_EQ(MartialManager::getRank(), 7);

  MartialManager::Reset();
  EXPECT_EQ(MartialManager::getRank(), 0);
  EXPECT_TRUE(MartialManager::getMatchPlayers().empty());
  EXPECT_TRUE(MartialManager::getTop3Players().empty());

  MartialManager* first = MartialManager::getInstance();
  // A repeated init must not replace the store that is already there.
  MartialManager::init();
  EXPECT_EQ(MartialManager::getInstance(), first);

  MartialManager::Release();
  EXPECT_EQ(MartialManager::getInstance(), nullptr);
  // This message still carries rank 7 and a named opponent, yet without a store the getters below
  // report 0 and an empty list.
  dispatch(matching);
  MartialManager::ProcessMsgData(nullptr);
  MartialManager::Reset();
  EXPECT_EQ(MartialManager::getRank(), 0);
  EXPECT_TRUE(MartialManager::getMatchPlayers().empty());
}

}  // namespace
