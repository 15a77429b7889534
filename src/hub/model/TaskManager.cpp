/*
 * Holds the player's ordinary tasks and jianghu tasks in two separate lists, with the config table
 * for each, and keeps the badge flag in step with them. ProcessMsgData picks the list by message
 * id, applies a full replacement or single add, remove and update steps, then recomputes the flag
 * and calls refreshTip if it changed. The finders return pointers into the lists, while records
 * coming in through the add methods are cloned, so the message keeps its own. Calling the add,
 * update or remove methods directly changes a list without touching the flag.
 */
#include "hub/model/TaskManager.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"

StoreInstance<TaskManager> TaskManager::s_instance;
// The flag and the hook are static and live outside the instance, so Release leaves both as they
// were and the next message compares against the old flag.
bool TaskManager::IsShowTip = false;
std::function<void(bool oldValue, bool newValue)> TaskManager::refreshTip;

namespace {

// Splits the list by the predicate, keeping the relative order on both sides: ids 1, 2, 3 with a
// predicate matching 2 leave 1, 3 and give back 2. Null entries land on neither side and so
// disappear. The returned vector owns the removed records, unless destroy is set, when it comes
// back empty.
template <class T, class Pred>
std::vector<std::unique_ptr<T>> takeOut(std::vector<std::unique_ptr<T>>& list, const Pred& predicate,
                                        bool destroy) {
  std::vector<std::unique_ptr<T>> removed;
  // An empty predicate erases nothing, as in every store.
  if (!predicate) return removed;
  std::vector<std::unique_ptr<T>> kept;
  for (auto& record : list) {
    // Until the loop ends, the list still holds the emptied pointers of records already moved, so
    // a predicate should judge just the record it is given and not search the store.
    if (record && predicate(record.get())) {
      removed.push_back(std::move(record));
    } else if (record) {
      kept.push_back(std::move(record));
    }
  }
  list = std::move(kept);
  if (destroy) removed.clear();
  return removed;
}

}  // namespace

TaskManager::TaskManager()
    : m_taskConfig(loadConfigTable("Config/TaskConfig.xml")),
      m_riverTaskConfig(loadConfigTable("Config/JiangHuTaskConfig.xml")) {}

TaskManager::~TaskManager() = default;

void TaskManager::init() {
  s_instance.create([] { return new TaskManager(); });
}

TaskManager* TaskManager::getInstance() { return s_instance.get(); }

void TaskManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  s_instance.destroyAfter([] { Reset(); });
}

void TaskManager::Reset() {
  TaskManager* self = getInstance();
  if (self == nullptr) return;
  self->m_tasks.clear();
  self->m_riverTasks.clear();
}

platform::Dictionary* TaskManager::getBaseData(int id) {
  TaskManager* self = getInstance();
  return self ? configRow(self->m_taskConfig, id) : nullptr;
}

platform::Dictionary* TaskManager::getRiversBaseData(int id) {
  TaskManager* self = getInstance();
  return self ? configRow(self->m_riverTaskConfig, id) : nullptr;
}

std::vector<platform::Dictionary*> TaskManager::getBaseDataByType(int type) {
  std::vector<platform::Dictionary*> rows;
  TaskManager* self = getInstance();
  if (self == nullptr) return rows;
  // The type is compared as text, so 2 matches a row holding "2" but not one holding "02".
  const std::string wanted = std::to_string(type);
  forEachConfigRow(self->m_taskConfig.get(), [&](const std::string& id, platform::Dictionary* row) {
    // Callers read the row's own id from it.
    platform::RefPtr<platform::String> key(new platform::String(id, platform::String::Kind::String));
    // A new object starts with one reference and the RefPtr adds its own. Dropping the first
    // leaves the RefPtr as owner, so the string lives on through the row alone once this scope
    // ends.
    key->release();
    row->setObject(key.get(), "id");
    if (configText(row, "type") == wanted) rows.push_back(row);
  });
  return rows;
}

TaskBean* TaskManager::getTask(int id) {
  return getTask([id](const TaskBean* task) { return task->taskId == id; });
}

TaskBean* TaskManager::getTask(const Predicate& predicate) {
  TaskManager* self = getInstance();
  return self ? firstRecord(self->m_tasks, predicate) : nullptr;
}

TaskJiangHuBean* TaskManager::getRiverTask(int id) {
  return getRiverTask([id](const TaskJiangHuBean* task) { return task->taskId == id; });
}

TaskJiangHuBean* TaskManager::getRiverTask(const RiverPredicate& predicate) {
  TaskManager* self = getInstance();
  return self ? firstRecord(self->m_riverTasks, predicate) : nullptr;
}

std::vector<TaskBean*> TaskManager::getTasks(const Predicate& predicate) {
  TaskManager* self = getInstance();
  return self ? collectRecords(self->m_tasks, predicate) : std::vector<TaskBean*>{};
}

std::vector<TaskJiangHuBean*> TaskManager::getRiverTasks(const RiverPredicate& predicate) {
  TaskManager* self = getInstance();
  return self ? collectRecords(self->m_riverTasks, predicate) : std::vector<TaskJiangHuBean*>{};
}

void TaskManager::foreach(const Action& action, const Predicate& predicate) {
  if (!action) return;
  // The pointers are collected before the first call, so an action must not remove tasks that are
  // still to be visited.
  for (TaskBean* task : getTasks(predicate)) action(task);
}

