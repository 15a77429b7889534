/*
 * Checks friend messages on two paths, the binary one through ByteBuf and the by-name one through
 * the schema line and JSON. Objects are written, compared byte by byte, then read back into a new
 * object to show that nothing is lost. Reset and clone are covered too, since lists of numbers and
 * owned records behave differently there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/FriendMessages.h"
#include "protocol/MessageJson.h"
#include "protocol/Schema.h"

namespace {

// Takes the unread bytes without moving the read position, so a test can compare the bytes and
// still call read_from on the same buffer.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(FriendMessages, RecommendationEndsWithItsInt32TitleList) {
  struct Case {
    std::vector<int32_t> titles;
    std::vector<unsigned char> tail;  // from the title count to the end
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{0x0102, 7}, {0, 2, 0, 0, 1, 2, 0, 0, 0, 7}},
  };
  for (const auto& c : cases) {
    ReCommInfo info;
    info.playerId = 9;
    info.actorType = 3;
    info.titleIds = c.titles;
    ByteBuf buf;
    info.write_to(buf);
    const size_t head = 8 + 4 + 4 + 4 + 1;  // playerId, empty name, fightPower, level, actorType
    auto bytes = bytesOf(buf);
    // Stops the test on a wrong size, because the head and tail iterators below rely on at least
    // head bytes. With two titles the record is 21 + 10 = 31 bytes.
    ASSERT_EQ(bytes.size(), head + c.tail.size()) << c.titles.size();
    EXPECT_EQ(bytes[head - 1], 3);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + head, bytes.end()), c.tail);

    ReCommInfo back;
    back.read_from(buf);
    EXPECT_EQ(back.titleIds, c.titles);
    // Like every record, reset() leaves a list of numbers in place.
    back.reset();
    EXPECT_EQ(back.titleIds, c.titles);
  }
}

TEST(FriendMessages, BattleListCarriesZeroForAnEmptyPlace) {
  ReqBattleListMessage one;
  one.partnerId1 = 0x0A0B;
  ByteBuf buf;
  one.write_to(buf);
  // The body is sixteen bytes with no count. partnerId1 fills bytes 4 to 7, so 0x0A0B shows up in
  // bytes 6 and 7 and the other places stay zero.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0x0A, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0}));

  ReqBattleListMessage none;
  ByteBuf empty;
  none.write_to(empty);
  EXPECT_EQ(bytesOf(empty), std::vector<unsigned char>(16, 0));
}

// The added friend's field is "friend" on every by-name path, though the member is friend_.
TEST(FriendMessages, AddedFriendKeepsItsWireName) {
  EXPECT_EQ(schema::line<ResAddFriendMessage>(), "119203 ResAddFriendMessage: MyFriendBean friend");

  ResAddFriendMessage added;
  protocol_json::fromJson(protocol_json::Json::parse(R"({"friend": {"playerId": 5, "name": "令狐冲", "online": 1}})"),
                          added);
  // An assertion that ends the test, as the next line would otherwise go through a null pointer.
  ASSERT_NE(added.friend_, nullptr);
  EXPECT_EQ(added.friend_->name, "令狐冲");

  ByteBuf buf;
  added.write_to(buf);
  ResAddFriendMessage back;
  back.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  // Comparing the JSON forms checks the whole nested record at once, without naming its fields
  // here.
  EXPECT_EQ(protocol_json::toJson(back), protocol_json::toJson(added));
  EXPECT_EQ(protocol_json::toJson(back)["friend"]["online"], 1);

  auto copy = added.clone();
  ASSERT_NE(copy->friend_, nullptr);
  // The copy must own a separate friend; with two unique owners of one object, it would be deleted
  // twice.
  EXPECT_NE(copy->friend_.get(), added.friend_.get());
  added.reset();
  EXPECT_EQ(added.friend_, nullptr);
}
