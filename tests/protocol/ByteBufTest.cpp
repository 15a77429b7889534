/*
 * Exercises the byte buffer that carries the messages: big-endian integers, separate read and
 * write positions, raw data access and growth. Tests either feed raw bytes and read integers, or
 * write integers and inspect the raw bytes, so the two directions are checked independently. Reads
 * that ask for more than is left return zero or null and leave the position alone, and several
 * cases depend on that by reading on afterwards.
 */
#include "protocol/ByteBuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts at the beginning of the storage and not at the read position, so bytes already consumed
// would still be included.
std::vector<unsigned char> written(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start, start + buf.writePosition()};
}

// Takes the vector by value so that tests can pass a braced list of bytes.
void feed(ByteBuf& buf, std::vector<unsigned char> bytes) {
  buf.writeDatas(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace

TEST(ByteBuf, FreshBufferIsEmptyAndReadsZero) {
  ByteBuf buf;
  EXPECT_EQ(buf.capacity(), 256);
  EXPECT_EQ(buf.readableSize(), 0);
  // Zero is also a valid value, so a caller can't tell a failed read from a stored zero by the
  // result alone; readableSize tells them apart.
  EXPECT_EQ(buf.readInt32(), 0);
  EXPECT_EQ(buf.readInt64(), 0);
}

TEST(ByteBuf, ShortReadConsumesNothing) {
  ByteBuf buf;
  feed(buf, {0x11, 0x22, 0x33});
  EXPECT_EQ(buf.readInt32(), 0);
  // The first byte is still there, so the failed int32 read did not use up the three bytes it
  // found.
  EXPECT_EQ(buf.readInt8(), 0x11);
  EXPECT_EQ(buf.readableSize(), 2);
}

TEST(ByteBuf, ReadsAreSignExtendedBigEndian) {
  ByteBuf buf;
  // The bytes split as 80 00, 80, FF, FF FE and 01 02 03 04. Mixing widths also shows that reads
  // need no alignment.
  feed(buf, {0x80, 0x00, 0x80, 0xFF, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04});
  EXPECT_EQ(buf.readInt16(), -32768);
  EXPECT_EQ(buf.readInt8(), -128);
  EXPECT_EQ(buf.readInt8(), -1);
  EXPECT_EQ(buf.readInt16(), -2);
  EXPECT_EQ(buf.readInt32(), 0x01020304);
}

TEST(ByteBuf, WritesAreBigEndian) {
  ByteBuf buf;
  buf.writeInt64(1);
  buf.writeInt16(-2);
  buf.writeInt32(0x0A0B0C0D);
  buf.writeInt8(-1);
  EXPECT_EQ(written(buf), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFE, 0x0A, 0x0B,
                                                      0x0C, 0x0D, 0xFF}));
  EXPECT_EQ(buf.readInt64(), 1);
  EXPECT_EQ(buf.readInt16(), -2);
  EXPECT_EQ(buf.readInt32(), 0x0A0B0C0D);
  EXPECT_EQ(buf.readInt8(), -1);
}

TEST(ByteBuf, ReadDatas) {
  ByteBuf buf;
  feed(buf, {1, 2, 3, 4});
  EXPECT_EQ(buf.readDatas(5), nullptr);
  EXPECT_EQ(buf.readPosition(), 0);
  // A zero-length read succeeds and returns the current read pointer, which is still the start of
  // the storage, so it differs from the null of a refused read.
  EXPECT_EQ(buf.readDatas(0), buf.getBuf());
  EXPECT_EQ(buf.readDatas(-1), nullptr);
  const char* two = buf.readDatas(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two[0], 1);
  EXPECT_EQ(buf.readableSize(), 2);
}

TEST(ByteBuf, PositionalWriteKeepsWritePosition) {
  ByteBuf buf;
  for (int i = 0; i < 3; ++i) buf.writeInt32(0);
  // The second argument is the place to write. It overwrites the first of the three ints, and the
  // readable size stays at 12 because nothing was appended.
  buf.writeInt32(0x01020304, 0);
  EXPECT_EQ(buf.readableSize(), 12);
  EXPECT_EQ(buf.readInt32(), 0x01020304);
}

TEST(ByteBuf, GrowsByDoublingAndNeverShrinks) {
  ByteBuf buf;
  // One byte more than the initial 256, the smallest write that forces growth.
  std::string bytes(257, 'x');
  buf.writeDatas(bytes.data(), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(buf.capacity(), 512);
  buf.reset();
  EXPECT_EQ(buf.capacity(), 512);
  EXPECT_EQ(buf.readableSize(), 0);

  ByteBuf big;
  std::string thousand(1000, 'y');
  big.writeDatas(thousand.data(), 1000);
  // A single write may need more than one doubling: 256, 512, 1024.
  EXPECT_EQ(big.capacity(), 1024);
  EXPECT_EQ(std::string(big.getBuf(), 1000), thousand);
}

TEST(ByteBuf, RefusesImpossibleGrowth) {
  ByteBuf buf;
  EXPECT_FALSE(buf.check_write_resize(-1));
  // The sum of the two arguments doesn't fit in an int32, so the check must refuse it and not wrap
  // around to a small size.
  EXPECT_FALSE(buf.check_write_resize(0x7FFFFFFF, 0x7FFFFFFF));
  EXPECT_EQ(buf.capacity(), 256);
}

TEST(ByteBuf, HostNetworkOrder64) {
  // The expected value is the byte-swapped one, which holds on a little-endian host.
  EXPECT_EQ(htonll(0x0102030405060708LL), 0x0807060504030201LL);
  EXPECT_EQ(ntohll(htonll(-5)), -5);
}
