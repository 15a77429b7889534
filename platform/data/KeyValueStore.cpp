/*
 * Holds settings in memory as one JSON object and writes them out as a whole. Setters change the
 * object and mark it dirty under m_mutex; flush() copies it under that lock, then serialises the
 * copy and replaces the file with m_writeMutex still held but m_mutex free. requestFlush() hands
 * the same flush() to a writer thread, started at the first request and joined by the destructor.
 * m_writeMutex is taken before m_mutex, and the writer lets go of m_writerMutex before it flushes;
 * keep that order, or threads can deadlock.
 */
#include "platform/data/KeyValueStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/data/Value.h"
#include "platform/files/FileUtils.h"

namespace platform {
namespace {

constexpr int kFormat = 1;
constexpr int kMaxDepth = 64;

// Decodes each sequence rather than only checking its shape, so that overlong forms, surrogates
// and codes past 0x10FFFF are refused too. Empty text is valid.
bool isValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Strips the length bits from the lead byte; the loop then adds six bits per following byte.
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by length. C0 80 decodes to 0 in two
    // bytes, below 0x80, and is refused.
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Replaces the content of `path` and returns true once the bytes are synced. On a failed write the
// file is left behind partly written, which is why flush() gives it the temporary name.
bool writeAndSync(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("KeyValueStore: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      log("KeyValueStore: write to %s failed: %s", path.c_str(), std::strerror(errno));
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must be on disk before flush() renames the file; otherwise a power cut could leave
  // the final name on an empty or partial file.
  bool ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) log("KeyValueStore: sync of %s failed: %s", path.c_str(), std::strerror(errno));
  return ok;
}

// A rename changes the folder, so the folder needs a sync of its own to make the new name last.
// "/a.json" syncs "/", and a bare "a.json" syncs ".". Best effort: a failure here does not fail
// the flush.
void syncFolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

KeyValueStore*& instanceSlot() {
  static KeyValueStore* instance = nullptr;
  return instance;
}

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

struct KeyValueStore::Data {
  nlohmann::json values = nlohmann::json::object();
};

KeyValueStore::KeyValueStore(std::string filePath) : m_filePath(std::move(filePath)), m_data(std::make_unique<Data>()) {
  load();
}

// The stop flag is set under the writer's lock so that the writer cannot miss it between testing
// its condition and going to sleep. The join comes before the last flush and before the members
// go, since the writer uses them; that flush then saves sets nobody asked to have written.
KeyValueStore::~KeyValueStore() {
  {
    std::lock_guard<std::mutex> lock(m_writerMutex);
    m_stopWriter = true;
  }
  m_writerWake.notify_one();
  if (m_writer.joinable()) m_writer.join();
  flush();
}

KeyValueStore* KeyValueStore::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& instance = instanceSlot();
  if (!instance) {
    auto path = FileUtils::getInstance()->resolveWritable("UserDefault.json", "open settings");
    instance = new KeyValueStore(path ? *path : std::string());
  }
  return instance;
}

void KeyValueStore::destroyInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  delete instanceSlot();
  instanceSlot() = nullptr;
}

void KeyValueStore::load() {
  if (m_filePath.empty()) {
    log("KeyValueStore: no file; settings live in memory only");
    return;
  }
  // A temporary file left by a flush that never finished is not the store.
  std::remove((m_filePath + ".tmp").c_str());
  // No file yet is the first launch; anything else that cannot be read (a folder of that name, a
  // read error) is reported by the reader, and the store starts from defaults.
  struct stat info {};
  if (::stat(m_filePath.c_str(), &info) != 0 && errno == ENOENT) return;
  std::optional<std::string> read = FileUtils::getInstance()->getStringFromFile(m_filePath);
  if (!read) {
    log("KeyValueStore: %s cannot be read; starting from defaults", m_filePath.c_str());
    return;
  }
  const std::string& text = *read;
  // Settings are flat; a file nested deeper than this is corrupt, and copying or writing such a
  // value back would recurse off the stack.
  bool tooDeep = false;
  // Returning false from the callback drops the value but does not fail the parse, so the result
  // could still look like a good store; the flag is what tells the two apart.
  nlohmann::json document = nlohmann::json::parse(
      text,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      false);
  if (tooDeep || document.is_discarded() || !document.is_object() || !document.contains("values") ||
      !document["values"].is_object()) {
    log("KeyValueStore: %s is corrupt (%zu bytes); starting from defaults", m_filePath.c_str(), text.size());
    // Dirty without a set, so the next flush, at the latest the destructor's, replaces the corrupt
    // file.
    m_dirty = true;
    return;
  }
  m_data->values = std::move(document["values"]);
}

