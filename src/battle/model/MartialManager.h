#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "protocol/ArenaMessages.h"

class Message;

// The sect contest as the server last described it: the player's rank in the sect ladder, the
// three proposed opponents and the sect's top three. Contestants without a name are dropped.
//
// Every operation is static and safe before `init` and after `Release` (getters answer 0 or
// empty). Main thread, except `init`, which runs on the data-loader thread.
class MartialManager {
 public:
  // Creates the store once; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static MartialManager* getInstance();
  // Before every server login: drops both lists and sets the rank to 0.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  static int32_t getRank();
  // Snapshots in the server's order; the records stay the store's and die when their list is
  // replaced.
  static std::vector<MenPaiBean*> getMatchPlayers();
  static std::vector<MenPaiBean*> getTop3Players();

  MartialManager(const MartialManager&) = delete;
  MartialManager& operator=(const MartialManager&) = delete;

 private:
  MartialManager() = default;
  ~MartialManager() = default;

  friend class StoreInstance<MartialManager>;

  static StoreInstance<MartialManager> instance;

  int32_t m_rank = 0;
  std::vector<std::unique_ptr<MenPaiBean>> m_matchPlayers;
  std::vector<std::unique_ptr<MenPaiBean>> m_top3Players;
};
