/*
 * Pins down the attribute ids and the three rules attached to them: which have a label, which are
 * shown as percentages and which the attribute message may set. It then checks how a change is
 * mirrored into the fields of a PlayerInfo, where the result tells whether the id and the kind of
 * change reached a field. The player is built by hand, so no store or scene is needed.
 */
#include <gtest/gtest.h>

#include "core/AttributeId.h"
#include "protocol/PlayerMessages.h"

TEST(AttributeIdTest, NamesConvertToTheMapsSixteenBitIds) {
  static_assert(sizeof(AttributeId) == sizeof(int16_t), "ids are 16-bit");
  // This compiles without a cast only while the names convert implicitly to integers; a scoped
  // enum would break it.
  const int16_t silver = AttributeId::Silver;
  EXPECT_EQ(silver, 3);
  EXPECT_EQ(AttributeId::TrueQi, 103);
  EXPECT_EQ(AttributeId::DantianLevel, 104);
  EXPECT_EQ(AttributeId::PromotedActivity, 138);
  EXPECT_EQ(AttributeId::GuildCopyFlag, 140);
}

TEST(AttributeIdTest, LabelsAndPercentForm) {
  struct Case {
    int16_t id;
    const char* label;
    bool percent;
  };
  // The percent form does not follow from the neighbouring id: 113 is a plain number and 115 a
  // percentage. Ids without a label, even the named 3 and the negative -1, must give an empty
  // string and not a null pointer, which EXPECT_STREQ would tell apart.
  const Case cases[] = {
      {5, "力量", false},   {9, "气血", false},         {22, "攻击加成", true},
      {28, "暴击率", true}, {38, "悟性", false},        {41, "福缘", false},
      {94, "连击概率", true}, {113, "火属性精通", false}, {115, "火属性伤害加成", true},
      {119, "抗暴击", true}, {3, "", false},            {58, "", false},
      {29, "", false},      {-1, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(attributeLabel(c.id), c.label) << c.id;
    EXPECT_EQ(isPercentAttribute(c.id), c.percent) << c.id;
  }
}

TEST(AttributeIdTest, OnlyLuckyWheelAndGuildCopyAreSetByTheAttributeMessage) {
  for (int16_t id : {137, 140}) EXPECT_TRUE(isSetByAttributeMessage(id)) << id;
  // The ids on both sides of 137 and 140 are listed, so a range check in place of the two exact
  // ids would fail.
  for (int16_t id : {1, 3, 53, 136, 138, 139, 141}) EXPECT_FALSE(isSetByAttributeMessage(id)) << id;
}

TEST(AttributeIdTest, MirrorWritesTheFieldOfEachId) {
  PlayerInfo player;
  player.exp = 1000;
  // Slot 0 is silver, slot 1 gold ingots and slot 4 tribute. Changes of kind Add build on these
  // starting numbers, so silver ends at 500 - 200 = 300, while Set replaces them.
  player.values = {500, 60, 7, 8, 9, 2};
  player.counters[4] = 5;
  player.counters[9] = 3;
  player.hasGang = 0;

  // Experience is a 64-bit field and takes the whole value.
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::Experience, 5'000'000'000LL, AttributeChange::Add));
  EXPECT_EQ(player.exp, 5'000'001'000LL);

  // Solo-contest challenges follow additions and settings, so the contest screen never shows a
  // stale count.
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::SoloContestChallengesLeft, -1, AttributeChange::Add));
  EXPECT_EQ(player.counters[4], 4);
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::SoloContestChallengesLeft, 9, AttributeChange::Set));
  EXPECT_EQ(player.counters[4], 9);

  // The guild flag follows settings only.
  EXPECT_FALSE(mirrorAttributeIntoPlayer(player, AttributeId::GuildMember, 1, AttributeChange::Add));
  EXPECT_EQ(player.hasGang, 0);
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::GuildMember, 1, AttributeChange::Set));
  EXPECT_EQ(player.hasGang, 1);

  // The backpack-capacity change and unnamed ids have no field.
  const auto before = player.clone();
  EXPECT_FALSE(mirrorAttributeIntoPlayer(player, AttributeId::EquipBagCapacityChange, 5, AttributeChange::Add));
  EXPECT_FALSE(mirrorAttributeIntoPlayer(player, 29, 5, AttributeChange::Set));
  // Both arrays are compared whole, so a refused id that still wrote to some slot would be
  // noticed.
  EXPECT_EQ(player.values, before->values);
  EXPECT_EQ(player.counters, before->counters);

  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::QuickBattleLimit, 12, AttributeChange::Set));
  EXPECT_EQ(player.counters[9], 12);
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::Silver, -200, AttributeChange::Add));
  EXPECT_EQ(player.values[0], 300);
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::Tribute, 40, AttributeChange::Set));
  EXPECT_EQ(player.values[4], 40);
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::VipLevel, 7, AttributeChange::Set));
  EXPECT_EQ(player.vipLevel, 7);
}

TEST(AttributeIdTest, NarrowFieldsKeepTheLowBits) {
  PlayerInfo player;
  player.values[1] = 10;
  // 2^32 + 5 added to a 32-bit field adds 5; a byte counter wraps rather than overflowing.
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::GoldIngots, (1LL << 32) + 5, AttributeChange::Add));
  EXPECT_EQ(player.values[1], 15);
  // The counter is a signed byte: 127 + 1 is 128, whose low eight bits read as -128.
  player.counters[0] = 127;
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::BossChallengesLeft, 1, AttributeChange::Add));
  EXPECT_EQ(player.counters[0], -128);
  // The field has 16 bits, so of 0x12345 only the lower four hex digits stay.
  EXPECT_TRUE(mirrorAttributeIntoPlayer(player, AttributeId::UnshownAmount42, 0x12345, AttributeChange::Set));
  EXPECT_EQ(player.attr42, 0x2345);
}
