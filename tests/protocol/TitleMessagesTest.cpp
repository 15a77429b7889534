/*
 * Checks the title messages: a request, a change with one nested title, and a list of timed
 * titles. The nested title is read from hand-written bytes and then written again, while the list
 * is only written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/TitleMessages.h"

namespace {

// Shows what remains to be read, here the whole body since nothing has been consumed.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(TitleMessages, ActivityRequestIsTwoZeroBytes) {
  ReqActivityTitleMessage request;
  ByteBuf buf;
  request.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0}));
}

TEST(TitleMessages, TitleChangeCarriesItsTitleInline) {
  ByteBuf buf;
  buf.writeInt8(1);
  buf.writeInt16(305);
  ResWearUpMessage change;
  change.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_EQ(change.op, 1);
  // Reading must have created the title; the next line dereferences it.
  ASSERT_NE(change.title, nullptr);
  EXPECT_EQ(change.title->titleId, 305);

  ByteBuf out;
  change.write_to(out);
  // The same three bytes that were read: op 1, then 305 as 0x0131.
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{0x01, 0x01, 0x31}));
}

TEST(TitleMessages, TimedTitlesListIsCountThenPairs) {
  ResActivityTitleMessage timed;
  auto entry = std::make_unique<TitleByTimeBean>();
  entry->titleId = 6001;
  entry->hoursLeft = 48;
  timed.timedTitles.push_back(std::move(entry));
  ByteBuf buf;
  timed.write_to(buf);
  // One entry of two int32 fields: 6001 is 0x1771, followed by the 48 hours.
  EXPECT_EQ(bytesOf(buf),
            (std::vector<unsigned char>{0, 1, 0, 0, 0x17, 0x71, 0, 0, 0, 48}));

  // An empty list is just the count.
  ResActivityTitleMessage none;
  ByteBuf empty;
  none.write_to(empty);
  EXPECT_EQ(bytesOf(empty), (std::vector<unsigned char>{0, 0}));
}
