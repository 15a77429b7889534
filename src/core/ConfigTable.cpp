#include "core/ConfigTable.h"

#include <algorithm>

#include "platform/data/Value.h"

namespace {

int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

platform::RefPtr<platform::Dictionary> loadConfigTable(const char* file) {
  platform::PlistReadOptions options;
  options.unscramble = true;
  return platform::loadDictionaryFromFile(file, options);
}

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
