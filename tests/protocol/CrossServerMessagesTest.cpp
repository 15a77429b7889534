/*
 * Covers the cross-server tournament records, whose final rounds hold pairs, pairs hold fighters
 * and a log, and logs hold waves. makePair builds tagged samples that the clone and round-trip
 * cases share. Three behaviours are kept apart: writing treats an absent log as an empty one,
 * reading creates a log, and cloning leaves an absent one absent. The reset cases check that owned
 * records and plain value lists are emptied while scalars stay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/CrossServerMessages.h"
#include "protocol/MessageJson.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// Builds a pair with two fighters whose values derive from the tag, so a record that ends up in
// the wrong place is recognisable. Tag 101 gives fighters 1010 and 1011 and a value5 of -101.
// Without withLog the log pointer stays null.
std::unique_ptr<WulinPair> makePair(int32_t tag, bool withLog) {
  auto pair = std::make_unique<WulinPair>();
  pair->value1 = tag;
  for (int i = 0; i < 2; ++i) {
    auto fighter = std::make_unique<WulinFighter>();
    fighter->value2 = tag * 10 + i;
    fighter->text1 = "侠" + std::to_string(i);
    fighter->values = {1, 2, 3, tag};
    pair->fighters.push_back(std::move(fighter));
  }
  if (withLog) {
    pair->log = std::make_unique<WulinFightLog>();
    pair->log->value1 = tag;
    auto wave = std::make_unique<VsInfoLog>();
    // A blank fighter is enough here, since the wave only needs a non-empty list at its innermost
    // level.
    wave->leftFighters.push_back(std::make_unique<FigtSimpleInfo>());
    pair->log->waves.push_back(std::move(wave));
  }
  pair->value5 = -tag;
  return pair;
}

}  // namespace

TEST(CrossServerMessages, FinalRoundWithEmptyStagesIsFourteenBytes) {
  // Four bytes for value1 and five stage lists of two count bytes each.
  WulinFinalRound round;
  round.value1 = 0x11;
  ByteBuf buf;
  round.write_to(buf);
  std::vector<unsigned char> expected(14, 0);
  // Index 3 is the low byte of the big-endian value1.
  expected[3] = 0x11;
  EXPECT_EQ(bytesOf(buf), expected);
}

TEST(CrossServerMessages, PairAlwaysCarriesItsLog) {
  ByteBuf blank;
  // The 18 bytes of a blank log reappear as one term in the size of a blank pair below.
  WulinFightLog().write_to(blank);
  EXPECT_EQ(blank.readableSize(), 18);

  // An unset log still goes out as an empty one, so the bytes match a pair holding one.
  WulinPair unset;
  WulinPair held;
  held.log = std::make_unique<WulinFightLog>();
  ByteBuf unsetBuf;
  ByteBuf heldBuf;
  unset.write_to(unsetBuf);
  held.write_to(heldBuf);
  // The terms follow the pair's fields, with the count of its fighters second and its log fifth,
  // and give 52 bytes.
  EXPECT_EQ(unsetBuf.readableSize(), 4 + 2 + 8 + 8 + 18 + 4 + 8);
  EXPECT_EQ(bytesOf(unsetBuf), bytesOf(heldBuf));

  // Read back, the log is always there.
  WulinPair back;
  // A pair with a null log therefore doesn't come back identical: after the trip it holds an empty
  // log.
  back.read_from(unsetBuf);
  EXPECT_NE(back.log, nullptr);
}

TEST(CrossServerMessages, PairCloneKeepsAnAbsentLogAbsent) {
  auto withoutLog = makePair(1, false);
  auto copy = withoutLog->clone();
  // A clone that went through the wire format would hold an empty log here, so copying has to test
  // the pointer itself.
  EXPECT_EQ(copy->log, nullptr);
  ASSERT_EQ(copy->fighters.size(), 2u);
  // values[3] is the tag given to makePair, here 1.
  EXPECT_EQ(copy->fighters[1]->values[3], 1);

  auto withLog = makePair(2, true);
  auto logCopy = withLog->clone();
  ASSERT_NE(logCopy->log, nullptr);
  // Different addresses prove a deep copy. A shared log would tie the two owners together and let
  // a change in one show in the other.
  EXPECT_NE(logCopy->log.get(), withLog->log.get());
  EXPECT_EQ(logCopy->log->value1, 2);
  ASSERT_EQ(logCopy->log->waves.size(), 1u);
  EXPECT_NE(logCopy->log->waves[0].get(), withLog->log->waves[0].get());
}

TEST(CrossServerMessages, FourListLevelsComeBackUnchanged) {
  ReqWulinFinalRoundUpdateMessage update;
  // Two groups with tags such as 101, 102 and 105, or 201, 202 and 205, give every pair its own
  // values. Filling the first and the last stage and leaving those between empty shows whether
  // pairs move to another stage.
  for (int32_t group = 1; group <= 2; ++group) {
    auto round = std::make_unique<WulinFinalRound>();
    round->value1 = group;
    round->pairs1.push_back(makePair(group * 100 + 1, true));
    round->pairs1.push_back(makePair(group * 100 + 2, true));
    round->pairs5.push_back(makePair(group * 100 + 5, true));
    update.finals.push_back(std::move(round));
  }
  ByteBuf buf;
  update.write_to(buf);
  ReqWulinFinalRoundUpdateMessage back;
  back.read_from(buf);
  EXPECT_EQ(buf.readableSize(), 0);
  // Comparing as JSON checks the whole tree at once, without a line for each field.
  EXPECT_EQ(protocol_json::toJson(back), protocol_json::toJson(update));
  ASSERT_EQ(back.finals.size(), 2u);
  ASSERT_EQ(back.finals[1]->pairs5.size(), 1u);
  // The deepest list is checked directly too, as equal JSON alone would not show that it was
  // filled.
  EXPECT_EQ(back.finals[1]->pairs5[0]->log->waves[0]->leftFighters.size(), 1u);

  auto copy = update.clone();
  // The innermost objects must differ in address, or the copy would be deep at the upper levels
  // only.
  EXPECT_NE(copy->finals[0]->pairs1[0]->log->waves[0].get(), update.finals[0]->pairs1[0]->log->waves[0].get());

  // Every level is owned once: reset and the destructors of all three copies must not double free
  // (checked by the sanitizer build).
  back.reset();
  EXPECT_TRUE(back.finals.empty());
}

TEST(CrossServerMessages, ResetAlsoEmptiesNumberAndStringLists) {
  ReqWulinPlayerInfoMessage ids;
  // These lists hold plain values and not owned records, so they are a separate case for reset to
  // clear.
  ids.ids = {1, 2};
  ids.reset();
  EXPECT_TRUE(ids.ids.empty());

  ResWulinPlayerInfoMessage texts;
  texts.texts = {"a", "b"};
  texts.reset();
  EXPECT_TRUE(texts.texts.empty());

  WinnerInfo winner;
  winner.value1 = 3;
  winner.ids = {9};
  winner.reset();
  EXPECT_TRUE(winner.ids.empty());
  // The scalar beside the cleared list keeps its value.
  EXPECT_EQ(winner.value1, 3);

  // The reward message owns the winners; its reset destroys them.
  ReqWulinFinalRoundRewardMessage reward;
  reward.winners.push_back(std::make_unique<WinnerInfo>());
  reward.reset();
  EXPECT_TRUE(reward.winners.empty());
}
