/*
 * Holds what the server last sent about the sect contest and hands out views of it.
 * `ProcessMsgData` picks the part to replace by message id: a matching message sets the rank and
 * the opponents, a top-three message only that list, and a fight log only the rank. The lists are
 * cloned, so they do not depend on the message's lifetime.
 */
#include "battle/model/MartialManager.h"

#include "core/StoreRecords.h"
#include "protocol/BattleMessages.h"
#include "protocol/Message.h"

StoreInstance<MartialManager> MartialManager::instance;

namespace {

// Clones of the named contestants, in message order: a record without a name is no contestant.
std::vector<std::unique_ptr<MenPaiBean>> namedClones(const std::vector<std::unique_ptr<MenPaiBean>>& source) {
  // Null records are dropped too, so the result can be shorter than the source: names "A", "" and
  // "B" leave two clones.
  std::vector<std::unique_ptr<MenPaiBean>> kept;
  for (const auto& record : source)
    if (record && !record->name.empty()) kept.push_back(record->clone());
  return kept;
}

}  // namespace

void MartialManager::init() {
  instance.create([] { return new MartialManager(); });
}

MartialManager* MartialManager::getInstance() { return instance.get(); }

// The store itself stays, so the next login's messages can fill it again.
void MartialManager::Reset() {
  MartialManager* self = getInstance();
  if (self == nullptr) return;
  self->m_rank = 0;
  self->m_matchPlayers.clear();
  self->m_top3Players.clear();
}

void MartialManager::Release() { instance.destroy(); }

void MartialManager::ProcessMsgData(Message* message) {
  MartialManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  // The casts below are unchecked: they rely on the id naming the message's real class.
  switch (message->getId()) {
    case ResMenPaiMatchingMessage::_ID: {
      const auto* matching = static_cast<ResMenPaiMatchingMessage*>(message);
      self->m_rank = matching->myRank;
      // Replaces the whole list, so pointers handed out earlier by `getMatchPlayers` die here.
      self->m_matchPlayers = namedClones(matching->candidates);
      break;
    }
    case ResFirstMenpaiMessage::_ID:
      self->m_top3Players = namedClones(static_cast<ResFirstMenpaiMessage*>(message)->firsts);
      break;
    case ResMenPaiFightLogMessage::_ID:
      // The battle itself is queued by BattleManager's hook.
      self->m_rank = static_cast<ResMenPaiFightLogMessage*>(message)->rank;
      break;
    default:
      break;
  }
}

int32_t MartialManager::getRank() {
  MartialManager* self = getInstance();
  return self ? self->m_rank : 0;
}

std::vector<MenPaiBean*> MartialManager::getMatchPlayers() {
  MartialManager* self = getInstance();
  // The returned vector is the caller's to change, but the records it points to remain the
  // store's.
  return self ? recordPointers(self->m_matchPlayers) : std::vector<MenPaiBean*>{};
}

std::vector<MenPaiBean*> MartialManager::getTop3Players() {
  MartialManager* self = getInstance();
  return self ? recordPointers(self->m_top3Players) : std::vector<MenPaiBean*>{};
}
