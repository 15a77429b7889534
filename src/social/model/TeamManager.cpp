/*
 * Holds one team as plain numbers plus cloned members, all inside the instance. Without an
 * instance the setters drop their value and the getters answer 0. setTeam fills the ids, day, time
 * and members, whereas power, score and ranking are written by their own setters and Reset.
 * Removing members leaves the numbers alone, so a team id can remain beside an empty member list.
 */
#include "social/model/TeamManager.h"

#include "core/StoreRecords.h"
StoreInstance<TeamManager> TeamManager::instance;

namespace {

// A number of the one instance; 0 before init and after Release.
template <class Number>
Number numberOrZero(Number TeamManager::*field) {
  // The getters form the pointers to the private fields themselves, so this free function needs no
  // access of its own.
  const TeamManager* self = TeamManager::getInstance();
  return self != nullptr ? self->*field : Number{};
}

}  // namespace

void TeamManager::init() {
  instance.create([] { return new TeamManager(); });
}

TeamManager* TeamManager::getInstance() { return instance.get(); }

void TeamManager::Reset() {
  TeamManager* self = getInstance();
  if (self == nullptr) return;
  self->m_players.clear();
  self->m_teamId = 0;
  self->m_captainId = 0;
  self->m_nextLevelTime = 0;
  self->m_day = 0;
  self->m_fightPower = 0;
  self->m_tianTiScore = 0;
  self->m_ranking = 0;
}

// No Reset is needed first: the numbers are fields of the instance and go with it.
void TeamManager::Release() { instance.destroy(); }

void TeamManager::setTeam(int64_t teamId, int64_t captainId, unsigned char day, int nextLevelTime,
                          const std::vector<TeamPlayer*>& players) {
  TeamManager* self = getInstance();
  if (self == nullptr) return;
  self->m_teamId = teamId;
  self->m_captainId = captainId;
  self->m_day = day;
  self->m_nextLevelTime = nextLevelTime;
  replaceWithClones(self->m_players, players);
}

void TeamManager::setTeam(int64_t teamId, int64_t captainId, unsigned char day, int nextLevelTime,
                          const std::vector<std::unique_ptr<TeamPlayer>>& players) {
  setTeam(teamId, captainId, day, nextLevelTime, recordPointers(players));
}

void TeamManager::quit() {
  TeamManager* self = getInstance();
  if (self == nullptr) return;
  // The captain id stays, so a zero team id, not the captain, tells that there is no team.
  self->m_teamId = 0;
  self->m_players.clear();
}

int64_t TeamManager::getTeamID() { return numberOrZero(&TeamManager::m_teamId); }

int64_t TeamManager::getCaptainID() { return numberOrZero(&TeamManager::m_captainId); }

unsigned char TeamManager::getDay() { return numberOrZero(&TeamManager::m_day); }

int TeamManager::getNextLevelTime() { return numberOrZero(&TeamManager::m_nextLevelTime); }

int TeamManager::getFightPower() { return numberOrZero(&TeamManager::m_fightPower); }

int TeamManager::getTianTiScore() { return numberOrZero(&TeamManager::m_tianTiScore); }

int TeamManager::getRanking() { return numberOrZero(&TeamManager::m_ranking); }

void TeamManager::setNextLevelTime(int seconds) {
  if (TeamManager* self = getInstance()) self->m_nextLevelTime = seconds;
}

void TeamManager::setFightPower(int power) {
  if (TeamManager* self = getInstance()) self->m_fightPower = power;
}

void TeamManager::setTianTiScore(int score) {
  if (TeamManager* self = getInstance()) self->m_tianTiScore = score;
}

void TeamManager::setRanking(int ranking) {
  if (TeamManager* self = getInstance()) self->m_ranking = ranking;
}

std::vector<TeamPlayer*> TeamManager::getPlayers(const Predicate& predicate) {
  TeamManager* self = getInstance();
  return self ? collectRecords(self->m_players, predicate) : std::vector<TeamPlayer*>{};
}

TeamPlayer* TeamManager::getPlayer(int64_t playerId) {
  TeamManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // Walks from the front, so of two members with the same id the first is returned. Entries are
  // dereferenced unchecked, so m_players must not hold null.
  for (const auto& player : self->m_players)
    if (player->playerId == playerId) return player.get();
  return nullptr;
}

void TeamManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  // Walks a copy of the pointers, so the action may remove the member it was given; destroying one
  // still to come would leave a dangling pointer in the copy.
  for (TeamPlayer* player : getPlayers(filter)) action(player);
}

std::vector<std::unique_ptr<TeamPlayer>> TeamManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TeamPlayer>> removed;
  TeamManager* self = getInstance();
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<TeamPlayer>> kept;
  for (auto& player : self->m_players) {
    // With members 11, 12 and 13 and a predicate accepting 12, `kept` ends as 11, 13 and `removed`
    // as 12. The predicate must run before the move, since a moved-from entry is null.
    if (predicate(player.get())) {
      removed.push_back(std::move(player));
    } else {
      kept.push_back(std::move(player));
    }
  }
  self->m_players = std::move(kept);
  if (destroy) removed.clear();
  return removed;
}