void TaskManager::addTask(const TaskBean* task) {
  TaskManager* self = getInstance();
  // A task whose id is already held is ignored, not merged: adding id 7 with state 3 over a held
  // id 7 with state 1 leaves state 1. Changes to a held task go through updateTask.
  if (self == nullptr || task == nullptr || getTask(task->taskId) != nullptr) return;
  self->m_tasks.push_back(task->clone());
}

void TaskManager::addRiverTask(const TaskJiangHuBean* task) {
  TaskManager* self = getInstance();
  if (self == nullptr || task == nullptr || getRiverTask(task->taskId) != nullptr) return;
  // Adding 5 and then 6 leaves 6 in front of 5, so the newest task is the first that getRiverTasks
  // walks.
  self->m_riverTasks.insert(self->m_riverTasks.begin(), task->clone());
}

void TaskManager::updateTask(const TaskBean* task) {
  if (getInstance() == nullptr || task == nullptr) return;
  // This points at the stored record itself, so the assignment below changes the list in place. An
  // unknown id is logged and not added.
  TaskBean* held = getTask(task->taskId);
  if (held == nullptr) {
    platform::log("can not find task:%d", task->taskId);
    return;
  }
  held->state = task->state;
}

void TaskManager::updateRiverTask(const TaskJiangHuBean* task) {
  if (getInstance() == nullptr || task == nullptr) return;
  TaskJiangHuBean* held = getRiverTask(task->taskId);
  if (held == nullptr) {
    platform::log("can not find task:%d", task->taskId);
    return;
  }
  // Jianghu tasks carry a progress value besides the state; the record's other fields keep what
  // they had when it was added.
  held->state = task->state;
  held->progress = task->progress;
}

std::vector<std::unique_ptr<TaskBean>> TaskManager::remove(const Predicate& predicate, bool destroy) {
  TaskManager* self = getInstance();
  if (self == nullptr) return {};
  return takeOut(self->m_tasks, predicate, destroy);
}

std::vector<std::unique_ptr<TaskJiangHuBean>> TaskManager::removeRiverTask(const RiverPredicate& predicate,
                                                                           bool destroy) {
  TaskManager* self = getInstance();
  // Without an instance the caller gets an empty vector, the same answer as when nothing matched.
  if (self == nullptr) return {};
  return takeOut(self->m_riverTasks, predicate, destroy);
}

void TaskManager::updateDatas(const std::vector<TaskBean*>& tasks) {
  if (TaskManager* self = getInstance()) replaceWithClones(self->m_tasks, tasks);
}

void TaskManager::updateRiverDatas(const std::vector<TaskJiangHuBean*>& tasks) {
  if (TaskManager* self = getInstance()) replaceWithClones(self->m_riverTasks, tasks);
}

// The two lists use different tests: a nonzero state counts among the ordinary tasks, but just
// state 3 among the jianghu ones. A task in state 1 therefore raises the flag from the first list
// and not from the second.
bool TaskManager::computeShowTip() {
  TaskManager* self = getInstance();
  if (self == nullptr) return false;
  for (const auto& task : self->m_tasks)
    if (task && task->state != 0) return true;
  for (const auto& task : self->m_riverTasks)
    if (task && task->state == 3) return true;
  return false;
}

void TaskManager::ProcessMsgData(Message* message) {
  if (getInstance() == nullptr || message == nullptr) return;
  // The badge is redrawn whenever this message changes the flag, full lists included.
  const bool before = IsShowTip;
  const int32_t id = message->getId();
  // Each branch casts without a check, so the id compared must belong to the message type cast to.
  if (id == ResAllTasksMessage::_ID) {
    updateDatas(recordPointers(static_cast<ResAllTasksMessage*>(message)->tasks));
  } else if (id == ResUpTasksMessage::_ID) {
    auto* up = static_cast<ResUpTasksMessage*>(message);
    for (const auto& task : up->tasks) {
      // Null entries are skipped here because the id is read from the record on the next line.
      if (!task) continue;
      const int32_t taskId = task->taskId;
      // The message carries one op for all its tasks: 1 adds, 2 removes, 3 updates, and another
      // value leaves the list as it is.
      if (up->op == 1) {
        addTask(task.get());
      } else if (up->op == 2) {
        remove([taskId](const TaskBean* held) { return held->taskId == taskId; }, true);
      } else if (up->op == 3) {
        updateTask(task.get());
      }
    }
  } else if (id == ResAllTasks_JiangHuMessage::_ID) {
    updateRiverDatas(recordPointers(static_cast<ResAllTasks_JiangHuMessage*>(message)->tasks));
  } else if (id == ResUpTasks_JiangHuMessage::_ID) {
    auto* up = static_cast<ResUpTasks_JiangHuMessage*>(message);
    for (const auto& task : up->tasks) {
      if (!task) continue;
      const int32_t taskId = task->taskId;
      if (up->op == 1) {
        addRiverTask(task.get());
      } else if (up->op == 2) {
        // With destroy set the removed records are freed inside the call, so ignoring the returned
        // vector loses nothing.
        removeRiverTask([taskId](const TaskJiangHuBean* held) { return held->taskId == taskId; }, true);
      } else if (up->op == 3) {
        updateRiverTask(task.get());
      }
    }
  }
  IsShowTip = computeShowTip();
  if (IsShowTip == before) return;
  // IsShowTip already holds the new value here, so a hook that reads it agrees with its second
  // argument. Going from false to true calls the hook once; a later message that leaves it true
  // does not.
  callHook(refreshTip, before, IsShowTip);
}
