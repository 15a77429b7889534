/*
 * Pins down how equipment messages look on the wire by writing them into a ByteBuf and comparing
 * either the length or the exact bytes. One test goes the other way and feeds a message from
 * values put into the buffer by hand. Default-built messages show what an empty body costs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/EquipMessages.h"

namespace {

// Copies only the span between the read and write positions, so it must run before anything reads
// from the buffer.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

template <class M>
int32_t bodySize(M& message) {
  ByteBuf buf;
  message.write_to(buf);
  return buf.readableSize();
}

}  // namespace

TEST(EquipMessages, BodySizes) {
  ReqSmeltEquipMessage none;
  ReqSmeltEquipMessage three;
  three.equipIds = {1, 2, 3};
  ReqXiLianAnJinMessage reroll;
  reroll.attrTypes = {22};
  ReqSellEquipMessage sell;
  ReqForgeEquipMessage forge;
  ReqXiLianYesOrNoMessage accept;
  EXPECT_EQ(bodySize(none), 2);
  // The count takes two bytes and each id eight, so three ids give 26.
  EXPECT_EQ(bodySize(three), 2 + 3 * 8);
  EXPECT_EQ(bodySize(reroll), 8 + 2 + 2);
  EXPECT_EQ(bodySize(sell), 1);
  EXPECT_EQ(bodySize(forge), 1);
  EXPECT_EQ(bodySize(accept), 1);
}

TEST(EquipMessages, SmeltIdsAreBigEndianAfterTheCount) {
  ReqSmeltEquipMessage smelt;
  smelt.equipIds = {0x0102030405060708};
  ByteBuf buf;
  smelt.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(EquipMessages, SmeltResultWithZeroCountStopsAfterTheCount) {
  ByteBuf buf;
  buf.writeInt16(0);
  // A marker for the next data: had the reader gone past the count, these four bytes would not be
  // left whole.
  buf.writeInt32(99);
  ResSmeltEquipMessage result;
  result.read_from(buf);
  EXPECT_TRUE(result.equipConfigIds.empty());
  EXPECT_EQ(buf.readableSize(), 4);
  EXPECT_EQ(buf.readInt32(), 99);
}
