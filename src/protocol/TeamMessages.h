#pragma once

// Module 108: the player's team and its members, candidates to team up with, published
// requests for a team, invitations, removals and the member board message.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Message.h"

struct TeamPlayer final : Record<TeamPlayer> {
  WUXIA_RECORD(TeamPlayer)
  int64_t playerId = 0;
  // Head picture number; the badge picture is headId + 100.
  int32_t headId = 0;
  std::string name;
  int16_t level = 0;
  int32_t fightPower = 0;
  std::string boardMessage;
  std::vector<int32_t> titleIds;
  // Carried and cloned, never read.
  int16_t value1 = 0;
  // 1: in the battle line-up; any other value: not.
  int8_t inLineup = 0;
  // 1: online; any other value: offline.
  int8_t online = 0;
  WUXIA_FIELDS(playerId, headId, name, level, fightPower, boardMessage, titleIds, value1, inLineup,
               online)
};

struct InviteTeamInfoBean final : Record<InviteTeamInfoBean> {
  WUXIA_RECORD(InviteTeamInfoBean)
  int64_t playerId = 0;
  std::string name;
  int16_t level = 0;
  // Head picture number is 18000 + actorType.
  int8_t actorType = 0;
  int32_t fightPower = 0;
  WUXIA_FIELDS(playerId, name, level, actorType, fightPower)
};

struct ReqOpenTeamMessage final : MessageOf<ReqOpenTeamMessage> {
  WUXIA_MESSAGE(ReqOpenTeamMessage, 108101)
  WUXIA_FIELDS()
};

struct ReqMatchingPlayerMessage final : MessageOf<ReqMatchingPlayerMessage> {
  WUXIA_MESSAGE(ReqMatchingPlayerMessage, 108102)
  WUXIA_FIELDS()
};

struct ReqQuitTeamMessage final : MessageOf<ReqQuitTeamMessage> {
  WUXIA_MESSAGE(ReqQuitTeamMessage, 108103)
  WUXIA_FIELDS()
};

struct ReqKickTeamMessage final : MessageOf<ReqKickTeamMessage> {
  WUXIA_MESSAGE(ReqKickTeamMessage, 108104)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqJoinTeamMessage final : MessageOf<ReqJoinTeamMessage> {
  WUXIA_MESSAGE(ReqJoinTeamMessage, 108105)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqSetMsgMessage final : MessageOf<ReqSetMsgMessage> {
  WUXIA_MESSAGE(ReqSetMsgMessage, 108106)
  std::string message;
  WUXIA_FIELDS(message)
};

struct ReqInviteTeamInfoMessage final : MessageOf<ReqInviteTeamInfoMessage> {
  WUXIA_MESSAGE(ReqInviteTeamInfoMessage, 108107)
  WUXIA_FIELDS()
};

struct ReqReleaseInviteMessage final : MessageOf<ReqReleaseInviteMessage> {
  WUXIA_MESSAGE(ReqReleaseInviteMessage, 108108)
  WUXIA_FIELDS()
};

struct ResTeamInfoMessage final : MessageOf<ResTeamInfoMessage> {
  WUXIA_MESSAGE(ResTeamInfoMessage, 108201)
  // 0: the player has no team.
  int64_t teamId = 0;
  int64_t captainId = 0;
  int8_t teamLevel = 0;
  // Until the next team level.
  int32_t secondsToLevelUp = 0;
  std::vector<std::unique_ptr<TeamPlayer>> members;
  WUXIA_FIELDS(teamId, captainId, teamLevel, secondsToLevelUp, members)
};

struct ResMatchingPlayerMessage final : MessageOf<ResMatchingPlayerMessage> {
  WUXIA_MESSAGE(ResMatchingPlayerMessage, 108202)
  std::vector<std::unique_ptr<TeamPlayer>> players;
  WUXIA_FIELDS(players)
};

struct ResInviteTeamInfoMessage final : MessageOf<ResInviteTeamInfoMessage> {
  WUXIA_MESSAGE(ResInviteTeamInfoMessage, 108203)
  std::vector<std::unique_ptr<InviteTeamInfoBean>> requests;
  WUXIA_FIELDS(requests)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_TEAM_MESSAGES(X)                                                                     \
  X(ReqOpenTeamMessage) X(ReqMatchingPlayerMessage) X(ReqQuitTeamMessage) X(ReqKickTeamMessage)    \
  X(ReqJoinTeamMessage) X(ReqSetMsgMessage) X(ReqInviteTeamInfoMessage)                            \
  X(ReqReleaseInviteMessage) X(ResTeamInfoMessage) X(ResMatchingPlayerMessage)                     \
  X(ResInviteTeamInfoMessage)
#define WUXIA_TEAM_RECORDS(X)                                                                      \
  X(TeamPlayer) X(InviteTeamInfoBean)
