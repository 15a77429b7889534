/*
 * Checks the summit messages: empty bodies, lists of level numbers, what reset clears, and a
 * nested art record with three property lists. Written bodies are compared by bytes or by size,
 * and the art record is read back as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/SummitMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(SummitMessages, EmptyBodies) {
  ResCustomsInfoMessage info;
  ByteBuf infoBuf;
  info.write_to(infoBuf);
  // Four bytes for maxLevelId and two for each list count.
  EXPECT_EQ(bytesOf(infoBuf), std::vector<unsigned char>(8, 0));

  ResDeleteZhenFaMessage deleted;
  ByteBuf deletedBuf;
  deleted.write_to(deletedBuf);
  EXPECT_EQ(bytesOf(deletedBuf), std::vector<unsigned char>(2, 0));
}

TEST(SummitMessages, CustomsInfoListsFollowTheMaxLevel) {
  ResCustomsInfoMessage info;
  info.maxLevelId = 300002;
  info.freeLevels = {300001};
  info.openedChests = {};
  ByteBuf buf;
  info.write_to(buf);
  // 300002 is 0x000493E2. One free level follows its count, and the empty chest list ends the body
  // with a bare zero count.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0x04, 0x93, 0xE2, 0, 1, 0, 0x04, 0x93, 0xE1, 0, 0}));
}

TEST(SummitMessages, ResetAlsoEmptiesTheNumberLists) {
  ResCustomsInfoMessage info;
  info.maxLevelId = 300005;
  info.freeLevels = {300001, 300002};
  info.openedChests = {300003};
  // Here reset() clears the int lists but leaves the plain number, so an object used again keeps
  // its old maxLevelId until something overwrites it.
  info.reset();
  EXPECT_TRUE(info.freeLevels.empty());
  EXPECT_TRUE(info.openedChests.empty());
  EXPECT_EQ(info.maxLevelId, 300005);

  ResDeleteZhenFaMessage deleted;
  deleted.artSids = {1, 2, 3};
  deleted.reset();
  EXPECT_TRUE(deleted.artSids.empty());
}

TEST(SummitMessages, ArtDetailsCarryThreePropertyLists) {
  ResZhenFaInfoMessage info;
  info.art = std::make_unique<ZhenFaInfo>();
  info.art->sid = 77;
  info.art->exp = 5;
  auto line = std::make_unique<ZhenFaPropertyInfo>();
  line->propertyId = 4;
  line->value = 120;
  // Only the third list gets a line, so a reader that mixed up the lists would fail the checks on
  // properties1 or properties3. The body comes to 27 bytes of plain fields, 6 of counts and 17 for
  // the line, 50 in all.
  info.art->properties3.push_back(std::move(line));
  ByteBuf buf;
  info.write_to(buf);
  // sid, artId, level, quality, flag, exp, two empty lists, one line of 4+4+1+4+4.
  EXPECT_EQ(buf.readableSize(), 8 + 4 + 2 + 4 + 1 + 8 + 2 + 2 + 2 + 17);

  ResZhenFaInfoMessage back;
  back.read_from(buf);
  // The message starts without touching art here, so reading has to create the record.
  ASSERT_NE(back.art, nullptr);
  EXPECT_TRUE(back.art->properties1.empty());
  ASSERT_EQ(back.art->properties3.size(), 1u);
  EXPECT_EQ(back.art->properties3[0]->value, 120);
}
