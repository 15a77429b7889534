#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/RecordIndex.h"
#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/ActivityMessages.h"

class Message;

// The client's mirror of the activities the server runs, sorted by their order field, with the
// version of the list it holds and the chest table.
//
// Every operation is static and acts on the single instance: before `init` and after `Release`
// getters answer null, 0 or empty and updates do nothing.
class ActivityManager {
 public:
  using Predicate = std::function<bool(const Activity*)>;
  using Action = std::function<void(Activity*)>;

  static void init();
  static ActivityManager* getInstance();
  static void Release();

  // Empties the list and sets the version to 0.
  static void Reset();

  static void ProcessMsgData(Message* message);

  // Stores the version; a non-empty list replaces the held one, an empty one keeps it.
  static void updateDatas(const std::vector<Activity*>& activities, int version);

  // Finders hand out the store's records, valid until the next message is dispatched; a null
  // result means the server does not run that activity.
  static Activity* getActivity(int id);
  static Activity* getActivity(const Predicate& predicate);
  static Activity* getBaseData(int id) { return getActivity(id); }
  // An empty predicate gives the whole list.
  static std::vector<Activity*> geActivitys(const Predicate& predicate);
  static void foreach(const Action& action, const Predicate& predicate);

  static int getActivityVersion();
  // The chest row, null when absent.
  static platform::Dictionary* getChestData(int id);

  ActivityManager(const ActivityManager&) = delete;
  ActivityManager& operator=(const ActivityManager&) = delete;

 private:
  ActivityManager();
  ~ActivityManager();

  friend class StoreInstance<ActivityManager>;

  static StoreInstance<ActivityManager> s_instance;

  std::vector<std::unique_ptr<Activity>> m_activities;
  RecordIndex<int32_t, Activity> m_byId{[](const Activity& activity) { return activity.id; }};
  // Loaded and kept for the run; nothing here reads it.
  platform::RefPtr<platform::Dictionary> m_activityConfig;
  platform::RefPtr<platform::Dictionary> m_chestConfig;
  int m_version = 0;
};
