/*
 * Answers who the player is by joining the current player's record with the guild's member list.
 */
#include "guild/model/GangRights.h"

#include "character/model/PlayerManager.h"
#include "guild/model/GangManager.h"

int64_t GangRights::playerId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->playerId : 0;
}

bool GangRights::inGuild() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->hasGang != 0;
}

MemberBean* GangRights::ownMember() {
  const int64_t id = playerId();
  // Id 0 means no player, so it is never looked up; the job and contribution then fall back to 0.
  return id != 0 ? GangManager::getMember(id) : nullptr;
}

int GangRights::myJob() {
  const MemberBean* own = ownMember();
  return own != nullptr ? own->job : 0;
}

int32_t GangRights::myContribution() {
  const MemberBean* own = ownMember();
  return own != nullptr ? own->contribution : 0;
}
