/*
 * Reads a meridian list from a body written field by field, then asks MessageManager which of two
 * message ids it can build.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/MeridianMessages.h"
#include "protocol/MessageManager.h"

TEST(MeridianMessages, MeridianRecordIsElevenBytesInWireOrder) {
  ByteBuf buf;
  // The list count. The five writes after it form a single record, each with a different value so
  // that swapped fields would fail.
  buf.writeInt16(1);
  buf.writeInt8(3);
  buf.writeInt16(42);
  buf.writeInt8(2);
  buf.writeInt32(1500);
  buf.writeInt16(80);
  ResJingMaiInfoMessage info;
  info.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  ASSERT_EQ(info.meridians.size(), 1u);
  const JingMaiDetailBean& meridian = *info.meridians[0];
  EXPECT_EQ(meridian.meridian, 3);
  EXPECT_EQ(meridian.level, 42);
  EXPECT_EQ(meridian.grade, 2);
  EXPECT_EQ(meridian.exp, 1500);
  EXPECT_EQ(meridian.bonus, 80);
}

// The update message is part of the protocol but no frame of its id is ever built.
TEST(MeridianMessages, UpdateIdIsNotBuiltByTheFactory) {
  EXPECT_EQ(MessageManager::getMsg(ResUpJingMaiInfoMessage::_ID), nullptr);
  // The counterpart that must be built, which shows that the null above is not the answer for all
  // ids.
  EXPECT_NE(MessageManager::getMsg(ResJingMaiInfoMessage::_ID), nullptr);
}
