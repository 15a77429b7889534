#pragma once

#include <utility>
#include <string>
#include <vector>

#include "platform/data/PropertyList.h"
#include "platform/engine/Ref.h"

namespace platform {

// The engine's dictionary objects, as the configuration tables are read: a Dictionary maps keys
// to objects, which are Strings (every plist scalar), Arrays or Dictionaries.
//
// Threads: loadDictionaryFromFile may run on the data-loader thread; it hands back an object
// nobody else has seen, so its (non-atomic) count is safe to pass to the main thread through
// perform-on-main-thread. Everything else, above all autorelease, is main-thread only.

// A plist scalar kept as its text, with the element it came from so that it is written back the
// same way. Conversions follow plain decimal conversion: leading number, else 0.
class String : public Ref {
 public:
  enum class Kind { String, Integer, Real, True, False };

  static String* create(const std::string& text, Kind kind = Kind::String);

  const std::string& getString() const { return m_text; }
  const char* getCString() const { return m_text.c_str(); }
  size_t length() const { return m_text.size(); }
  int intValue() const;
  int64_t int64Value() const;
  float floatValue() const;
  double doubleValue() const;
  bool boolValue() const;
  Kind kind() const { return m_kind; }

  String(std::string text, Kind kind) : m_text(std::move(text)), m_kind(kind) {}

 private:
  std::string m_text;
  Kind m_kind;
};

class Array : public Ref {
 public:
  static Array* create();

  size_t count() const { return m_objects.size(); }
  // Null past the end.
  Ref* objectAtIndex(size_t index) const;
  void addObject(Ref* object);
  void removeAllObjects() { m_objects.clear(); }

  std::vector<RefPtr<Ref>>::const_iterator begin() const { return m_objects.begin(); }
  std::vector<RefPtr<Ref>>::const_iterator end() const { return m_objects.end(); }

  Array() = default;

 private:
  std::vector<RefPtr<Ref>> m_objects;
};

class Dictionary : public Ref {
 public:
  // Iteration is in byte order of the keys: the same on every run. The entries are one sorted
  // array rather than a tree: tables are read once and looked up many times, and their files list
  // the keys in order, so a load appends without a node per key.
  using Entry = std::pair<std::string, RefPtr<Ref>>;
  using Map = std::vector<Entry>;

  static Dictionary* create();
  // Autoreleased and never null: an empty dictionary (with a log line) when the file is missing,
  // does not unscramble or does not parse. Main thread.
  static Dictionary* createWithContentsOfFile(const std::string& filename, PlistReadOptions options = {});

  size_t count() const { return m_entries.size(); }
  // Null when the key is absent.
  Ref* objectForKey(const std::string& key) const;
  // The object for `key` when it is a Dictionary, else null.
  Dictionary* dictionaryForKey(const std::string& key) const;
  // Never null: the String for `key`, or an empty String when the key is absent or holds a
  // container.
  const String* valueForKey(const std::string& key) const;
  std::vector<std::string> allKeys() const;

  // Replaces any object under `key`; a null object removes the key.
  void setObject(Ref* object, const std::string& key);
  void removeObjectForKey(const std::string& key);
  void removeAllObjects() { m_entries.clear(); }

  Map::const_iterator begin() const { return m_entries.begin(); }
  Map::const_iterator end() const { return m_entries.end(); }

  // As an XML property list, through FileUtils (so confined to the writable path).
  bool writeToFile(const std::string& path) const;
  std::string toXml() const;

  Dictionary() = default;

 private:
  friend struct DictionaryFiller;

  Map::const_iterator find(const std::string& key) const;

  Map m_entries;
};

// The root dictionary of a plist file, holding one reference for the caller; null (logged) when
// the file is missing, does not unscramble, does not parse or its root is not a dictionary.
// Safe on any thread.
RefPtr<Dictionary> loadDictionaryFromFile(const std::string& filename, PlistReadOptions options = {});
// The same from XML text already in memory; `what` names it in log lines.
RefPtr<Dictionary> parseDictionary(const std::string& xml, const std::string& what);

}  // namespace platform
