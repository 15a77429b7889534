/*
 * Stores the sect ladder as received: the player's rank, the matched opponents and the top three.
 * ProcessMsgData fills the store, and the getters return 0 or an empty list while no manager
 * exists. The pointers they return lead into the store's own clones and end when a message
 * replaces that list, or on Reset or Release, so a caller that needs a record for longer must
 * clone it.
 */
#include "battle/MartialManager.h"

#include <mutex>

#include "protocol/BattleMessages.h"
#include "protocol/Message.h"

std::atomic<MartialManager*> MartialManager::instance{nullptr};

namespace {

std::mutex g_lifecycleMutex;

// Clones of the named contestants, in message order: a record without a name is no contestant.
std::vector<std::unique_ptr<MenPaiBean>> namedClones(const std::vector<std::unique_ptr<MenPaiBean>>& source) {
  std::vector<std::unique_ptr<MenPaiBean>> kept;
  for (const auto& record : source)
    if (record && !record->name.empty()) kept.push_back(record->clone());
  return kept;
}

std::vector<MenPaiBean*> pointers(const std::vector<std::unique_ptr<MenPaiBean>>& source) {
  std::vector<MenPaiBean*> out;
  out.reserve(source.size());
  for (const auto& record : source) out.push_back(record.get());
  return out;
}

}  // namespace

void MartialManager::init() {
  // Check and store happen under one lock, so parallel calls create a single manager.
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  if (instance.load(std::memory_order_acquire) != nullptr) return;
  instance.store(new MartialManager(), std::memory_order_release);
}

MartialManager* MartialManager::getInstance() { return instance.load(std::memory_order_acquire); }

void MartialManager::Reset() {
  MartialManager* self = getInstance();
  if (self == nullptr) return;
  self->m_rank = 0;
  self->m_matchPlayers.clear();
  self->m_top3Players.clear();
}

void MartialManager::Release() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  // The pointer is cleared before the object is deleted, and a repeated call deletes null, which
  // is harmless.
  delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

void MartialManager::ProcessMsgData(Message* message) {
  MartialManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  // The message id decides the type, which is what makes the unchecked static_casts below valid; a
  // new case must pair its id with the right message type.
  switch (message->getId()) {
    case ResMenPaiMatchingMessage::_ID: {
      const auto* matching = static_cast<ResMenPaiMatchingMessage*>(message);
      // Rank and opponents come in one message and are replaced together; the top three stay as
      // they were.
      self->m_rank = matching->myRank;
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
  return self ? pointers(self->m_matchPlayers) : std::vector<MenPaiBean*>{};
}

std::vector<MenPaiBean*> MartialManager::getTop3Players() {
  MartialManager* self = getInstance();
  return self ? pointers(self->m_top3Players) : std::vector<MenPaiBean*>{};
}
