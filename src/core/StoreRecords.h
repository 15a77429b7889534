#pragma once

#include <memory>
#include <vector>

// The record lists a store keeps: owned clones of what the server sent, handed out as non-owning
// pointers valid until the next message is dispatched. A null record is never kept or handed out.

// Makes `target` hold clones of the records of `source` (owning or raw pointers), in order. The
// clones are made before the old records go, so `source` may point into `target`.
template <class T, class Source>
void replaceWithClones(std::vector<std::unique_ptr<T>>& target, const Source& source) {
  std::vector<std::unique_ptr<T>> fresh;
  fresh.reserve(source.size());
  for (const auto& record : source)
    if (record) fresh.push_back(record->clone());
  target = std::move(fresh);
}

// The records, in order.
template <class T>
std::vector<T*> recordPointers(const std::vector<std::unique_ptr<T>>& records) {
  std::vector<T*> out;
  out.reserve(records.size());
  for (const auto& record : records)
    if (record) out.push_back(record.get());
  return out;
}

// The records `predicate` accepts (all of them for an empty predicate), in order.
template <class T, class Predicate>
std::vector<T*> collectRecords(const std::vector<std::unique_ptr<T>>& records, const Predicate& predicate) {
  if (!predicate) return recordPointers(records);
  std::vector<T*> out;
  for (const auto& record : records)
    if (record && predicate(record.get())) out.push_back(record.get());
  return out;
}

// The first record `predicate` accepts (the first one for an empty predicate), or null.
template <class T, class Predicate>
T* firstRecord(const std::vector<std::unique_ptr<T>>& records, const Predicate& predicate) {
  for (const auto& record : records)
    if (record && (!predicate || predicate(record.get()))) return record.get();
  return nullptr;
}

// The record at `place` while it still has `key`, else the first record with `key` (through
// `find`): a screen that keeps the ids of a list and the places they stood at finds each row at
// once while the list is as it took it, and by id once it changed.
template <class T, class Key, class KeyOf, class Find>
T* recordAtPlace(const std::vector<std::unique_ptr<T>>& records, size_t place, const Key& key, KeyOf keyOf, Find find) {
  if (place < records.size() && records[place] && keyOf(*records[place]) == key) return records[place].get();
  return find(key);
}
