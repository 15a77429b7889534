/*
 * Unpacks the server's state bytes and converts between its group numbers, which start at 1, and
 * MARTIAL_RANK, which starts at 0. FINAL_TYPE shares the server's numbering, so a range check and
 * a cast are enough there.
 */
#include "events/model/WulinStateInfo.h"

#include "character/model/PlayerManager.h"
#include "protocol/ArenaMessages.h"

WulinStateInfo WulinStateInfo::fromMessage(const ResWuLinStateMessage& message) {
  WulinStateInfo info;
  // The position gives the byte its meaning, so this order must match the message, and state must
  // hold four entries.
  info.WulinState = message.state[0];
  info.WulinEntryStatus = message.state[1];
  info.WulinRankGroup = message.state[2];
  info.WulinFinalGroup = message.state[3];
  return info;
}

FINAL_TYPE WulinStateInfo::defaultFinalType() const { return wulinDefaultFinalType(WulinFinalGroup); }

MARTIAL_RANK WulinStateInfo::defaultRankType() const { return wulinDefaultRankType(WulinRankGroup); }

FINAL_TYPE wulinDefaultFinalType(int8_t finalGroup) {
  if (finalGroup >= FINAL_XINXIU && finalGroup <= FINAL_ZONGSHI) return static_cast<FINAL_TYPE>(finalGroup);
  return FINAL_ZONGSHI;
}

MARTIAL_RANK wulinDefaultRankType(int8_t rankGroup) {
  // Group 2 becomes 1, MARTIAL_RANK_GAOSHOU, and wulinRankGroupNumber adds the 1 back.
  if (rankGroup >= 1 && rankGroup <= 3) return static_cast<MARTIAL_RANK>(rankGroup - 1);
  return MARTIAL_RANK_ZONGSHI;
}

int wulinRankGroupNumber(MARTIAL_RANK rank) { return static_cast<int>(rank) + 1; }

const char* wulinGroupName(int group) {
  switch (group) {
    case 1: return "新秀";
    case 2: return "高手";
    case 3: return "宗师";
    default: return "";
  }
}

bool getWulinApplied() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->conventionSignUp != 0;
}

void setWulinApplied(bool applied) {
  // Changes the local record only; nothing is sent.
  if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) player->conventionSignUp = applied ? 1 : 0;
}
