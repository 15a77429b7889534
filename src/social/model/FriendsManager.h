#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "protocol/FriendMessages.h"

class Message;

// The player's friends and friend-application records as the server last sent them. The store
// never sends anything; the friend screens read its lists and the hub its new-application flag.
//
// Every operation is static and safe before `init` and after `Release` (finders answer null or
// empty). Main thread, except `init`, which runs on the data-loader thread.
class FriendsManager {
 public:
  static void init();
  // Null before init and after Release.
  static FriendsManager* getInstance();
  // Drops the records and the friends, and clears HasNewApply: it belongs to the account that
  // logged out.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // Copies of the store's pointers, in store order, valid until the next message is dispatched.
  static std::vector<MyFriendBean*> getFriends();
  static std::vector<MsgRecordBean*> getFriendApplys();
  // The first friend with that player id, or null.
  static MyFriendBean* getFriend(int64_t playerId);
  // The friend at `place` of getFriends() while it is still `playerId`, else getFriend(playerId).
  static MyFriendBean* getFriendAt(size_t place, int64_t playerId);

  // True while at least one application record waits for an answer (drives the red dots).
  static bool HasNewApply;

  FriendsManager(const FriendsManager&) = delete;
  FriendsManager& operator=(const FriendsManager&) = delete;

 private:
  FriendsManager() = default;

  bool anyUnanswered() const;

  static StoreInstance<FriendsManager> instance;

  std::vector<std::unique_ptr<MsgRecordBean>> m_applys;
  std::vector<std::unique_ptr<MyFriendBean>> m_friends;
};
