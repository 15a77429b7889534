/*
 * Checks how property list tables are read, written and scrambled. Test tables are written into a
 * temporary tree that FileUtils points at, then loaded as a Dictionary or a ValueMap, and the
 * tests look at keys, values and log lines. Failed loads are checked on both results: the caller
 * gets null or an empty table, and a log line tells why. The scrambling tests compare the fast
 * code with a slow reference written out here, so the byte format cannot drift without a failure.
 * Search paths and the scramble key are process-wide, which is why the fixture sets and restores
 * them around a test.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/data/Dictionary.h"
#include "platform/data/PropertyList.h"
#include "platform/data/TableScrambler.h"
#include "platform/engine/Ref.h"
#include "platform/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/SamplePlistTable.h"
#include "support/TempDir.h"

namespace {

using namespace platform;
using testing_support::readFixtureFile;
using testing_support::writeFixtureFile;

const char* const kTable = testing_support::kSamplePlistTable;

// The process-wide FileUtils pointed at a temporary tree for the test's life.
class PlistFixture : public ::testing::Test {
 protected:
  // The old paths are saved before anything is changed. With no search paths, relative names can
  // only be found under the temporary assets root.
  void SetUp() override {
    auto* files = FileUtils::getInstance();
    m_oldSearch = files->getSearchPaths();
    m_oldRoot = files->getDefaultResourceRootPath();
    m_oldWritable = files->getWritablePath();
    files->setSearchPaths({});
    files->setDefaultResourceRootPath(m_dir.file("assets/"));
    files->setWritablePath(m_dir.file("writable/"));
    // Set here as well as in TearDown, so a test starts from the default key whatever ran before
    // it.
    setTableScrambleKey(kDefaultTableScrambleKey);
  }
  void TearDown() override {
    // Lets go of the tables the test left in the pool; no frame runs here to drain it.
    AutoreleasePool::getInstance().clear();
    auto* files = FileUtils::getInstance();
    files->setSearchPaths(m_oldSearch);
    files->setDefaultResourceRootPath(m_oldRoot);
    files->setWritablePath(m_oldWritable);
    setTableScrambleKey(kDefaultTableScrambleKey);
  }
  // Gives the full path for writing a fixture; the loaders are then given the name without
  // "assets/".
  std::string asset(const std::string& name) const { return m_dir.file("assets/" + name); }

  // Destroyed after TearDown, when FileUtils is already back on its old paths.
  testing_support::TempDir m_dir;
  std::vector<std::string> m_oldSearch;
  std::string m_oldRoot, m_oldWritable;
};

using DictionaryTest = PlistFixture;

TEST_F(DictionaryTest, ReadsEveryElementTypeAsTheTablesAreRead) {
  writeFixtureFile(asset("Config/T.xml"), kTable);
  RefPtr<Dictionary> table = loadDictionaryFromFile("Config/T.xml");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->count(), 3u);
  // Keys compare as text, so "1001" comes before "999".
  EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"1001", "999", "title"}));  // byte order

  Dictionary* row = table->dictionaryForKey("1001");
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->valueForKey("name")->getCString(), "青峰剑");
  EXPECT_EQ(row->valueForKey("lv")->intValue(), 12);
  EXPECT_DOUBLE_EQ(row->valueForKey("rate")->doubleValue(), 0.25);
  EXPECT_TRUE(row->valueForKey("on")->boolValue());
  EXPECT_FALSE(row->valueForKey("off")->boolValue());
  // A value that is a single space is kept, not trimmed.
  EXPECT_EQ(row->valueForKey("space")->getString(), " ");
  EXPECT_EQ(row->valueForKey("text")->intValue(), 3);  // leading number
  // valueForKey gives an empty text for a missing key, so calls can be chained on it; objectForKey
  // gives null.
  EXPECT_EQ(row->valueForKey("missing")->getString(), "");
  EXPECT_EQ(row->valueForKey("missing")->intValue(), 0);
  EXPECT_EQ(table->objectForKey("1002"), nullptr);
  EXPECT_STREQ(table->valueForKey("title")->getCString(), "剑影 😀");
  EXPECT_EQ(table->valueForKey("999")->getString(), "");  // a row is not text

  auto* list = dynamic_cast<Array*>(table->dictionaryForKey("999")->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2u);
  EXPECT_EQ(dynamic_cast<String*>(list->objectAtIndex(1))->intValue(), -4);
  // An index past the end gives null.
  EXPECT_EQ(list->objectAtIndex(2), nullptr);
}

TEST_F(DictionaryTest, WriteToFileRoundTripsAndStaysInTheWritablePath) {
  writeFixtureFile(asset("Config/T.xml"), kTable);
  RefPtr<Dictionary> table = loadDictionaryFromFile("Config/T.xml");
  ASSERT_TRUE(table);
  Dictionary* completed = Dictionary::create();
  completed->setObject(String::create("Config"), "a.xml");
  table->setObject(completed, "completed");
  // Setting null removes the key, which the reload below confirms.
  table->setObject(nullptr, "title");
  ASSERT_TRUE(FileUtils::getInstance()->createDirectory("download"));
  ASSERT_TRUE(table->writeToFile("download/complete.xml"));

  // Read back by its full path, because relative names are looked up under the assets root.
  RefPtr<Dictionary> again = loadDictionaryFromFile(FileUtils::getInstance()->getWritablePath() + "download/complete.xml");
  ASSERT_TRUE(again);
  // Comparing the XML covers the whole tree, nested rows and value kinds included.
  EXPECT_EQ(again->toXml(), table->toXml());
  EXPECT_STREQ(again->dictionaryForKey("completed")->valueForKey("a.xml")->getCString(), "Config");
  EXPECT_EQ(again->objectForKey("title"), nullptr);
  EXPECT_TRUE(again->dictionaryForKey("1001")->valueForKey("on")->boolValue());
  // The number is written as an integer element again, not as a string.
  EXPECT_NE(again->toXml().find("<integer>12</integer>"), std::string::npos);

  testing_support::LogCapture logs;
  // The ".." leads out of the writable path, so nothing is written and the call returns false.
  EXPECT_FALSE(table->writeToFile("../escape.xml"));
  EXPECT_TRUE(logs.contains("outside the writable path"));
}

TEST_F(DictionaryTest, MissingOrBrokenFilesGiveEmptyTablesWithALogLine) {
  // Five ways to be unusable: a wrong closing tag, a text cut off, a value without a key, a root
  // that is not a dictionary, and an element that is not supported. none.xml in the list below is
  // never written.
  writeFixtureFile(asset("broken.xml"), "<plist><dict><key>a</key><string>x</dict></plist>");
  writeFixtureFile(asset("truncated.xml"), std::string(kTable).substr(0, 200));
  writeFixtureFile(asset("keyless.xml"), "<plist><dict><string>x</string></dict></plist>");
  writeFixtureFile(asset("array.xml"), "<plist><array><string>x</string></array></plist>");
  writeFixtureFile(asset("date.xml"), "<plist><dict><key>a</key><date>2020</date></dict></plist>");
  for (const char* name : {"none.xml", "broken.xml", "truncated.xml", "keyless.xml", "array.xml", "date.xml"}) {
    // A new capture for every file, so an earlier file's log line cannot satisfy the check for
    // this one.
    testing_support::LogCapture logs;
    EXPECT_FALSE(loadDictionaryFromFile(name)) << name;
    // Unlike loadDictionaryFromFile, this never gives null for a failed load but an empty table.
    Dictionary* table = Dictionary::createWithContentsOfFile(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_EQ(table->count(), 0u) << name;
    EXPECT_TRUE(getValueMapFromFile(name).empty()) << name;
    EXPECT_TRUE(logs.contains(name)) << name;
  }
}

TEST_F(DictionaryTest, ValueMapReadsTheLanguageFile) {
  writeFixtureFile(asset("lang/zh-cn"), R"(<plist><dict><key>X_LEVEL_OPEN</key><string>%d级开放</string>
      <key>n</key><integer>7</integer><key>r</key><real>1.5</real><key>b</key><true/>
      <key>v</key><array><integer>1</integer><dict/></array></dict></plist>)");
  ValueMap lang = getValueMapFromFile("lang/zh-cn");
  // The format mark comes through as plain text.
  EXPECT_EQ(lang["X_LEVEL_OPEN"].asString(), "%d级开放");
  EXPECT_EQ(lang["n"].asInt(), 7);
  // The same entry reads as a number or as text.
  EXPECT_EQ(lang["n"].asString(), "7");
  EXPECT_DOUBLE_EQ(lang["r"].asDouble(), 1.5);
  EXPECT_TRUE(lang["b"].asBool());
  ASSERT_EQ(lang["v"].asValueVector().size(), 2u);
  // The self-closing <dict/> becomes an empty map, not a missing item.
  EXPECT_EQ(lang["v"].asValueVector()[1].getType(), Value::Type::Map);
  EXPECT_EQ(lang.count("absent"), 0u);

  ASSERT_TRUE(writeValueMapToFile(lang, "lang.xml"));
  // Equality here takes in the nested array and the map inside it.
  EXPECT_EQ(getValueMapFromFile(FileUtils::getInstance()->getWritablePath() + "lang.xml"), lang);
}

// ---- scrambling

using ScrambleTest = PlistFixture;

TEST_F(ScrambleTest, ScrambledTableLoadsWithTheOptionOnlyAndTheKeyIsASetting) {
  std::string scrambled = scrambleTable(kTable, kDefaultTableScrambleKey);
  EXPECT_EQ(scrambled.compare(0, 4, "WXTS"), 0);
  // A key that is plain to see in the source table must not show in the scrambled bytes.
  EXPECT_EQ(scrambled.find("1001"), std::string::npos);
  writeFixtureFile(asset("Config/S.xml"), scrambled);

  // The true is the option that tells the loader to expect a scrambled table.
  RefPtr<Dictionary> table = loadDictionaryFromFile("Config/S.xml", {true});
  ASSERT_TRUE(table);
  EXPECT_STREQ(table->dictionaryForKey("1001")->valueForKey("name")->getCString(), "青峰剑");
  {
    testing_support::LogCapture logs;
    // Without the option the bytes go to the parser as they are, and it rejects them.
    EXPECT_FALSE(loadDictionaryFromFile("Config/S.xml"));
    EXPECT_TRUE(logs.contains("does not parse"));
  }
  {
    // A plain table where scrambling is expected is refused, not guessed at.
    writeFixtureFile(asset("Config/P.xml"), kTable);
    testing_support::LogCapture logs;
    EXPECT_FALSE(loadDictionaryFromFile("Config/P.xml", {true}));
    EXPECT_TRUE(logs.contains("not scrambled"));
  }
  setTableScrambleKey("another deployment");
  // The file has not changed, but it was scrambled with the former key, so it no longer loads.
  EXPECT_FALSE(loadDictionaryFromFile("Config/S.xml", {true}));
  writeFixtureFile(asset("Config/K.xml"), scrambleTable(kTable, "another deployment"));
  EXPECT_TRUE(loadDictionaryFromFile("Config/K.xml", {true}));
}

TEST_F(ScrambleTest, TruncatedOrGarbledTablesGiveAnEmptyTableAndALogLine) {
  const std::string good = scrambleTable(kTable, kDefaultTableScrambleKey);
  std::string flipped = good;
  // Changes one bit in the middle of the file.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x20);
  std::string badVersion = good;
  // Byte 4 holds the version; 1 and 2 are the ones in use, so 3 must be turned down.
  badVersion[4] = 3;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"cut-body", good.substr(0, good.size() - 10)},
      {"cut-header", good.substr(0, 10)},
      {"flipped", flipped},
      {"version", badVersion},
      {"padded", good + "x"},
  };
  for (const auto& [name, bytes] : cases) {
    writeFixtureFile(asset(name), bytes);
    testing_support::LogCapture logs;
    Dictionary* table = Dictionary::createWithContentsOfFile(name, {true});
    EXPECT_EQ(table->count(), 0u) << name;
    EXPECT_TRUE(getValueMapFromFile(name, {true}).empty()) << name;
    EXPECT_TRUE(logs.contains(name)) << name;
  }
}

TEST(TableScrambler, RoundTripsEveryLength) {
  // 7, 8 and 9 lie around the 8-byte word the stream is made in, and 0 leaves a header with no
  // body.
  for (size_t length : {0, 1, 7, 8, 9, 1000}) {
    std::string plain(length, '\0');
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 31);
    auto scrambled = scrambleTable(plain, "k");
    EXPECT_EQ(scrambled.size(), plain.size() + kTableScrambleHeaderSize);
    // "?" stands in for a failed unscramble, so a failure cannot pass for the empty text at length
    // 0.
    EXPECT_EQ(unscrambleTable(scrambled, "k", "t").value_or("?"), plain) << length;
  }
}

// The format as the header describes it, a byte and a bit at a time: the word-at-a-time code
// must give the same bytes, or shipped tables stop loading. Version 1 carries an FNV-1a hash,
// version 2 a CRC-32C.
std::string referenceScramble(const std::string& plain, const std::string& key, int version) {
  // The key is folded into the starting state a byte at a time, xor first and then multiply;
  // swapping the two would give another stream.
  uint64_t state = 14695981039346656037ull;
  for (unsigned char byte : key) {
    state ^= byte;
    state *= 1099511628211ull;
  }
  uint32_t hash = 2166136261u;
  if (version == 1) {
    for (unsigned char byte : plain) {
      hash ^= byte;
      hash *= 16777619u;
    }
  } else {
    // Starts with every bit set and is inverted at the end. A step shifts right by one and applies
    // the polynomial only when the bit shifted out was 1. For an empty text the result is 0.
    hash = 0xFFFFFFFFu;
    for (unsigned char byte : plain) {
      hash ^= byte;
      for (int bit = 0; bit < 8; ++bit) hash = (hash & 1u) ? (hash >> 1) ^ 0x82F63B78u : hash >> 1;
    }
    hash = ~hash;
  }
  // The header is 16 bytes: four letters, the version, three zeros, then the text's length and its
  // hash.
  std::string out = "WXTS";
  out += static_cast<char>(version);
  out.append(3, '\0');
  // The hash is taken over the plain text, so a wrong key shows up only after unscrambling. Both
  // numbers go low byte first: a length of 9 is stored as 9, 0, 0, 0.
  for (uint32_t value : {static_cast<uint32_t>(plain.size()), hash}) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  uint64_t z = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    // A new 64-bit word is mixed for every 8 bytes of text, and the state moves on by a fixed
    // step, so word n depends only on the key and n.
    if (i % 8 == 0) {
      state += 0x9E3779B97F4A7C15ull;
      z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      z ^= z >> 31;
    }
    // Bytes of the word are used from the lowest up: text byte 10 takes the second word shifted by
    // 16. As this is an xor, the same stream turns the text back.
    out += static_cast<char>(static_cast<unsigned char>(plain[i]) ^ ((z >> (8 * (i % 8))) & 0xFF));
  }
  return out;
}

TEST(TableScrambler, WordWiseStreamMatchesTheDocumentedByteStream) {
  // The check value of the usual CRC-32C test vector.
  EXPECT_EQ(tableCrc32c("123456789", 9), 0xE3069283u);
  // Long texts are checked and unscrambled in three stretches side by side: lengths about the
  // point where that starts, and ones that leave stretches and a tail of every size.
  for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 1003, 4095, 4096, 4097, 4103, 12291, 100003}) {
    std::string plain(length, '\0');
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 131 + 7);
    // The expected bytes come from the slow reference and not from scrambleTable, so a mistake
    // shared by scrambling and unscrambling would still show.
    const std::string expected = referenceScramble(plain, "wuxia-config-tables", kTableScrambleVersion);
    EXPECT_EQ(scrambleTable(plain, "wuxia-config-tables"), expected) << length;

    // Files of the first version (FNV-1a check) still load, and are still checked.
    std::string old = referenceScramble(plain, "wuxia-config-tables", 1);
    EXPECT_EQ(unscrambleTable(old, "wuxia-config-tables", "t").value_or("?"), plain) << length;
    // An empty text has no body byte to damage.
    if (length > 0) {
      // Flips the lowest bit of the first body byte, which the old hash has to catch.
      old[kTableScrambleHeaderSize] = static_cast<char>(old[kTableScrambleHeaderSize] ^ 1);
      testing_support::LogCapture oldLogs;
      EXPECT_FALSE(unscrambleTable(old, "wuxia-config-tables", "t")) << length;
      EXPECT_TRUE(oldLogs.contains("does not unscramble cleanly")) << length;
    }

    std::string inPlace = expected;
    ASSERT_TRUE(unscrambleTableInPlace(inPlace, "wuxia-config-tables", "t")) << length;
    // Only the body is turned back. The header stays in front, so a caller must skip it to reach
    // the text.
    EXPECT_EQ(inPlace.substr(kTableScrambleHeaderSize), plain) << length;
    EXPECT_EQ(inPlace.substr(0, kTableScrambleHeaderSize), expected.substr(0, kTableScrambleHeaderSize));

    std::string wrongKey = expected;
    testing_support::LogCapture logs;
    // With an empty body the key has nothing to act on and the check still holds, so even a wrong
    // key succeeds; at the other lengths it must fail.
    EXPECT_EQ(unscrambleTableInPlace(wrongKey, "other", "t"), length == 0) << length;
  }
}

// Files that list their keys out of order or twice read as before: byte order of the keys, the
// later of two equal keys; equal texts of different elements keep their own kinds.
TEST_F(DictionaryTest, KeysOutOfOrderOrRepeatedReadInByteOrderWithTheLaterValue) {
  writeFixtureFile(asset("T.xml"),
                   "<plist><dict>"
                   "<key>b</key><integer>1</integer>"
                   "<key>a</key><string>1</string>"
                   "<key>c</key><real>1</real>"
                   "<key>a</key><string>2</string>"
                   "<key>d</key><array><string>1</string><integer>1</integer><true/></array>"
                   "<key>b</key><integer>1</integer>"
                   "</dict></plist>");
  RefPtr<Dictionary> table = loadDictionaryFromFile("T.xml");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The second "a" replaces the first, although "c" was read in between.
  EXPECT_EQ(table->valueForKey("a")->getString(), "2");
  EXPECT_EQ(table->valueForKey("b")->kind(), String::Kind::Integer);
  EXPECT_EQ(table->valueForKey("c")->kind(), String::Kind::Real);
  auto* list = dynamic_cast<Array*>(table->objectForKey("d"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3u);
  // Three items whose values look alike; the first two have the same text "1" but must not be
  // merged into one object of one kind.
  EXPECT_EQ(static_cast<String*>(list->objectAtIndex(0))->kind(), String::Kind::String);
  EXPECT_EQ(static_cast<String*>(list->objectAtIndex(1))->kind(), String::Kind::Integer);
  EXPECT_TRUE(static_cast<String*>(list->objectAtIndex(2))->boolValue());
  // b was given twice with the same value and must come out as an integer.
  EXPECT_NE(table->toXml().find("<key>b</key>\n\t\t<integer>1</integer>"), std::string::npos) << table->toXml();
}

TEST_F(DictionaryTest, RowsOfOneLayoutAndRowsOfAnotherEachReadInKeyOrder) {
  // Rows sharing an unordered layout with a repeated key, a row of another layout (with a nested
  // row of the first) between them, and the first layout again.
  auto row = [](const std::string& value) {
    return "<dict><key>type</key><string>t" + value + "</string><key>exp</key><string>e" + value +
           "</string><key>type</key><string>T" + value + "</string><key>a</key><string>a" + value +
           "</string></dict>";
  };
  writeFixtureFile(asset("Rows.xml"), "<plist><dict>"
                                      "<key>3</key>" + row("3") +
                                      "<key>1</key>" + row("1") +
                                      "<key>2</key><dict><key>z</key>" + row("n") +
                                      "<key>b</key><string>b2</string></dict>"
                                      "<key>10</key>" + row("10") + "</dict></plist>");
  RefPtr<Dictionary> table = loadDictionaryFromFile("Rows.xml");
  ASSERT_TRUE(table);
  // Byte order again: "10" sorts between "1" and "2".
  EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"1", "10", "2", "3"}));
  for (const char* id : {"1", "3", "10"}) {
    // Row "2" is left out of this loop because it has its own layout; it is checked below.
    const Dictionary* read = table->dictionaryForKey(id);
    ASSERT_NE(read, nullptr) << id;
    EXPECT_EQ(read->allKeys(), (std::vector<std::string>{"a", "exp", "type"})) << id;
    EXPECT_EQ(read->valueForKey("type")->getString(), std::string("T") + id);
    EXPECT_EQ(read->valueForKey("exp")->getString(), std::string("e") + id);
  }
  const Dictionary* other = table->dictionaryForKey("2");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->allKeys(), (std::vector<std::string>{"b", "z"}));
  ASSERT_NE(other->dictionaryForKey("z"), nullptr);
  // The nested row reads like its siblings even though it sits inside a row of another layout.
  EXPECT_EQ(other->dictionaryForKey("z")->valueForKey("type")->getString(), "Tn");
}

TEST_F(DictionaryTest, DeeplyNestedRowsEachKeepTheirOwnKeyOrder) {
  // Twenty levels, each a dictionary whose keys come out of order and differ from its parent's,
  // with a last key after the nested one: every level reads in key order whatever its depth.
  std::string xml = "<plist>";
  // Opens a level and leaves its "n" without a value, so the next level, or the leaf at the end,
  // becomes that value.
  for (int level = 0; level < 20; ++level) {
    const std::string name = std::to_string(level);
    xml += "<dict><key>z" + name + "</key><string>" + name + "</string><key>n</key>";
  }
  xml += "<string>leaf</string>";
  // Closes from the inside out. A level's last key is read only after the levels below it are
  // complete, so the parser must still know that level's earlier keys.
  for (int level = 19; level >= 0; --level) xml += "<key>a" + std::to_string(level) + "</key><integer>1</integer></dict>";
  writeFixtureFile(asset("Deep.xml"), xml + "</plist>");
  RefPtr<Dictionary> table = loadDictionaryFromFile("Deep.xml");
  ASSERT_TRUE(table);
  const Dictionary* level = table.get();
  for (int depth = 0; depth < 20; ++depth) {
    ASSERT_NE(level, nullptr) << depth;
    const std::string name = std::to_string(depth);
    EXPECT_EQ(level->allKeys(), (std::vector<std::string>{"a" + name, "n", "z" + name})) << depth;
    EXPECT_EQ(level->valueForKey("z" + name)->getString(), name);
    // Only the innermost "n" is text; further out it is the next dictionary.
    if (depth == 19) {
      EXPECT_EQ(level->valueForKey("n")->getString(), "leaf");
    }
    // After the last level the result is not used, because the loop ends.
    level = level->dictionaryForKey("n");
  }
}

TEST_F(DictionaryTest, SetAndRemoveKeepTheKeysInByteOrder) {
  RefPtr<Dictionary> table = Dictionary::create();
  // The second "b" replaces the first, so five calls leave four keys.
  for (const char* key : {"m", "b", "z", "a", "b"}) table->setObject(String::create(key), key);
  EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"a", "b", "m", "z"}));
  table->removeObjectForKey("m");
  table->setObject(nullptr, "a");
  // Removing a key that is not there changes nothing.
  table->removeObjectForKey("absent");
  EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"b", "z"}));
  EXPECT_EQ(table->objectForKey("m"), nullptr);
  EXPECT_EQ(table->valueForKey("z")->getString(), "z");
}

// Names that share a first letter with a plist element are not that element.
TEST_F(DictionaryTest, ElementNamesAreMatchedWhole) {
  // Covers both directions: "str" is only the beginning of a known name, while "integers" has a
  // known name as its beginning. Comparing the first letters alone would let either through.
  for (const char* element : {"<data>1</data>", "<date>1</date>", "<dictionary/>", "<str>1</str>", "<integers>1</integers>",
                              "<reals>1</reals>", "<t/>", "<falsehood/>", "<arr/>"}) {
    writeFixtureFile(asset("T.xml"), std::string("<plist><dict><key>k</key>") + element + "</dict></plist>");
    testing_support::LogCapture logs;
    EXPECT_FALSE(loadDictionaryFromFile("T.xml")) << element;
    EXPECT_TRUE(getValueMapFromFile("T.xml").empty()) << element;
    EXPECT_TRUE(logs.contains("unsupported element")) << element;
  }
}

#ifdef WUXIA_SCRAMBLE_TOOL
// Built only when the build defines the path of the tool. It runs the real program, so the tool
// and the loader must agree on the format and on the default key.
TEST_F(ScrambleTest, TheScrambleToolsOutputLoadsThroughTheLoader) {
  writeFixtureFile(asset("Config/plain.xml"), kTable);
  std::string tool = WUXIA_SCRAMBLE_TOOL;
  std::string in = asset("Config/plain.xml"), out = asset("Config/Tool.xml"), back = asset("back.xml");
  // The paths are quoted for the shell, so spaces in them do no harm. An exit status of 0 means
  // success.
  ASSERT_EQ(std::system(("'" + tool + "' scramble '" + in + "' '" + out + "'").c_str()), 0);
  RefPtr<Dictionary> table = loadDictionaryFromFile("Config/Tool.xml", {true});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->dictionaryForKey("1001")->valueForKey("lv")->intValue(), 12);
  EXPECT_FALSE(loadDictionaryFromFile("Config/Tool.xml"));

  ASSERT_EQ(std::system(("'" + tool + "' unscramble '" + out + "' '" + back + "'").c_str()), 0);
  // Coming back must give the same bytes, not just an equal table.
  EXPECT_EQ(readFixtureFile(back), kTable);
  // Another key through the option, and a refusal to unscramble with the wrong one.
  ASSERT_EQ(std::system(("'" + tool + "' --key other scramble '" + in + "' '" + out + "'").c_str()), 0);
  // The tool wrote this file with another key while the loader still uses the default one.
  EXPECT_FALSE(loadDictionaryFromFile("Config/Tool.xml", {true}));
  // The tool has to report the failure through its exit status; its error text is dropped to keep
  // the test output quiet.
  EXPECT_NE(std::system(("'" + tool + "' unscramble '" + out + "' '" + back + "' 2>/dev/null").c_str()), 0);
}
#endif

}  // namespace
