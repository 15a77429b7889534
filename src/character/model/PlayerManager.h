#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RankMessages.h"
#include "protocol/SummitMessages.h"

class Message;

// Which server ranking `getRankDatas` hands out; any value other than Power and Wealth selects
// the level ranking (the ranking popup's tabs pass 0, 1 and 2).
enum class RankingListKind : int32_t { Power = 0, Wealth = 1, Level = 2 };

// The logged-in player: the record of the last login, the numbered attributes (AttributeId.h),
// the actor-type table, the player's arena rank, the three server rankings, the summit ranking
// and two time stamps.
//
// Every operation is static and safe before `init` and after `Release` (getters answer 0, null
// or false and setters do nothing). Main thread, except `init` (data-loader thread) and
// `Logined` (also read by the battle thread).
class PlayerManager {
 public:
  using AttributeVisitor = std::function<void(short id, int64_t value)>;

  // Set once the player record has arrived (or the server reported no role yet); heartbeats and
  // battle requests wait for it. Read by the battle thread.
  static std::atomic<bool> Logined;

  // Creates the store once and loads "Config/ActorType.xml"; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static PlayerManager* getInstance();
  // Before every server login: drops the record, the attributes and the three rankings, rank 0,
  // Logined false. The summit ranking, the time stamps and the table stay.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  static PlayerInfo* getCurrentPlayer();
  // The row of the actor type, null when absent.
  static platform::Dictionary* getTypeData(int type);
  // The experience a level needs, from the level table; 0 for a level without a row.
  static int64_t neededExp(int level);

  // An id not in the map is inserted with 0.
  static int64_t getAttribute(short id);
  static void setAttribute(short id, int64_t value);
  static void addAttribute(short id, int64_t delta);
  // Visits the ids of the last player record, in its order, with their current values.
  static void attrib_foreach(const AttributeVisitor& visitor);

  static void updatePlayerData(ResPlayerInfoMessage* message);

  static void setRanking(int ranking);
  static int getRanking();
  // Copies of the lists; the records stay the store's.
  static std::vector<RankInfo*> getRankDatas(RankingListKind kind);
  // The record at `place` of getRankDatas(kind) while it is still `playerId`'s, else that
  // player's first record in the list, or null.
  static RankInfo* getRankDataAt(RankingListKind kind, size_t place, int64_t playerId);
  static std::vector<CustomsRankInfo*> getBrightSummitRankDatas();

  static void setLastTalkTime(int seconds);
  static int getLastTalkTime();
  static void setLastBassBattleTime(int seconds);
  static int getLastBassBattleTime();

  static bool getAttributeStatus(int value);

  // Reports the role to the Java side; kind 1 after creating the role, 0 on other logins and
  // level-ups.
  static void sendRoleInfo(int kind);

 private:
  PlayerManager();

  static StoreInstance<PlayerManager> instance;

  std::unique_ptr<PlayerInfo> m_currentPlayer;
  std::map<int16_t, int64_t> m_attributes;
  std::vector<int16_t> m_attributeOrder;
  platform::RefPtr<platform::Dictionary> m_actorTypes;
  int32_t m_ranking = 0;
  std::vector<std::unique_ptr<RankInfo>> m_wealthRanks;
  std::vector<std::unique_ptr<RankInfo>> m_powerRanks;
  std::vector<std::unique_ptr<RankInfo>> m_levelRanks;
  std::vector<std::unique_ptr<CustomsRankInfo>> m_summitRanks;
  int32_t m_lastTalkTime = 0;
  int32_t m_lastBossBattleTime = 0;
};
