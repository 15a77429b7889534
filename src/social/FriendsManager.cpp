/*
 * Holds the client's copy of the friend list and the application records, and changes both as
 * server messages arrive. ProcessMsgData takes each message, stores clones of its records and
 * keeps the HasNewApply flag in step where the applications change. Getters hand out raw pointers
 * into the same lists, so a pointer lasts only until a message, Reset or Release drops its record.
 * init must run first: before it, messages are ignored and lookups come back empty or null.
 */
#include "social/FriendsManager.h"

#include <mutex>

#include "protocol/Message.h"
#include "social/MacroHelper.h"

std::atomic<FriendsManager*> FriendsManager::instance{nullptr};
bool FriendsManager::HasNewApply = false;

namespace {

// Serialises init and Release only; ProcessMsgData, Reset and the getters do not take it.
std::mutex g_lifecycleMutex;

// Null entries are left out, so the loops over the held lists can dereference each record without
// a check.
template <class T>
void replaceWithClones(std::vector<std::unique_ptr<T>>& held, const std::vector<std::unique_ptr<T>>& given) {
  held.clear();
  for (const auto& record : given)
    if (record) held.push_back(record->clone());
}

}  // namespace

void FriendsManager::init() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  if (instance.load(std::memory_order_acquire) != nullptr) return;
  instance.store(new FriendsManager(), std::memory_order_release);
}

FriendsManager* FriendsManager::getInstance() { return instance.load(std::memory_order_acquire); }

void FriendsManager::Reset() {
  FriendsManager* self = getInstance();
  if (self == nullptr) return;
  self->m_applys.clear();
  self->m_friends.clear();
  HasNewApply = false;
}

void FriendsManager::Release() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  // Runs under the lock held here, so Reset must not take g_lifecycleMutex itself: a std::mutex
  // cannot be locked twice by one thread.
  Reset();
  delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

// State 0 counts as unanswered. With states 1, 0 and 2 the second record gives true; an empty list
// gives false.
bool FriendsManager::anyUnanswered() const {
  for (const auto& record : m_applys)
    if (record->state == 0) return true;
  return false;
}

void FriendsManager::ProcessMsgData(Message* message) {
  FriendsManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResDelFriendMessage::_ID: {
      const int64_t playerId = static_cast<ResDelFriendMessage*>(message)->playerId;
      MacroHelper::VectorRemoveDel(self->m_friends,
                                   [playerId](const MyFriendBean* held) { return held->playerId == playerId; });
      break;
    }
    case ResAddFriendMessage::_ID: {
      const auto& added = static_cast<ResAddFriendMessage*>(message)->friend_;
      if (added) self->m_friends.push_back(added->clone());
      break;
    }
    case ResApplyMsgMessage::_ID:
      replaceWithClones(self->m_applys, static_cast<ResApplyMsgMessage*>(message)->records);
      HasNewApply = self->anyUnanswered();
      break;
    case ResUpApplyMsgStatusMessage::_ID: {
      auto* up = static_cast<ResUpApplyMsgStatusMessage*>(message);
      // The flag is worked out again after the change: with two records at 0, answering one leaves
      // it lit, and answering the other clears it.
      for (const auto& record : self->m_applys)
        if (record->recordId == up->recordId) record->state = up->state;
      HasNewApply = self->anyUnanswered();
      break;
    }
    case ResAddRecordMsgMessage::_ID: {
      // Any new record lights the dot, whatever its status: an answer to one of ours is news too.
      HasNewApply = true;
      const auto& added = static_cast<ResAddRecordMsgMessage*>(message)->record;
      if (added) self->m_applys.push_back(added->clone());
      break;
    }
    case ResDelApplyMsgMessage::_ID: {
      const int64_t recordId = static_cast<ResDelApplyMsgMessage*>(message)->recordId;
      MacroHelper::VectorRemoveDel(self->m_applys,
                                   [recordId](const MsgRecordBean* held) { return held->recordId == recordId; });
      break;
    }
    case ResFriendsListMessage::_ID:
      replaceWithClones(self->m_friends, static_cast<ResFriendsListMessage*>(message)->friends);
      break;
    default:
      break;
  }
}

// The vector is the caller's, but the records stay owned by the manager and must not be deleted.
std::vector<MyFriendBean*> FriendsManager::getFriends() {
  std::vector<MyFriendBean*> found;
  if (FriendsManager* self = getInstance())
    for (const auto& held : self->m_friends) found.push_back(held.get());
  return found;
}

std::vector<MsgRecordBean*> FriendsManager::getFriendApplys() {
  std::vector<MsgRecordBean*> found;
  if (FriendsManager* self = getInstance())
    for (const auto& held : self->m_applys) found.push_back(held.get());
  return found;
}

MyFriendBean* FriendsManager::getFriend(int64_t playerId) {
  FriendsManager* self = getInstance();
  if (self == nullptr) return nullptr;
  for (const auto& held : self->m_friends)
    if (held->playerId == playerId) return held.get();
  return nullptr;
}
