/*
 * Checks the message that carries three rankings, first empty and then filled. In the filled case
 * the lists are written by hand in wire order, and the message must put each into the right
 * member.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/RankMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(RankMessages, ThreeEmptyRankingsAreSixBytes) {
  ResRankingInfosMessage ranks;
  ByteBuf buf;
  ranks.write_to(buf);
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(6, 0));
}

TEST(RankMessages, ListsComeWealthThenPowerThenLevel) {
  ByteBuf buf;
  // Writes a count and that many lines, with ranks from 1 and values rising from firstValue.
  auto writeList = [&buf](int16_t count, int32_t firstValue) {
    buf.writeInt16(count);
    for (int16_t i = 0; i < count; ++i) {
      RankInfo line;
      line.rank = static_cast<int8_t>(i + 1);
      line.rankValue = firstValue + i;
      line.write_to(buf);
    }
  };
  // Different lengths and value ranges make any exchange of two lists visible: the second power
  // line, for instance, must hold 200 + 1 = 201.
  writeList(1, 100);
  writeList(2, 200);
  writeList(3, 300);

  ResRankingInfosMessage ranks;
  ranks.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  ASSERT_EQ(ranks.wealthRanks.size(), 1u);
  ASSERT_EQ(ranks.powerRanks.size(), 2u);
  ASSERT_EQ(ranks.levelRanks.size(), 3u);
  EXPECT_EQ(ranks.wealthRanks[0]->rankValue, 100);
  EXPECT_EQ(ranks.powerRanks[1]->rankValue, 201);
  EXPECT_EQ(ranks.levelRanks[2]->rank, 3);
}
