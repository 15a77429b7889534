#include "core/ConfigTable.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utility>

#include "platform/data/Value.h"
#include "platform/files/FileUtils.h"

namespace {

int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

namespace {

// Where the file is now, with its size and modification time; false when it is not there.
bool identify(const std::string& file, std::string& path, int64_t& size, int64_t& modified) {
  path = platform::FileUtils::getInstance()->fullPathForFilename(file);
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
  size = static_cast<int64_t>(info.st_size);
  modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

platform::RefPtr<platform::Dictionary> readTable(const char* file) {
  platform::PlistReadOptions options;
  options.unscramble = true;
  return platform::loadDictionaryFromFile(file, options);
}

// The handed-over tables. Taken under the mutex, because the data loader's stores load their
// own tables through loadConfigTable on its thread; a table is only ever handed to one thread.
std::mutex g_pendingMutex;
PreloadedConfigTables g_pending;

platform::RefPtr<platform::Dictionary> takePending(const char* file) {
  std::lock_guard<std::mutex> lock(g_pendingMutex);
  if (g_pending.empty()) return {};
  for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
    if (it->file != file) continue;
    PreloadedConfigTable entry = std::move(*it);
    g_pending.erase(it);
    std::string path;
    int64_t size = 0;
    int64_t modified = 0;
    if (!identify(file, path, size, modified) || path != entry.path || size != entry.size ||
        modified != entry.modified) {
      // The file changed, or the search paths did, since it was read: read it again.
      return {};
    }
    return std::move(entry.table);
  }
  return {};
}

}  // namespace

platform::RefPtr<platform::Dictionary> loadConfigTable(const char* file) {
  if (platform::RefPtr<platform::Dictionary> table = takePending(file)) return table;
  return readTable(file);
}

PreloadedConfigTables readConfigTables(const std::vector<const char*>& files) {
  // The files are independent and most of a read is the scramble's serial checksum and the parse,
  // so a few threads read them side by side. Each table is built by one thread only and reaches
  // the caller after the join, so its (non-atomic) reference counts never cross threads unordered.
  std::vector<PreloadedConfigTable> slots(files.size());
  std::atomic<size_t> next{0};
  auto readSome = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      PreloadedConfigTable& entry = slots[i];
      entry.file = files[i];
      // Identified before the read: a file replaced during the read then fails the check later.
      if (!identify(files[i], entry.path, entry.size, entry.modified)) continue;
      entry.table = readTable(files[i]);
    }
  };
  const size_t readers = std::min<size_t>({kConfigTableReaders, files.size(), std::max(1u, std::thread::hardware_concurrency())});
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < readers; ++i) helpers.emplace_back(readSome);
  readSome();
  for (std::thread& helper : helpers) helper.join();

  PreloadedConfigTables tables;
  tables.reserve(files.size());
  for (PreloadedConfigTable& entry : slots) {
    if (entry.table) tables.push_back(std::move(entry));
  }
  return tables;
}

void handOverConfigTables(PreloadedConfigTables tables) {
  PreloadedConfigTables previous;
  {
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    previous = std::exchange(g_pending, std::move(tables));
  }
}

size_t pendingConfigTables() {
  std::lock_guard<std::mutex> lock(g_pendingMutex);
  return g_pending.size();
}

void dropPendingConfigTables() { handOverConfigTables({}); }

platform::RefPtr<platform::Dictionary> loadConfigTableOrEmpty(const char* file) {
  platform::RefPtr<platform::Dictionary> table = loadConfigTable(file);
  if (!table) {
    // Not create(): that autoreleases, and this may run on the loader thread.
    auto* empty = new platform::Dictionary();
    table.reset(empty);
    empty->release();
  }
  return table;
}

platform::Dictionary* configRow(const platform::Dictionary* table, int64_t id) {
  return table != nullptr ? table->dictionaryForKey(std::to_string(id)) : nullptr;
}

std::string configText(const platform::Dictionary* row, const char* column) {
  return row != nullptr ? row->valueForKey(column)->getString() : std::string();
}

int32_t configInt(const platform::Dictionary* row, const char* column) {
  return saturated(configInt64(row, column));
}

int64_t configInt64(const platform::Dictionary* row, const char* column) {
  return row != nullptr ? platform::leadingInt64(row->valueForKey(column)->getString()) : 0;
}

int32_t configKeyInt(const std::string& key) { return saturated(platform::leadingInt64(key)); }
