#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "net/ResponseFrame.h"
#include "protocol/Catalogue.h"
#include "protocol/MessageJson.h"
#include "protocol/Schema.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WUXIA_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define WUXIA_SANITIZER_HEAP 1
#endif
#endif

#ifdef WUXIA_SANITIZER_HEAP
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap bytes in use now: the sanitizer's allocator when there is one, else the C library's.
size_t heapInUse() {
#ifdef WUXIA_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped apart from the arenas.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace

TEST(Bean, StringEncodingAndTheKeepRule) {
  ByteBuf buf;
  Bean::writeString(buf, "abc");
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 3, 'a', 'b', 'c'}));
  std::string target = "xyz";
  Bean::readString(buf, target);
  EXPECT_EQ(target, "abc");

  // Length 0, negative, or beyond the body: target kept, only the length consumed.
  for (int32_t length : {0, -1, 100}) {
    ByteBuf bad;
    bad.writeInt32(length);
    bad.writeInt32(0x01020304);
    std::string kept = "old";
    Bean::readString(bad, kept);
    EXPECT_EQ(kept, "old") << length;
    EXPECT_EQ(bad.readInt32(), 0x01020304) << length;
  }
}

TEST(Bean, ListsAndNestedRecords) {
  WulinFightPair pair;
  ByteBuf empty;
  pair.write_to(empty);
  EXPECT_EQ(empty.readableSize(), 18);

  pair.fightLogId = 7;
  pair.winner = 2;
  for (int i = 0; i < 2; ++i) {
    auto player = std::make_unique<WulinPlayer>();
    player->playerId = 100 + i;
    player->name = "侠客" + std::to_string(i);
    pair.players.push_back(std::move(player));
  }
  ByteBuf buf;
  pair.write_to(buf);
  WulinFightPair back;
  back.read_from(buf);
  EXPECT_EQ(protocol_json::toJson(back), protocol_json::toJson(pair));
  EXPECT_EQ(buf.readableSize(), 0);

  auto copy = pair.clone();
  ASSERT_EQ(copy->players.size(), 2u);
  EXPECT_NE(copy->players[0].get(), pair.players[0].get());
  EXPECT_EQ(copy->players[1]->name, "侠客1");

  pair.reset();
  EXPECT_TRUE(pair.players.empty());
  EXPECT_EQ(pair.fightLogId, 7);
}

TEST(Bean, NegativeListCountReadsEmpty) {
  ByteBuf buf;
  buf.writeInt16(-3);
  buf.writeInt64(9);
  buf.writeInt64(1);
  WulinFightPair pair;
  pair.read_from(buf);
  EXPECT_TRUE(pair.players.empty());
  EXPECT_EQ(pair.fightLogId, 9);
}

TEST(Bean, ForgedCountOnAShortBodyStopsEarly) {
  ByteBuf buf;
  buf.writeInt16(32767);
  WulinFightPair pair;
  pair.read_from(buf);
  EXPECT_TRUE(pair.players.empty());
}

// A list's storage comes from its count in one step, but never for more elements than the rest
// of the body can hold: a forged count on a short body allocates next to nothing.
TEST(Bean, ListStorageFollowsTheCountCappedByTheBytesLeft) {
  struct Case {
    int16_t count;
    int elements;     // attributes (10 bytes each) really present
    size_t capacity;  // at most
    size_t read;
  };
  for (const Case& c : {Case{3, 3, 3, 3}, Case{5, 5, 5, 5}, Case{32767, 2, 2, 2}, Case{32767, 0, 0, 0}, Case{4, 9, 4, 4}}) {
    ByteBuf buf;
    buf.writeInt16(c.count);
    for (int i = 0; i < c.elements; ++i) {
      buf.writeInt16(static_cast<int16_t>(i));
      buf.writeInt64(1000 + i);
    }
    std::vector<std::unique_ptr<PlayerAttbute>> list;
    wire::read(buf, list);
    EXPECT_EQ(list.size(), c.read) << c.count;
    EXPECT_LE(list.capacity(), c.capacity) << c.count;
    if (c.read > 0) {
      EXPECT_EQ(list.back()->value, 1000 + static_cast<int64_t>(c.read) - 1);
    }
  }
  ByteBuf numbers;
  numbers.writeInt16(1000);
  for (int16_t value : {7, 8, 9}) numbers.writeInt16(value);
  std::vector<int16_t> values;
  wire::read(numbers, values);
  EXPECT_EQ(values, (std::vector<int16_t>{7, 8, 9}));
  EXPECT_LE(values.capacity(), 3u);
}

