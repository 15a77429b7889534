/*
 * Keeps the player's tasks in two lists, ordinary and river, next to two config tables read once
 * at construction. Server messages enter through ProcessMsgData, which replaces or edits the
 * lists, works out the tip flag again and calls refreshTip if it flipped. The lists own clones of
 * the message records, while the getters lend plain pointers that last only until the record is
 * removed or its list is replaced. init has to run first: without an instance the lookups come
 * back empty and the changes do nothing. Only the instance pointer is atomic, so calls that use
 * the lists must not overlap.
 */
#include "hub/TaskManager.h"

#include <string>

#include "platform/base/Log.h"
#include "protocol/Message.h"

std::atomic<TaskManager*> TaskManager::s_instance{nullptr};
bool TaskManager::IsShowTip = false;
std::function<void(bool oldValue, bool newValue)> TaskManager::refreshTip;

namespace {

platform::RefPtr<platform::Dictionary> loadTable(const char* file) {
  platform::PlistReadOptions options;
  options.unscramble = true;
  return platform::loadDictionaryFromFile(file, options);
}

// Table keys are decimal text, so id 11034 is looked up as "11034". A table that did not load
// gives null, the same as an unknown id.
platform::Dictionary* rowOf(const platform::RefPtr<platform::Dictionary>& table, int key) {
  return table ? table->dictionaryForKey(std::to_string(key)) : nullptr;
}

// The predicate must be testable as a bool, as a std::function is; an empty one matches every
// record, so the first non-null one is returned.
template <class T, class Pred>
T* firstOf(const std::vector<std::unique_ptr<T>>& list, const Pred& predicate) {
  for (const auto& record : list)
    if (record && (!predicate || predicate(record.get()))) return record.get();
  return nullptr;
}

template <class T, class Pred>
std::vector<T*> allOf(const std::vector<std::unique_ptr<T>>& list, const Pred& predicate) {
  std::vector<T*> found;
  for (const auto& record : list)
    if (record && (!predicate || predicate(record.get()))) found.push_back(record.get());
  return found;
}

// Splits the list in two, both halves in their old order, and drops null entries. With destroy the
// matches are deleted and the result is empty; without it the caller becomes their owner. An empty
// predicate takes everything out. Kept records are moved by pointer, so pointers lent to them stay
// good. The predicate must not change the list it is run on.
template <class T, class Pred>
std::vector<std::unique_ptr<T>> takeOut(std::vector<std::unique_ptr<T>>& list, const Pred& predicate,
                                        bool destroy) {
  std::vector<std::unique_ptr<T>> removed;
  std::vector<std::unique_ptr<T>> kept;
  for (auto& record : list) {
    if (record && (!predicate || predicate(record.get()))) {
      removed.push_back(std::move(record));
    } else if (record) {
      kept.push_back(std::move(record));
    }
  }
  list = std::move(kept);
  if (destroy) removed.clear();
  return removed;
}

// The old records are deleted before the new ones are cloned, so the input must not point into
// this same list. Repeated ids are kept as they come, unlike in addTask.
template <class T>
void fillWithClones(std::vector<std::unique_ptr<T>>& list, const std::vector<T*>& records) {
  list.clear();
  for (const T* record : records)
    if (record) list.push_back(record->clone());
}

// Lends the message's records without taking them over; null entries pass through and
// fillWithClones skips them.
template <class T>
std::vector<T*> borrowed(const std::vector<std::unique_ptr<T>>& records) {
  std::vector<T*> list;
  list.reserve(records.size());
  for (const auto& record : records) list.push_back(record.get());
  return list;
}

}  // namespace

TaskManager::TaskManager()
    : m_taskConfig(loadTable("Config/TaskConfig.xml")),
      m_riverTaskConfig(loadTable("Config/JiangHuTaskConfig.xml")) {}

TaskManager::~TaskManager() = default;

