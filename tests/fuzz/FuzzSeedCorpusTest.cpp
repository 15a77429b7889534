// Writes the seed corpora under tests/fuzz/corpus/ from the tests' byte shapes: response streams
// as the link tests send them, one encoded object of every protocol class, the fixture tables,
// the settings files the store tests use and the updater tests' documents and names. Disabled:
// run it by hand after the catalogue changes,
//   test_fuzz --gtest_also_run_disabled_tests --gtest_filter='FuzzSeedCorpus.*'
// (with WUXIA_TEST_SOURCE_DIR set to the repository, as ctest sets it).

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "net/LinkFrame.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/TableScrambler.h"
#include "protocol/Catalogue.h"
#include "protocol/MessageManager.h"
#include "support/LoopbackPeer.h"
#include "support/SamplePlistTable.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::LoopbackPeer;

// Creates the folder on first use. Without the environment variable the path is taken from this
// source file's own folder, the same rule the replay test uses to find the inputs.
fs::path corpusFolder(const std::string& target) {
  const char* source = std::getenv("WUXIA_TEST_SOURCE_DIR");
  const fs::path root = source != nullptr && *source != '\0' ? fs::path(source) / "tests" / "fuzz"
                                                             : fs::path(__FILE__).parent_path();
  const fs::path folder = root / "corpus" / target;
  fs::create_directories(folder);
  return folder;
}

