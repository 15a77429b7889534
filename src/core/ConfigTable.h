#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"

// Reading the shipped "Config/" tables: rows keyed by decimal id text, fields read as text and
// converted. A missing table, row or column reads as null, empty text or 0, never as a crash.

// The table through the thread-safe loader, unscrambled; null (logged by the loader) when the
// file is missing or bad. Safe on the data-loader thread.
platform::RefPtr<platform::Dictionary> loadConfigTable(const char* file);

// The same, but an empty table instead of null, for a holder that hands the table itself to
// callers who expect one. Safe on the data-loader thread (the empty table is not autoreleased).
platform::RefPtr<platform::Dictionary> loadConfigTableOrEmpty(const char* file);

// Tables read ahead off the main thread. The data loader reads a set of tables on its own thread
// (readConfigTables) and hands the set to the main thread (handOverConfigTables, run through
// perform-on-main-thread); from then on loadConfigTable takes a handed-over table instead of
// reading its file again, once, and only while the file is still the one that was read (the
// same path through the search paths, size and modification time).
struct PreloadedConfigTable {
  std::string file;  // the name it was asked for
  std::string path;  // where the search paths found it
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds
  platform::RefPtr<platform::Dictionary> table;
};
using PreloadedConfigTables = std::vector<PreloadedConfigTable>;

// How many threads readConfigTables reads with, at most (fewer on a machine with fewer cores).
constexpr size_t kConfigTableReaders = 8;
// Any thread; the files are read side by side on up to kConfigTableReaders threads and come back
// in the order given. Files that are missing or bad are left out (logged by the loader).
PreloadedConfigTables readConfigTables(const std::vector<const char*>& files);
// Main thread. Replaces any set handed over before.
void handOverConfigTables(PreloadedConfigTables tables);
// Main thread. How many handed-over tables wait to be taken; drops them.
size_t pendingConfigTables();
void dropPendingConfigTables();

// The row keyed by `id`, or null (also when there is no table).
platform::Dictionary* configRow(const platform::Dictionary* table, int64_t id);
inline platform::Dictionary* configRow(const platform::RefPtr<platform::Dictionary>& table, int64_t id) {
  return configRow(table.get(), id);
}

// A column of a row: its text ("" when the row or column is absent) or its leading integer (0).
// The 32-bit form saturates, so that an out-of-range number never wraps into another value.
std::string configText(const platform::Dictionary* row, const char* column);
int32_t configInt(const platform::Dictionary* row, const char* column);
int64_t configInt64(const platform::Dictionary* row, const char* column);

// A row key read as a number by the same rule: its leading integer, saturated to 32 bits, else 0.
int32_t configKeyInt(const std::string& key);

// Calls `visit(key, row)` for every entry of `table` that is a row (a dictionary), in key order.
// Other entries are skipped, with a log line naming `what` when it is given. No table, no calls.
template <typename Visit>
void forEachConfigRow(const platform::Dictionary* table, Visit&& visit, const char* what = nullptr) {
  if (table == nullptr) return;
  for (const auto& entry : *table) {
    auto* row = dynamic_cast<platform::Dictionary*>(entry.second.get());
    if (row == nullptr) {
      if (what != nullptr) platform::log("%s row %s is not a dictionary, skipped", what, entry.first.c_str());
      continue;
    }
    visit(entry.first, row);
  }
}
