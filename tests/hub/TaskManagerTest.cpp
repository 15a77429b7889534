/*
 * Feeds hand-made messages to the static TaskManager store and checks its daily list, its river
 * list, its tables and the badge flag IsShowTip. The fixture passes each message straight to
 * ProcessMsgData; the results are read back through the getters, foreach and the refreshTip hook,
 * whose calls are recorded as (before, after) pairs. Store, flag and hook are static and outlive a
 * test, so the fixture sets them up and clears them around each one. The last test does without
 * the fixture because it has to begin with no instance.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "hub/model/TaskManager.h"
#include "protocol/ActivityMessages.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedFileRoots.h"

namespace {

std::unique_ptr<TaskBean> task(int32_t id, int8_t state) {
  auto made = std::make_unique<TaskBean>();
  made->taskId = id;
  made->state = state;
  return made;
}

std::unique_ptr<TaskJiangHuBean> river(int32_t id, int8_t state, int32_t progress = 0) {
  auto made = std::make_unique<TaskJiangHuBean>();
  made->taskId = id;
  made->state = state;
  made->progress = progress;
  return made;
}

// Copies the ids in store order, so one comparison checks both which records are held and how they
// are ordered.
template <class T>
std::vector<int32_t> idsOf(const std::vector<T*>& records) {
  std::vector<int32_t> out;
  for (const T* record : records) out.push_back(record->taskId);
  return out;
}

class TaskManagerTest : public ::testing::Test {
 protected:
  // The flag is cleared before the hook is set and the store is made, so the first change a test
  // causes is recorded as false to true.
  void SetUp() override {
    TaskManager::IsShowTip = false;
    TaskManager::refreshTip = [this](bool before, bool after) { calls.emplace_back(before, after); };
    TaskManager::init();
    ASSERT_NE(TaskManager::getInstance(), nullptr);
  }

  // The hook holds a pointer to this fixture object, which dies after the test, so it has to be
  // cleared here. Release leaves IsShowTip as it was, hence the reset by hand.
  void TearDown() override {
    TaskManager::Release();
    TaskManager::refreshTip = nullptr;
    TaskManager::IsShowTip = false;
  }

  // The message dies on return, so whatever the store keeps has to be moved or copied out of it
  // while ProcessMsgData runs.
  void all(std::vector<std::unique_ptr<TaskBean>> list) {
    ResAllTasksMessage message;
    message.tasks = std::move(list);
    TaskManager::ProcessMsgData(&message);
  }

  void up(int8_t op, std::vector<std::unique_ptr<TaskBean>> list) {
    ResUpTasksMessage message;
    message.op = op;
    message.tasks = std::move(list);
    TaskManager::ProcessMsgData(&message);
  }

  void allRivers(std::vector<std::unique_ptr<TaskJiangHuBean>> list) {
    ResAllTasks_JiangHuMessage message;
    message.tasks = std::move(list);
    TaskManager::ProcessMsgData(&message);
  }

  void upRivers(int8_t op, std::vector<std::unique_ptr<TaskJiangHuBean>> list) {
    ResUpTasks_JiangHuMessage message;
    message.op = op;
    message.tasks = std::move(list);
    TaskManager::ProcessMsgData(&message);
  }

  // A braced vector initializer would copy its elements, which unique_ptr forbids, so the records
  // come in as a parameter pack and are moved one by one. The comma fold runs left to right and so
  // keeps the order of the arguments.
  template <class... T>
  static std::vector<std::unique_ptr<TaskBean>> tasksOf(T... records) {
    std::vector<std::unique_ptr<TaskBean>> list;
    (list.push_back(std::move(records)), ...);
    return list;
  }

  template <class... T>
  static std::vector<std::unique_ptr<TaskJiangHuBean>> riversOf(T... records) {
    std::vector<std::unique_ptr<TaskJiangHuBean>> list;
    (list.push_back(std::move(records)), ...);
    return list;
  }

  // One (before, after) entry for each call of the hook; an unchanged flag must add none.
  std::vector<std::pair<bool, bool>> calls;

 private:
  // Built together with the fixture object, so the roots are in place before SetUp calls init, and
  // they go after TearDown has released the store.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("hub")}};
};

using Calls = std::vector<std::pair<bool, bool>>;

TEST_F(TaskManagerTest, TaskOps) {
  all(tasksOf(task(101, 0), task(102, 0)));
  EXPECT_EQ(idsOf(TaskManager::getTasks(nullptr)), (std::vector<int32_t>{101, 102}));

  // The cases share one store and run in order, each starting from the list the one before left.
  // So 202 is added by the first case and removed by the third, and the state 1 given to 102 by
  // the fourth must still be there in the fifth.
  const struct {
    const char* what;
    int8_t op;
    std::vector<std::pair<int32_t, int8_t>> records;
    std::vector<int32_t> ids;
    std::vector<int8_t> states;
  } cases[] = {
      {"add at the end", 1, {{201, 0}, {202, 0}}, {101, 102, 201, 202}, {0, 0, 0, 0}},
      {"add of a held id is ignored", 1, {{101, 1}}, {101, 102, 201, 202}, {0, 0, 0, 0}},
      {"remove by id", 2, {{202, 0}, {999, 0}}, {101, 102, 201}, {0, 0, 0}},
      {"update the state", 3, {{102, 1}}, {101, 102, 201}, {0, 1, 0}},
      {"op 4 changes nothing", 4, {{101, 1}, {301, 0}}, {101, 102, 201}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<TaskBean>> list;
    for (const auto& r : c.records) list.push_back(task(r.first, r.second));
    up(c.op, std::move(list));
    EXPECT_EQ(idsOf(TaskManager::getTasks(nullptr)), c.ids);
    std::vector<int8_t> states;
    // A null predicate selects every record, here as in getTasks.
    TaskManager::foreach([&](TaskBean* t) { states.push_back(t->state); }, nullptr);
    EXPECT_EQ(states, c.states);
  }
}

TEST_F(TaskManagerTest, JianghuOps) {
  // A batch goes in at the front one by one, so it ends up reversed.
  upRivers(1, riversOf(river(1, 0), river(2, 0), river(3, 0)));
  EXPECT_EQ(idsOf(TaskManager::getRiverTasks(nullptr)), (std::vector<int32_t>{3, 2, 1}));
  // 4 goes to the front, while 2 is already held and is skipped: it neither moves nor takes the
  // state 3 of the new record.
  upRivers(1, riversOf(river(4, 0), river(2, 3)));
  EXPECT_EQ(idsOf(TaskManager::getRiverTasks(nullptr)), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(TaskManager::getRiverTask(2)->state, 0);

  // The two lists look for duplicates on their own.
  all(tasksOf(task(5, 0)));
  upRivers(1, riversOf(river(5, 1)));
  EXPECT_EQ(TaskManager::getRiverTasks(nullptr).front()->taskId, 5);

  // An update writes both state and progress into the held record and leaves its place alone.
  upRivers(3, riversOf(river(3, 2, 40)));
  EXPECT_EQ(TaskManager::getRiverTask(3)->state, 2);
  EXPECT_EQ(TaskManager::getRiverTask(3)->progress, 40);
  // The list was 5, 4, 3, 2, 1 before this; taking out 4 and 1 keeps the order of the rest.
  upRivers(2, riversOf(river(4, 0), river(1, 0)));
  EXPECT_EQ(idsOf(TaskManager::getRiverTasks(nullptr)), (std::vector<int32_t>{5, 3, 2}));
  upRivers(7, riversOf(river(9, 3)));
  EXPECT_EQ(TaskManager::getRiverTasks(nullptr).size(), 3u);

  // A full list replaces the old one and keeps the order of the message, unlike an add, which puts
  // each record in front.
  allRivers(riversOf(river(8, 0), river(9, 1)));
  EXPECT_EQ(idsOf(TaskManager::getRiverTasks(nullptr)), (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(TaskManager::getRiverTask([](const TaskJiangHuBean* t) { return t->state == 1; })->taskId, 9);
  EXPECT_EQ(TaskManager::getTask(8), nullptr);
}

// An update of an id that is not held logs it and adds nothing. Both records carry a state that
// would light the badge (1 for a daily task, 3 for a river task), so the flag staying false shows
// that neither got in.
TEST_F(TaskManagerTest, UpdatesOfUnknownTasksAreLogged) {
  testing_support::LogCapture log;
  up(3, tasksOf(task(404, 1)));
  upRivers(3, riversOf(river(405, 3)));
  EXPECT_TRUE(log.contains("can not find task:404"));
  EXPECT_TRUE(log.contains("can not find task:405"));
  EXPECT_TRUE(TaskManager::getTasks(nullptr).empty());
  EXPECT_FALSE(TaskManager::IsShowTip);
}

TEST_F(TaskManagerTest, BadgeFollowsClaimableTasks) {
  // A full list with a finished task turns the badge on and tells the bar so.
  all(tasksOf(task(101, 0), task(102, 1)));
  EXPECT_TRUE(TaskManager::IsShowTip);
  EXPECT_EQ(calls, (Calls{{false, true}}));

  // Unchanged: no call.
  up(1, tasksOf(task(201, 0)));
  EXPECT_EQ(calls.size(), 1u);

  // The last claimable task goes back to 0.
  up(3, tasksOf(task(102, 0)));
  EXPECT_FALSE(TaskManager::IsShowTip);
  EXPECT_EQ(calls, (Calls{{false, true}, {true, false}}));

  const struct {
    const char* what;
    int8_t riverState;
    bool tip;
  } rivers[] = {{"under way", 2, false}, {"finished", 3, true}, {"started", 1, false}};
  // The daily tasks 101, 102 and 201 are all at state 0 by now, so the river task alone decides.
  // Only its state 3 lights the badge; going from false through 2, 3 and 1 gives two more calls,
  // four in all.
  for (const auto& c : rivers) {
    SCOPED_TRACE(c.what);
    allRivers(riversOf(river(1, c.riverState)));
    EXPECT_EQ(TaskManager::IsShowTip, c.tip);
  }
  EXPECT_EQ(calls, (Calls{{false, true}, {true, false}, {false, true}, {true, false}}));

  // Any non-zero daily state counts; an empty full list takes it away again.
  all(tasksOf(task(7, 2)));
  EXPECT_TRUE(TaskManager::IsShowTip);
  all({});
  EXPECT_TRUE(TaskManager::getTasks(nullptr).empty());
  EXPECT_FALSE(TaskManager::IsShowTip);
  EXPECT_EQ(calls.size(), 6u);

  // Unset hook: the flag still follows.
  TaskManager::refreshTip = nullptr;
  all(tasksOf(task(7, 1)));
  EXPECT_TRUE(TaskManager::IsShowTip);
}

// Reset empties both lists but touches neither the flag nor the hook, and the tables stay loaded.
// The badge is therefore out of date until the next message of whatever type, which then reports
// true to false.
TEST_F(TaskManagerTest, ResetKeepsTheFlagUntilTheNextMessage) {
  all(tasksOf(task(101, 1)));
  allRivers(riversOf(river(1, 3)));
  TaskManager::Reset();
  EXPECT_TRUE(TaskManager::getTasks(nullptr).empty());
  EXPECT_TRUE(TaskManager::getRiverTasks(nullptr).empty());
  EXPECT_TRUE(TaskManager::IsShowTip);
  // Any message recomputes the flag, not only task messages.
  ResAllActivityMessage other;
  TaskManager::ProcessMsgData(&other);
  EXPECT_FALSE(TaskManager::IsShowTip);
  EXPECT_EQ(calls, (Calls{{false, true}, {true, false}}));
  EXPECT_NE(TaskManager::getBaseData(101), nullptr);
}

TEST_F(TaskManagerTest, HookMayClearItselfWhileRunning) {
  TaskManager::refreshTip = [this](bool before, bool after) {
    // This has to come before the assignment below: clearing the std::function may destroy the
    // running lambda together with its captured this.
    calls.emplace_back(before, after);
    TaskManager::refreshTip = nullptr;
  };
  all(tasksOf(task(101, 1)));
  EXPECT_EQ(calls, (Calls{{false, true}}));
  EXPECT_FALSE(TaskManager::refreshTip);
}

TEST_F(TaskManagerTest, Tables) {
  ASSERT_NE(TaskManager::getBaseData(102), nullptr);
  EXPECT_EQ(TaskManager::getBaseData(102)->valueForKey("money")->intValue(), 500);
  EXPECT_EQ(TaskManager::getBaseData(103), nullptr);
  ASSERT_NE(TaskManager::getRiversBaseData(1), nullptr);
  // The store hands the text out raw, with its "|" separators still in it.
  EXPECT_EQ(TaskManager::getRiversBaseData(1)->valueForKey("step2")->getString(), "赶路中|打探中");
  EXPECT_EQ(TaskManager::getRiversBaseData(3), nullptr);

  const struct {
    int type;
    std::vector<std::string> ids;
  } cases[] = {{1, {"101", "201"}}, {2, {"102"}}, {3, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> ids;
    for (platform::Dictionary* row : TaskManager::getBaseDataByType(c.type))
      ids.push_back(row->valueForKey("id")->getString());
    EXPECT_EQ(ids, c.ids);
  }
  // Every row walked learns its id, matched or not.
  EXPECT_EQ(TaskManager::getBaseData(102)->valueForKey("id")->getString(), "102");
}

// Covers the two arguments of remove: the predicate picks the records, and with false as the
// second argument the erased ones come back to the caller.
TEST_F(TaskManagerTest, RemoveCanHandRecordsBack) {
  all(tasksOf(task(1, 0), task(2, 0)));
  // An empty predicate erases nothing, as in every store.
  EXPECT_TRUE(TaskManager::remove(nullptr, true).empty());
  EXPECT_EQ(idsOf(TaskManager::getTasks(nullptr)), (std::vector<int32_t>{1, 2}));
  auto taken = TaskManager::remove([](const TaskBean* t) { return t->taskId == 2; }, false);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]->taskId, 2);
  EXPECT_EQ(idsOf(TaskManager::getTasks(nullptr)), std::vector<int32_t>{1});
  // Looking up by predicate and by id must give the same record, not a copy.
  EXPECT_EQ(TaskManager::getTask([](const TaskBean* t) { return t->taskId == 1; }), TaskManager::getTask(1));
}

TEST_F(TaskManagerTest, WithoutInstanceAnswersEmptyAndIgnoresMessages) {
  all(tasksOf(task(1, 1)));
  ASSERT_TRUE(TaskManager::IsShowTip);
  TaskManager::Release();
  // Emptied after the release, so that a later hook call would show up in the check below.
  calls.clear();
  all(tasksOf(task(2, 0)));
  up(1, tasksOf(task(3, 1)));
  allRivers(riversOf(river(4, 3)));
  upRivers(1, riversOf(river(5, 3)));
  // The temporary unique_ptr frees the record at the end of this statement, so a pointer kept by
  // the store would dangle.
  TaskManager::addTask(task(6, 1).get());
  TaskManager::addRiverTask(river(7, 3).get());
  // The badge is left as the last message set it, as by Reset.
  EXPECT_TRUE(TaskManager::IsShowTip);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(TaskManager::getTask(2), nullptr);
  // nullptr does not convert to an integer id, so this picks the predicate overload.
  EXPECT_EQ(TaskManager::getTask(nullptr), nullptr);
  EXPECT_EQ(TaskManager::getRiverTask(4), nullptr);
  EXPECT_EQ(TaskManager::getRiverTask(nullptr), nullptr);
  EXPECT_TRUE(TaskManager::getTasks(nullptr).empty());
  EXPECT_TRUE(TaskManager::getRiverTasks(nullptr).empty());
  EXPECT_TRUE(TaskManager::remove(nullptr, false).empty());
  EXPECT_TRUE(TaskManager::removeRiverTask(nullptr, false).empty());
  EXPECT_EQ(TaskManager::getBaseData(102), nullptr);
  EXPECT_EQ(TaskManager::getRiversBaseData(1), nullptr);
  EXPECT_TRUE(TaskManager::getBaseDataByType(1).empty());
  int visited = 0;
  TaskManager::foreach([&visited](TaskBean*) { ++visited; }, nullptr);
  EXPECT_EQ(visited, 0);
  // Nothing was kept for the next instance.
  TaskManager::init();
  EXPECT_TRUE(TaskManager::getTasks(nullptr).empty());
  EXPECT_TRUE(TaskManager::getRiverTasks(nullptr).empty());
}

TEST(TaskManagerLifecycle, CreatedOnceOnTheLoaderThread) {
  testing_support::ScopedFileRoots roots({testing_support::fixtureDir("hub")});
  ASSERT_EQ(TaskManager::getInstance(), nullptr);
  // From here to the join there must be no ASSERT: it would return early and destroy a joinable
  // std::thread, which ends the process.
  std::thread loader([] { TaskManager::init(); });
  ResAllTasksMessage message;
  message.tasks.push_back(task(101, 0));
  while (TaskManager::getInstance() == nullptr) std::this_thread::yield();
  // The message is handled as soon as the instance can be seen, possibly before the loader thread
  // has ended. Its record must still be there afterwards.
  TaskManager::ProcessMsgData(&message);
  loader.join();
  TaskManager* first = TaskManager::getInstance();
  // A second init keeps the first instance with its one task instead of starting an empty store.
  TaskManager::init();
  EXPECT_EQ(TaskManager::getInstance(), first);
  EXPECT_EQ(TaskManager::getTasks(nullptr).size(), 1u);
  EXPECT_NE(TaskManager::getBaseData(101), nullptr);
  // There is no TearDown here, and a leftover instance would carry over into later tests.
  TaskManager::Release();
  EXPECT_EQ(TaskManager::getInstance(), nullptr);
}

}  // namespace
