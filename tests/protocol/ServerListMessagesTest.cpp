/*
 * Checks the server list and the notices, two counted lists whose records contain length-prefixed
 * strings. Records of varying length follow each other with no separator, so one misread string
 * would shift all that comes after. The tests therefore use empty strings inside records and check
 * what follows them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "protocol/ServerListMessages.h"

namespace {

// Returns a copy of the unread part, so the result does not change when the buffer is read later.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(ServerListMessages, EmptyHostStillLeavesTheNextServerInPlace) {
  ResServerListMessage list;
  auto first = std::make_unique<Gate2ClientServerInfo>();
  first->serverId = 1;
  first->serverName = "A";
  first->port = 8001;
  auto second = std::make_unique<Gate2ClientServerInfo>();
  second->serverId = 2;
  second->port = 8002;
  second->host = "h";
  // The list owns its servers through unique_ptr, so both pointers are empty after these moves and
  // must not be used again.
  list.servers.push_back(std::move(first));
  list.servers.push_back(std::move(second));

  ByteBuf buf;
  list.write_to(buf);
  const std::vector<unsigned char> expected{
      0, 2,                                                       // count
      0, 0, 0, 1, 0, 0, 0, 1, 'A', 0, 0, 0x1F, 0x41, 0, 0, 0, 0,  // empty host
      0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x1F, 0x42, 0, 0, 0, 1, 'h'};
  // Both records are 17 bytes long. The ports 8001 and 8002 appear as 0x1F41 and 0x1F42.
  EXPECT_EQ(bytesOf(buf), expected);

  ResServerListMessage back;
  back.read_from(buf);
  ASSERT_EQ(back.servers.size(), 2u);
  EXPECT_EQ(back.servers[0]->port, 8001);
  EXPECT_EQ(back.servers[0]->host, "");
  // Without the four zero bytes of the first host, the reader would take this id as a string
  // length.
  EXPECT_EQ(back.servers[1]->serverId, 2);
  EXPECT_EQ(back.servers[1]->port, 8002);
  EXPECT_EQ(back.servers[1]->host, "h");
  EXPECT_EQ(buf.readableSize(), 0);
}

TEST(ServerListMessages, EmptyListsReadAsEmpty) {
  ByteBuf buf;
  buf.writeInt16(0);
  ResServerListMessage servers;
  servers.read_from(buf);
  EXPECT_TRUE(servers.servers.empty());
  EXPECT_EQ(buf.readableSize(), 0);

  // A notice is three strings in a row, no count in front.
  ResNoticeMessage notices;
  auto notice = std::make_unique<NoticeInfo>();
  notice->title = "T";
  notices.notices.push_back(std::move(notice));
  ByteBuf out;
  notices.write_to(out);
  // After the count come length 1 and the letter, then eight zero bytes, the lengths of the two
  // unset strings.
  EXPECT_EQ(bytesOf(out),
            (std::vector<unsigned char>{0, 1, 0, 0, 0, 1, 'T', 0, 0, 0, 0, 0, 0, 0, 0}));
}
