#pragma once

#include <cstdint>
#include <memory>

#include "protocol/FriendMessages.h"

struct MemberBean;
struct MyFriendBean;

// What the shared confirmation popup is opened with: its mode (1 to 21) and the arguments that
// mode takes; the others stay null or 0. The popup keeps ids and numbers, never the records.
struct FriendPromptArgs {
  explicit FriendPromptArgs(int promptMode) : mode(promptMode) {}

  int mode;
  const MyFriendBean* friendRecord = nullptr;
  const MemberBean* member = nullptr;
  std::unique_ptr<ReqBattleListMessage> partners;
  int64_t value = 0;
  int int1 = 0;
  int int2 = 0;
  int int3 = 0;
  int int4 = 0;
};