// An existing seed of the same name is overwritten, so a second run refreshes the corpus. Nothing
// is deleted, and seeds whose names are no longer written stay on disk.
void writeSeed(const std::string& target, const std::string& name, const std::string& bytes) {
  std::ofstream out(corpusFolder(target) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string be32(uint32_t value) { return asText(LoopbackPeer::be32(value)); }

// ---- Small filled objects: a few list elements, texts of both scripts, edge numbers ----------

template <class T>
void fill(T& value, int depth);
// The overloads are declared ahead because they call each other through fillObject and through
// list elements. For standard types, argument-dependent lookup would not find the ones defined
// further down.
template <class R>
void fill(std::unique_ptr<R>& record, int depth);
template <class T>
void fill(std::vector<T>& list, int depth);
template <class T, size_t N>
void fill(std::array<T, N>& array, int depth);

template <class C>
void fillObject(C& object, int depth) {
  // Neighbouring fields get alternating depths, so one object carries different values. At depth 0
  // its integers alternate between 7 and the type's maximum, and its texts between the Chinese and
  // the ASCII one.
  int index = 0;
  C::visitFields(object, [&](const char*, auto& field) {
    fill(field, depth + (index++ % 2));
  });
}

template <class T>
void fill(T& value, int depth) {
  if constexpr (std::is_integral_v<T>) {
    // The depth modulo 3 picks 7, the maximum or -1; for an unsigned type -1 is the maximum again.
    value = depth % 3 == 0 ? static_cast<T>(7) : depth % 3 == 1 ? std::numeric_limits<T>::max() : static_cast<T>(-1);
  } else {
    // The odd-depth text contains the separators | and , that the text tools split on.
    value = depth % 2 == 0 ? "侠客行" : "a|b,c";
  }
}
template <class R>
void fill(std::unique_ptr<R>& record, int depth) {
  // The record is always created, so encoded objects carry no null records.
  record = std::make_unique<R>();
  fillObject(*record, depth + 1);
}
template <class T>
void fill(std::vector<T>& list, int depth) {
  list.clear();
  // Lists deeper than 3 stay empty, which ends the descent for records that hold lists of records.
  // A list at depth 0 has elements at depth 1 whose fields are filled at depths 2 and 3, so their
  // integers are -1 and 7.
  if (depth > 3) return;
  for (int i = 0; i < 2; ++i) {
    T element{};
    fill(element, depth + 1);
    list.push_back(std::move(element));
  }
}
template <class T, size_t N>
void fill(std::array<T, N>& array, int depth) {
  // The length is fixed by the type, so every element is filled and there is no depth limit here.
  for (auto& element : array) fill(element, depth + 1);
}

template <class C>
std::string encoded() {
  C object;
  fillObject(object, 0);
  ByteBuf buf;
  object.write_to(buf);
  // The write position is the number of bytes written. The length is passed on explicitly because
  // the encoding may contain zero bytes.
  return std::string(buf.getBuf(), static_cast<size_t>(buf.writePosition()));
}

// The target picks the class from the first four bytes, so every messages seed has to begin with
// them.
std::string selector(const char* name) { return be32(fuzz::messages::selectorFor(name)); }

// Writes one seed per catalogue class, named after it, so a class added to the catalogue gets its
// seed without a change here.
void writeMessageSeeds() {
#define WUXIA_FUZZ_SEED(Name) writeSeed("messages", #Name, selector(#Name) + encoded<Name>());
  WUXIA_ALL_MESSAGES(WUXIA_FUZZ_SEED)
  WUXIA_ALL_RECORDS(WUXIA_FUZZ_SEED)
#undef WUXIA_FUZZ_SEED
  // A cut body and a forged list count.
  writeSeed("messages", "cut-ResVersionMessage", selector("ResVersionMessage") + be32(0x000C0003).substr(0, 3));
  // The two bytes read as 32767 in big-endian order, with no element data behind them.
  writeSeed("messages", "forged-count", selector("ResServerListMessage") + std::string("\x7f\xff", 2));
}

// ---- Response streams, by module -----------------------------------------------------------

template <class C>
void appendFrame(std::string& stream) {
  if (!MessageManager::getMsg(C::_ID)) return;  // not a response the client reads
  const std::string body = encoded<C>();
  // The length word counts the four id bytes and the body but not itself: a body of 10 bytes gives
  // 14 and a frame of 18 bytes.
  stream += be32(static_cast<uint32_t>(body.size() + 4)) + be32(static_cast<uint32_t>(C::_ID)) + body;
}

void writeFrameSeeds() {
  // All frames are joined first and split afterwards, so the number of files follows from the
  // number of responses: 13 frames would give files of 6, 6 and 1.
  std::string all;
#define WUXIA_FUZZ_FRAME(Name) appendFrame<Name>(all);
  WUXIA_ALL_MESSAGES(WUXIA_FUZZ_FRAME)
#undef WUXIA_FUZZ_FRAME
  // Split into streams of a few frames each, cut on frame boundaries.
  size_t offset = 0;
  int index = 0;
  while (offset < all.size()) {
    std::string stream;
    for (int frames = 0; frames < 6 && offset < all.size(); ++frames) {
      // Each byte goes through unsigned char first; a plain char of 0x80 or more could be
      // sign-extended and spoil the length.
      const uint32_t length = (uint32_t{static_cast<unsigned char>(all[offset])} << 24) |
                              (uint32_t{static_cast<unsigned char>(all[offset + 1])} << 16) |
                              (uint32_t{static_cast<unsigned char>(all[offset + 2])} << 8) |
                              uint32_t{static_cast<unsigned char>(all[offset + 3])};
      // The step is the length word plus what it counts, so the offset always lands on the next
      // length word.
      stream += all.substr(offset, 4 + length);
      offset += 4 + length;
    }
    writeSeed("frames", "responses-" + std::to_string(index++), stream);
  }
  // The link tests' stream shapes.
  const std::string heart = asText(LoopbackPeer::responseFrame(101111, LoopbackPeer::be32(1)));
  const std::string error = asText(LoopbackPeer::responseFrame(101112, LoopbackPeer::be32(2)));
  writeSeed("frames", "heart-error", heart + error);
  // A good frame follows, because the target carries on with the next frame when the factory
  // returns no object.
  writeSeed("frames", "unknown-id", asText(LoopbackPeer::responseFrame(999999, {1, 2, 3, 4})) + heart);
  writeSeed("frames", "short-body", asText(LoopbackPeer::responseFrame(101111)) + error);
  // The body is 12 bytes where the ordinary heartbeat above has 4. The error frame behind it is
  // found only if the reader moves on by the frame's length and not by the bytes it decoded.
  writeSeed("frames", "long-body",
            asText(LoopbackPeer::responseFrame(101111, LoopbackPeer::concat({LoopbackPeer::be32(5), Bytes(8, 0xEE)}))) + error);
  // Two bytes are left, fewer than a length word, so the target's loop ends after the heartbeat.
  writeSeed("frames", "cut-in-length", heart + error.substr(0, 2));
  // Nine bytes are the length word, the id and one byte of the body, so the target stops for lack
  // of data.
  writeSeed("frames", "cut-in-body", heart + error.substr(0, 9));
  writeSeed("frames", "length-zero", heart + be32(0));
  // Three bytes cannot even hold the four-byte id.
  writeSeed("frames", "length-three", be32(3) + heart);
  writeSeed("frames", "length-beyond-buffer",
            heart + be32(static_cast<uint32_t>(LinkFrame::kResponseBufferSize) + 1) + heart);
}

// ---- Tables ---------------------------------------------------------------------------------

const char* const kTable = testing_support::kSamplePlistTable;

void writePlistSeeds() {
  // mode byte: 0 text, 1 file with unscrambling, 2 scrambled by the target, 3 another key
  const std::string table = kTable;
  // The mode byte is built as a one-character string; a "\0" literal would count as empty and the
  // byte would be lost.
  writeSeed("plist", "table-text", std::string(1, '\0') + table);
  writeSeed("plist", "table-scrambled-file", std::string(1, '\1') + platform::scrambleTable(table, platform::kDefaultTableScrambleKey));
  writeSeed("plist", "table-scrambled", std::string(1, '\2') + table);
  writeSeed("plist", "table-other-key", std::string(1, '\3') + table);
  writeSeed("plist", "folder-in-place", std::string(1, '\xFE') + table);
  writeSeed("plist", "read-error", std::string(1, '\xFF'));
  // Cuts the table after 200 bytes, leaving its elements unclosed.
  writeSeed("plist", "truncated", std::string(1, '\0') + table.substr(0, 200));
  // The root is an array instead of a dictionary, and its real number has the text nan.
  writeSeed("plist", "array-root", std::string(1, '\0') + "<plist><array><integer>1</integer><real>nan</real><dict/></array></plist>");
  writeSeed("plist", "lang", std::string(1, '\2') +
                                 "<plist><dict><key>X_LEVEL_OPEN</key><string>%d级开放</string></dict></plist>");
  // The fixture tables the game's tests load.
  const char* source = std::getenv("WUXIA_TEST_SOURCE_DIR");
  // Without the variable, two steps up from this file lead to tests/, where the fixtures folder
  // lies.
  const fs::path fixtures = (source != nullptr && *source != '\0' ? fs::path(source) / "tests"
                                                                  : fs::path(__FILE__).parent_path().parent_path()) /
                            "fixtures";
  std::error_code error;
  // With the error code a missing fixtures folder gives an empty range instead of an exception.
  for (const auto& entry : fs::recursive_directory_iterator(fixtures, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Tables above 4096 bytes are left out, which keeps the seeds small.
    if (text.size() > 4096) continue;
    writeSeed("plist", "fixture-" + entry.path().stem().string(), std::string(1, '\0') + text);
  }
}

// ---- Settings files -------------------------------------------------------------------------

void writeSettingsSeeds() {
  // first byte: length of the key read (low four bits), then the key, then the file
  auto seed = [](const std::string& name, const std::string& key, const std::string& file) {
    // The size is in bytes, not characters: "version" gives 7 and "名字" gives 6 in UTF-8. Keys must
    // stay within 15 bytes to fit the four bits.
    writeSeed("settings", name, std::string(1, static_cast<char>(key.size())) + key + file);
  };
  const std::string written =
      "{\n\t\"format\": 1,\n\t\"values\": {\n\t\t\"DisableSound\": true,\n\t\t\"version\": 5,\n"
      "\t\t\"name\": \"侠客\",\n\t\t\"level\": \"12\"\n\t}\n}";
  seed("as-written", "version", written);
  // Reads a number that is stored as text, "12".
  seed("string-number", "level", written);
  // The two large values are the greatest unsigned and the smallest signed 64-bit integers.
  seed("utf8-key", "名字", "{\"format\":1,\"values\":{\"名字\":\"x\",\"f\":1.5,\"big\":18446744073709551615,\"neg\":-9223372036854775808}}");
  seed("torn", "a", "{\"format\":1,\"values\":{\"a\":");
  // The length is given because the zero bytes would otherwise end the string at once.
  seed("zeros", "a", std::string("\0\0\0\0", 4));
  seed("array-root", "a", "[1,2]");
  seed("values-not-object", "a", "{\"values\":3}");
  seed("nested", "a", "{\"values\":{\"a\":[{\"b\":[1,\"2\",null,{}]}],\"fuzz.touched\":\"x\"}}");
}

// ---- Texts ------------------------------------------------------------------------------------

void writeTextSeeds() {
  // a word list up to the first line feed (within 64 bytes), then the text
  writeSeed("text", "with-words", "abc,xyz,,坏人,𠀀𠀁,\n侠客abc行 坏人");
  writeSeed("text", "name", "侠客行");
  // Has an empty piece between the two commas and a separator at the very end.
  writeSeed("text", "separators", "a|b,,c|");
  // Two whole characters, then a lead byte of the old six-byte form with a single continuation
  // byte, then a two-byte lead with nothing after it.
  writeSeed("text", "cut-utf8", "\xe4\xbe\xa0\xe5\xae\xa2\xfc\x80\xc3");
  writeSeed("text", "stars", "*,*,a\naaa**");
  // Both characters lie above U+FFFF, so they take four bytes in UTF-8 and a surrogate pair in
  // UTF-16.
  writeSeed("text", "four-byte", "\xf0\xa0\x80\x80\xf0\xa0\x80\x81 x");
}

// ---- The updater's files and names --------------------------------------------------------

void writeUpdaterSeeds() {
  // mode byte: 0 version file, 1 Index.xml, 2 complete.xml after a name and a folder line,
  // 3 folder and name; the documents are the updater tests' own.
  auto seed = [](const std::string& name, char mode, const std::string& bytes) {
    writeSeed("updater", name, std::string(1, mode) + bytes);
  };
  auto plist = [](const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
  };
  auto index = [&](const std::string& platforms, const std::vector<std::pair<std::string, std::string>>& content) {
    std::string entries;
    for (const auto& [name, folder] : content) entries += "<key>" + name + "</key><string>" + folder + "</string>";
    return plist("<key>platform</key><string>" + platforms + "</string><key>content</key><dict>" + entries + "</dict>");
  };
  seed("version", '\0', plist("<key>version</key><integer>5</integer>"));
  // A signed number followed by a letter, stored as text where the seed above has an integer.
  seed("version-text", '\0', plist("<key>version</key><string>-7x</string>"));
  seed("version-empty", '\0', plist(""));
  seed("version-array", '\0', "<plist><array><integer>9</integer></array></plist>");
  seed("index-other-platforms", '\1', index("10,11", {{"a.xml", "Config"}}));
  seed("index-two", '\1', index("10,42", {{"a.xml", "Config"}, {"b.xml", "Config"}}));
  seed("index-any-platform", '\1', index("", {{"名 1.xml", "Config"}}));
  seed("index-zero", '\1', index("0", {{"a.xml", "Config"}}));
  seed("index-four", '\1', index("42", {{"1.xml", "Config"}, {"2.xml", "Config"}, {"3.xml", "Config"}, {"4.xml", "Config"}}));
  // Two entries climb out of the folder, one by its name and one by its folder, and an ordinary
  // entry follows them.
  seed("index-climbing", '\1', index("42", {{"../../evil.xml", "Config"}, {"ok.xml", "../.."}, {"good.xml", "Config"}}));
  seed("index-no-content", '\1', plist("<key>platform</key><string>42</string><key>content</key><string>x</string>"));
  const std::string completed =
      plist("<key>completed</key><dict><key>a.xml</key><string>Config</string><key>b.xml</key><string>Config</string>"
            "<key>名 1.xml</key><string>Config</string></dict>");
  // The three seeds differ in how the file relates to the finished list: c.xml is not in it, a.xml
  // is there with the same folder, and a.xml is there with another one.
  seed("complete", '\2', "c.xml\nConfig\n" + completed);
  seed("complete-again", '\2', "a.xml\nConfig\n" + completed);
  seed("complete-moved", '\2', "a.xml\nOther\n" + completed);
  // Ends after the folder line, so there is no document to read.
  seed("complete-missing", '\2', "a.xml\nConfig\n");
  seed("complete-not-a-dict", '\2', "a.xml\nConfig\n" + plist("<key>completed</key><string>x</string>"));
  // The counter runs on through both loops: the first writes name-0 to name-11, the second name-12
  // to name-17.
  int number = 0;
  // These have no line feed and so no separate folder line. Climbing, absolute and empty names
  // stand beside ordinary ones, and a..b.xml has two dots without being a step up.
  for (const char* name : {"../evil.xml", "a/../../evil.xml", "/etc/evil.xml", "a\\evil.xml", "", "a\x01.xml", "..",
                           "a.xml", "sub/a.xml", "名 1.xml", "a..b.xml", "sub/名 1+%.xml"}) {
    seed("name-" + std::to_string(number++), '\3', name);
  }
  for (const char* folderAndName : {"Config\na.xml", "../..\nok.xml", "out\nx.xml", "in\na.xml", ".\n.", "Config\nin/../x"}) {
    seed("name-" + std::to_string(number++), '\3', folderAndName);
  }
}

// The writers do not depend on each other, as each fills only its own target's folder. Together
// they cover the six targets, and the replay test fails for a target whose corpus is empty.
TEST(FuzzSeedCorpus, DISABLED_Write) {
  writeMessageSeeds();
  writeFrameSeeds();
  writePlistSeeds();
  writeSettingsSeeds();
  writeTextSeeds();
  writeUpdaterSeeds();
}

}  // namespace
