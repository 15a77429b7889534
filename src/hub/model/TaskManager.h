#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/TaskMessages.h"

class Message;

// The client's mirror of the player's daily and growth tasks and of the jianghu task chains, with
// the two task tables and the badge flag of the task button.
//
// Every operation is static and acts on the single instance: before `init` and after `Release`
// getters answer null or empty and updates do nothing.
class TaskManager {
 public:
  using Predicate = std::function<bool(const TaskBean*)>;
  using RiverPredicate = std::function<bool(const TaskJiangHuBean*)>;
  using Action = std::function<void(TaskBean*)>;

  static void init();
  static TaskManager* getInstance();
  static void Release();

  // Empties both task lists; the tables and the badge flag stay.
  static void Reset();

  // Applies the four task messages, then recomputes IsShowTip for every message.
  static void ProcessMsgData(Message* message);

  // Table rows, null when absent.
  static platform::Dictionary* getBaseData(int id);
  static platform::Dictionary* getRiversBaseData(int id);
  // The task rows of that "type", in table order; each row walked gets its key under "id".
  static std::vector<platform::Dictionary*> getBaseDataByType(int type);

  // Finders hand out the store's records, valid until the next message is dispatched.
  static TaskBean* getTask(int id);
  static TaskBean* getTask(const Predicate& predicate);
  static TaskJiangHuBean* getRiverTask(int id);
  static TaskJiangHuBean* getRiverTask(const RiverPredicate& predicate);
  // An empty predicate gives the whole list.
  static std::vector<TaskBean*> getTasks(const Predicate& predicate);
  static std::vector<TaskJiangHuBean*> getRiverTasks(const RiverPredicate& predicate);
  static void foreach(const Action& action, const Predicate& predicate);

  static void addTask(const TaskBean* task);
  // Jianghu tasks go in at the front.
  static void addRiverTask(const TaskJiangHuBean* task);
  static void updateTask(const TaskBean* task);
  static void updateRiverTask(const TaskJiangHuBean* task);
  // With `destroy` false the records are handed back to the caller instead of being destroyed.
  static std::vector<std::unique_ptr<TaskBean>> remove(const Predicate& predicate, bool destroy);
  static std::vector<std::unique_ptr<TaskJiangHuBean>> removeRiverTask(const RiverPredicate& predicate,
                                                                       bool destroy);
  static void updateDatas(const std::vector<TaskBean*>& tasks);
  static void updateRiverDatas(const std::vector<TaskJiangHuBean*>& tasks);

  // True while a task reward can be claimed: the task button's badge.
  static bool IsShowTip;
  // Called with (old, new) whenever a message changes IsShowTip; empty when unset.
  static std::function<void(bool oldValue, bool newValue)> refreshTip;

  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

 private:
  TaskManager();
  ~TaskManager();

  static bool computeShowTip();

  friend class StoreInstance<TaskManager>;

  static StoreInstance<TaskManager> s_instance;

  std::vector<std::unique_ptr<TaskBean>> m_tasks;
  std::vector<std::unique_ptr<TaskJiangHuBean>> m_riverTasks;
  platform::RefPtr<platform::Dictionary> m_taskConfig;
  platform::RefPtr<platform::Dictionary> m_riverTaskConfig;
};
