#pragma once

#include <cstdint>

struct ResWuLinStateMessage;

// The martial convention's shared vocabulary: the page kinds, the two ways its level groups are
// numbered, and the four state bytes the server sends (ResWuLinStateMessage), with the default
// group every page opens on.

// Which page the convention scene shows.
enum LAYER_TYPE : int {
  LAYER_NONE = 0,
  LAYER_SIGN_UP = 1,
  LAYER_PRESELECTION = 2,
  LAYER_ELIMINATION = 3,
};

// The group of a knock-out bracket, numbered as the server numbers groups (0: none given).
enum FINAL_TYPE : int {
  FINAL_NONE = 0,
  FINAL_XINXIU = 1,
  FINAL_GAOSHOU = 2,
  FINAL_ZONGSHI = 3,
};

// The group of a preselection points ranking: the server's group number minus one.
enum MARTIAL_RANK : int {
  MARTIAL_RANK_XINXIU = 0,
  MARTIAL_RANK_GAOSHOU = 1,
  MARTIAL_RANK_ZONGSHI = 2,
};

// Values of the first state byte.
enum WulinPhase : int8_t {
  WULIN_SIGN_UP_OPEN = 0,
  WULIN_SIGN_UP_CLOSED = 1,
  WULIN_DAY1_OPEN = 2,
  WULIN_DAY1_CLOSED = 3,
  WULIN_DAY2_OPEN = 4,
  WULIN_DAY2_CLOSED = 5,
  // Lasts until the next season's sign-up opens.
  WULIN_KNOCK_OUT = 6,
};

// Values of the second state byte that are not the normal case.
enum WulinEntry : int8_t {
  WULIN_ENTRY_NO_SEASON_YET = 0,
  WULIN_ENTRY_NOT_QUALIFIED = 2,
  WULIN_ENTRY_GROUP_CANCELLED = 3,
};

struct WulinStateInfo {
  int8_t WulinState = 0;
  int8_t WulinEntryStatus = 0;
  // Group whose points ranking is shown first (1 to 3; 0 or less: none).
  int8_t WulinRankGroup = 0;
  // Group whose bracket is shown first (1 to 3; 0 or less: none).
  int8_t WulinFinalGroup = 0;

  static WulinStateInfo fromMessage(const ResWuLinStateMessage& message);

  FINAL_TYPE defaultFinalType() const;
  MARTIAL_RANK defaultRankType() const;

  bool operator==(const WulinStateInfo& other) const {
    return WulinState == other.WulinState && WulinEntryStatus == other.WulinEntryStatus &&
           WulinRankGroup == other.WulinRankGroup && WulinFinalGroup == other.WulinFinalGroup;
  }
  bool operator!=(const WulinStateInfo& other) const { return !(*this == other); }
};

// The bracket a page opens from the state: the given group, else 宗师. A group the client does
// not know also opens 宗师.
FINAL_TYPE wulinDefaultFinalType(int8_t finalGroup);
// The ranking a page opens from the state: the given group as a ranking, else 宗师.
MARTIAL_RANK wulinDefaultRankType(int8_t rankGroup);
// The group number sent to the server for a ranking.
int wulinRankGroupNumber(MARTIAL_RANK rank);
// "新秀", "高手" or "宗师" for a group number 1 to 3; "" for another.
const char* wulinGroupName(int group);

// The player's sign-up flag of this season, kept in the player record (false without one).
bool getWulinApplied();
// Does nothing without a player record.
void setWulinApplied(bool applied);
