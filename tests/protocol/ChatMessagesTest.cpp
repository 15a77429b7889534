/*
 * Pins the layouts of mails, chat lines and attribute changes. Mails and chat lines are written,
 * compared with explicit bytes or sizes and read back, while the attribute change is fed in as raw
 * integers. Lists are placed both in the middle and at the end of a record, so a wrong count width
 * or element width displaces what follows or leaves bytes unread.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/ChatMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(ChatMessages, MailIsThirtyOneBytesAndEachAttachmentNine) {
  MailBean mail;
  ByteBuf empty;
  mail.write_to(empty);
  EXPECT_EQ(bytesOf(empty), std::vector<unsigned char>(8 + 8 + 4 + 4 + 2 + 1 + 4, 0));

  mail.mailId = 5;
  auto goods = std::make_unique<GoodsBean>();
  goods->kind = 1;
  // 21104 is 0x5270 and appears as 0, 0, 0x52, 0x70 after the kind byte.
  goods->configId = 21104;
  goods->count = 3;
  mail.goods.push_back(std::move(goods));
  // A blank second attachment still takes its nine bytes, so the count is 2 and value1 comes after
  // both.
  mail.goods.push_back(std::make_unique<GoodsBean>());
  mail.value1 = 7;
  ByteBuf buf;
  mail.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{
                              0, 0, 0, 0, 0, 0, 0, 5,         // mailId
                              0, 0, 0, 0, 0, 0, 0, 0,         // senderId
                              0, 0, 0, 0, 0, 0, 0, 0,         // title, content
                              0, 2,                           // goods
                              1, 0, 0, 0x52, 0x70, 0, 0, 0, 3,  //
                              0, 0, 0, 0, 0, 0, 0, 0, 0,      //
                              7,                              // value1
                              0, 0, 0, 0}));                  // sortText

  MailBean back;
  back.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  ASSERT_EQ(back.goods.size(), 2u);
  EXPECT_EQ(back.goods[0]->configId, 21104);
  // value1 follows the list, so it is right only if both attachments were read at their full
  // width.
  EXPECT_EQ(back.value1, 7);
}

TEST(ChatMessages, ChatLineEndsWithItsInt16Titles) {
  ResMsgMessage line;
  line.senderId = 1;
  line.level = 60;
  line.channel = 2;
  // One character but three bytes in UTF-8. The length prefix counts bytes, hence the 4 + 3 in the
  // size below.
  line.senderName = "侠";
  // 305 is 0x0131 and -2 is 0xfffe, so the titles show both the byte order and the sign of an
  // int16.
  line.titleIds = {305, -2};
  ByteBuf buf;
  line.write_to(buf);
  const auto bytes = bytesOf(buf);
  // Asserted first because the comparison below steps back six bytes from the end: a two-byte
  // count and two titles.
  ASSERT_EQ(bytes.size(), 8u + 4 + 4 + 2 + 1 + (4 + 3) + 4 + (2 + 2 * 2));
  EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 6, bytes.end()),
            (std::vector<unsigned char>{0, 2, 0x01, 0x31, 0xff, 0xfe}));

  ResMsgMessage back;
  back.read_from(buf);
  EXPECT_EQ(back.titleIds, (std::vector<int16_t>{305, -2}));
  EXPECT_EQ(back.senderName, "侠");

  // An empty title list is just its count.
  ResMsgMessage untitled;
  ByteBuf plain;
  untitled.write_to(plain);
  EXPECT_EQ(plain.readableSize(), 8 + 4 + 4 + 2 + 1 + 4 + 4 + 2);
}

TEST(ChatMessages, AttributeChangeIsInt16IdThenInt64Value) {
  ByteBuf buf;
  // 137 doesn't fit in a signed byte, so an id read at that width would come out wrong.
  buf.writeInt16(137);
  buf.writeInt64(5);
  ResAttbuteMessage change;
  change.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  EXPECT_EQ(change.attrId, 137);
  EXPECT_EQ(change.value, 5);
}
