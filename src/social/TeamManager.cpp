/*
 * Keeps the player's current team and its match figures in one shared instance, reached through
 * static methods. The instance exists from init to Release; outside that span getters answer 0,
 * null or an empty list, and setters do nothing. Team data comes in through setTeam as copies, and
 * lookups hand out plain pointers to records the manager still owns.
 */
#include "social/TeamManager.h"

#include "core/StoreRecords.h"
StoreInstance<TeamManager> TeamManager::instance;

void TeamManager::init() {
  instance.create([] { return new TeamManager(); });
}

TeamManager* TeamManager::getInstance() { return instance.get(); }

// Returns every field to its empty value but keeps the instance, so the getters go on working,
// unlike after Release.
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

void TeamManager::Release() { instance.destroy(); }

// Replaces the team's details and members together. Fight power, score and ranking have their own
// setters and stay unchanged.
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

// The same for a list that owns its records. The list is const, so its records cannot be moved out
// and are cloned instead.
void TeamManager::setTeam(int64_t teamId, int64_t captainId, unsigned char day, int nextLevelTime,
                          const std::vector<std::unique_ptr<TeamPlayer>>& players) {
  TeamManager* self = getInstance();
  if (self == nullptr) return;
  self->m_teamId = teamId;
  self->m_captainId = captainId;
  self->m_day = day;
  self->m_nextLevelTime = nextLevelTime;
  replaceWithClones(self->m_players, players);
}

// Clears only the team id and the members. Captain, day and time keep their last values, so a team
// id of 0 is the sign that there is no team.
void TeamManager::quit() {
  TeamManager* self = getInstance();
  if (self == nullptr) return;
  self->m_teamId = 0;
  self->m_players.clear();
}

int64_t TeamManager::getTeamID() {
  TeamManager* self = getInstance();
  return self ? self->m_teamId : 0;
}

int64_t TeamManager::getCaptainID() {
  TeamManager* self = getInstance();
  return self ? self->m_captainId : 0;
}

unsigned char TeamManager::getDay() {
  TeamManager* self = getInstance();
  return self ? self->m_day : 0;
}

int TeamManager::getNextLevelTime() {
  TeamManager* self = getInstance();
  return self ? self->m_nextLevelTime : 0;
}

int TeamManager::getFightPower() {
  TeamManager* self = getInstance();
  return self ? self->m_fightPower : 0;
}

int TeamManager::getTianTiScore() {
  TeamManager* self = getInstance();
  return self ? self->m_tianTiScore : 0;
}

int TeamManager::getRanking() {
  TeamManager* self = getInstance();
  return self ? self->m_ranking : 0;
}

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

// The vector is new but its pointers are borrowed, and they last only as long as the records stay
// in the manager.
std::vector<TeamPlayer*> TeamManager::getPlayers(const Predicate& predicate) {
  TeamManager* self = getInstance();
  return self ? collectRecords(self->m_players, predicate) : std::vector<TeamPlayer*>{};
}

TeamPlayer* TeamManager::getPlayer(int64_t playerId) {
  TeamManager* self = getInstance();
  if (self == nullptr) return nullptr;
  for (const auto& player : self->m_players)
    if (player->playerId == playerId) return player.get();
  return nullptr;
}

// Walks a list collected beforehand, so the action may change the team without upsetting the loop.
// It must not destroy a player still to be visited, whose pointer would dangle.
void TeamManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  for (TeamPlayer* player : getPlayers(filter)) action(player);
}

// Splits the members by the predicate and keeps the order in both parts. With players 1, 2, 3 and
// a match on 2, the team becomes 1, 3 and the result holds 2, or nothing when destroy is true. An
// empty predicate removes nobody.
std::vector<std::unique_ptr<TeamPlayer>> TeamManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TeamPlayer>> removed;
  TeamManager* self = getInstance();
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<TeamPlayer>> kept;
  // Entries already passed are null until the kept list is stored back, so the predicate must not
  // look up players in the manager.
  for (auto& player : self->m_players) {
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
