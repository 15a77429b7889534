// The text tools on arbitrary bytes: cutting into UTF-8 characters, splitting at separators and
// the banned-word filter, the last with a word list of the input's choosing.
//
// Input: when a line feed comes within the first 64 bytes, the bytes before it are the word list
// ("screen/screen.txt", comma-separated); the rest is the text. Otherwise the whole input is the
// text and the list is the shipped shape.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <mutex>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "core/Tool.h"
#include "platform/files/FileUtils.h"

namespace fuzz::text {
namespace {

const char* const kDefaultWords = "abc,xyz,,坏人,𠀀𠀁,";

std::string join(const std::vector<std::string>& pieces, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

const Tool& toolWithWords(const std::string& words) {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::FileUtils::getInstance()->setSearchPaths({scratchDir()});
    // Outside the writable path, so not through FileUtils.
    if (::mkdir((scratchDir() + "screen").c_str(), 0700) != 0 && errno != EEXIST) fail("text", "cannot make screen/");
  });
  static std::string current;
  if (Tool::instance.load() == nullptr || words != current) {
    const std::string path = scratchDir() + "screen/screen.txt";
    writeScratchFile(path, reinterpret_cast<const uint8_t*>(words.data()), words.size());
    Tool::Release();
    current = words;
  }
  return *Tool::getInstance();
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const void* newline = std::memchr(bytes, '\n', std::min<size_t>(size, 64));
  std::string words = kDefaultWords;
  std::string text(bytes, size);
  if (newline != nullptr) {
    const size_t cut = static_cast<size_t>(static_cast<const char*>(newline) - bytes);
    words.assign(bytes, cut);
    text.assign(bytes + cut + 1, size - cut - 1);
  }

  std::vector<std::string> characters{"before"};
  const int count = Tool::utf8_to_charset(text, characters);
  if (count != static_cast<int>(characters.size())) fail("text", "utf8_to_charset miscounts");
  std::string rejoined;
  for (size_t i = 1; i < characters.size(); ++i) {
    if (characters[i].empty() || characters[i].size() > 6) fail("text", "a character of no or too many bytes");
    rejoined += characters[i];
  }
  if (rejoined != text) fail("text", "characters do not make the text again");

  for (const std::string& separator : {std::string(","), std::string("|"), text.substr(0, 2)}) {
    const auto pieces = Tool::splistStr(text, separator);
    if (pieces.empty()) fail("text", "splistStr gave nothing");
    if (!separator.empty() && join(pieces, separator) != text) fail("text", "pieces do not make the text again");
    if (Tool::splist(text, separator).size() != pieces.size()) fail("text", "splist and splistStr differ");
  }

  const Tool& tool = toolWithWords(words);
  const std::string filtered = tool.isHeifa(text);
  // A byte becomes "**" at most once by a word of its own, and those stars "****" at most once by
  // the word "*": a filter that grows the text more has compounding passes.
  if (filtered.size() > 4 * text.size()) fail("text", "the filter grew the text more than fourfold");
  bool banned = false;
  bool starredWords = false;  // replacements of one such word can give back another's text
  for (const auto& word : tool.getWords()) {
    if (word.empty()) fail("text", "an empty banned word");
    if (word.find('*') != std::string::npos) starredWords = true;
    if (text.find(word) != std::string::npos) banned = true;
  }
  if (!banned && filtered != text) fail("text", "the filter changed a clean text");
  if (banned && !starredWords && filtered == text) fail("text", "a banned word went through the filter");
  const std::string name = text.substr(0, text.find('\0'));
  const bool ok = tool.isOkCreateName(name.c_str());
  const bool expected = name.find(' ') == std::string::npos && tool.isHeifa(name) == name;
  if (ok != expected) fail("text", "isOkCreateName disagrees with the filter");
  if (tool.isOkCreateName(nullptr)) fail("text", "a null name accepted");
  return 0;
}

}  // namespace fuzz::text
