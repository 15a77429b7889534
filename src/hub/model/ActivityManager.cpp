/*
 * Keeps one sorted copy of the server's activity list and answers lookups by id or predicate,
 * along with rows of the chest table. ProcessMsgData unwraps a message and hands its records to
 * updateDatas, which refills and sorts m_activities. Lookups by id go through the m_byId index
 * over that list, so code that changes the list has to invalidate the index afterwards.
 */
#include "hub/model/ActivityManager.h"

#include <algorithm>
#include <string>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "protocol/Message.h"

StoreInstance<ActivityManager> ActivityManager::s_instance;

ActivityManager::ActivityManager()
    : m_activityConfig(loadConfigTable("Config/ActivityConfig.xml")),
      m_chestConfig(loadConfigTable("Config/ChestConfig.xml")) {}

ActivityManager::~ActivityManager() = default;

void ActivityManager::init() {
  s_instance.create([] { return new ActivityManager(); });
}

ActivityManager* ActivityManager::getInstance() { return s_instance.get(); }

void ActivityManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  s_instance.destroyAfter([] { Reset(); });
}

void ActivityManager::Reset() {
  ActivityManager* self = getInstance();
  if (self == nullptr) return;
  self->m_activities.clear();
  // The index refers to the records just destroyed, so it must be dropped together with them.
  self->m_byId.invalidate();
  self->m_version = 0;
}

void ActivityManager::ProcessMsgData(Message* message) {
  // The id test has to come before the cast, because static_cast does not check the message's real
  // type.
  if (getInstance() == nullptr || message == nullptr || message->getId() != ResAllActivityMessage::_ID) return;
  auto* all = static_cast<ResAllActivityMessage*>(message);
  updateDatas(recordPointers(all->activities), all->version);
}

void ActivityManager::updateDatas(const std::vector<Activity*>& activities, int version) {
  ActivityManager* self = getInstance();
  if (self == nullptr) return;
  // Stored before the empty test: an empty list with version 7 makes getActivityVersion answer 7
  // while the records stay.
  self->m_version = version;
  // An empty list means the held one is still current.
  if (activities.empty()) return;
  auto& held = self->m_activities;
  replaceWithClones(held, activities);
  // Ties keep the server's order.
  std::stable_sort(held.begin(), held.end(),
                   [](const std::unique_ptr<Activity>& a, const std::unique_ptr<Activity>& b) { return a->sort < b->sort; });
  // Comes after both the replacement and the sort, so the next lookup by id works from the final
  // list.
  self->m_byId.invalidate();
}

Activity* ActivityManager::getActivity(int id) {
  ActivityManager* self = getInstance();
  return self ? self->m_byId.find(self->m_activities, id) : nullptr;
}

Activity* ActivityManager::getActivity(const Predicate& predicate) {
  ActivityManager* self = getInstance();
  return self ? firstRecord(self->m_activities, predicate) : nullptr;
}

std::vector<Activity*> ActivityManager::geActivitys(const Predicate& predicate) {
  ActivityManager* self = getInstance();
  return self ? collectRecords(self->m_activities, predicate) : std::vector<Activity*>{};
}

void ActivityManager::foreach(const Action& action, const Predicate& predicate) {
  if (!action) return;
  // The pointers are collected before the first call, so an action must not replace the list while
  // this loop runs.
  for (Activity* activity : geActivitys(predicate)) action(activity);
}

int ActivityManager::getActivityVersion() {
  ActivityManager* self = getInstance();
  return self ? self->m_version : 0;
}

platform::Dictionary* ActivityManager::getChestData(int id) {
  ActivityManager* self = getInstance();
  return self ? configRow(self->m_chestConfig, id) : nullptr;
}
