#include "core/Tool.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "core/StoreInstance.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

std::atomic<Tool*> Tool::instance{nullptr};

namespace {
std::mutex g_toolMutex;
const char* const kWordListFile = "screen/screen.txt";
const char* const kReplacement = "**";
}  // namespace

Tool::Tool() {
  auto* files = platform::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(kWordListFile);
  const std::string words = path.empty() ? std::string() : files->getStringFromFile(path).value_or("");
  // A repeated word is kept once: each pass of a word that its own "**" contains ("*") doubles
  // the stars the passes before it left, so repeats of it would grow a text without bound.
  std::unordered_set<std::string> seen;
  for (auto& word : splistStr(words, ",")) {
    if (!word.empty() && seen.insert(word).second) m_words.push_back(std::move(word));
  }
}

Tool* Tool::getInstance() {
  return getOrCreateInstance(instance, g_toolMutex, [] { return new Tool(); });
}

void Tool::Release() {
  std::lock_guard<std::mutex> lock(g_toolMutex);
  delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

std::vector<std::string> Tool::splistStr(std::string text, std::string separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    // Nothing to split at: searching for an empty separator would never move on.
    pieces.push_back(std::move(text));
    return pieces;
  }
  // The text ends one last piece. Searching the text with the separator appended instead would
  // lose the tail when the separator overlaps it ("a" at "aa" would give "").
  size_t start = 0;
  while (true) {
    const size_t found = text.find(separator, start);
    if (found == std::string::npos) break;
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<int> Tool::splist(std::string text, std::string separator) {
  std::vector<int> numbers;
  for (const auto& piece : splistStr(std::move(text), std::move(separator))) {
    numbers.push_back(std::atoi(piece.c_str()));
  }
  return numbers;
}

int Tool::utf8_to_charset(const std::string& text, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 252) {
      length = 6;
    } else if (lead >= 248) {
      length = 5;
    } else if (lead >= 240) {
      length = 4;
    } else if (lead >= 224) {
      length = 3;
    } else if (lead >= 192) {
      length = 2;
    }
    out.push_back(text.substr(i, length));  // a last character cut short goes as far as it goes
    i += length;
  }
  return static_cast<int>(out.size());
}

std::string Tool::isHeifa(std::string text) const {
  for (const auto& word : m_words) {
    size_t position = text.find(word);
    while (position != std::string::npos) {
      text.replace(position, word.size(), kReplacement);
      position = text.find(word, position + 2);
    }
  }
  return text;
}

bool Tool::isOkCreateName(const char* name) const {
  if (name == nullptr) return false;
  const std::string original(name);
  if (original.find(' ') != std::string::npos) return false;
  return isHeifa(original) == original;
}
