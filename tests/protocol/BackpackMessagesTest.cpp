/*
 * Measures and round-trips the item, equipment and token records of the backpack. Sizes are built
 * up from a blank record, one list element at a time, to pin the width of each element kind; byte
 * and read-back checks then prove the order of the lists. The token case goes through an update
 * list, its nested token and that token's own lists, so errors at an inner level show up as a
 * wrong total or lost entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "protocol/BackpackMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// Encodes into a fresh buffer on each call, so the same object can be measured again after it has
// grown.
template <class T>
int32_t sizeOf(T& value) {
  ByteBuf buf;
  value.write_to(buf);
  return buf.readableSize();
}

// The last term is the counts of the four lists, two bytes each. The other fields add up to 40,
// which gives 48.
constexpr int32_t kBlankEquipSize = 8 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 4 + 4 + 4 * 2;

}  // namespace

// Elements stay in the record from step to step, so each expectation adds one width to the last:
// 48, 53, 60, 70, 79. The counts are already part of the blank size and add nothing.
TEST(BackpackMessages, EquipInfoSizeGrowsByEachLineKind) {
  EquipInfo equip;
  EXPECT_EQ(kBlankEquipSize, 48);
  EXPECT_EQ(sizeOf(equip), kBlankEquipSize);
  equip.extraAttrs.push_back(std::make_unique<AddAttribute>());
  EXPECT_EQ(sizeOf(equip), kBlankEquipSize + 5);
  equip.holes.push_back(std::make_unique<HoleInfo>());
  EXPECT_EQ(sizeOf(equip), kBlankEquipSize + 5 + 7);
  equip.anjinAttrs.push_back(std::make_unique<AnJinAtt>());
  EXPECT_EQ(sizeOf(equip), kBlankEquipSize + 5 + 7 + 10);
  equip.kungfuBonuses.push_back(std::make_unique<KungFuAndEquip>());
  EXPECT_EQ(sizeOf(equip), kBlankEquipSize + 5 + 7 + 10 + 9);
}

// Two of the four lists are filled and two left empty, so lists written or read in a different
// order can't pass by symmetry.
TEST(BackpackMessages, EquipListsComeBackInTheirOwnPlaces) {
  EquipInfo equip;
  equip.id = 1;
  equip.suitId = 12;
  auto hole = std::make_unique<HoleInfo>();
  hole->gemPropId = 30101;
  // -2 goes out as the single byte 0xFE and 513 as the int16 pair 2, 1, so the two values also
  // tell their widths apart.
  hole->value1 = -2;
  hole->value2 = 513;
  equip.holes.push_back(std::move(hole));
  auto line = std::make_unique<AnJinAtt>();
  line->type = 22;
  line->maxValue = 40;
  line->locked = 1;
  equip.anjinAttrs.push_back(std::move(line));

  ByteBuf buf;
  equip.write_to(buf);
  const auto bytes = bytesOf(buf);
  // Right after suitId: no extra attributes, one hole, one dark-gold line, no kung-fu bonus.
  const std::vector<unsigned char> tail{0, 0, 0, 1, 0, 0, 0x75, 0x95, 0xFE, 2, 1,
                                        0, 1, 22, 0, 0, 0, 0, 0, 0, 0, 40, 1, 0, 0};
  // Comparing from the end skips the fields before the lists. The 25 bytes are a zero count, a
  // count and 7 bytes for the hole, a count and 10 bytes for the line, and a last zero count.
  EXPECT_EQ(std::vector<unsigned char>(bytes.end() - tail.size(), bytes.end()), tail);

  EquipInfo back;
  back.read_from(buf);
  EXPECT_EQ(back.suitId, 12);
  EXPECT_TRUE(back.extraAttrs.empty());
  ASSERT_EQ(back.holes.size(), 1u);
  EXPECT_EQ(back.holes[0]->value1, -2);
  EXPECT_EQ(back.holes[0]->value2, 513);
  ASSERT_EQ(back.anjinAttrs.size(), 1u);
  EXPECT_EQ(back.anjinAttrs[0]->maxValue, 40);
  EXPECT_TRUE(back.kungfuBonuses.empty());
  // Nothing may be left over, or the next field of an enclosing message would start in the wrong
  // place.
  EXPECT_EQ(buf.readableSize(), 0);
}

TEST(BackpackMessages, SmallestBodies) {
  ResBackpackItemMessage backpack;
  TokenInfo token;
  ReqUseGoodsMessage use;
  // Only the item id is set. It fills the first eight bytes, and the remaining twelve stay zero.
  use.itemId = 7;
  EXPECT_EQ(sizeOf(backpack), 4 + 3 * 2);
  EXPECT_EQ(sizeOf(token), 8 + 4 + 1 + 1 + 2 + 2);

  ByteBuf buf;
  use.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0,
                                                      0, 0, 0, 0, 0, 0}));
}

TEST(BackpackMessages, EmptyBackpackReadsThreeEmptyLists) {
  ByteBuf buf;
  buf.writeInt32(60);
  // Three zero counts, one for each list that the reader expects after the capacity.
  for (int i = 0; i < 3; ++i) buf.writeInt16(0);
  ResBackpackItemMessage backpack;
  backpack.read_from(buf);
  EXPECT_EQ(backpack.capacity, 60);
  EXPECT_TRUE(backpack.equips.empty());
  EXPECT_TRUE(backpack.items.empty());
  EXPECT_TRUE(backpack.tokens.empty());
  EXPECT_EQ(buf.readableSize(), 0);
}

TEST(BackpackMessages, TokenUpdatesNestTwoLevels) {
  ResUpTokenMessage updates;
  auto update = std::make_unique<UpToken>();
  update->op = 3;
  update->token = std::make_unique<TokenInfo>();
  update->token->id = 9;
  update->token->dragonSouls = {40001, 40002};
  auto aptitude = std::make_unique<AptitudeInfo>();
  aptitude->type = 39;
  aptitude->value = 15;
  update->token->aptitudes.push_back(std::move(aptitude));
  updates.updates.push_back(std::move(update));

  ByteBuf buf;
  updates.write_to(buf);
  // The outer count, the op byte, a blank token of 18 bytes that already includes its own two
  // counts, two int32 souls and one aptitude of 5 bytes: 34 in all.
  EXPECT_EQ(buf.readableSize(), 2 + 1 + 18 + 2 * 4 + 5);
  ResUpTokenMessage back;
  back.read_from(buf);
  ASSERT_EQ(back.updates.size(), 1u);
  // The reader has to create the nested token itself, and the checks below dereference it, so a
  // null must end the test here.
  ASSERT_NE(back.updates[0]->token, nullptr);
  EXPECT_EQ(back.updates[0]->token->dragonSouls, (std::vector<int32_t>{40001, 40002}));
  ASSERT_EQ(back.updates[0]->token->aptitudes.size(), 1u);
  EXPECT_EQ(back.updates[0]->token->aptitudes[0]->value, 15);
}
