/*
 * Feeds list messages to the static activity store and reads back ids, order, version and lookups.
 * The fixture calls init before a test body and Release after it, so the shared instance starts
 * fresh. receive builds a message, passes it to ProcessMsgData and lets it die, so what held and
 * getActivity return afterwards has to live in the store itself. Sending several lists within one
 * test shows what a newer list replaces and what survives.
 */
#include <gtest/gtest.h>

#include <utility>

#include "hub/model/ActivityManager.h"
#include "protocol/TaskMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

namespace {

struct Entry {
  int32_t id;
  int16_t sort;
};

std::unique_ptr<ResAllActivityMessage> listMessage(int32_t version, std::vector<Entry> entries) {
  auto message = std::make_unique<ResAllActivityMessage>();
  message->version = version;
  for (const Entry& e : entries) {
    auto activity = std::make_unique<Activity>();
    activity->id = e.id;
    activity->sort = e.sort;
    activity->name = "活动" + std::to_string(e.id);
    // One indexed text is filled so that the record test can see it survive in the store's own
    // record.
    activity->texts[10] = "12";
    message->activities.push_back(std::move(activity));
  }
  return message;
}

class ActivityManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivityManager::init();
    ASSERT_NE(ActivityManager::getInstance(), nullptr);
  }

  void TearDown() override {
    ActivityManager::Release();
  }

  void receive(int32_t version, std::vector<Entry> entries) {
    auto message = listMessage(version, std::move(entries));
    ActivityManager::ProcessMsgData(message.get());
  }

  // A null filter selects the whole list, so the ids come back in the store's order.
  std::vector<int32_t> held() const {
    std::vector<int32_t> ids;
    for (const Activity* a : ActivityManager::geActivitys(nullptr)) ids.push_back(a->id);
    return ids;
  }

 private:
  // As a member it exists before SetUp calls init and outlives TearDown, so the hub fixture files
  // are reachable throughout.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("hub")}};
};

TEST_F(ActivityManagerTest, ListMessages) {
  const struct {
    const char* what;
    int32_t version;
    std::vector<Entry> entries;
    std::vector<int32_t> held;
  } cases[] = {
      {"sorted by order", 3, {{10009, 3}, {10013, -1}, {10036, 2}}, {10013, 10036, 10009}},
      {"an empty list keeps the held one", 7, {}, {10013, 10036, 10009}},
      {"a new list replaces the whole list", 8, {{10003, 1}, {10009, 0}}, {10009, 10003}},
      {"equal orders keep the server's order", 9, {{3, 5}, {1, 5}, {2, 5}}, {3, 1, 2}},
  };
  // The rows share one instance and must stay in this order: the empty list expects the ids the
  // first row left, while the version still moves from 3 to 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    receive(c.version, c.entries);
    EXPECT_EQ(ActivityManager::getActivityVersion(), c.version);
    EXPECT_EQ(held(), c.held);
  }
  EXPECT_EQ(ActivityManager::getActivity(10009), nullptr);
}

TEST_F(ActivityManagerTest, FindersHandOutTheStoresRecords) {
  // The message is kept in a local instead of going through receive, because its record's address
  // is compared with the store's below.
  auto message = listMessage(1, {{10003, 2}, {10013, 1}});
  ActivityManager::ProcessMsgData(message.get());
  Activity* wheel = ActivityManager::getActivity(10013);
  ASSERT_NE(wheel, nullptr);
  EXPECT_NE(wheel, message->activities[1].get());
  EXPECT_EQ(wheel->name, "活动10013");
  EXPECT_EQ(wheel->texts[10], "12");
  EXPECT_EQ(ActivityManager::getBaseData(10013), wheel);
  EXPECT_EQ(ActivityManager::getActivity([](const Activity* a) { return a->sort == 2; })->id, 10003);
  EXPECT_EQ(ActivityManager::getActivity(10011), nullptr);
  std::vector<int32_t> visited;
  ActivityManager::foreach([&](Activity* a) { visited.push_back(a->id); },
                           [](const Activity* a) { return a->id > 10005; });
  EXPECT_EQ(visited, std::vector<int32_t>{10013});
}

