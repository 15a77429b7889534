/*
 * Checks the text helpers of Tool: splitting by a separator, splitting into numbers, cutting UTF-8
 * into characters, and the filter and name check that use a word list. The first group are static
 * functions and need no set-up. The second group goes through the Tool singleton, so each test
 * points the file search at a folder before its first getInstance.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Tool.h"
#include "platform/files/FileUtils.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace {

using Pieces = std::vector<std::string>;

// The result has one piece more than there are separators, so empty text gives one empty piece. In
// "a::b::::c" the four colons are two separators with an empty piece between them.
TEST(ToolTest, SplittingKeepsEmptyPieces) {
  const struct {
    std::string text;
    std::string separator;
    Pieces pieces;
  } cases[] = {
      {"a,b", ",", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,", ",", {"a", ""}},
      {"", ",", {""}},
      {"abc", ",", {"abc"}},
      {"1|21001|2", "|", {"1", "21001", "2"}},
      {"a::b::::c", "::", {"a", "b", "", "c"}},
      {"甲，乙，丙", "，", {"甲", "乙", "丙"}},
      {"a,b", "", {"a,b"}},  // nothing to split at
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pieces, Tool::splistStr(c.text, c.separator)) << "'" << c.text << "' at '" << c.separator << "'";
  }
}

TEST(ToolTest, SplittingIntoNumbersReadsAsAtoi) {
  EXPECT_EQ((std::vector<int>{10, 20, 30}), Tool::splist("10,20,30", ","));
  EXPECT_EQ((std::vector<int>{42}), Tool::splist("42", ","));
  // As with atoi, an empty piece and "y" give 0, and "3x" gives 3 because reading stops at the
  // first other character.
  EXPECT_EQ((std::vector<int>{1, 0, 3, 0, -5}), Tool::splist("1,,3x,y,-5", ","));
  EXPECT_EQ((std::vector<int>{0}), Tool::splist("", ","));
}

TEST(ToolTest, Utf8CharactersFollowTheirFirstByte) {
  // Characters are added behind what the vector already holds, and the return value is its size
  // afterwards: "old" and two new entries make 3.
  std::vector<std::string> out = {"old"};
  EXPECT_EQ(3, Tool::utf8_to_charset("a武", out));
  EXPECT_EQ((std::vector<std::string>{"old", "a", "武"}), out);

  out.clear();
  EXPECT_EQ(4, Tool::utf8_to_charset("é𠀀 z", out));
  EXPECT_EQ((std::vector<std::string>{"é", "𠀀", " ", "z"}), out);

  out.clear();
  // The last character has two of its three bytes. Those two must come back as one piece, without
  // reading past the end of the text.
  const std::string cutShort = std::string("x") + std::string("武").substr(0, 2);
  EXPECT_EQ(2, Tool::utf8_to_charset(cutShort, out));
  EXPECT_EQ(std::string("武").substr(0, 2), out[1]);

  out.clear();
  EXPECT_EQ(0, Tool::utf8_to_charset("", out));
}

// Releases the Tool before and after each test, so that a word list loaded from one folder does
// not reach the next test. The search paths are shared by the whole process and are therefore
// saved and restored.
class ToolWordListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = platform::FileUtils::getInstance()->getSearchPaths();
    Tool::Release();
  }
  void TearDown() override {
    Tool::Release();
    platform::FileUtils::getInstance()->setSearchPaths(m_saved);
  }
  void useFolder(const std::string& folder) { platform::FileUtils::getInstance()->setSearchPaths({folder}); }

 private:
  std::vector<std::string> m_saved;
};

TEST_F(ToolWordListTest, ListDropsEmptyPieces) {
  useFolder(testing_support::fixtureDir("app"));
  EXPECT_EQ((Pieces{"abc", "xyz", "坏人", "𠀀𠀁"}), Tool::getInstance()->getWords());
  EXPECT_EQ(Tool::getInstance(), Tool::instance.load());
}

// A listed word becomes two asterisks whatever its length, so "abcabc" turns into four. A single
// character out of a listed word is left as it is.
TEST_F(ToolWordListTest, FilterReplacesEveryOccurrence) {
  useFolder(testing_support::fixtureDir("app"));
  Tool* tool = Tool::getInstance();
  const struct {
    std::string text;
    std::string filtered;
  } cases[] = {
      {"abc and abc", "** and **"},
      {"abcabc", "****"},
      {"xyz abc", "** **"},
      {"你是坏人吗坏人", "你是**吗**"},
      {"a𠀀𠀁b", "a**b"},
      {"𠀀 alone", "𠀀 alone"},
      {"clean 文字", "clean 文字"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filtered, tool->isHeifa(c.text)) << c.text;
}

// A space or a listed word anywhere in the name rejects it. An empty name passes while a null one
// does not, so passing says nothing about whether a name was entered.
TEST_F(ToolWordListTest, NameCheck) {
  useFolder(testing_support::fixtureDir("app"));
  Tool* tool = Tool::getInstance();
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"令狐冲", true},
      {"令狐 冲", false},    // a space between Chinese characters
      {"大坏人", false},     // holds a listed word
      {"Li小龙88", true},    // mixed
      {"Liabc", false},
      {"𠀂侠", true},        // four-byte characters that are not listed
      {"侠𠀀𠀁", false},
      {" ", false},
      {"", true},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    // Streaming a null char pointer is not allowed, hence the replacement text in the message.
    EXPECT_EQ(c.ok, tool->isOkCreateName(c.name)) << (c.name != nullptr ? c.name : "(null)");
  }
}

TEST_F(ToolWordListTest, FirstUseFromSeveralThreadsMakesOneTool) {
  useFolder(testing_support::fixtureDir("app"));
  Tool* seen[4] = {};
  std::vector<std::thread> threads;
  // Each thread writes to its own slot, and the slots are read after the joins, so the test adds
  // no race of its own.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = Tool::getInstance(); });
  for (auto& thread : threads) thread.join();
  for (Tool* tool : seen) EXPECT_EQ(seen[0], tool);
  EXPECT_EQ(4u, seen[0]->getWords().size());
}

// Without a list the filter changes nothing and listed words pass the name check, but the rule
// about spaces still holds because it does not depend on the list.
TEST_F(ToolWordListTest, MissingListFiltersNothing) {
  testing_support::TempDir empty;
  useFolder(empty.path());
  Tool* tool = Tool::getInstance();
  EXPECT_TRUE(tool->getWords().empty());
  EXPECT_EQ("abc and abc", tool->isHeifa("abc and abc"));
  EXPECT_TRUE(tool->isOkCreateName("abc坏人"));
  EXPECT_FALSE(tool->isOkCreateName("a b"));
}

}  // namespace
