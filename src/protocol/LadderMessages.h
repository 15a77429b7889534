#pragma once

// Module 109: the ladder of team contests: matching a team fight (which comes back as a battle
// result of module 103) and the ladder page's own team and first-placed team.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/Message.h"

// A team's ladder entry; actorType 0 means there is no such team.
struct TeamAreaBean final : Record<TeamAreaBean> {
  WUXIA_RECORD(TeamAreaBean)
  int8_t actorType = 0;  // the leader's, picks the head picture
  std::string leaderName;
  // 0 last week's ladder score, 1 unused by the client, 2 last week's rank, 3 silver reward,
  // 4 prestige reward.
  std::array<int32_t, 5> values{};
  WUXIA_FIELDS(actorType, leaderName, values)
};

// Part of the protocol; the client never sends it.
struct ReqOpenAreaMessage final : MessageOf<ReqOpenAreaMessage> {
  WUXIA_MESSAGE(ReqOpenAreaMessage, 109101)
  WUXIA_FIELDS()
};

struct ReqMatchingMessage final : MessageOf<ReqMatchingMessage> {
  WUXIA_MESSAGE(ReqMatchingMessage, 109102)
  WUXIA_FIELDS()
};

// Both teams always travel inline, one after the other, with no count.
struct ResAreaMessage final : MessageOf<ResAreaMessage> {
  WUXIA_MESSAGE(ResAreaMessage, 109201)
  int32_t ladderScore = 0;
  int32_t fightPower = 0;
  std::unique_ptr<TeamAreaBean> myTeam;
  std::unique_ptr<TeamAreaBean> firstTeam;
  WUXIA_FIELDS(ladderScore, fightPower, myTeam, firstTeam)
};

#define WUXIA_LADDER_MESSAGES(X) X(ReqOpenAreaMessage) X(ReqMatchingMessage) X(ResAreaMessage)
#define WUXIA_LADDER_RECORDS(X) X(TeamAreaBean)