TEST_F(ActivityManagerTest, LookupsByIdFollowEveryNewListAndTheFirstInOrderWins) {
  std::vector<Entry> many;
  // The sort values run against the server's order: id 1 gets 9999 and id 10000 gets 0. Id 5 comes
  // in twice, with 9995 and -1, and the lookup must return the -1 record.
  for (int32_t id = 1; id <= 10000; ++id) many.push_back({id, static_cast<int16_t>(10000 - id)});
  many.push_back({5, -1});  // last from the server, first in order
  receive(1, many);
  ASSERT_NE(ActivityManager::getActivity(5), nullptr);
  EXPECT_EQ(ActivityManager::getActivity(5)->sort, -1);
  ASSERT_NE(ActivityManager::getActivity(10000), nullptr);
  EXPECT_EQ(ActivityManager::getActivity(10000)->sort, 0);
  EXPECT_EQ(ActivityManager::getActivity(10001), nullptr);

  receive(2, {{7, 1}, {10013, 0}});
  EXPECT_EQ(ActivityManager::getActivity(10000), nullptr);
  ASSERT_NE(ActivityManager::getActivity(7), nullptr);
  EXPECT_EQ(ActivityManager::getActivity(7)->sort, 1);
  ActivityManager::Reset();
  EXPECT_EQ(ActivityManager::getActivity(7), nullptr);
  // The same id returns with another sort value, so a lookup left over from before Reset would
  // show 1 instead of 4.
  receive(3, {{7, 4}});
  ASSERT_NE(ActivityManager::getActivity(7), nullptr);
  EXPECT_EQ(ActivityManager::getActivity(7)->sort, 4);
}

TEST_F(ActivityManagerTest, ResetForgetsListAndVersion) {
  receive(7, {{10009, 1}});
  ActivityManager::Reset();
  EXPECT_EQ(ActivityManager::getActivityVersion(), 0);
  EXPECT_EQ(ActivityManager::getActivity(10009), nullptr);
  EXPECT_TRUE(held().empty());
}

TEST_F(ActivityManagerTest, OtherMessagesAreIgnored) {
  receive(4, {{10009, 1}});
  ResAllTasksMessage other;
  ActivityManager::ProcessMsgData(&other);
  EXPECT_EQ(ActivityManager::getActivityVersion(), 4);
  EXPECT_EQ(held(), std::vector<int32_t>{10009});
}

TEST_F(ActivityManagerTest, WithoutInstanceAnswersEmptyAndIgnoresLists) {
  receive(7, {{10009, 1}});
  // From here to the next init the calls meet no instance and must answer null, 0 or an empty
  // list.
  ActivityManager::Release();
  receive(9, {{10013, 2}});
  auto list = listMessage(10, {{10015, 3}});
  // This is the direct way in, past ProcessMsgData, and it has to ignore the list as well.
  ActivityManager::updateDatas({list->activities[0].get()}, 10);
  EXPECT_EQ(ActivityManager::getActivityVersion(), 0);
  EXPECT_EQ(ActivityManager::getActivity(10013), nullptr);
  // nullptr does not convert to an integer id, so this reaches the overload that takes a
  // predicate.
  EXPECT_EQ(ActivityManager::getActivity(nullptr), nullptr);
  EXPECT_EQ(ActivityManager::getBaseData(10009), nullptr);
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(ActivityManager::getChestData(21122), nullptr);
  int visited = 0;
  ActivityManager::foreach([&visited](Activity*) { ++visited; }, nullptr);
  EXPECT_EQ(visited, 0);
  // Nothing was kept for the next instance.
  ActivityManager::init();
  EXPECT_EQ(ActivityManager::getActivityVersion(), 0);
  EXPECT_TRUE(held().empty());
}

TEST_F(ActivityManagerTest, ChestTable) {
  ASSERT_NE(ActivityManager::getChestData(21122), nullptr);
  EXPECT_EQ(ActivityManager::getChestData(21122)->valueForKey("key")->intValue(), 21124);
  // 21124 is a value inside the row of 21122, not a row of its own.
  EXPECT_EQ(ActivityManager::getChestData(21124), nullptr);
}

}  // namespace
