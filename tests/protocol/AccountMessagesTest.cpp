/*
 * Pins the wire layout of the login messages and the parsing of the version answer. Messages are
 * filled field by field and written, or a body is laid down by hand and read, then compared with
 * literal values, so a moved or resized field fails here. bytesOf covers the unread span of a
 * buffer, so it has to run before anything is read from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/AccountMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

// The account login is a class named as a response that the client writes.
TEST(AccountMessages, AccountLoginCarriesTheChannelCodeAfterTheStrings) {
  ResLoginUserNewMessage login;
  login.userName = "ab";
  login.password = "c";
  // 342 is 0x0156, so the last two expected bytes differ and a byte-order mistake would show.
  login.channelCode = 3 * 100 + 42;
  ByteBuf buf;
  login.write_to(buf);
  EXPECT_EQ(login.getId(), 202105);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 2, 'a', 'b', 0, 0, 0, 1, 'c', 0, 0,
                                                      0x01, 0x56}));
}

TEST(AccountMessages, ChannelLoginsAndVersionAnswer) {
  ReqAgentLoginNewMessage agent;
  agent.fixedCode = 42;
  agent.channelCode = 60003;
  ByteBuf agentBuf;
  agent.write_to(agentBuf);
  EXPECT_EQ(bytesOf(agentBuf), (std::vector<unsigned char>{0, 0, 0, 42, 0, 0, 0xEA, 0x63}));

  ByteBuf buf;
  buf.writeInt16(12);
  buf.writeInt16(3);
  // The length prefix of the notice: the three int8 writes that follow are its characters.
  buf.writeInt32(3);
  buf.writeInt8('a');
  buf.writeInt8('+');
  buf.writeInt8('b');
  buf.writeInt8(2);
  ResVersionMessage version;
  version.read_from(buf);
  EXPECT_EQ(version.resVersion, 12);
  EXPECT_EQ(version.clientVersion, 3);
  EXPECT_EQ(version.notice, "a+b");
  EXPECT_EQ(version.serverType, 2);
  EXPECT_EQ(buf.readableSize(), 0);
}
