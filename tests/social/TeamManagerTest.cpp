/*
 * Checks the team store on its own: setting a team from owned or borrowed members, finding,
 * visiting and removing members, quitting and resetting. The store is reached through static
 * calls, so the fixture creates it before each test and releases it afterwards. Two groups of
 * values matter throughout: those that setTeam replaces, and the ladder numbers, which have
 * setters of their own. The last test makes the same calls with no store at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "social/model/TeamManager.h"

namespace {

std::unique_ptr<TeamPlayer> member(int64_t playerId, int32_t power = 0) {
  auto made = std::make_unique<TeamPlayer>();
  made->playerId = playerId;
  made->fightPower = power;
  // A fixed title list gives the clone test something to compare beyond plain numbers.
  made->titleIds = {7};
  return made;
}

// Ids may repeat; one test uses that to build twins.
std::vector<std::unique_ptr<TeamPlayer>> members(std::initializer_list<int64_t> ids) {
  std::vector<std::unique_ptr<TeamPlayer>> list;
  for (int64_t id : ids) list.push_back(member(id));
  return list;
}

std::vector<int64_t> heldIds(const TeamManager::Predicate& predicate = nullptr) {
  std::vector<int64_t> out;
  for (const TeamPlayer* p : TeamManager::getPlayers(predicate)) out.push_back(p->playerId);
  return out;
}

class TeamManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TeamManager::init(); }
  void TearDown() override { TeamManager::Release(); }
};

// Describes both a fresh or reset store and a missing one, since the getters answer zero in either
// case.
void expectAllZero() {
  EXPECT_EQ(TeamManager::getTeamID(), 0);
  EXPECT_EQ(TeamManager::getCaptainID(), 0);
  EXPECT_EQ(TeamManager::getDay(), 0);
  EXPECT_EQ(TeamManager::getNextLevelTime(), 0);
  EXPECT_EQ(TeamManager::getFightPower(), 0);
  EXPECT_EQ(TeamManager::getTianTiScore(), 0);
  EXPECT_EQ(TeamManager::getRanking(), 0);
  EXPECT_TRUE(TeamManager::getPlayers(nullptr).empty());
}

TEST_F(TeamManagerTest, StartsEmpty) { expectAllZero(); }

TEST_F(TeamManagerTest, SetTeamClonesMembersAndLeavesTheLadderAlone) {
  TeamManager::setFightPower(900);
  TeamManager::setTianTiScore(40);
  TeamManager::setRanking(3);
  // The vector stays with the test after the call, so its addresses can be compared with the held
  // members to prove that they were cloned.
  auto given = members({11, 12, 11});
  TeamManager::setTeam(77, 12, 4, 3600, given);
  EXPECT_EQ(TeamManager::getTeamID(), 77);
  EXPECT_EQ(TeamManager::getCaptainID(), 12);
  EXPECT_EQ(TeamManager::getDay(), 4);
  EXPECT_EQ(TeamManager::getNextLevelTime(), 3600);
  EXPECT_EQ(heldIds(), (std::vector<int64_t>{11, 12, 11}));
  EXPECT_NE(TeamManager::getPlayer(12), given[1].get());
  EXPECT_EQ(TeamManager::getPlayer(12)->titleIds, std::vector<int32_t>{7});
  // Twins: the first in list order.
  EXPECT_EQ(TeamManager::getPlayer(11), TeamManager::getPlayers(nullptr)[0]);
  EXPECT_EQ(TeamManager::getFightPower(), 900);
  EXPECT_EQ(TeamManager::getTianTiScore(), 40);
  EXPECT_EQ(TeamManager::getRanking(), 3);

  // The raw-pointer form, as the dispatcher may hand it over, replaces the members.
  auto more = member(20);
  // The null entry is skipped, leaving member 20 alone; the three former members are gone.
  TeamManager::setTeam(78, 20, 1, 10, std::vector<TeamPlayer*>{more.get(), nullptr});
  EXPECT_EQ(heldIds(), std::vector<int64_t>{20});
  // The element type is spelled out to pick the raw-pointer overload. An empty list still sets the
  // new team id.
  TeamManager::setTeam(79, 0, 1, 10, std::vector<TeamPlayer*>{});
  EXPECT_EQ(TeamManager::getTeamID(), 79);
  EXPECT_EQ(TeamManager::getPlayer(20), nullptr);
}

// Quitting clears the team id and the members only. Captain, day, time and score keep their
// values, so code that asks whether there is a team must look at the id; Reset is the call that
// zeroes the rest.
TEST_F(TeamManagerTest, QuitDropsTheTeamButKeepsTheNumbers) {
  TeamManager::setTeam(77, 12, 4, 3600, members({11, 12}));
  TeamManager::setTianTiScore(5);
  TeamManager::quit();
  EXPECT_EQ(TeamManager::getTeamID(), 0);
  EXPECT_TRUE(TeamManager::getPlayers(nullptr).empty());
  EXPECT_EQ(TeamManager::getCaptainID(), 12);
  EXPECT_EQ(TeamManager::getDay(), 4);
  EXPECT_EQ(TeamManager::getNextLevelTime(), 3600);
  EXPECT_EQ(TeamManager::getTianTiScore(), 5);
}

TEST_F(TeamManagerTest, FindersFilterAndHandOutCopiesOfPointers) {
  TeamManager::setTeam(1, 1, 1, 1, members({1, 2, 3, 4}));
  auto even = [](const TeamPlayer* p) { return p->playerId % 2 == 0; };
  EXPECT_EQ(heldIds(even), (std::vector<int64_t>{2, 4}));
  auto copy = TeamManager::getPlayers(nullptr);
  // Only the returned vector of pointers is emptied; the players stay in the store.
  copy.clear();
  EXPECT_EQ(heldIds().size(), 4u);

  std::vector<int64_t> visited;
  TeamManager::foreach([&](TeamPlayer* p) { visited.push_back(p->playerId); }, even);
  EXPECT_EQ(visited, (std::vector<int64_t>{2, 4}));
  visited.clear();
  TeamManager::foreach([&](TeamPlayer* p) { visited.push_back(p->playerId); }, nullptr);
  EXPECT_EQ(visited, (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(TeamManagerTest, RemoveKeepsOrderAndHandsBackWhatItDoesNotDestroy) {
  TeamManager::setTeam(1, 1, 1, 1, members({1, 2, 3, 4}));
  // A null predicate removes nothing, although the same value means every member for getPlayers
  // and foreach.
  EXPECT_TRUE(TeamManager::remove(nullptr, true).empty());
  EXPECT_EQ(heldIds().size(), 4u);
  // With false the caller becomes the owner of the removed members; with true they are destroyed
  // and the result is empty. Taking out 2 and then 4 leaves 1 and 3 in their old order.
  auto kept = TeamManager::remove([](const TeamPlayer* p) { return p->playerId == 2; }, false);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->playerId, 2);
  EXPECT_TRUE(TeamManager::remove([](const TeamPlayer* p) { return p->playerId > 3; }, true).empty());
  EXPECT_EQ(heldIds(), (std::vector<int64_t>{1, 3}));
}

TEST_F(TeamManagerTest, ResetZeroesEverything) {
  TeamManager::setTeam(77, 12, 4, 3600, members({11}));
  TeamManager::setFightPower(1);
  TeamManager::setTianTiScore(2);
  TeamManager::setRanking(3);
  TeamManager::Reset();
  expectAllZero();
}

// Runs outside the fixture and releases first, so the setters meet no store and must leave nothing
// behind.
TEST(TeamManagerLifecycle, SafeWithoutAnInstance) {
  TeamManager::Release();
  TeamManager::setTeam(1, 2, 3, 4, members({1}));
  TeamManager::setFightPower(5);
  TeamManager::quit();
  TeamManager::Reset();
  expectAllZero();
  EXPECT_EQ(TeamManager::getPlayer(1), nullptr);
}

}  // namespace
