/*
 * Checks the bodies of the payment messages, mainly by comparing written bytes with literal ones.
 * The order with the extra strings is also read back, which shows how reading treats an empty
 * string.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/RechargeMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(RechargeMessages, UcOrderEndsWithFourUncountedStrings) {
  ResUCPayMoneyMessage order;
  ByteBuf buf;
  order.write_to(buf);
  // text1, value1, value2, value3, text2, then four zero lengths with no count before them.
  EXPECT_EQ(buf.readableSize(), 4 + 4 + 8 + 8 + 4 + 16);
  EXPECT_EQ(bytesOf(buf), std::vector<unsigned char>(44, 0));

  order.extras = {"a", "", "bc", "d"};
  // A new buffer, since the first still holds its 44 unread bytes.
  ByteBuf filled;
  order.write_to(filled);
  ResUCPayMoneyMessage back;
  // Set beforehand so that reading the empty second string can be told apart from storing it.
  back.extras[1] = "kept";
  back.read_from(filled);
  EXPECT_EQ(filled.readableSize(), 0);
  // An empty string on the wire leaves the target as it was.
  EXPECT_EQ(back.extras, (std::array<std::string, 4>{"a", "kept", "bc", "d"}));
}

TEST(RechargeMessages, PaymentOrderLayout) {
  ResPlayMoneyMessage order;
  order.value1 = 6;
  order.value2 = 0x0102030405060708;
  order.text2 = "x";
  ByteBuf buf;
  order.write_to(buf);
  // value1 fills bytes 4 to 7 and value2 bytes 8 to 15; text2 closes the body with length 1 and
  // its letter.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 6, 1, 2, 3, 4, 5, 6,
                                                      7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                                      'x'}));

  ReqAgentMessage confirm;
  confirm.value2 = order.value2;
  ByteBuf out;
  confirm.write_to(out);
  // The confirmation's body is the eight-byte value2 alone.
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8}));
}
