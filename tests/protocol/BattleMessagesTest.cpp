/*
 * Verifies the fight result messages, a tree of waves, turns, actions and the actors and targets
 * within them. Blank records are compared with runs of zeros to pin their widths, and one
 * hand-written wave is read, inspected and written again. Since that input comes from raw ByteBuf
 * writes and not from write_to, an error shared by the reader and the writer can't hide. Fixed
 * arrays, which have no count on the wire, are checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/BattleMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// Encodes a default-constructed T. The result shows both the record's width and whether any field
// starts with a nonzero value.
template <class T>
std::vector<unsigned char> encodeBlank() {
  T blank;
  ByteBuf buf;
  blank.write_to(buf);
  return bytesOf(buf);
}

}  // namespace

// Every level of the result tree may be empty and then is just its zero count; fixed arrays carry
// no count, and an unset actor still goes out as a full record.
TEST(BattleMessages, BlankClassesAreZeroBytesOfTheirWidth) {
  // The sizes are written as sums so that a failing entry can be matched term by term to the
  // fields. For FigtLog, the bracket of 23 bytes is the actor, between the leading byte and two
  // empty target lists.
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    size_t size;
  };
  const Case cases[] = {
      {"ResResultMessage", encodeBlank<ResResultMessage>(), 4 + 4 + 1 + 4 + 2 + 1 + 4 + 4 + 2},
      {"VsInfoLog", encodeBlank<VsInfoLog>(), 2 + 2 + 2},
      {"Huihe", encodeBlank<Huihe>(), 2},
      {"FigtLog", encodeBlank<FigtLog>(), 1 + (8 + 1 + 4 + 2 + 4 + 4) + 2 + 2},
      {"JoinWar", encodeBlank<JoinWar>(), 8 + 1 + 2 + 4 + 4},
      {"FigtSimpleInfo", encodeBlank<FigtSimpleInfo>(), 8 + 1 + 4 + 6 * 4 + 4},
      {"ResMatchingResultMessage", encodeBlank<ResMatchingResultMessage>(), 4 + 4 + 2},
      {"ResAllFightLogMessage", encodeBlank<ResAllFightLogMessage>(), 1 + 1 + 3 * 4 + 4 * 2 + 2},
      {"ResOffLineResultMessage", encodeBlank<ResOffLineResultMessage>(),
       4 + 4 + 1 + 2 + 2 + 2 + 4 * 4 + 2 + 2},
      {"GangMapMonsterInfo", encodeBlank<GangMapMonsterInfo>(), 4 * 4 + 4},
  };
  for (const auto& c : cases) {
    // One comparison covers length and content, and the name tells which type failed.
    EXPECT_EQ(c.bytes, std::vector<unsigned char>(c.size, 0)) << c.name;
  }
}

// One wave, one turn, one action, built field by field in wire order, read, and written back.
TEST(BattleMessages, ResultTreeReadsInWireOrderAndWritesBackTheSameBytes) {
  ByteBuf in;
  in.writeInt16(1);  // leftFighters
  in.writeInt64(11);
  in.writeInt8(0);
  Bean::writeString(in, "A");
  // Six stats follow one another with no count. stats[1] is read back as 1203, which would shift
  // if the reader expected one.
  for (int32_t stat : {30, 1203, 1000, 200, 900, 150}) in.writeInt32(stat);
  Bean::writeString(in, "B");
  in.writeInt16(0);  // rightFighters
  in.writeInt16(1);  // turns
  in.writeInt16(1);  //   actions
  in.writeInt8(0);   //     value1
  in.writeInt64(11);  //    actor
  in.writeInt8(0);
  in.writeInt32(131004);
  in.writeInt16(1);  //       buffs
  in.writeInt8(1);
  in.writeInt8(9);
  // A negative value checks that the sign survives the trip through four bytes.
  in.writeInt32(-250);
  in.writeInt32(650);
  in.writeInt32(140);
  in.writeInt16(0);  //     targets
  in.writeInt16(1);  //     targets2
  // A target record: id, one byte, an empty list of its own, then hp and one more int32. Its
  // widths are 8 + 1 + 2 + 4 + 4, 19 bytes.
  in.writeInt64(22);
  in.writeInt8(0);
  in.writeInt16(0);
  in.writeInt32(10);
  in.writeInt32(0);
  // The copy must be taken before read_from, which moves the read position and would leave bytesOf
  // with nothing to return.
  const std::vector<unsigned char> wire = bytesOf(in);

  VsInfoLog wave;
  ASSERT_EQ(wave.read_from(in), 1);
  EXPECT_EQ(in.readableSize(), 0);
  ASSERT_EQ(wave.leftFighters.size(), 1u);
  EXPECT_EQ(wave.leftFighters[0]->name, "A");
  EXPECT_EQ(wave.leftFighters[0]->stats[1], 1203);
  EXPECT_EQ(wave.leftFighters[0]->ownSkillName, "B");
  EXPECT_TRUE(wave.rightFighters.empty());
  ASSERT_EQ(wave.turns.size(), 1u);
  ASSERT_EQ(wave.turns[0]->actions.size(), 1u);
  // A reference into the tree that wave owns, so it is valid only while wave keeps its turns.
  const FigtLog& action = *wave.turns[0]->actions[0];
  // The actor is held by pointer and created during the read; the lines below dereference it.
  ASSERT_NE(action.actor, nullptr);
  EXPECT_EQ(action.actor->skillId, 131004);
  ASSERT_EQ(action.actor->buffs.size(), 1u);
  EXPECT_EQ(action.actor->buffs[0]->subType, 9);
  EXPECT_EQ(action.actor->buffs[0]->value, -250);
  EXPECT_EQ(action.actor->spirit, 140);
  // The two target lists sit side by side on the wire. The first is empty and the second holds one
  // record, so swapping them would be noticed.
  EXPECT_TRUE(action.targets.empty());
  ASSERT_EQ(action.targets2.size(), 1u);
  EXPECT_EQ(action.targets2[0]->fighterId, 22);
  EXPECT_EQ(action.targets2[0]->hp, 10);

  ByteBuf out;
  wave.write_to(out);
  // Equal bytes also cover the fields that have no check of their own above.
  EXPECT_EQ(bytesOf(out), wire);
}

TEST(BattleMessages, GuildFightNamesAreThreeStringsWithoutACount) {
  ResAllFightLogMessage log;
  log.kind = 3;
  log.won = 1;
  // Lengths 1, 2 and 0 show that an empty name still takes up its four-byte length, which keeps
  // the later names in their places.
  log.names = {"m", "ab", ""};
  // Four int16 values without a count. The -1 goes out as 0xff, 0xff.
  log.numbers = {3, 0, 12, -1};
  ByteBuf buf;
  log.write_to(buf);
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{
                              3, 1,                           // kind, won
                              0, 0, 0, 1, 'm',                // names
                              0, 0, 0, 2, 'a', 'b',           //
                              0, 0, 0, 0,                     //
                              0, 3, 0, 0, 0, 12, 0xff, 0xff,  // numbers
                              0, 0}));                        // waves
}
