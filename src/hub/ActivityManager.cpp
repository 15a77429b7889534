/*
 * Keeps one process-wide copy of the server's activity list and its version, along with two config
 * tables loaded when the instance is built. An activity message goes through ProcessMsgData to
 * updateDatas, which clones the records and sorts them; the lookups then hand out raw pointers
 * into those clones. Such a pointer dies at the next non-empty update, Reset or Release, so
 * callers should keep ids instead. Before init, lookups return null, zero or an empty list.
 */
#include "hub/ActivityManager.h"

#include <algorithm>
#include <string>

#include "protocol/Message.h"

std::atomic<ActivityManager*> ActivityManager::s_instance{nullptr};

namespace {

platform::RefPtr<platform::Dictionary> loadTable(const char* file) {
  platform::PlistReadOptions options;
  options.unscramble = true;
  return platform::loadDictionaryFromFile(file, options);
}

}  // namespace

ActivityManager::ActivityManager()
    : m_activityConfig(loadTable("Config/ActivityConfig.xml")), m_chestConfig(loadTable("Config/ChestConfig.xml")) {}

ActivityManager::~ActivityManager() = default;

void ActivityManager::init() {
  if (s_instance.load(std::memory_order_acquire) != nullptr) return;
  auto* made = new ActivityManager();
  ActivityManager* expected = nullptr;
  // If two threads get here together, only one exchange succeeds; the loser deletes the instance
  // it built and the published one stays.
  if (!s_instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) delete made;
}

ActivityManager* ActivityManager::getInstance() { return s_instance.load(std::memory_order_acquire); }

void ActivityManager::Release() {
  if (getInstance() == nullptr) return;
  // Reset acts on the published instance, so it runs before the pointer is taken.
  Reset();
  delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void ActivityManager::Reset() {
  ActivityManager* self = getInstance();
  if (self == nullptr) return;
  // The config tables stay loaded; only what the server sent is dropped.
  self->m_activities.clear();
  self->m_version = 0;
}

void ActivityManager::ProcessMsgData(Message* message) {
  // The id check is what makes the static_cast below valid.
  if (getInstance() == nullptr || message == nullptr || message->getId() != ResAllActivityMessage::_ID) return;
  auto* all = static_cast<ResAllActivityMessage*>(message);
  std::vector<Activity*> list;
  list.reserve(all->activities.size());
  // These pointers are borrowed from the message, which is enough because updateDatas clones them
  // before returning.
  for (const auto& activity : all->activities) list.push_back(activity.get());
  updateDatas(list, all->version);
}

void ActivityManager::updateDatas(const std::vector<Activity*>& activities, int version) {
  ActivityManager* self = getInstance();
  if (self == nullptr) return;
  self->m_version = version;
  // An empty list means the held one is still current.
  if (activities.empty()) return;
  auto& held = self->m_activities;
  // The records passed in must not be the held ones: this frees those before the loop below reads
  // its input.
  held.clear();
  for (const Activity* activity : activities)
    if (activity) held.push_back(activity->clone());
  // Ties keep the server's order.
  std::stable_sort(held.begin(), held.end(),
                   [](const std::unique_ptr<Activity>& a, const std::unique_ptr<Activity>& b) { return a->sort < b->sort; });
}

Activity* ActivityManager::getActivity(int id) {
  return getActivity([id](const Activity* activity) { return activity->id == id; });
}

Activity* ActivityManager::getActivity(const Predicate& predicate) {
  ActivityManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // An empty predicate matches everything, so the result is then the activity with the lowest sort
  // value.
  for (const auto& activity : self->m_activities)
    if (!predicate || predicate(activity.get())) return activity.get();
  return nullptr;
}

std::vector<Activity*> ActivityManager::geActivitys(const Predicate& predicate) {
  std::vector<Activity*> found;
  ActivityManager* self = getInstance();
  if (self == nullptr) return found;
  for (const auto& activity : self->m_activities)
    if (!predicate || predicate(activity.get())) found.push_back(activity.get());
  return found;
}

void ActivityManager::foreach(const Action& action, const Predicate& predicate) {
  if (!action) return;
  // Walks a separate vector of pointers, but an action that replaces or resets the list would
  // leave the remaining pointers dangling.
  for (Activity* activity : geActivitys(predicate)) action(activity);
}

int ActivityManager::getActivityVersion() {
  ActivityManager* self = getInstance();
  return self ? self->m_version : 0;
}

platform::Dictionary* ActivityManager::getChestData(int id) {
  ActivityManager* self = getInstance();
  return self && self->m_chestConfig ? self->m_chestConfig->dictionaryForKey(std::to_string(id)) : nullptr;
}
