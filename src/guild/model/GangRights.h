#pragma once

#include <cstdint>

struct MemberBean;

// Who the current player is in the own guild. Every guild screen asks here, so that one rule
// holds everywhere: "in a guild" is the player's guild flag being non-zero, and without an own
// member record the player holds no job (0) and so no rights.
class GangRights {
 public:
  // The current player's id, 0 before the login.
  static int64_t playerId();
  // The player's guild flag is non-zero.
  static bool inGuild();
  // The own record in the own guild, null without one. Valid until the next message.
  static MemberBean* ownMember();
  // The own record's job, 0 without a record.
  static int myJob();
  static bool isMaster() { return myJob() == 4; }
  // Deputy or master.
  static bool leads() { return myJob() >= 3; }
  static int32_t myContribution();

  GangRights() = delete;
};
