#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "protocol/TeamMessages.h"

// The player's team as the server last described it: members, captain, team level, the time to
// the next level and the team's ladder standing. It has no message hook: the dispatcher calls
// setTeam and the ladder setters, the player store the countdown.
//
// Every operation is static and safe before `init` and after `Release` (getters answer 0, finders
// null or empty). Main thread, except `init`, which runs on the data-loader thread.
class TeamManager {
 public:
  using Predicate = std::function<bool(const TeamPlayer*)>;
  using Action = std::function<void(TeamPlayer*)>;

  static void init();
  // Null before init and after Release.
  static TeamManager* getInstance();
  // Drops the members and zeroes every number.
  static void Reset();
  static void Release();

  // Replaces the team; the store keeps clones, the caller keeps the given records. Fight power,
  // ladder score and ranking stay.
  static void setTeam(int64_t teamId, int64_t captainId, unsigned char day, int nextLevelTime,
                      const std::vector<TeamPlayer*>& players);
  static void setTeam(int64_t teamId, int64_t captainId, unsigned char day, int nextLevelTime,
                      const std::vector<std::unique_ptr<TeamPlayer>>& players);
  // Leaves the team: the id becomes 0 and the members go; the other numbers stay until the next
  // setTeam or Reset.
  static void quit();

  static int64_t getTeamID();
  static int64_t getCaptainID();
  static unsigned char getDay();
  static int getNextLevelTime();
  static int getFightPower();
  static int getTianTiScore();
  static int getRanking();

  static void setNextLevelTime(int seconds);
  static void setFightPower(int power);
  static void setTianTiScore(int score);
  static void setRanking(int ranking);

  // Finders hand out pointers valid until the next setTeam, quit or Reset. An empty predicate
  // takes every member; the list is a copy of pointers.
  static std::vector<TeamPlayer*> getPlayers(const Predicate& predicate);
  static TeamPlayer* getPlayer(int64_t playerId);
  static void foreach(const Action& action, const Predicate& filter);
  // Erases the members the predicate accepts, keeping the order of the rest. With `destroy`
  // false they are handed back to the caller instead of being destroyed. An empty predicate
  // erases nothing.
  static std::vector<std::unique_ptr<TeamPlayer>> remove(const Predicate& predicate, bool destroy);

  TeamManager(const TeamManager&) = delete;
  TeamManager& operator=(const TeamManager&) = delete;

 private:
  TeamManager() = default;

  static StoreInstance<TeamManager> instance;

  int64_t m_teamId = 0;
  int64_t m_captainId = 0;
  int m_nextLevelTime = 0;
  unsigned char m_day = 0;
  std::vector<std::unique_ptr<TeamPlayer>> m_players;
  int m_fightPower = 0;
  int m_tianTiScore = 0;
  int m_ranking = 0;
};
