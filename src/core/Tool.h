#pragma once

#include <atomic>
#include <string>
#include <vector>

// Text tools used all over the client: splitting configuration values and server texts, cutting
// UTF-8 into characters, and the banned-word filter read from "screen/screen.txt".
class Tool {
 public:
  // Creates the singleton on the first call (reading the word list) and returns it; thread-safe.
  static Tool* getInstance();
  // Destroys the singleton; the next getInstance reads the list again.
  static void Release();

  // The pieces of `text` between occurrences of `separator`, empty pieces kept ("a,,b" gives
  // "a", "", "b"; "" gives one empty piece). An empty separator gives the whole text.
  static std::vector<std::string> splistStr(std::string text, std::string separator);
  // The same pieces, each converted as atoi reads it.
  static std::vector<int> splist(std::string text, std::string separator);
  // Appends each UTF-8 character of `text` to `out`; returns the new size of `out`.
  static int utf8_to_charset(const std::string& text, std::vector<std::string>& out);

  // The text with every occurrence of every banned word replaced by "**".
  std::string isHeifa(std::string text) const;
  // A proposed role or guild name is acceptable: not null, no banned word, no ASCII space.
  bool isOkCreateName(const char* name) const;

  const std::vector<std::string>& getWords() const { return m_words; }

  static std::atomic<Tool*> instance;

 private:
  Tool();

  std::vector<std::string> m_words;
};
