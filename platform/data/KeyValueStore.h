#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// The settings store: bool, int and string values under any UTF-8 key, kept in a JSON file.
//
// Sets change memory only; flush() writes the whole store to "<file>.tmp", syncs it and renames it
// over the file, so the file on disk is always either the old or the new store, never a torn one.
// requestFlush() does the same on the store's writer thread, so that a large store does not hold
// up the frame; requests that come while a write is under way are served by one more write.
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

  // True when the store is on disk (nothing pending counts as success). Waits for a write the
  // writer thread has under way.
  bool flush();
  // Any thread: the store is written on the writer thread soon; returns at once.
  void requestFlush();
  // The writes that reached the rename (for tests that check coalescing).
  int completedWrites() const { return m_completedWrites.load(); }

  const std::string& getFilePath() const { return m_filePath; }

  // Test seam: called after the temporary file is written and before the rename; returning
  // false stops the flush there, as a crash at that moment would.
  void setBeforeRenameHook(std::function<bool()> hook);
  // Test seam: called by a flush once it holds its copy of the values, just before it turns the
  // copy into text.
  void setBeforeSerialiseHook(std::function<void()> hook);

 private:
  struct Data;
  void load();
  bool validKey(const std::string& key, const char* operation) const;

  void writerLoop();

  std::string m_filePath;
  mutable std::mutex m_mutex;  // guards the values, the dirty flag, the change count and the hook
  std::unique_ptr<Data> m_data;
  bool m_dirty = false;
  uint64_t m_changes = 0;
  std::function<bool()> m_beforeRename;
  std::function<void()> m_beforeSerialise;

  // One write at a time, so that the temporary file, sync and rename of two writes never mix.
  std::mutex m_writeMutex;
  std::atomic<int> m_completedWrites{0};

  std::mutex m_writerMutex;  // guards the three below
  std::condition_variable m_writerWake;
  bool m_flushRequested = false;
  bool m_stopWriter = false;
  std::thread m_writer;
};

}  // namespace platform
