#pragma once

#include <cstdint>
#include <string>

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
