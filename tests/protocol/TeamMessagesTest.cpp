/*
 * Checks the team message and its player record, with attention to a list of title numbers that
 * lies in the middle of the record rather than at the end. Each case writes a player, compares the
 * bytes from the title count on, and reads them back. A last test shows what reset() drops and
 * what it keeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/TeamMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(TeamMessages, NoTeamIsTwentyThreeBytes) {
  ResTeamInfoMessage info;
  ByteBuf buf;
  info.write_to(buf);
  // Two int64, one byte, one int32 and the member count.
  EXPECT_EQ(buf.readableSize(), 8 + 8 + 1 + 4 + 2);
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(23, 0));
}

TEST(TeamMessages, TitleListSitsBetweenBoardMessageAndValue1) {
  struct Case {
    std::vector<int32_t> titles;
    std::vector<unsigned char> tail;  // from the title count to the end of the record
  };
  const Case cases[] = {
      {{}, {0, 0, 0x12, 0x34, 1, 2}},
      {{7, 8, 9}, {0, 3, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0x12, 0x34, 1, 2}},
  };
  for (const auto& c : cases) {
    TeamPlayer player;
    player.titleIds = c.titles;
    // This value and the two after it differ from one another, so fields read in the wrong order
    // or at the wrong offset cannot pass unnoticed.
    player.value1 = 0x1234;
    player.inLineup = 1;
    player.online = 2;
    ByteBuf buf;
    player.write_to(buf);
    // playerId, headId, empty name, level, fightPower, empty board message.
    const int32_t head = 8 + 4 + 4 + 2 + 4 + 4;
    auto bytes = bytesOf(buf);
    // Guards the iterators below. The head is 26 bytes, so the record is 32 bytes without titles
    // and 44 with three.
    ASSERT_EQ(bytes.size(), head + c.tail.size()) << c.titles.size();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + head, bytes.end()), c.tail);

    TeamPlayer back;
    back.read_from(buf);
    EXPECT_EQ(back.titleIds, c.titles);
    // These fields come after the list, so they are right only if the reader consumed exactly as
    // many titles as the count says.
    EXPECT_EQ(back.value1, 0x1234);
    EXPECT_EQ(back.online, 2);
  }
}

TEST(TeamMessages, ResetDropsMembersButKeepsTitleNumbers) {
  ResTeamInfoMessage info;
  info.teamId = 5;
  auto member = std::make_unique<TeamPlayer>();
  member->titleIds = {1, 2};
  info.members.push_back(std::move(member));
  info.reset();
  EXPECT_TRUE(info.members.empty());
  EXPECT_EQ(info.teamId, 5);

  // Tested on a player of its own, because the member above is gone once the team has been reset.
  TeamPlayer player;
  player.titleIds = {1, 2};
  player.reset();
  EXPECT_EQ(player.titleIds, (std::vector<int32_t>{1, 2}));
}
