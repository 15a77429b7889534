// The property-list readers as the tables are loaded: the value reader and the dictionary-object
// reader, from memory and from a file, plain and scrambled.
//
// Input: one mode byte, then the bytes. Mode % 4:
//   0  the bytes as XML text, parsed by both readers
//   1  the bytes as a file loaded with unscrambling (arbitrary headers)
//   2  the bytes scrambled with the current key, then loaded with unscrambling: same as mode 0
//   3  the bytes scrambled with another key, then loaded with unscrambling: must not load
// Two mode bytes stand apart: 0xFE puts a folder where the table is looked for (the bytes go in
// a file inside it) and 0xFF loads a file whose read fails; every loader must give nothing.

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "FuzzTargets.h"
#include "platform/data/Dictionary.h"
#include "platform/data/PropertyList.h"
#include "platform/data/TableScrambler.h"

namespace fuzz::plist {
namespace {

using namespace platform;

// Writing what was read and reading it again must give the same text again.
void checkValueRoundTrip(const Value& value) {
  const std::string text = serializePropertyList(value);
  auto again = parsePropertyList(text, "fuzz rewrite");
  if (!again) fail("plist", "a written value list does not parse");
  if (serializePropertyList(*again) != text) fail("plist", "value list changes when written twice");
}

void checkDictionaryRoundTrip(const Dictionary& dictionary) {
  const std::string text = dictionary.toXml();
  RefPtr<Dictionary> again = parseDictionary(text, "fuzz rewrite");
  if (!again) fail("plist", "a written dictionary does not parse");
  if (again->toXml() != text) fail("plist", "dictionary changes when written twice");
}

struct Loaded {
  std::optional<Value> value;
  RefPtr<Dictionary> dictionary;
};

// Both readers must agree on whether the text is a dictionary and on its keys.
void checkAgreement(const Loaded& loaded) {
  const bool valueIsMap = loaded.value && loaded.value->getType() == Value::Type::Map;
  if (valueIsMap != static_cast<bool>(loaded.dictionary)) fail("plist", "the two readers disagree");
  if (loaded.dictionary) {
    const ValueMap& map = loaded.value->asValueMap();
    if (map.size() != loaded.dictionary->count()) fail("plist", "the two readers read other keys");
    size_t i = 0;
    const auto keys = loaded.dictionary->allKeys();
    for (const auto& entry : map) {
      if (entry.first != keys[i++]) fail("plist", "the two readers read other keys");
    }
  }
  if (loaded.value) checkValueRoundTrip(*loaded.value);
  if (loaded.dictionary) checkDictionaryRoundTrip(*loaded.dictionary);
}

Loaded fromText(const std::string& text) {
  return {parsePropertyList(text, "fuzz"), parseDictionary(text, "fuzz")};
}

Loaded fromFile(const std::string& bytes, bool unscramble) {
  const std::string path = scratchDir() + "table.xml";
  writeScratchFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  PlistReadOptions options;
  options.unscramble = unscramble;
  Loaded loaded;
  auto text = readPropertyListText(path, options);
  if (text) loaded.value = parsePropertyList(*text, path);
  loaded.dictionary = loadDictionaryFromFile(path, options);
  // The engine's loaders on the same file.
  const ValueMap map = getValueMapFromFile(path, options);
  const ValueVector vector = getValueVectorFromFile(path, options);
  const bool isMap = loaded.value && loaded.value->getType() == Value::Type::Map;
  const bool isVector = loaded.value && loaded.value->getType() == Value::Type::Vector;
  // Compared as text: a NaN real is not equal to itself.
  const std::string read = loaded.value ? serializePropertyList(*loaded.value) : std::string();
  if (isMap ? serializePropertyList(Value(map)) != read : !map.empty()) fail("plist", "value-map loader differs");
  if (isVector ? serializePropertyList(Value(vector)) != read : !vector.empty()) {
    fail("plist", "value-vector loader differs");
  }
  std::remove(path.c_str());
  return loaded;
}

bool sameResult(const Loaded& a, const Loaded& b) {
  if (static_cast<bool>(a.value) != static_cast<bool>(b.value)) return false;
  if (static_cast<bool>(a.dictionary) != static_cast<bool>(b.dictionary)) return false;
  if (a.value && serializePropertyList(*a.value) != serializePropertyList(*b.value)) return false;
  return !a.dictionary || a.dictionary->toXml() == b.dictionary->toXml();
}

// A folder of the table's name, or a file the system cannot read, is no table: the loaders report
// it and give nothing, and nothing is thrown.
void checkUnreadable(const std::string& bytes, bool folder) {
  std::string path = "/proc/self/mem";  // a regular file whose read fails
  if (folder) {
    path = scratchDir() + "table-folder.xml";
    std::filesystem::create_directories(path);
    writeScratchFile(path + "/x", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  for (bool unscramble : {false, true}) {
    PlistReadOptions options;
    options.unscramble = unscramble;
    if (readPropertyListText(path, options)) fail("plist", "an unreadable table gave text");
    if (loadDictionaryFromFile(path, options)) fail("plist", "an unreadable table gave a dictionary");
    if (!getValueMapFromFile(path, options).empty()) fail("plist", "an unreadable table gave values");
    if (!getValueVectorFromFile(path, options).empty()) fail("plist", "an unreadable table gave values");
  }
  if (folder) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] >= 0xFE) {
    checkUnreadable(bytes, data[0] == 0xFE);
    return 0;
  }
  switch (data[0] % 4) {
    case 0: checkAgreement(fromText(bytes)); break;
    case 1: checkAgreement(fromFile(bytes, true)); break;
    case 2: {
      const Loaded plain = fromText(bytes);
      const Loaded unscrambled = fromFile(scrambleTable(bytes, getTableScrambleKey()), true);
      if (!sameResult(plain, unscrambled)) fail("plist", "a scrambled table reads otherwise than its text");
      checkAgreement(unscrambled);
      break;
    }
    case 3: {
      const Loaded loaded = fromFile(scrambleTable(bytes, "another key"), true);
      // Only an empty text hashes the same under every key, and it is no property list.
      if (loaded.value || loaded.dictionary) fail("plist", "a table scrambled with another key loaded");
      break;
    }
  }
  return 0;
}

}  // namespace fuzz::plist