void TaskManager::init() {
  if (s_instance.load(std::memory_order_acquire) != nullptr) return;
  auto* made = new TaskManager();
  TaskManager* expected = nullptr;
  // Two threads may both get this far. The exchange lets one publish its instance, and the other
  // deletes the one it built.
  if (!s_instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) delete made;
}

TaskManager* TaskManager::getInstance() { return s_instance.load(std::memory_order_acquire); }

void TaskManager::Release() {
  if (getInstance() == nullptr) return;
  // Reset acts on the published instance, so it runs before the pointer is taken.
  Reset();
  // The shared pointer becomes null before the delete starts, so a later getInstance does not
  // return the dying object.
  delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

// Empties both task lists but keeps the config tables. IsShowTip and refreshTip also stay as they
// are; the flag is worked out again with the next message.
void TaskManager::Reset() {
  TaskManager* self = getInstance();
  if (self == nullptr) return;
  self->m_tasks.clear();
  self->m_riverTasks.clear();
}

platform::Dictionary* TaskManager::getBaseData(int id) {
  TaskManager* self = getInstance();
  return self ? rowOf(self->m_taskConfig, id) : nullptr;
}

platform::Dictionary* TaskManager::getRiversBaseData(int id) {
  TaskManager* self = getInstance();
  return self ? rowOf(self->m_riverTaskConfig, id) : nullptr;
}

// Types are compared as text, so 2 matches "2" but not "02". The scan also writes an "id" into
// each row it visits, matching or not, and since the rows belong to the shared table the entry
// stays there.
std::vector<platform::Dictionary*> TaskManager::getBaseDataByType(int type) {
  std::vector<platform::Dictionary*> rows;
  TaskManager* self = getInstance();
  if (self == nullptr || !self->m_taskConfig) return rows;
  const std::string wanted = std::to_string(type);
  for (const auto& entry : *self->m_taskConfig) {
    auto* row = dynamic_cast<platform::Dictionary*>(entry.second.get());
    if (row == nullptr) continue;
    // Callers read the row's own id from it.
    platform::RefPtr<platform::String> key(new platform::String(entry.first, platform::String::Kind::String));
    // A new object starts with one reference and the RefPtr adds its own; this gives up the first,
    // so the string is freed once neither the row nor the RefPtr holds it.
    key->release();
    row->setObject(key.get(), "id");
    if (row->valueForKey("type")->getString() == wanted) rows.push_back(row);
  }
  return rows;
}

TaskBean* TaskManager::getTask(int id) {
  return getTask([id](const TaskBean* task) { return task->taskId == id; });
}

TaskBean* TaskManager::getTask(const Predicate& predicate) {
  TaskManager* self = getInstance();
  return self ? firstOf(self->m_tasks, predicate) : nullptr;
}

TaskJiangHuBean* TaskManager::getRiverTask(int id) {
  return getRiverTask([id](const TaskJiangHuBean* task) { return task->taskId == id; });
}

TaskJiangHuBean* TaskManager::getRiverTask(const RiverPredicate& predicate) {
  TaskManager* self = getInstance();
  return self ? firstOf(self->m_riverTasks, predicate) : nullptr;
}

std::vector<TaskBean*> TaskManager::getTasks(const Predicate& predicate) {
  TaskManager* self = getInstance();
  return self ? allOf(self->m_tasks, predicate) : std::vector<TaskBean*>{};
}

std::vector<TaskJiangHuBean*> TaskManager::getRiverTasks(const RiverPredicate& predicate) {
  TaskManager* self = getInstance();
  return self ? allOf(self->m_riverTasks, predicate) : std::vector<TaskJiangHuBean*>{};
}

void TaskManager::foreach(const Action& action, const Predicate& predicate) {
  if (!action) return;
  // getTasks collects the pointers before the first call, so the action may add tasks, which are
  // not visited. It must not remove one still to come, whose pointer would dangle.
  for (TaskBean* task : getTasks(predicate)) action(task);
}

// An id already held is ignored and its state is not overwritten; changes to a held task go
// through updateTask.
void TaskManager::addTask(const TaskBean* task) {
  TaskManager* self = getInstance();
  if (self == nullptr || task == nullptr || getTask(task->taskId) != nullptr) return;
  self->m_tasks.push_back(task->clone());
}

void TaskManager::addRiverTask(const TaskJiangHuBean* task) {
  TaskManager* self = getInstance();
  if (self == nullptr || task == nullptr || getRiverTask(task->taskId) != nullptr) return;
  // River tasks go to the front, so the newest is found first, while addTask appends at the end.
  self->m_riverTasks.insert(self->m_riverTasks.begin(), task->clone());
}

void TaskManager::updateTask(const TaskBean* task) {
  if (getInstance() == nullptr || task == nullptr) return;
  TaskBean* held = getTask(task->taskId);
  if (held == nullptr) {
    platform::log("can not find task:%d", task->taskId);
    return;
  }
  // Only the state is taken over, in place, so pointers lent to this record stay valid and see the
  // new value.
  held->state = task->state;
}

void TaskManager::updateRiverTask(const TaskJiangHuBean* task) {
  if (getInstance() == nullptr || task == nullptr) return;
  TaskJiangHuBean* held = getRiverTask(task->taskId);
  if (held == nullptr) {
    platform::log("can not find task:%d", task->taskId);
    return;
  }
  held->state = task->state;
  // River tasks carry a progress as well, and it is copied along with the state.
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
  if (self == nullptr) return {};
  return takeOut(self->m_riverTasks, predicate, destroy);
}

void TaskManager::updateDatas(const std::vector<TaskBean*>& tasks) {
  if (TaskManager* self = getInstance()) fillWithClones(self->m_tasks, tasks);
}

void TaskManager::updateRiverDatas(const std::vector<TaskJiangHuBean*>& tasks) {
  if (TaskManager* self = getInstance()) fillWithClones(self->m_riverTasks, tasks);
}

// The two lists use different tests: an ordinary task counts with any state but 0, a river task
// only with state 3. Ordinary states 0, 0 with river states 1, 2 give false; one river task
// reaching 3 makes it true.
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
  if (id == ResAllTasksMessage::_ID) {
    // The cast rests on the id check just above, as do the three others below. A full list
    // replaces what was held, so tasks it lacks are gone.
    updateDatas(borrowed(static_cast<ResAllTasksMessage*>(message)->tasks));
  } else if (id == ResUpTasksMessage::_ID) {
    auto* up = static_cast<ResUpTasksMessage*>(message);
    for (const auto& task : up->tasks) {
      if (!task) continue;
      const int32_t taskId = task->taskId;
      // Op 1 adds, 2 removes and 3 updates, for the river tasks below too; another value changes
      // nothing.
      if (up->op == 1) {
        addTask(task.get());
      } else if (up->op == 2) {
        remove([taskId](const TaskBean* held) { return held->taskId == taskId; }, true);
      } else if (up->op == 3) {
        updateTask(task.get());
      }
    }
  } else if (id == ResAllTasks_JiangHuMessage::_ID) {
    updateRiverDatas(borrowed(static_cast<ResAllTasks_JiangHuMessage*>(message)->tasks));
  } else if (id == ResUpTasks_JiangHuMessage::_ID) {
    auto* up = static_cast<ResUpTasks_JiangHuMessage*>(message);
    for (const auto& task : up->tasks) {
      if (!task) continue;
      const int32_t taskId = task->taskId;
      if (up->op == 1) {
        addRiverTask(task.get());
      } else if (up->op == 2) {
        removeRiverTask([taskId](const TaskJiangHuBean* held) { return held->taskId == taskId; }, true);
      } else if (up->op == 3) {
        updateRiverTask(task.get());
      }
    }
  }
  // Runs once, after the whole batch: removing one finished task and adding another in the same
  // message leaves the flag as it was, and the hook is not called.
  IsShowTip = computeShowTip();
  if (IsShowTip == before) return;
  // By copy: the hook may clear or replace itself while it runs.
  auto hook = refreshTip;
  if (hook) hook(before, IsShowTip);
}
