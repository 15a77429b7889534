/*
 * Checks how the four state bytes of the arena message become fields, how group numbers map to
 * brackets, ranking pages and names, and how the sign-up flag is kept in the current player's
 * record. The mapping tests need no set-up, while the flag test creates and releases the global
 * player record itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "character/model/PlayerManager.h"
#include "events/model/WulinStateInfo.h"
#include "protocol/ArenaMessages.h"

namespace {

TEST(WulinStateInfo, ReadsTheFourBytesInWireOrder) {
  ResWuLinStateMessage message;
  // Four different values, so that two swapped fields cannot go unnoticed.
  message.state = {6, 2, 1, 3};
  const WulinStateInfo info = WulinStateInfo::fromMessage(message);
  EXPECT_EQ(info.WulinState, WULIN_KNOCK_OUT);
  EXPECT_EQ(info.WulinEntryStatus, WULIN_ENTRY_NOT_QUALIFIED);
  EXPECT_EQ(info.WulinRankGroup, 1);
  EXPECT_EQ(info.WulinFinalGroup, 3);
  WulinStateInfo other = info;
  EXPECT_EQ(other, info);
  // Changing the last field alone must already make the objects unequal.
  other.WulinFinalGroup = 2;
  EXPECT_NE(other, info);
}

TEST(WulinStateInfo, DefaultGroupsLandOnZongshi) {
  const struct {
    int8_t group;
    FINAL_TYPE bracket;
    MARTIAL_RANK ranking;
  } cases[] = {
      {1, FINAL_XINXIU, MARTIAL_RANK_XINXIU},   {2, FINAL_GAOSHOU, MARTIAL_RANK_GAOSHOU},
      {3, FINAL_ZONGSHI, MARTIAL_RANK_ZONGSHI}, {0, FINAL_ZONGSHI, MARTIAL_RANK_ZONGSHI},
      {-1, FINAL_ZONGSHI, MARTIAL_RANK_ZONGSHI},
      // A group the client does not know opens the default instead of a page that is not there.
      {4, FINAL_ZONGSHI, MARTIAL_RANK_ZONGSHI},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.group));
    EXPECT_EQ(wulinDefaultFinalType(c.group), c.bracket);
    EXPECT_EQ(wulinDefaultRankType(c.group), c.ranking);
    // The member functions must agree with the free functions for the same group number.
    WulinStateInfo info;
    info.WulinFinalGroup = c.group;
    info.WulinRankGroup = c.group;
    EXPECT_EQ(info.defaultFinalType(), c.bracket);
    EXPECT_EQ(info.defaultRankType(), c.ranking);
  }
  EXPECT_EQ(wulinRankGroupNumber(MARTIAL_RANK_XINXIU), 1);
  EXPECT_EQ(wulinRankGroupNumber(MARTIAL_RANK_ZONGSHI), 3);
}

TEST(WulinStateInfo, GroupNames) {
  EXPECT_STREQ(wulinGroupName(1), "新秀");
  EXPECT_STREQ(wulinGroupName(2), "高手");
  EXPECT_STREQ(wulinGroupName(3), "宗师");
  // Numbers outside 1 to 3 give an empty string, not null, so callers can use the result as text
  // directly.
  EXPECT_STREQ(wulinGroupName(0), "");
  EXPECT_STREQ(wulinGroupName(4), "");
}

TEST(WulinStateInfo, SignUpFlagLivesInThePlayerRecord) {
  // Starts without a record, whatever an earlier test left behind.
  PlayerManager::Release();
  EXPECT_FALSE(getWulinApplied());
  setWulinApplied(true);  // no record: nothing to set, nothing breaks
  EXPECT_FALSE(getWulinApplied());

  PlayerManager::init();
  ResPlayerInfoMessage login;
  login.player = std::make_unique<PlayerInfo>();
  login.player->conventionSignUp = 1;
  PlayerManager::updatePlayerData(&login);
  EXPECT_TRUE(getWulinApplied());
  setWulinApplied(false);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->conventionSignUp, 0);
  EXPECT_FALSE(getWulinApplied());
  setWulinApplied(true);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->conventionSignUp, 1);
  // The record is global, so it is dropped again for the tests that follow.
  PlayerManager::Release();
}

}  // namespace
