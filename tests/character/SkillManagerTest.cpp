/*
 * Drives the kung-fu store through its messages and checks what its finders then return. Small
 * builders make the records, learned() and selfCreated() wrap them in full-list messages, and
 * kungfuIds(), selfNames() and worn() flatten the store back into plain lists that can be compared
 * in order. Full-list messages replace what is held, while the update messages change single
 * records. Several tables of cases run against one store without a reset, so each row starts from
 * the state the row before it left. Tests on the fixture get a fresh store over the fixture
 * tables; the name tests run without that setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "character/model/SkillManager.h"
#include "support/LogCapture.h"

namespace {

// The kind argument lands in category. It defaults to 1, so a test that sends 2 can tell an
// updated record from the first one.
std::unique_ptr<KungfuInfo> kungfu(int32_t id, int32_t proficiency = 0, int8_t kind = 1) {
  auto info = std::make_unique<KungfuInfo>();
  info->kungfuId = id;
  info->proficiency = proficiency;
  info->category = kind;
  return info;
}

std::unique_ptr<SelfKungfuInfo> selfKungfu(int32_t id, const std::string& name) {
  auto info = std::make_unique<SelfKungfuInfo>();
  info->kungfuId = id;
  info->name = name;
  return info;
}

std::unique_ptr<KungfuGrid> grid(int64_t id, int32_t skill) {
  auto g = std::make_unique<KungfuGrid>();
  g->gridId = id;
  g->skillId = skill;
  return g;
}

// The rank argument lands in grade, the field behind getMinJingMaiLevel(). exp is derived from the
// level, so level 10 carries exp 100.
std::unique_ptr<JingMaiDetailBean> meridian(int8_t type, int16_t level, int8_t rank) {
  auto bean = std::make_unique<JingMaiDetailBean>();
  bean->meridian = type;
  bean->level = level;
  bean->grade = rank;
  bean->exp = level * 10;
  bean->bonus = 1;
  return bean;
}

// A null predicate selects every record, and the ids come back in store order, so callers also
// check where a record was placed.
std::vector<int32_t> kungfuIds() {
  std::vector<int32_t> ids;
  for (const KungfuInfo* info : SkillManager::getKungFuInfos(nullptr)) ids.push_back(info->kungfuId);
  return ids;
}

std::vector<std::string> selfNames() {
  std::vector<std::string> names;
  for (const SelfKungfuInfo* info : SkillManager::getSelfKungFuInfos(nullptr)) names.push_back(info->name);
  return names;
}

std::vector<int32_t> worn(const std::vector<KungfuGrid*>& grids) {
  std::vector<int32_t> ids;
  for (const KungfuGrid* g : grids) ids.push_back(g->skillId);
  return ids;
}

// Grid ids are numbered from 100 in the martial row and from 200 in the jianghu row: martial
// {101102, 0} becomes grids 100 and 101. GridMessages addresses grids by these numbers. Empty
// arguments send empty lists, which clear the store's own.
void learned(const std::vector<int32_t>& ids, const std::vector<int32_t>& martial = {},
             const std::vector<int32_t>& rivers = {}) {
  ResKungfuBackMessage message;
  for (int32_t id : ids) message.kungfus.push_back(kungfu(id));
  for (size_t i = 0; i < martial.size(); ++i) message.sectGrids.push_back(grid(100 + static_cast<int64_t>(i), martial[i]));
  for (size_t i = 0; i < rivers.size(); ++i) message.jianghuGrids.push_back(grid(200 + static_cast<int64_t>(i), rivers[i]));
  SkillManager::ProcessMsgData(&message);
}

void selfCreated(const std::vector<std::pair<int32_t, std::string>>& records) {
  ResSelfKungfuBackMessage message;
  for (const auto& [id, name] : records) message.selfKungfus.push_back(selfKungfu(id, name));
  message.grids1.push_back(grid(1, 1));
  SkillManager::ProcessMsgData(&message);
}

class SkillManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { SkillManager::init(); }
  void TearDown() override { SkillManager::Release(); }

  // As a member it is built before SetUp() and destroyed after TearDown(), so the tables are in
  // place for the whole life of the store.
  CharacterFixtureTables m_tables;
};

}  // namespace

TEST_F(SkillManagerTest, TableLookups) {
  ASSERT_NE(SkillManager::getBaseData(101102), nullptr);
  // Levels of one kung-fu have consecutive ids starting at level 1, so 101100 + 2 is level 3.
  EXPECT_EQ(SkillManager::getBaseData(101102)->valueForKey("name")->getString(), "罗汉拳3级");
  EXPECT_EQ(SkillManager::getBaseData(101104), nullptr);
  ASSERT_NE(SkillManager::getSkillCompData(7), nullptr);
  EXPECT_EQ(SkillManager::getSkillCompData(7)->valueForKey("skill_id")->intValue(), 101100);
  ASSERT_NE(SkillManager::getMeridianLevelBaseData(2), nullptr);
  EXPECT_EQ(SkillManager::getMeridianLevelBaseData(2)->valueForKey("air")->intValue(), 300);
  ASSERT_NE(SkillManager::getDanTianLevelBaseData(1), nullptr);
  EXPECT_EQ(SkillManager::getDanTianLevelBaseData(1)->valueForKey("maxair")->intValue(), 5000);
  ASSERT_NE(SkillManager::getMeridianRankBaseData(3), nullptr);
  EXPECT_EQ(SkillManager::getMeridianRankBaseData(3)->valueForKey("per")->intValue(), 15);
  EXPECT_EQ(SkillManager::getMeridianRankBaseData(4), nullptr);
}

TEST(SkillManagerNamesTest, RankNames) {
  const std::pair<int, const char*> cases[] = {
      {1, "一阶"}, {2, "二阶"}, {10, "十阶"}, {11, "十一阶"}, {15, "十五阶"}, {0, "十五阶"}, {16, "十五阶"}, {-3, "十五阶"},
  };
  for (const auto& [rank, name] : cases) EXPECT_EQ(SkillManager::getMeridianRankName(rank), name) << rank;
}

TEST(SkillManagerNamesTest, LevelSuffixIsCutOnCharacterBoundaries) {
  struct Case {
    const char* name;
    int id;
    const char* cut;
  };
  // The id gives the level, its last two digits plus one, and so the length of the suffix: one
  // byte per digit plus three for 级 in UTF-8. Id 101102 is level 3 and loses 4 bytes, id 101109 is
  // level 10 and loses 5. The text itself is not matched, so "Fist1x" with id 100 loses its last 4
  // bytes and leaves "Fi". A name shorter than the cut becomes empty.
  const Case cases[] = {
      {"罗汉拳3级", 101102, "罗汉拳"},
      {"罗汉拳10级", 101109, "罗汉拳"},
      // A name without the suffix: the cut would split 法, which goes whole.
      {"刀法级", 120001, "刀"},
      {"级", 120000, ""},
      {"", 1, ""},
      {"Fist1x", 100, "Fi"},
  };
  for (const auto& c : cases) EXPECT_EQ(SkillManager::cutLevelSuffix(c.name, c.id), c.cut) << c.name;
}

TEST_F(SkillManagerTest, NameWithoutLevelReadsTheTable) {
  EXPECT_EQ(SkillManager::getNameWithoutLevel(101103), "罗汉拳");
  EXPECT_EQ(SkillManager::getNameWithoutLevel(101109), "罗汉拳");
  EXPECT_EQ(SkillManager::getNameWithoutLevel(120001), "刀");
  // An id without a table row gives an empty name.
  EXPECT_EQ(SkillManager::getNameWithoutLevel(555), "");
}

TEST_F(SkillManagerTest, MeridiansUpdateOnlyTheTypesListed) {
  struct Case {
    const char* what;
    std::vector<std::tuple<int8_t, int16_t, int8_t>> beans;
    int minimum;
  };
  // With no meridians received yet, the minimum is 1.
  EXPECT_EQ(SkillManager::getMinJingMaiLevel(), 1);
  // The minimum runs over the grades of types 1, 2, 3 and on, and stops at the first type not
  // held. Grades 5 and 3 give 3; type 4 with grade 1 does not count while type 3 is absent. Once
  // type 3 arrives with grade 2, all four are seen and the minimum is 1. Raising type 4 to grade 4
  // leaves 5, 3, 2, 4, hence 2. The rows build on each other and must stay in this order.
  const Case cases[] = {
      {"types 1 and 2", {{1, 10, 5}, {2, 12, 3}}, 3},
      {"type 4 after a gap is not seen", {{4, 1, 1}}, 3},
      {"type 3 closes the gap", {{3, 9, 2}}, 1},
      {"type 4 raised", {{4, 2, 4}}, 2},
  };
  for (const auto& c : cases) {
    ResJingMaiInfoMessage message;
    for (const auto& [type, level, rank] : c.beans) message.meridians.push_back(meridian(type, level, rank));
    SkillManager::ProcessMsgData(&message);
    EXPECT_EQ(SkillManager::getMinJingMaiLevel(), c.minimum) << c.what;
  }
  // The first bean kept its values through the later messages.
  ASSERT_NE(SkillManager::getMeridianInfo(1), nullptr);
  EXPECT_EQ(SkillManager::getMeridianInfo(1)->level, 10);
  EXPECT_EQ(SkillManager::getMeridianInfo(1)->exp, 100);
  EXPECT_EQ(SkillManager::getMeridianInfo(5), nullptr);
}

// Counting starts at type 1, so a lone type 2 with grade 7 is not reached and the default of 1
// stands.
TEST_F(SkillManagerTest, WithoutTypeOneTheLowestRankIsOne) {
  ResJingMaiInfoMessage message;
  message.meridians.push_back(meridian(2, 5, 7));
  SkillManager::ProcessMsgData(&message);
  EXPECT_EQ(SkillManager::getMinJingMaiLevel(), 1);
}

TEST_F(SkillManagerTest, KungfuBackReplacesTheLearnedListAndBothRows) {
  // The second martial grid holds skill 0 and must still show up in the row: an empty grid is
  // kept, not dropped.
  learned({101102, 120000}, {101102, 0}, {120000});
  EXPECT_EQ(kungfuIds(), (std::vector<int32_t>{101102, 120000}));
  EXPECT_EQ(worn(SkillManager::getMartialGrids(nullptr)), (std::vector<int32_t>{101102, 0}));
  EXPECT_EQ(worn(SkillManager::getRiversGrids(nullptr)), (std::vector<int32_t>{120000}));

  // An answer with empty lists is a valid state and has to clear all three lists, not leave the
  // former ones standing.
  learned({});
  EXPECT_TRUE(kungfuIds().empty());
  EXPECT_TRUE(SkillManager::getMartialGrids(nullptr).empty());
  EXPECT_TRUE(SkillManager::getRiversGrids(nullptr).empty());
}

TEST_F(SkillManagerTest, OneKungfuUpdates) {
  struct Case {
    const char* what;
    int32_t id;
    int32_t proficiency;
    std::vector<int32_t> after;
  };
  // The store holds one level per kung-fu. 101103 and 101102 share the base 101100, so the new
  // level removes the old record and goes to the end of the list, behind 120000. A repeat of the
  // same id keeps its place.
  const Case cases[] = {
      {"same id updates in place", 101102, 40, {101102, 120000}},
      {"level 4 replaces level 3", 101103, 0, {120000, 101103}},
      {"newly learned is appended", 130000, 5, {120000, 101103, 130000}},
  };
  learned({101102, 120000});
  for (const auto& c : cases) {
    ResUpKungfuInfoMessage message;
    // Sent with kind 2, while learned() used 1, so the category check below proves that the whole
    // record was taken over and not just the proficiency.
    message.info = kungfu(c.id, c.proficiency, 2);
    SkillManager::ProcessMsgData(&message);
    EXPECT_EQ(kungfuIds(), c.after) << c.what;
    ASSERT_NE(SkillManager::getKungFuInfo(static_cast<int64_t>(c.id)), nullptr) << c.what;
    EXPECT_EQ(SkillManager::getKungFuInfo(static_cast<int64_t>(c.id))->proficiency, c.proficiency) << c.what;
    EXPECT_EQ(SkillManager::getKungFuInfo(static_cast<int64_t>(c.id))->category, 2) << c.what;
  }
}

TEST_F(SkillManagerTest, KungfuListUpdatesOnlyHeldRecords) {
  learned({101102});
  ResUpKungfuInfosMessage message;
  message.infos.push_back(kungfu(101102, 77, 1));
  // 101103 is the next level of the held 101102, yet the list message neither adds it nor replaces
  // the lower level. That is the difference from the message for a single kung-fu.
  message.infos.push_back(kungfu(101103, 5, 1));
  SkillManager::ProcessMsgData(&message);
  EXPECT_EQ(kungfuIds(), (std::vector<int32_t>{101102}));
  EXPECT_EQ(SkillManager::getKungFuInfo(static_cast<int64_t>(101102))->proficiency, 77);
}

TEST_F(SkillManagerTest, LearnedFindersAndHelpers) {
  learned({101102, 120000, 120001});
  // Two records match here; the finder returns the first in list order, 120000.
  EXPECT_EQ(SkillManager::getKungFuInfo([](const KungfuInfo* k) { return k->kungfuId > 110000; })->kungfuId, 120000);
  EXPECT_EQ(SkillManager::getKungFuInfos([](const KungfuInfo* k) { return k->kungfuId > 110000; }).size(), 2u);
  std::vector<int32_t> seen;
  SkillManager::foreach([&](KungfuInfo* k) { seen.push_back(k->kungfuId); }, nullptr);
  EXPECT_EQ(seen, (std::vector<int32_t>{101102, 120000, 120001}));
  // Both levels of base 120000 go.
  SkillManager::deleteSkill(120000);
  EXPECT_EQ(kungfuIds(), (std::vector<int32_t>{101102}));
  // Updating a record that is not held returns null and adds nothing.
  auto missing = kungfu(999);
  EXPECT_EQ(SkillManager::updateSkill(missing.get()), nullptr);
}

TEST_F(SkillManagerTest, SelfCreatedKungfu) {
  struct Case {
    const char* what;
    int32_t op;
    int32_t id;
    const char* name;
    std::vector<std::string> after;
  };
  // Whether the id is held is decided before op is looked at: op 3 on the unknown 131004 adds it,
  // and the same op on the now held 131004 removes it. An update keeps its position, so "B2" stays
  // second.
  const Case cases[] = {
      {"unknown id is added", 1, 131003, "C", {"A", "B", "C"}},
      {"unknown id is added whatever the op", 3, 131004, "D", {"A", "B", "C", "D"}},
      {"held id updates", 1, 131002, "B2", {"A", "B2", "C", "D"}},
      {"op 3 removes a held one", 3, 131004, "", {"A", "B2", "C"}},
  };
  selfCreated({{131001, "A"}, {131002, "B"}});
  for (const auto& c : cases) {
    ResUpSelfKungfuInfoMessage message;
    message.op = c.op;
    message.info = selfKungfu(c.id, c.name);
    SkillManager::ProcessMsgData(&message);
    EXPECT_EQ(selfNames(), c.after) << c.what;
  }
  // The previous record is now the last, the current one.
  EXPECT_EQ(SkillManager::getSelfKungFuInfos(nullptr).back()->kungfuId, 131003);

  ResUpSelfKungfuInfosMessage many;
  many.infos.push_back(selfKungfu(131001, "A2"));
  // The list message skips ids that are not held, so "ghost" must not appear among the names.
  many.infos.push_back(selfKungfu(139999, "ghost"));
  many.infos[0]->proficiency = 9;
  SkillManager::ProcessMsgData(&many);
  EXPECT_EQ(selfNames(), (std::vector<std::string>{"A2", "B2", "C"}));
  EXPECT_EQ(SkillManager::getSelfKungFuInfo(static_cast<int64_t>(131001))->proficiency, 9);

  auto extra = selfKungfu(131005, "E");
  SkillManager::addSelfSkill(extra.get());
  extra->name = "E2";
  // Adding an id that is already held refreshes that record, leaving a single entry named "E2" and
  // not a second one beside "E".
  SkillManager::addSelfSkill(extra.get());
  EXPECT_EQ(selfNames(), (std::vector<std::string>{"A2", "B2", "C", "E2"}));

  selfCreated({});
  EXPECT_TRUE(selfNames().empty());
}

TEST_F(SkillManagerTest, GridMessages) {
  learned({}, {101102}, {120000});
  struct Case {
    const char* what;
    int8_t op;
    int8_t kind;
    int64_t gridId;
    int32_t skill;
    std::vector<int32_t> martial;
    std::vector<int32_t> rivers;
    bool logged;
  };
  // Op 1 adds to the row chosen by kind, 1 for martial and 2 for jianghu. Op 2 finds the grid by
  // its id in either row, which is why kind can be 0 there, and writes a log line when no row has
  // it. The rows are cumulative: grid 101, added by the first, is the one updated by the third.
  const Case cases[] = {
      {"add to the martial row", 1, 1, 101, 0, {101102, 0}, {120000}, false},
      {"add with kind 2 goes to the jianghu row", 1, 2, 201, 5, {101102, 0}, {120000, 5}, false},
      {"update a martial grid", 2, 0, 101, 101103, {101102, 101103}, {120000, 5}, false},
      {"update a jianghu grid", 2, 0, 200, 0, {101102, 101103}, {0, 5}, false},
      {"update an unknown grid", 2, 0, 999, 7, {101102, 101103}, {0, 5}, true},
      {"other ops are ignored", 3, 1, 100, 7, {101102, 101103}, {0, 5}, false},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that a line logged by one case is not counted for the next.
    testing_support::LogCapture logs;
    ResUpGridMessage message;
    message.op = c.op;
    message.page = c.kind;
    message.grid = grid(c.gridId, c.skill);
    SkillManager::ProcessMsgData(&message);
    EXPECT_EQ(worn(SkillManager::getMartialGrids(nullptr)), c.martial) << c.what;
    EXPECT_EQ(worn(SkillManager::getRiversGrids(nullptr)), c.rivers) << c.what;
    EXPECT_EQ(logs.contains("can not find skill grid"), c.logged) << c.what;
  }
  EXPECT_EQ(SkillManager::getMartialGrid(static_cast<int64_t>(101))->skillId, 101103);
  EXPECT_EQ(SkillManager::getRiversGrid([](const KungfuGrid* g) { return g->skillId == 5; })->gridId, 201);
  // Grid 101 exists, but in the martial row; the jianghu finder does not look there.
  EXPECT_EQ(SkillManager::getRiversGrid(static_cast<int64_t>(101)), nullptr);
}

TEST_F(SkillManagerTest, ResetEmptiesEverythingButTheTables) {
  learned({101102}, {101102}, {0});
  selfCreated({{131001, "A"}});
  ResJingMaiInfoMessage meridians;
  meridians.meridians.push_back(meridian(1, 1, 1));
  SkillManager::ProcessMsgData(&meridians);

  // Unlike Release(), this keeps the instance and its loaded tables, so the store can be used
  // again without another init().
  SkillManager::Reset();
  EXPECT_TRUE(kungfuIds().empty());
  EXPECT_TRUE(selfNames().empty());
  EXPECT_EQ(SkillManager::getKungFuInfo(static_cast<int64_t>(101102)), nullptr);
  EXPECT_EQ(SkillManager::getSelfKungFuInfo(nullptr), nullptr);
  EXPECT_EQ(SkillManager::getMartialGrid(nullptr), nullptr);
  EXPECT_TRUE(SkillManager::getRiversGrids(nullptr).empty());
  EXPECT_EQ(SkillManager::getMeridianInfo(1), nullptr);
  EXPECT_NE(SkillManager::getBaseData(101102), nullptr);
  EXPECT_NE(SkillManager::getDanTianLevelBaseData(1), nullptr);
}

TEST(SkillManagerLifecycleTest, WithoutAnInstanceEverythingAnswersEmpty) {
  // Makes sure that no instance is left from elsewhere; without the fixture nothing creates one
  // here.
  SkillManager::Release();
  // Messages that arrive without an instance are dropped, and the getters answer with their
  // defaults: empty lists, null, an empty name and 1 for the lowest rank.
  learned({101102}, {1});
  EXPECT_TRUE(kungfuIds().empty());
  EXPECT_EQ(SkillManager::getBaseData(101102), nullptr);
  EXPECT_EQ(SkillManager::getDanTianLevelBaseData(1), nullptr);
  EXPECT_EQ(SkillManager::getMeridianInfo(1), nullptr);
  EXPECT_EQ(SkillManager::getMinJingMaiLevel(), 1);
  EXPECT_EQ(SkillManager::getNameWithoutLevel(101102), "");
  SkillManager::Reset();
}