bool KeyValueStore::validKey(const std::string& key, const char* operation) const {
  if (isValidUtf8(key)) return true;
  log("KeyValueStore: %s refused for a key that is not UTF-8 (%zu bytes)", operation, key.size());
  return false;
}

// Any integer but 0 reads as true. A stored type with no conversion here, such as a real or null
// from the file, gives the default, as in the other getters.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_data->values.find(key);
  if (it == m_data->values.end()) return defaultValue;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<int64_t>() != 0;
  if (it->is_string()) return Value(it->get<std::string>()).asBool();
  return defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_data->values.find(key);
  if (it == m_data->values.end()) return defaultValue;
  if (it->is_number_integer()) return static_cast<int>(it->get<int64_t>());
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) return Value(it->get<std::string>()).asInt();
  return defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_data->values.find(key);
  if (it == m_data->values.end()) return defaultValue;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  return defaultValue;
}

// The key is checked before the lock is taken. Value, dirty flag and change count move together
// under one lock, so flush() cannot copy a value without its count.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  if (!validKey(key, "set")) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_data->values[key] = value;
  m_dirty = true;
  ++m_changes;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  if (!validKey(key, "set")) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_data->values[key] = value;
  m_dirty = true;
  ++m_changes;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  if (!validKey(key, "set")) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_data->values[key] = value;
  m_dirty = true;
  ++m_changes;
}

void KeyValueStore::setBeforeRenameHook(std::function<bool()> hook) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_beforeRename = std::move(hook);
}

void KeyValueStore::setBeforeSerialiseHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_beforeSerialise = std::move(hook);
}

// Each early false return leaves m_dirty set, so a later flush tries again with the values of that
// time.
bool KeyValueStore::flush() {
  std::lock_guard<std::mutex> writing(m_writeMutex);
  nlohmann::json values;
  uint64_t changes = 0;
  // The hooks are copied and called without m_mutex, so they may get and set values. They must not
  // call flush(), as m_writeMutex is still held.
  std::function<bool()> beforeRename;
  std::function<void()> beforeSerialise;
  {
    // Only the copy is made under the values' lock; gets and sets go on while it is serialised
    // and written.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_dirty) return true;
    if (m_filePath.empty()) {
      log("KeyValueStore: flush skipped, no file");
      return false;
    }
    values = m_data->values;
    changes = m_changes;
    beforeRename = m_beforeRename;
    beforeSerialise = m_beforeSerialise;
  }
  if (beforeSerialise) beforeSerialise();
  const nlohmann::json document = {{"format", kFormat}, {"values", std::move(values)}};
  // Invalid UTF-8 in a value is replaced rather than thrown on.
  const std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  std::string temporary = m_filePath + ".tmp";
  if (!writeAndSync(temporary, text)) return false;
  if (beforeRename && !beforeRename()) return false;
  if (std::rename(temporary.c_str(), m_filePath.c_str()) != 0) {
    log("KeyValueStore: rename to %s failed: %s", m_filePath.c_str(), std::strerror(errno));
    return false;
  }
  syncFolderOf(m_filePath);
  ++m_completedWrites;
  std::lock_guard<std::mutex> lock(m_mutex);
  // A set made during the write is not on disk yet.
  if (m_changes == changes) m_dirty = false;
  return true;
}

// After the stop flag a request is dropped, as the destructor flushes anyway. The thread is
// created under the lock, so two first requests cannot start two writers.
void KeyValueStore::requestFlush() {
  {
    std::lock_guard<std::mutex> lock(m_writerMutex);
    if (m_stopWriter) return;
    m_flushRequested = true;
    if (!m_writer.joinable()) m_writer = std::thread(&KeyValueStore::writerLoop, this);
  }
  m_writerWake.notify_one();
}

void KeyValueStore::writerLoop() {
  std::unique_lock<std::mutex> lock(m_writerMutex);
  for (;;) {
    m_writerWake.wait(lock, [this] { return m_flushRequested || m_stopWriter; });
    // A request made before the stop is still served.
    if (m_flushRequested) {
      // Cleared before the write, not after: a request that arrives during flush() sets it again
      // and gets another write with its values. Three such requests still make one more write.
      m_flushRequested = false;
      lock.unlock();
      flush();
      lock.lock();
      continue;
    }
    if (m_stopWriter) return;
  }
}

}  // namespace platform
