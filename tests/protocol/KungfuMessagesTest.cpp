/*
 * Covers the kungfu messages in both directions: bodies written from objects are compared with
 * literal bytes, and bodies put together by hand are read back into objects. The expected arrays
 * are split by field, so a mismatch can be traced to its place in the record. The last test deals
 * with a message number that two types share, and asks MessageManager which of them it builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/KungfuMessages.h"
#include "protocol/MessageManager.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(KungfuMessages, OwnKungfuWithEmptyStringsIsThirtyThreeBytes) {
  SelfKungfuInfo info;
  ByteBuf buf;
  info.write_to(buf);
  // The second and third fours are the length prefixes of name and text2. An empty string still
  // costs its prefix, which is how the sum comes to 33.
  EXPECT_EQ(buf.readableSize(), 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4);

  info.kungfuId = 131004;
  info.name = "ab";
  info.category = 2;
  info.value3 = -1;
  ByteBuf filled;
  info.write_to(filled);
  // The two letters of name make this body 35 bytes. 131004 is 0x0001FFBC, sent high byte first,
  // and -1 travels as four 0xff bytes in two's complement.
  EXPECT_EQ(bytesOf(filled), (std::vector<unsigned char>{
                                 0, 0x01, 0xff, 0xbc,      // kungfuId
                                 0, 0, 0, 2, 'a', 'b',     // name
                                 0, 0, 0, 0,               // text2
                                 0, 0, 0, 0,               // proficiency
                                 2,                        // category
                                 0, 0, 0, 0,               // kungfuKind
                                 0, 0, 0, 0, 0, 0, 0, 0,   // ownEffects, tierEffects
                                 0xff, 0xff, 0xff, 0xff}));  // value3
}

TEST(KungfuMessages, ThreeEmptyListsAreSixBytesAndReadAsEmpty) {
  ResKungfuBackMessage blank;
  ByteBuf buf;
  blank.write_to(buf);
  // Two bytes of count for each of the three lists, with nothing between them.
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(6, 0));

  ResKungfuBackMessage back;
  back.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_TRUE(back.kungfus.empty());
  EXPECT_TRUE(back.sectGrids.empty());
  EXPECT_TRUE(back.jianghuGrids.empty());
}

TEST(KungfuMessages, ComprehensionWithThreeBooksIsThirtyBytes) {
  ReqUpSelfKungfuLvMessage request;
  request.kungfuId = 131000;
  // The third id has a different value in each byte, so a wrong byte order or a cut to 32 bits
  // would show. The total is 4 + 2 + 3 * 8 = 30.
  request.bookItemIds = {1, 2, 0x0102030405060708};
  ByteBuf buf;
  request.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{
                              0, 0x01, 0xff, 0xb8,  // kungfuId
                              0, 3,                 // bookItemIds
                              0, 0, 0, 0, 0, 0, 0, 1,  //
                              0, 0, 0, 0, 0, 0, 0, 2,  //
                              1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(KungfuMessages, SlotUpdateCarriesItsGridInline) {
  ByteBuf buf;
  // Fourteen bytes in all: op, page, then the grid's own id and skill, with no count or presence
  // flag ahead of the grid.
  buf.writeInt8(2);
  buf.writeInt8(1);
  buf.writeInt64(9001);
  buf.writeInt32(1205);
  ResUpGridMessage update;
  update.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_EQ(update.op, 2);
  EXPECT_EQ(update.page, 1);
  ASSERT_NE(update.grid, nullptr);
  EXPECT_EQ(update.grid->gridId, 9001);
  EXPECT_EQ(update.grid->skillId, 1205);
}

// The request shares its number with the response; the factory answers that id with the response.
TEST(KungfuMessages, OwnKungfuListIdBelongsToTheResponse) {
  // Checked when the file is compiled, so changing either number breaks the build before a test
  // runs.
  static_assert(ReqSelfKungfuBackMessage::_ID == 107206);
  static_assert(ResSelfKungfuBackMessage::_ID == 107206);
  ReqSelfKungfuBackMessage request;
  EXPECT_EQ(request.getId(), 107206);
  ByteBuf body;
  request.write_to(body);
  EXPECT_EQ(body.readableSize(), 0);

  auto built = MessageManager::getMsg(107206);
  ASSERT_NE(built, nullptr);
  // Only the name can tell the two types apart here, as an id check would pass for both.
  EXPECT_STREQ(built->getName(), "ResSelfKungfuBackMessage");
}
