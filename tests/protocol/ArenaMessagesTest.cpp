/*
 * Fixes the byte layout of the tournament tree, the ranking and the arena log messages. Lists are
 * preceded by a two-byte count, while fixed arrays and a nested log are written in place without
 * one. The tree is also read back, and a readable size of zero then proves that reader and writer
 * agree on the width of every field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/ArenaMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

// Five empty stages cost ten bytes and the two trailing ints eight, 18 in all.
TEST(ArenaMessages, EmptyKnockOutTreeIsFiveCountsThenTwoInts) {
  ResWulinFight2Message tree;
  ByteBuf buf;
  tree.write_to(buf);
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(5 * 2 + 4 + 4, 0));

  // One pair with no players in the third stage: 18 bytes of pair after its count.
  tree.stage3.push_back(std::make_unique<WulinFightPair>());
  // state is written after the stage lists, so it comes back as 1 only if the reader stepped over
  // exactly the bytes of the pair.
  tree.state = 1;
  ByteBuf one;
  tree.write_to(one);
  EXPECT_EQ(one.readableSize(), 5 * 2 + 18 + 4 + 4);
  ResWulinFight2Message back;
  back.read_from(one);
  // Checked before the fields: leftover bytes would mean the two directions disagree on the
  // layout.
  EXPECT_EQ(one.readableSize(), 0);
  EXPECT_TRUE(back.stage2.empty());
  EXPECT_EQ(back.stage3.size(), 1u);
  EXPECT_EQ(back.state, 1);
}

TEST(ArenaMessages, RankingListComesBeforeMyRank) {
  ByteBuf buf;
  // An empty ranking is its zero count alone, so myRank starts at the third byte. Reading the rank
  // first would take the count as its upper half.
  buf.writeInt16(0);
  buf.writeInt32(7);
  ResWulinRankMessage ranking;
  ranking.read_from(buf);
  EXPECT_TRUE(ranking.ranks.empty());
  EXPECT_EQ(ranking.myRank, 7);
}

TEST(ArenaMessages, StateIsFourBytesAndLogUpdateCarriesItsLogInline) {
  ResWuLinStateMessage state;
  // A fixed array of four, so no count precedes the values.
  state.state = {6, 0, 2, 3};
  ByteBuf stateBuf;
  state.write_to(stateBuf);
  EXPECT_EQ(bytesOf(stateBuf), (std::vector<unsigned char>{6, 0, 2, 3}));

  ResUpAreaFightLogsMessage update;
  update.op = 2;
  update.log = std::make_unique<AreaFightLog>();
  // Distinct small values land in the low byte of their fields, and 1000 becomes 0x03, 0xe8, so
  // the expected bytes show where each field ends.
  update.log->kind = 1;
  update.log->logId = 77;
  update.log->won = 1;
  update.log->time = 1000;
  ByteBuf buf;
  update.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{
                              2,                          // op
                              1,                          // kind
                              0, 0, 0, 0, 0, 0, 0, 77,    // logId
                              0, 0, 0, 0,                 // name
                              1,                          // won
                              0, 0, 0, 0, 0, 0, 0x03, 0xe8,  // time
                              0, 0, 0, 0}));              // value1
}
