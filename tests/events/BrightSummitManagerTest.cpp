/*
 * Checks the store behind the summit screens, which is reached through static calls and filled by
 * passing it server messages. Small helpers build each message on the stack and others flatten the
 * stored objects into plain values for comparison. Progress, learned arts, slots and attribute
 * totals are covered first, then what a reset keeps, and last how the calls behave with no
 * instance or no art table. The state is shared by all callers, so init and Release must frame
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EventsFixtureTables.h"
#include "events/model/BrightSummitManager.h"
#include "protocol/ChatMessages.h"
#include "support/LogCapture.h"
#include "support/ScopedFileRoots.h"

namespace {

// Level ids are a fixed base plus the level's number, so a test can speak of level 7 while the
// store holds the full id.
constexpr int32_t level(int number) { return kSummitLevelIdBase + number; }

std::unique_ptr<ZhenFaSimple> art(int64_t sid, int32_t configId, int16_t lv = 1) {
  auto made = std::make_unique<ZhenFaSimple>();
  made->sid = sid;
  made->artId = configId;
  made->level = lv;
  return made;
}

std::unique_ptr<ZhenFaGridInfo> grid(int64_t gridId, int64_t artSid) {
  auto made = std::make_unique<ZhenFaGridInfo>();
  made->gridId = gridId;
  made->artSid = artSid;
  return made;
}

// Takes full level ids, not numbers. The message lives only for this call, so whatever the store
// needs later it must keep for itself.
void customs(int32_t maxId, std::vector<int32_t> freeLevels, std::vector<int32_t> chests) {
  ResCustomsInfoMessage message;
  message.maxLevelId = maxId;
  message.freeLevels = std::move(freeLevels);
  message.openedChests = std::move(chests);
  BrightSummitManager::ProcessMsgData(&message);
}

// Gives every art the same table id 101 and level 1, so the tests tell arts apart by sid alone.
// The grid pairs are slot id and the sid of the art placed there, with 0 for an empty slot.
void allArts(int8_t space, std::vector<int64_t> sids, std::vector<std::pair<int64_t, int64_t>> grids) {
  ResAllZhenFaMessage message;
  message.learnSpace = space;
  for (int64_t sid : sids) message.arts.push_back(art(sid, 101));
  for (const auto& g : grids) message.grids.push_back(grid(g.first, g.second));
  BrightSummitManager::ProcessMsgData(&message);
}

void properties(std::vector<std::pair<int32_t, int32_t>> values) {
  ResZhenFaAllPropertyMessage message;
  for (const auto& v : values) {
    auto p = std::make_unique<ZhenFaSingleProperty>();
    p->propertyId = v.first;
    p->value = v.second;
    message.properties.push_back(std::move(p));
  }
  BrightSummitManager::ProcessMsgData(&message);
}

// A null filter selects every art held, and the result keeps the store's order, which the tests
// compare too.
std::vector<int64_t> artSids() {
  std::vector<int64_t> out;
  for (const ZhenFaSimple* a : BrightSummitManager::getShushuInfos(nullptr)) out.push_back(a->sid);
  return out;
}

std::vector<std::pair<int64_t, int64_t>> grids() {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const ZhenFaGridInfo* g : BrightSummitManager::getShushuGrids(nullptr)) out.emplace_back(g->gridId, g->artSid);
  return out;
}

// Collects what the visitor is given, in visiting order and with repeats, so a duplicate entry
// shows up in the comparison.
std::vector<std::pair<int32_t, int32_t>> visited() {
  std::vector<std::pair<int32_t, int32_t>> out;
  BrightSummitManager::attrib_foreach([&](int32_t id, int32_t value) { out.emplace_back(id, value); });
  return out;
}

class BrightSummitManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { BrightSummitManager::init(); }
  void TearDown() override { BrightSummitManager::Release(); }

  // As a member this is built before SetUp runs and destroyed after TearDown, so the tables are in
  // place when init() loads them and until Release() is done.
  EventsFixtureTables m_tables;
};

TEST_F(BrightSummitManagerTest, LoadsTheArtTable) {
  ASSERT_TRUE(BrightSummitManager::ShushuConfig);
  // In the table's key order, which is byte order.
  EXPECT_EQ(BrightSummitManager::m_ShushuKeys, (std::vector<int32_t>{101, 205, 31}));
  ASSERT_NE(BrightSummitManager::getShushuBaseData(205), nullptr);
  EXPECT_EQ(BrightSummitManager::getShushuBaseData(205)->valueForKey("name")->getString(), "八卦阵");
  EXPECT_EQ(BrightSummitManager::getShushuBaseData(999), nullptr);
}

// The same progress is read in two forms: the full id, and the number with the base taken off.
// With nothing passed both are 0, so the base must not be subtracted from an empty id.
TEST_F(BrightSummitManagerTest, LevelProgress) {
  EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), 0);
  EXPECT_EQ(BrightSummitManager::getMaxLevelHasPassed(), 0);

  // Level 8 is listed twice on purpose, for the removal checks further down.
  customs(level(7), {level(8), level(9), level(8)}, {level(5)});
  EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), level(7));
  EXPECT_EQ(BrightSummitManager::getMaxLevelHasPassed(), 7);

  struct Case {
    const char* what;
    int32_t raiseTo;
    int32_t expected;
  };
  // A local update can only raise the mark: 5 against a stored 7 leaves 7, while 9 replaces it.
  const Case raises[] = {{"lower never lowers", level(5), level(7)}, {"higher raises", level(9), level(9)}};
  for (const Case& c : raises) {
    BrightSummitManager::updateMaxLevelIdHasPassed(c.raiseTo);
    EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), c.expected) << c.what;
  }
  // The server's word is taken as sent, also when lower.
  customs(level(5), {level(8), level(9), level(8)}, {level(5)});
  EXPECT_EQ(BrightSummitManager::getMaxLevelHasPassed(), 5);

  // Level 3 is not in the list, so removing it changes nothing.
  BrightSummitManager::deleteFreeLevelId(level(3));
  EXPECT_EQ(BrightSummitManager::getFreeLevelList(), (std::vector<int32_t>{level(8), level(9), level(8)}));
  // One call removes one entry, the first match: {8, 9, 8} becomes {9, 8}.
  BrightSummitManager::deleteFreeLevelId(level(8));
  EXPECT_EQ(BrightSummitManager::getFreeLevelList(), (std::vector<int32_t>{level(9), level(8)}));

  // Level 5 is already recorded as opened and is not added again; level 10 goes to the end.
  BrightSummitManager::addChessLevelHasOpened(level(5));
  BrightSummitManager::addChessLevelHasOpened(level(10));
  EXPECT_EQ(BrightSummitManager::getChessLevelListHasOpened(), (std::vector<int32_t>{level(5), level(10)}));
}

TEST_F(BrightSummitManagerTest, ArtAndSlotMessages) {
  allArts(3, {1, 2, 3}, {{10, 1}, {11, 0}});
  EXPECT_EQ(BrightSummitManager::getLearnSpace(), 3);
  EXPECT_EQ(artSids(), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(grids(), (std::vector<std::pair<int64_t, int64_t>>{{10, 1}, {11, 0}}));

  ResChangeZhenFaListMessage change;
  auto changed = art(2, 205, 4);
  changed->quality = 6;
  changed->flag = 3;
  change.arts.push_back(std::move(changed));
  change.arts.push_back(art(99, 31));  // not held: nothing
  BrightSummitManager::ProcessMsgData(&change);
  // This pointer is kept and compared again after other arts are deleted, so an art must stay at
  // the same address while it is held.
  const ZhenFaSimple* held = BrightSummitManager::getShushuInfo(int64_t{2});
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->artId, 205);
  EXPECT_EQ(held->level, 4);
  EXPECT_EQ(held->quality, 6);
  EXPECT_EQ(held->flag, 3);
  // The change was written into the existing art: the order is unaltered and the unknown sid 99
  // was not added.
  EXPECT_EQ(artSids(), (std::vector<int64_t>{1, 2, 3}));

  ResDeleteZhenFaMessage del;
  // Sid 42 is not held and is passed over, while sid 1 is removed in the same message.
  del.artSids = {1, 42};
  BrightSummitManager::ProcessMsgData(&del);
  EXPECT_EQ(artSids(), (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(BrightSummitManager::getShushuInfo([](const ZhenFaSimple* a) { return a->artId == 205; }), held);
  EXPECT_EQ(BrightSummitManager::getShushuInfo(int64_t{1}), nullptr);

  struct Case {
    const char* what;
    int8_t op;
    int64_t gridId;
    int64_t sid;
    std::vector<std::pair<int64_t, int64_t>> after;
    bool logged;
  };
  // The rows build on one another, each starting from the slots the previous one left, so their
  // order matters. Kind 1 appends a slot, kind 2 puts an art into an existing slot, and kind 3
  // does nothing. Slot 10 still names art 1, which was deleted above, so deleting an art does not
  // clear its slot.
  const Case cases[] = {
      {"add", 1, 12, 3, {{10, 1}, {11, 0}, {12, 3}}, false},
      {"place", 2, 11, 2, {{10, 1}, {11, 2}, {12, 3}}, false},
      {"place into a missing slot", 2, 50, 2, {{10, 1}, {11, 2}, {12, 3}}, true},
      {"other kind", 3, 13, 1, {{10, 1}, {11, 2}, {12, 3}}, false},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row keeps the message logged for the missing slot 50 from counting
    // in the next row.
    testing_support::LogCapture log;
    ResZhenFaGridUpMessage up;
    up.op = c.op;
    up.grid = grid(c.gridId, c.sid);
    BrightSummitManager::ProcessMsgData(&up);
    EXPECT_EQ(grids(), c.after) << c.what;
    EXPECT_EQ(log.contains("can not find shushu grid"), c.logged) << c.what;
  }
  EXPECT_EQ(BrightSummitManager::getShushuGrid(int64_t{11})->artSid, 2);
  // Slots 10, 11 and 12 all hold an art by now, since slot 11 was filled by the second row.
  EXPECT_EQ(BrightSummitManager::getShushuGrids([](const ZhenFaGridInfo* g) { return g->artSid != 0; }).size(), 3u);

  // A full message replaces both lists.
  allArts(4, {7}, {});
  EXPECT_EQ(artSids(), std::vector<int64_t>{7});
  EXPECT_TRUE(grids().empty());
}

// Each success code 95 adds one place to the learn space, and 89 adds none: 2 places and two such
// codes make 4.
TEST_F(BrightSummitManagerTest, SuccessCodeNinetyFiveBuysAPlace) {
  allArts(2, {}, {});
  for (int32_t code : {95, 89, 95}) {
    ResSucceedMessage ok;
    ok.tag = code;
    BrightSummitManager::ProcessMsgData(&ok);
  }
  EXPECT_EQ(BrightSummitManager::getLearnSpace(), 4);
}

TEST_F(BrightSummitManagerTest, AttributesAndPower) {
  // The store keeps a list of ids in arrival order beside one value per id, so id 3 appears twice
  // and both visits read the later 12.
  properties({{3, 10}, {1, 5}, {3, 12}});
  // Listed twice: visited twice, both with the later value.
  EXPECT_EQ(visited(), (std::vector<std::pair<int32_t, int32_t>>{{3, 12}, {1, 5}, {3, 12}}));
  EXPECT_EQ(BrightSummitManager::getAttribute(1), 5);
  // Never received: 0, and still not visited.
  EXPECT_EQ(BrightSummitManager::getAttribute(77), 0);
  EXPECT_EQ(visited().size(), 3u);
  // A new property message replaces the old totals as a whole, so id 3 reads 0 afterwards instead
  // of its former 12.
  properties({{2, 1}});
  EXPECT_EQ(visited(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
  EXPECT_EQ(BrightSummitManager::getAttribute(3), 0);

  ResZhenFaForceMessage force;
  force.power = 4321;
  BrightSummitManager::ProcessMsgData(&force);
  EXPECT_EQ(BrightSummitManager::getAttributerPower(), 4321);
}

// Every kind of state is filled first, so the checks can separate what Reset empties from what it
// leaves. Progress, free levels, opened chests, arts and slots go; the learn space of 5, the power
// and the attribute totals stay.
TEST_F(BrightSummitManagerTest, ResetClearsProgressAndArtsButKeepsTotals) {
  customs(level(3), {level(4)}, {level(2)});
  allArts(5, {1}, {{10, 1}});
  properties({{1, 9}});
  ResZhenFaForceMessage force;
  force.power = 100;
  BrightSummitManager::ProcessMsgData(&force);

  BrightSummitManager::Reset();
  EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), 0);
  EXPECT_TRUE(BrightSummitManager::getFreeLevelList().empty());
  EXPECT_TRUE(BrightSummitManager::getChessLevelListHasOpened().empty());
  EXPECT_TRUE(artSids().empty());
  EXPECT_TRUE(grids().empty());
  EXPECT_EQ(BrightSummitManager::getLearnSpace(), 5);
  EXPECT_EQ(BrightSummitManager::getAttributerPower(), 100);
  EXPECT_EQ(visited(), (std::vector<std::pair<int32_t, int32_t>>{{1, 9}}));
  // The table stays.
  EXPECT_NE(BrightSummitManager::getShushuBaseData(101), nullptr);
}

// Runs without the fixture, so it has to release any instance itself. With none, reads give 0 or
// null and a message is dropped: the level stays 0 after level 1 is sent.
TEST(BrightSummitManagerLifecycle, SafeWithoutAnInstanceOrTable) {
  BrightSummitManager::Release();
  EXPECT_EQ(BrightSummitManager::getAttribute(1), 0);
  EXPECT_EQ(BrightSummitManager::getShushuBaseData(101), nullptr);
  customs(level(1), {}, {});
  EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), 0);
  BrightSummitManager::addShushuGrid(nullptr);
  BrightSummitManager::updateShushuGrid(nullptr);

  // A search path without the table: it is missing, the store still works.
  {
    // The inner braces limit the changed search path to init(), the call that loads the table.
    testing_support::ScopedFileRoots roots({testing_support::fixtureDir("events") + "/Config"});
    BrightSummitManager::init();
  }
  EXPECT_FALSE(BrightSummitManager::ShushuConfig);
  EXPECT_TRUE(BrightSummitManager::m_ShushuKeys.empty());
  EXPECT_EQ(BrightSummitManager::getShushuBaseData(101), nullptr);
  // The same kind of message that was dropped without an instance is stored now, which shows that
  // progress does not depend on the art table.
  customs(level(2), {}, {});
  EXPECT_EQ(BrightSummitManager::getMaxLevelHasPassed(), 2);
  // No fixture clears up here, so the instance is released by hand to keep it from reaching later
  // tests.
  BrightSummitManager::Release();
}

}  // namespace