// What a list's count may make room for, against the bytes that follow it: a count never asks
// for more elements than those bytes can hold, and a real list gets the room it needs, not twice.
TEST(Bean, ListRoomFollowsTheBytesLeftNotTheCount) {
  struct Case {
    const char* what;
    int16_t count;
    int32_t emptyStrings;  // zero length words that follow the count
    size_t size;
    size_t capacity;
  };
  const Case cases[] = {
      {"forged count, two strings", 32767, 2, 2, 2},
      {"forged count, no body", 32767, 0, 0, 0},
      {"real list past a power of two", 16385, 16385, 16385, 16385},
      {"count below the bytes", 3, 10, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuf buf;
    buf.writeInt16(c.count);
    for (int32_t i = 0; i < c.emptyStrings; ++i) buf.writeInt32(0);
    std::vector<std::string> list;
    wire::read(buf, list);
    EXPECT_EQ(list.size(), c.size);
    EXPECT_EQ(list.capacity(), c.capacity);
  }

  // A record's room is bounded by what a blank one writes (WulinPlayer: 29 bytes).
  ByteBuf records;
  records.writeInt16(32767);
  for (int i = 0; i < 40; ++i) records.writeInt8(0);
  std::vector<std::unique_ptr<WulinPlayer>> players;
  wire::read(records, players);
  EXPECT_LE(players.capacity(), 1u);
}

// A hostile frame holds, once decoded, no more than its elements take in memory per byte they
// take on the wire: numbers about as much as the frame, blank records (empty strings, empty lists)
// their object, its pointer and the allocator's header over the 31 bytes a blank mail writes.
// Growing a list by doubling would hold up to twice that; a forged count nothing.
TEST(Bean, AForgedFrameHoldsASmallMultipleOfItsSize) {
  constexpr int32_t kBlankMail = 31;
  constexpr size_t kMailMultiple =
      (sizeof(std::unique_ptr<MailBean>) + sizeof(MailBean) + 2 * sizeof(void*) + kBlankMail - 1) / kBlankMail;
  struct Case {
    const char* what;
    int32_t id;
    int32_t head;        // int8 fields before the list
    int16_t count;
    int32_t elements;    // zero elements that follow the count
    int32_t elementWire;
    int16_t innerCount;  // the count of each mail's goods list
    size_t multiple;
  };
  const Case cases[] = {
      // Just past a power of two, where doubling would end with room for 32,768.
      {"ids", ResDelGoodsMessage::_ID, 1, 16385, 16385, 8, 0, 1},
      {"forged count, a few ids", ResDelGoodsMessage::_ID, 1, 32767, 3, 8, 0, 1},
      {"blank mails", ResMailsMessage::_ID, 0, 16385, 16385, kBlankMail, 0, kMailMultiple},
      {"forged counts at both levels", ResMailsMessage::_ID, 0, 32767, 3, kBlankMail, 32767, kMailMultiple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuf frame;
    frame.writeInt32(c.id);
    for (int32_t i = 0; i < c.head; ++i) frame.writeInt8(0);
    frame.writeInt16(c.count);
    for (int32_t i = 0; i < c.elements; ++i) {
      if (c.id == ResMailsMessage::_ID) {
        frame.writeInt64(i);
        frame.writeInt64(0);
        frame.writeInt32(0);
        frame.writeInt32(0);
        frame.writeInt16(c.innerCount);
        frame.writeInt8(0);
        frame.writeInt32(0);
      } else {
        for (int32_t b = 0; b < c.elementWire; ++b) frame.writeInt8(0);
      }
    }
    const size_t frameSize = static_cast<size_t>(frame.writePosition());

    const size_t before = heapInUse();
    int32_t id = -1;
    std::unique_ptr<Message> response = LinkFrame::decodeResponse(frame, id);
    const size_t held = heapInUse() - before;
    ASSERT_NE(response, nullptr);
    // The message object itself, the allocator's words around its blocks and a sanitizer's own
    // bookkeeping; doubling or a forged count would pass it by far more.
    constexpr size_t kSlack = 16384;
    EXPECT_LE(held, c.multiple * frameSize + kSlack) << "frame " << frameSize << " bytes";
  }
}

TEST(Message, IdsNamesAndEmptyBodies) {
  ReqHeartMessage heart;
  ByteBuf buf;
  heart.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 0, 0, 0}));
  EXPECT_EQ(heart.getId(), 101102);
  EXPECT_STREQ(heart.getName(), "ReqHeartMessage");

  ReqPlayerExitMessage exitMessage;
  ByteBuf exitBody;
  exitMessage.write_to(exitBody);
  EXPECT_EQ(exitBody.readableSize(), 0);
}

TEST(Message, SchemaLine) {
  EXPECT_EQ(schema::line<ReqAndroidQuickLoginMessage>(),
            "101138 ReqAndroidQuickLoginMessage: i32 serverId; str channelId; str openId; str "
            "authCode; i32 fixedCode");
  EXPECT_EQ(schema::line<ReqPlayerExitMessage>(), "101110 ReqPlayerExitMessage: ");
  EXPECT_EQ(schema::line<WulinFightPair>(), "0 WulinFightPair: [WulinPlayer] players; i64 fightLogId; i64 winner");
}

TEST(Message, JsonByFieldName) {
  ReqAndroidQuickLoginMessage login;
  protocol_json::fromJson(protocol_json::Json::parse(R"({"serverId": 3, "openId": "u1", "fixedCode": 42})"),
                          login);
  EXPECT_EQ(login.serverId, 3);
  EXPECT_EQ(login.openId, "u1");
  EXPECT_EQ(login.authCode, "");
  EXPECT_EQ(protocol_json::toJson(login)["fixedCode"], 42);
}
