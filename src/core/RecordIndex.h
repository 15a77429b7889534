#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

// Finds a store's record by its id without walking the list: a map from id to the record's place,
// built on the first lookup after the list changed. The store calls `invalidate` whenever it adds,
// removes or replaces records; a place is checked against the live list before it is trusted, so
// a change the store did not report costs a rebuild, never a stale pointer. Lookups keep the
// stores' rule that the first record with an id wins. Main thread, like the stores.
template <class Key, class T>
class RecordIndex {
 public:
  using KeyOf = Key (*)(const T&);

  explicit RecordIndex(KeyOf keyOf) : m_keyOf(keyOf) {}

  void invalidate() { m_built = false; }

  // The store appended one record to `records`: it joins the index without a rebuild (an id
  // already there keeps its first record).
  void appended(const std::vector<std::unique_ptr<T>>& records) {
    if (!m_built || records.empty() || m_size + 1 != records.size()) {
      m_built = false;
      return;
    }
    if (records.back()) m_places.emplace(m_keyOf(*records.back()), records.size() - 1);
    m_size = records.size();
  }

  // The first record of `records` with `key`, or null.
  T* find(const std::vector<std::unique_ptr<T>>& records, const Key& key) {
    if (!m_built) rebuild(records);
    T* found = lookup(records, key);
    if (found != nullptr || m_size == records.size()) return found;
    // The list changed size behind the index's back: build it again.
    rebuild(records);
    return lookup(records, key);
  }

 private:
  T* lookup(const std::vector<std::unique_ptr<T>>& records, const Key& key) {
    auto it = m_places.find(key);
    if (it == m_places.end()) return nullptr;
    const size_t place = it->second;
    if (place < records.size() && records[place] && m_keyOf(*records[place]) == key) return records[place].get();
    rebuild(records);
    it = m_places.find(key);
    return it == m_places.end() ? nullptr : records[it->second].get();
  }

  void rebuild(const std::vector<std::unique_ptr<T>>& records) {
    m_places.clear();
    m_places.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i]) m_places.emplace(m_keyOf(*records[i]), i);
    }
    m_size = records.size();
    m_built = true;
  }

  KeyOf m_keyOf;
  std::unordered_map<Key, size_t> m_places;
  size_t m_size = 0;
  bool m_built = false;
};
