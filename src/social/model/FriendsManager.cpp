/*
 * Keeps the player's friends and application records in memory and updates them from server
 * messages. ProcessMsgData is the way in: it clones records out of a message, so the store does
 * not depend on the message's lifetime. The getters hand out plain pointers to records the store
 * still owns. init has to run first; without an instance the static methods do nothing or return
 * empty results. HasNewApply is a static flag beside the instance, kept up by the message handling
 * and cleared by Reset.
 */
#include "social/model/FriendsManager.h"

#include "core/StoreRecords.h"
#include "protocol/Message.h"
#include "core/MacroHelper.h"

StoreInstance<FriendsManager> FriendsManager::instance;
bool FriendsManager::HasNewApply = false;

void FriendsManager::init() {
  instance.create([] { return new FriendsManager(); });
}

FriendsManager* FriendsManager::getInstance() { return instance.get(); }

void FriendsManager::Reset() {
  FriendsManager* self = getInstance();
  if (self == nullptr) return;
  self->m_applys.clear();
  self->m_friends.clear();
  HasNewApply = false;
}

void FriendsManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  instance.destroyAfter([] { Reset(); });
}

// State 0 marks a record still waiting for an answer. An empty list gives false.
bool FriendsManager::anyUnanswered() const {
  for (const auto& record : m_applys)
    if (record->state == 0) return true;
  return false;
}

void FriendsManager::ProcessMsgData(Message* message) {
  FriendsManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  // Each case casts to the type whose _ID it matched, so a new case must keep that pairing.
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
      // Worked out from the new list alone: states 1 and 0 set the flag, 1 and 1 clear it.
      HasNewApply = self->anyUnanswered();
      break;
    case ResUpApplyMsgStatusMessage::_ID: {
      auto* up = static_cast<ResUpApplyMsgStatusMessage*>(message);
      for (const auto& record : self->m_applys)
        if (record->recordId == up->recordId) record->state = up->state;
      // With two records waiting, answering one leaves the flag on; answering the second turns it
      // off.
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

// The vector is the caller's, the records are not. A new friends list, a deletion or Reset can
// destroy them, so the pointers should not be kept across messages.
std::vector<MyFriendBean*> FriendsManager::getFriends() {
  FriendsManager* self = getInstance();
  return self ? recordPointers(self->m_friends) : std::vector<MyFriendBean*>{};
}

std::vector<MsgRecordBean*> FriendsManager::getFriendApplys() {
  FriendsManager* self = getInstance();
  return self ? recordPointers(self->m_applys) : std::vector<MsgRecordBean*>{};
}

MyFriendBean* FriendsManager::getFriend(int64_t playerId) {
  FriendsManager* self = getInstance();
  if (self == nullptr) return nullptr;
  for (const auto& held : self->m_friends)
    if (held->playerId == playerId) return held.get();
  return nullptr;
}

MyFriendBean* FriendsManager::getFriendAt(size_t place, int64_t playerId) {
  FriendsManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // Passes on the expected place together with the id, a way to read a record's id, and getFriend
  // as the search by id.
  return recordAtPlace(self->m_friends, place, playerId, [](const MyFriendBean& held) { return held.playerId; },
                       [](int64_t id) { return getFriend(id); });
}
