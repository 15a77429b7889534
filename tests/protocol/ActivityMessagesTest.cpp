/*
 * Checks the layout of the activity messages and what reset does to them. Expected sizes and bytes
 * are spelled out, because fixed arrays go out in full with no count while lists carry a two-byte
 * count. Later cases reuse one object across reset and read_from, the order that keeps old list
 * entries from mixing with new ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/ActivityMessages.h"
#include "protocol/MessageManager.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(ActivityMessages, ActivityCarriesEveryArrayEntryWhateverTierCount) {
  Activity blank;
  ByteBuf buf;
  blank.write_to(buf);
  // 12 scalar fields (five strings of four length bytes each), then 10 + 13 empty strings and
  // 10 icons.
  EXPECT_EQ(buf.readableSize(), 40 + 10 * 4 + 10 * 4 + 13 * 4);
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(172, 0));

  Activity activity;
  activity.tierCount = 1;
  // Index 9 is the last of ten tiers although tierCount is 1, so a codec that stopped at tierCount
  // would lose the title and the icon below.
  activity.tierTitles[9] = "末";
  activity.tierIcons[9] = 0x01020304;
  activity.texts[12] = "5";
  ByteBuf full;
  activity.write_to(full);
  Activity back;
  back.read_from(full);
  EXPECT_EQ(full.readableSize(), 0);
  EXPECT_EQ(back.tierTitles[9], "末");
  EXPECT_EQ(back.tierIcons[9], 0x01020304);
  EXPECT_EQ(back.texts[12], "5");
}

TEST(ActivityMessages, EmptyActivityListIsSixBytes) {
  ResAllActivityMessage list;
  // The version takes four bytes and the empty list's count the last two, which gives 0, 0, 2, 3
  // and then 0, 0.
  list.version = 0x0203;
  ByteBuf buf;
  list.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 2, 3, 0, 0}));
}

TEST(ActivityMessages, AwardClaimIsARequestWithoutThePrefix) {
  // Tiers 0 and 9 are both sent as they are, with no shift to a one-based number. The id 10013 is
  // 0x271D in the four bytes before it.
  for (int8_t tier : {0, 9}) {
    GetActivityAwardMessage claim;
    claim.activityId = 10013;
    claim.tier = tier;
    ByteBuf buf;
    claim.write_to(buf);
    EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0x27, 0x1D, static_cast<unsigned char>(tier)}));
  }
  GetActivityAwardMessage claim;
  EXPECT_EQ(claim.getId(), 118125);
  EXPECT_STREQ(claim.getName(), "GetActivityAwardMessage");
  // Requests are never built from an incoming frame.
  EXPECT_EQ(MessageManager::getMsg(GetActivityAwardMessage::_ID), nullptr);
}

TEST(ActivityMessages, ResetAlsoEmptiesTheNumberLists) {
  ResActivityDataMessage data;
  data.activityId = 7;
  data.tierStates = {1, 2, 3};
  data.reset();
  EXPECT_TRUE(data.tierStates.empty());
  // reset empties lists but leaves scalars alone, so a caller can't rely on it to blank a whole
  // message.
  EXPECT_EQ(data.activityId, 7);

  ResOpenGrowUpFundMessage fund;
  fund.value1 = 1;
  fund.values = {10, 20};
  fund.reset();
  EXPECT_TRUE(fund.values.empty());
  EXPECT_EQ(fund.value1, 1);

  // The receive path resets before reading, so a reused object holds only the new states.
  ByteBuf buf;
  ResActivityDataMessage incoming;
  incoming.tierStates = {3};
  incoming.write_to(buf);
  // Three stale states against one incoming, so leftovers would show in both the length and the
  // values.
  data.tierStates = {1, 1, 1};
  data.reset();
  data.read_from(buf);
  EXPECT_EQ(data.tierStates, std::vector<int8_t>{3});
}
