/*
 * Checks the ladder area message, whose two team records are nested directly in the body. A blank
 * message fixes the size, then a body written by hand is read, inspected and written again, and
 * the two byte sequences must match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/LadderMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

// Both teams always travel whole, one after the other, with no count.
TEST(LadderMessages, BothTeamsAreInlineEvenWhenNeverFought) {
  ResAreaMessage blank;
  ByteBuf zeros;
  blank.write_to(zeros);
  // 8 bytes of scores plus two teams of 25 bytes make 58.
  EXPECT_EQ(bytesOf(zeros), std::vector<unsigned char>(4 + 4 + 2 * (1 + 4 + 5 * 4), 0));

  ByteBuf buf;
  buf.writeInt32(1200);
  buf.writeInt32(5000);
  buf.writeInt8(2);
  Bean::writeString(buf, "ab");
  // Five distinct values, so a shifted read would show at values[2], which must be 5.
  for (int32_t value : {1200, 0, 5, 100, 20}) buf.writeInt32(value);
  buf.writeInt8(0);
  Bean::writeString(buf, "");
  for (int i = 0; i < 5; ++i) buf.writeInt32(0);
  // Must be taken before read_from, which moves the read position to the end and would leave
  // nothing to copy.
  const auto wire = bytesOf(buf);

  ResAreaMessage area;
  area.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_EQ(area.ladderScore, 1200);
  EXPECT_EQ(area.fightPower, 5000);
  ASSERT_NE(area.myTeam, nullptr);
  EXPECT_EQ(area.myTeam->leaderName, "ab");
  EXPECT_EQ(area.myTeam->values[2], 5);
  ASSERT_NE(area.firstTeam, nullptr);
  EXPECT_EQ(area.firstTeam->actorType, 0);

  ByteBuf out;
  area.write_to(out);
  EXPECT_EQ(bytesOf(out), wire);
}
