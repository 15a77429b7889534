#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

// The settings store: bool, int and string values under any UTF-8 key, kept in a JSON file.
//
// Sets change memory only; flush() writes the whole store to "<file>.tmp", syncs it and renames it
// over the file, so the file on disk is always either the old or the new store, never a torn one.
// A file that does not parse is reported and the store starts from defaults; the next flush
// replaces it. Values read with another type than they were stored with convert (a stored "12"
// reads as the integer 12, an integer reads as the bool "not zero").
class KeyValueStore {
 public:
  // The store kept in `filePath` (an absolute path, normally under the writable path).
  explicit KeyValueStore(std::string filePath);
  // Writes pending changes.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The process's store: "UserDefault.json" under FileUtils' writable path at first use.
  static KeyValueStore* getInstance();
  static void destroyInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  // A key that is not valid UTF-8 is refused with a log line.
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setStringForKey(const std::string& key, const std::string& value);

  // True when the store is on disk (nothing pending counts as success).
  bool flush();

  const std::string& getFilePath() const { return m_filePath; }

  // Test seam: called after the temporary file is written and before the rename; returning
  // false stops the flush there, as a crash at that moment would.
  void setBeforeRenameHook(std::function<bool()> hook);

 private:
  struct Data;
  void load();
  bool validKey(const std::string& key, const char* operation) const;

  std::string m_filePath;
  mutable std::mutex m_mutex;
  std::unique_ptr<Data> m_data;
  bool m_dirty = false;
  std::function<bool()> m_beforeRename;
};

}  // namespace platform
