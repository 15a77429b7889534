#include <gtest/gtest.h>

#include <vector>

#include "protocol/GangMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(GangMessages, EmptyGuildEndsWithTwoZeroCounts) {
  GangBean gang;
  gang.fame = 0x01020304;
  gang.sneakedToday = 1;
  ByteBuf buf;
  gang.write_to(buf);
  // gangId, gangNo, empty name, level, value1, minFightPower, banners, value2, challengeId.
  const size_t head = 8 + 4 + 4 + 1 + 4 + 4 + 4 + 1 + 4;
  auto bytes = bytesOf(buf);
  ASSERT_EQ(bytes.size(), head + 4 + 4 + 1 + 2 + 2);
  // The empty notice is its zero length alone, then fame, sneakedToday and the two counts.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + head, bytes.end()),
            (std::vector<unsigned char>{0, 0, 0, 0, 1, 2, 3, 4, 1, 0, 0, 0, 0}));
}

TEST(GangMessages, GuildInfoOwnsItsGuildAndReadingReplacesIt) {
  GangBean source;
  source.name = "青峰";
  for (int i = 0; i < 3; ++i) {
    auto member = std::make_unique<MemberBean>();
    member->playerId = 10 + i;
    source.members.push_back(std::move(member));
  }
  auto log = std::make_unique<GangLogBean>();
  log->text = "甲|13111|乙";
  source.logs.push_back(std::move(log));
  ByteBuf buf;
  source.write_to(buf);
  source.write_to(buf);

  ResGangInfoMessage info;
  info.read_from(buf);
  ASSERT_NE(info.gang, nullptr);
  EXPECT_EQ(info.gang->members.size(), 3u);
  // A second read brings a fresh guild rather than appending to the old one's lists.
  info.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_EQ(info.gang->members.size(), 3u);
  EXPECT_EQ(info.gang->members[2]->playerId, 12);
  EXPECT_EQ(info.gang->logs[0]->text, "甲|13111|乙");

  info.reset();
  EXPECT_EQ(info.gang, nullptr);
}

TEST(GangMessages, OtherGuildAndFirstGuildLayouts) {
  OtherGangBean other;
  other.members.push_back(std::make_unique<MemberBean>());
  ByteBuf buf;
  other.write_to(buf);
  // gangId, gangNo, empty name, level, value1, fame, count 1, then one blank member.
  const int32_t member = 8 + 1 + 4 + 4 + 1 + 4 + 4 + 1 + 1 + 4 + 4;
  EXPECT_EQ(buf.readableSize(), 8 + 4 + 4 + 1 + 4 + 4 + 2 + member);

  ResSendGangNO1Message first;
  first.zone = 2;
  auto gang = std::make_unique<GangNO1Bean>();
  gang->name = "a";
  gang->serverId = 7;
  gang->roster = "b|c";
  first.gangs.push_back(std::move(gang));
  ByteBuf out;
  first.write_to(out);
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{2, 0, 1, 0, 0, 0, 1, 'a', 0, 7, 0, 0, 0,
                                                      0, 3, 'b', '|', 'c'}));
}
