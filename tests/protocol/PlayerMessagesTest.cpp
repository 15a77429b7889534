/*
 * Checks the layout of the large player record, where two fixed arrays sit in the middle without
 * counts and four counted lists close it. Offsets computed from field widths let the tests look at
 * the arrays directly instead of comparing the whole record. One test uses a blank player inside
 * its message, the other a filled player on its own, which is then read back. A field added to or
 * removed from the record means updating these constants.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "protocol/PlayerMessages.h"

namespace {

// Leaves the read position alone, so the buffer can still be read into an object afterwards.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// value1, playerId, level, exp, empty name: where the two fixed arrays begin.
constexpr size_t kValuesOffset = 8 + 8 + 4 + 8 + 4;
// Six four-byte values after offset 32 put the counters at 56. They are fourteen single bytes, so
// vipExp starts at 70.
constexpr size_t kCountersOffset = kValuesOffset + 6 * 4;
// The rest: vipExp .. conventionSignUp with two empty strings, then four list counts.
constexpr size_t kBlankPlayerSize =
    kCountersOffset + 14 + 4 + 1 + 4 + 4 + 2 + 4 + 1 + 4 + 4 + 1 + 4 * 2;

}  // namespace

TEST(PlayerMessages, BlankPlayerCarriesBothArraysAndFourZeroCounts) {
  ResPlayerInfoMessage info;
  info.player = std::make_unique<PlayerInfo>();
  ByteBuf buf;
  info.write_to(buf);
  EXPECT_EQ(kBlankPlayerSize, 107u);
  // The two extra bytes are the count of the message's attributes list, which follows the player:
  // 109 in all.
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(kBlankPlayerSize + 2, 0));

  ResPlayerInfoMessage back;
  back.read_from(buf);
  ASSERT_NE(back.player, nullptr);
  EXPECT_TRUE(back.player->levelGifts.empty());
  EXPECT_TRUE(back.player->itemUses.empty());
  EXPECT_TRUE(back.player->firstCharges.empty());
  EXPECT_TRUE(back.player->statuses.empty());
  EXPECT_TRUE(back.attributes.empty());
  EXPECT_EQ(buf.readableSize(), 0);
}

TEST(PlayerMessages, FixedArraysSitInlineAndListsFollowInOrder) {
  PlayerInfo player;
  player.values = {1, 2, 3, 4, 5, 6};
  player.counters[0] = 9;
  // First and last counter are set, so a wrong array length would be noticed at either end.
  player.counters[13] = -1;
  player.vipExp = 0x0A0B0C0D;
  player.levelGifts = {5, 10};
  auto use = std::make_unique<PropUseNum>();
  use->itemId = 20003;
  use->useCount = 2;
  player.itemUses.push_back(std::move(use));
  player.statuses = {77};

  ByteBuf buf;
  player.write_to(buf);
  const auto bytes = bytesOf(buf);
  // The list counts are already part of the blank size, so only elements are added: two int16
  // gifts, one five-byte item use and one int32 status, 107 + 4 + 5 + 4 = 120.
  ASSERT_EQ(bytes.size(), kBlankPlayerSize + 2 * 2 + 5 + 4);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + kValuesOffset,
                                       bytes.begin() + kValuesOffset + 8),
            (std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(bytes[kCountersOffset], 9);
  // A counter is a signed byte, so -1 is sent as 0xFF.
  EXPECT_EQ(bytes[kCountersOffset + 13], 0xFF);
  EXPECT_EQ(bytes[kCountersOffset + 14], 0x0A);  // vipExp comes right after, with no count
  // levelGifts, itemUses, firstCharges, statuses close the record.
  const std::vector<unsigned char> tail{0, 2, 0, 5, 0, 10, 0, 1, 0, 0, 0x4E, 0x23, 2,
                                        0, 0, 0, 1, 0, 0, 0, 77};
  // Compared from the end, because the lists are the last thing in the record. 0x4E23 is item
  // 20003, followed by its use count 2, and firstCharges is just a zero count.
  EXPECT_EQ(std::vector<unsigned char>(bytes.end() - tail.size(), bytes.end()), tail);

  PlayerInfo back;
  back.read_from(buf);
  EXPECT_EQ(back.values, player.values);
  EXPECT_EQ(back.counters, player.counters);
  EXPECT_EQ(back.levelGifts, player.levelGifts);
  ASSERT_EQ(back.itemUses.size(), 1u);
  EXPECT_EQ(back.itemUses[0]->itemId, 20003);
  EXPECT_EQ(back.statuses, player.statuses);
}
