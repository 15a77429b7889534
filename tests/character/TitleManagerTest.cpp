/*
 * Checks the title store, which keeps the owned and the worn titles as separate lists and looks up
 * their names in a table. own() and wear() replace a whole list by message, and up() sends a
 * change for one title to either list, depending on the message type. The results are read back as
 * ids, as worn flags or as the composed title text. Unlike the list contents, the table survives a
 * Reset(). The lifecycle tests manage init() and Release() themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "character/model/TitleManager.h"
#include "protocol/TitleMessages.h"

namespace {

std::unique_ptr<TitleBean> title(int16_t id) {
  auto bean = std::make_unique<TitleBean>();
  bean->titleId = id;
  return bean;
}

std::vector<std::unique_ptr<TitleBean>> titles(const std::vector<int16_t>& ids) {
  std::vector<std::unique_ptr<TitleBean>> list;
  for (int16_t id : ids) list.push_back(title(id));
  return list;
}

// A null predicate selects all owned titles, in store order.
std::vector<int16_t> ownedIds() {
  std::vector<int16_t> ids;
  for (const TitleBean* bean : TitleManager::geTitles(nullptr)) ids.push_back(bean->titleId);
  return ids;
}

void own(const std::vector<int16_t>& ids) {
  ResTitlesMessage message;
  message.titles = titles(ids);
  TitleManager::ProcessMsgData(&message);
}

void wear(const std::vector<int16_t>& ids) {
  ResWearTitleMessage message;
  message.titles = titles(ids);
  TitleManager::ProcessMsgData(&message);
}

// The owned and the worn update messages both carry op and title, so one template serves both; M
// picks the list that changes. Op 1 adds and op 2 removes.
template <class M>
void up(int8_t op, int16_t id) {
  M message;
  message.op = op;
  message.title = title(id);
  TitleManager::ProcessMsgData(&message);
}

class TitleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TitleManager::init(); }
  void TearDown() override { TitleManager::Release(); }

  // Built before SetUp() and destroyed after TearDown(), so init() finds the tables in place.
  CharacterFixtureTables m_tables;
};

}  // namespace

TEST_F(TitleManagerTest, OwnedTitlesFollowTheirMessages) {
  struct Case {
    const char* what;
    std::vector<int16_t> before;
    int8_t op;
    int16_t id;
    std::vector<int16_t> after;
  };
  // Every case starts with own(before), so the rows do not depend on each other. Adding an owned
  // id leaves one copy, and removing takes out all copies: {5, 1, 5} without 5 is {1}. Other ops
  // change nothing.
  const Case cases[] = {
      {"add new", {1}, 1, 5, {1, 5}},
      {"add owned keeps one copy", {1, 5}, 1, 5, {1, 5}},
      {"remove every copy", {5, 1, 5}, 2, 5, {1}},
      {"remove absent", {1}, 2, 9, {1}},
      {"unknown op", {1}, 3, 5, {1}},
  };
  for (const auto& c : cases) {
    own(c.before);
    up<ResUpTitleMessage>(c.op, c.id);
    EXPECT_EQ(ownedIds(), c.after) << c.what;
  }
  own({});
  EXPECT_TRUE(ownedIds().empty());
}

TEST_F(TitleManagerTest, WornTitlesFollowTheirMessages) {
  struct Case {
    const char* what;
    std::vector<int16_t> before;
    int8_t op;
    int16_t id;
    std::vector<int16_t> wornAfter;
    std::vector<int16_t> notWornAfter;
  };
  // getIsWear() tells whether a title is worn but not how often, so duplicates are checked through
  // the title text after the loop.
  const Case cases[] = {
      {"wear new", {1}, 1, 5, {1, 5}, {}},
      {"wear worn keeps one", {5}, 1, 5, {5}, {}},
      {"take off a title worn twice", {5, 1, 5}, 2, 5, {1}, {5}},
      {"unknown op", {1}, 7, 5, {1}, {5}},
  };
  for (const auto& c : cases) {
    wear(c.before);
    up<ResWearUpMessage>(c.op, c.id);
    for (int16_t id : c.wornAfter) EXPECT_TRUE(TitleManager::getIsWear(id)) << c.what << " " << id;
    for (int16_t id : c.notWornAfter) EXPECT_FALSE(TitleManager::getIsWear(id)) << c.what << " " << id;
  }
  // Removing twice-worn titles leaves exactly one name in the text.
  wear({5, 1, 5});
  up<ResWearUpMessage>(2, 5);
  EXPECT_EQ(TitleManager::getTitleString(), "初出江湖 ");
}

TEST_F(TitleManagerTest, TitleTexts) {
  wear({1, 5});
  EXPECT_EQ(TitleManager::getTitleString(), "初出江湖 侠客 ");
  wear({1, 999, 5});
  // Each worn title is followed by a space, the last one included. Id 999 has no table row and is
  // skipped without leaving a gap.
  EXPECT_EQ(TitleManager::getTitleString(), "初出江湖 侠客 ");
  wear({});
  EXPECT_EQ(TitleManager::getTitleString(), "");

  // The overload that takes ids does not depend on what is worn, and puts each name in brackets
  // instead of adding spaces.
  EXPECT_EQ(TitleManager::getTitleString(std::vector<int32_t>{1, 999, 5}), "[初出江湖][侠客]");
  EXPECT_EQ(TitleManager::getTitleString(std::vector<int32_t>{}), "");

  struct Sect {
    char sect;
    int place;
    const char* text;
  };
  // Places 1 to 3 carry a title and sects without one give an empty text: place 3 of sect 2 is an
  // elder, while places 0 and 4 of sect 1 give nothing.
  const Sect sects[] = {
      {1, 1, "少林掌门"}, {2, 3, "武当长老"}, {1, 4, ""}, {1, 0, ""}, {0, 1, ""}, {-100, 1, ""},
  };
  for (const auto& s : sects) {
    EXPECT_EQ(TitleManager::getMenpaiTitleString(s.sect, s.place), s.text)
        << static_cast<int>(s.sect) << "," << s.place;
  }
}

TEST_F(TitleManagerTest, RowsByTypeHighestIdFirstWithTheirIds) {
  struct Case {
    int type;
    std::vector<std::string> ids;
  };
  // The order is numeric even though the ids are read as strings: by text, "30" would come before
  // "256". Type 5 answers with the same rows as type 3, and an unknown type with none.
  const Case cases[] = {
      {1, {"5", "1"}}, {2, {"10"}}, {3, {"256", "251", "30", "20"}}, {5, {"256", "251", "30", "20"}}, {0, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    for (platform::Dictionary* row : TitleManager::getBaseDataByType(c.type)) {
      ids.push_back(row->valueForKey("id")->getString());
    }
    EXPECT_EQ(ids, c.ids) << c.type;
  }
  ASSERT_NE(TitleManager::getBaseData(20), nullptr);
  EXPECT_EQ(TitleManager::getBaseData(20)->valueForKey("name")->getString(), "英雄");
  EXPECT_EQ(TitleManager::getBaseData(21), nullptr);
}

TEST_F(TitleManagerTest, FindersAndUpdates) {
  own({1, 5, 20});
  ASSERT_NE(TitleManager::getTitle(5), nullptr);
  EXPECT_EQ(TitleManager::getTitle(6), nullptr);
  EXPECT_EQ(TitleManager::getTitle([](const TitleBean* t) { return t->titleId > 4; })->titleId, 5);
  // An empty predicate finds nothing here, even though titles are owned, whereas geTitles() takes
  // a null one as "all".
  EXPECT_EQ(TitleManager::getTitle(TitleManager::Predicate{}), nullptr);
  EXPECT_EQ(TitleManager::geTitles([](const TitleBean* t) { return t->titleId > 4; }).size(), 2u);

  std::vector<int16_t> seen;
  TitleManager::foreach([&](TitleBean* t) { seen.push_back(t->titleId); },
                        [](const TitleBean* t) { return t->titleId != 5; });
  EXPECT_EQ(seen, (std::vector<int16_t>{1, 20}));

  // Not destroyed: handed back to the caller.
  auto removed = TitleManager::remove([](const TitleBean* t) { return t->titleId == 1; }, false);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->titleId, 1);
  // With true the removed title is destroyed, so the returned list is empty although 5 was found;
  // the ids below show that it is gone.
  EXPECT_TRUE(TitleManager::remove([](const TitleBean* t) { return t->titleId == 5; }, true).empty());
  EXPECT_EQ(ownedIds(), (std::vector<int16_t>{20}));

  // The store keeps clones: the caller's record may go.
  auto mine = title(30);
  TitleManager::addTitle(mine.get());
  mine.reset();
  EXPECT_EQ(ownedIds(), (std::vector<int16_t>{20, 30}));
}

TEST_F(TitleManagerTest, ResetEmptiesTheListsAndKeepsTheTable) {
  own({1, 5});
  wear({1});
  TitleManager::Reset();
  EXPECT_TRUE(ownedIds().empty());
  // Reset() has to clear the worn list as well as the owned one.
  EXPECT_FALSE(TitleManager::getIsWear(1));
  EXPECT_EQ(TitleManager::getTitleString(), "");
  EXPECT_NE(TitleManager::getBaseData(1), nullptr);
}

TEST(TitleManagerLifecycleTest, WithoutAnInstanceEverythingAnswersEmpty) {
  TitleManager::Release();
  EXPECT_EQ(TitleManager::getInstance(), nullptr);
  ResTitlesMessage message;
  message.titles = titles({1});
  // Without an instance the message is dropped; the checks that follow expect null or empty
  // answers and no crash.
  TitleManager::ProcessMsgData(&message);
  EXPECT_TRUE(TitleManager::geTitles(nullptr).empty());
  EXPECT_EQ(TitleManager::getBaseData(1), nullptr);
  EXPECT_EQ(TitleManager::getTitleString(), "");
  EXPECT_EQ(TitleManager::getMenpaiTitleString(1, 1), "");
  EXPECT_TRUE(TitleManager::getBaseDataByType(1).empty());
  TitleManager::Reset();
}

TEST(TitleManagerLifecycleTest, SecondInitKeepsTheStoreAndAMissingTableIsEmpty) {
  {
    CharacterFixtureTables tables;
    TitleManager::init();
    TitleManager* first = TitleManager::getInstance();
    own({1});
    // A second init() must leave the running store alone; a new one would lose the title owned
    // above.
    TitleManager::init();
    EXPECT_EQ(TitleManager::getInstance(), first);
    EXPECT_EQ(ownedIds(), (std::vector<int16_t>{1}));
    // Needed for the second half: with the instance still there, the next init() would keep it and
    // its loaded table.
    TitleManager::Release();
  }
  // No search path holds the table: an empty one, no crash.
  const auto saved = platform::FileUtils::getInstance()->getSearchPaths();
  platform::FileUtils::getInstance()->setSearchPaths({"/nonexistent-folder"});
  TitleManager::init();
  EXPECT_EQ(TitleManager::getBaseData(1), nullptr);
  EXPECT_TRUE(TitleManager::getBaseDataByType(3).empty());
  TitleManager::Release();
  // The search paths are shared by the whole process, so they are put back for the tests that run
  // later.
  platform::FileUtils::getInstance()->setSearchPaths(saved);
}
