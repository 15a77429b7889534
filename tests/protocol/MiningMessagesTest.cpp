/*
 * Checks a mining request written to bytes and a nested list of mines and kings read from bytes.
 * The first test also asks MessageManager for the request's id and expects null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/MessageManager.h"
#include "protocol/MiningMessages.h"

namespace {

// Covers only what has not been read yet.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(MiningMessages, StartMiningIsANineByteRequest) {
  ResStartMiningMessage start;
  start.mineId = 3;
  start.pointId = 0x0108;
  start.action = 2;
  ByteBuf buf;
  start.write_to(buf);
  // Two int32 fields and one byte: 0x0108 appears as 0, 0, 1, 8, followed by the action.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 3, 0, 0, 1, 8, 2}));
  EXPECT_EQ(start.getId(), 121301);
  // Named as a response, yet only the client sends it: the factory must not build it.
  EXPECT_EQ(MessageManager::getMsg(ResStartMiningMessage::_ID), nullptr);
}

TEST(MiningMessages, MinePointsAndKingsReadInOrder) {
  ByteBuf buf;
  buf.writeInt16(1);       // one mine
  buf.writeInt32(12);      // mineId
  buf.writeInt8(1);        // open
  buf.writeInt16(2);       // two kings
  // The kings belong to the mine, with a count of their own inside its record. King 5 is beaten
  // and names its killer; king 6 has zero and an empty string, which still takes a length prefix.
  for (int32_t king : {5, 6}) {
    buf.writeInt32(king);
    buf.writeInt8(king == 5 ? 1 : 0);
    Bean::writeString(buf, king == 5 ? "独孤" : "");
  }
  ResMiningMessage mines;
  mines.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  ASSERT_EQ(mines.mines.size(), 1u);
  ASSERT_EQ(mines.mines[0]->kings.size(), 2u);
  EXPECT_EQ(mines.mines[0]->kings[0]->firstKiller, "独孤");
  EXPECT_EQ(mines.mines[0]->kings[1]->kingId, 6);
  EXPECT_EQ(mines.mines[0]->kings[1]->beaten, 0);
}
