#include "platform/data/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <pugixml.hpp>

#include "platform/base/Log.h"
#include "platform/data/PlistXml.h"
#include "platform/files/FileUtils.h"

namespace platform {
namespace {

// Takes over the reference a `new` object starts with.
template <typename T>
RefPtr<T> adopt(T* object) {
  RefPtr<T> pointer(object);
  object->release();
  return pointer;
}

size_t countEntries(const pugi::xml_node& node) {
  size_t elements = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) ++elements;
  }
  return elements / 2;
}

}  // namespace

// Fills the dictionaries of one load: entries go in in file order, and each dictionary is put in
// key order once it is complete. A table's rows list the same keys in the same order, so the order
// found for one row is kept (per nesting depth) and reused for every row with the same keys: a
// table sorts its columns once, not once a row.
struct DictionaryFiller {
  struct Layout {
    std::vector<std::string> keys;  // in file order
    std::vector<uint32_t> order;    // positions in key order, the later of equal keys kept
    bool inOrder = true;
  };

  static void reserve(Dictionary& dictionary, size_t count) { dictionary.m_entries.reserve(count); }
  // Appends in file order. `sameSoFar` stays true while every key so far is the layout's at its
  // place; such a key is copied from the layout's.
  static void append(Dictionary& dictionary, const char* key, RefPtr<Ref> object, const Layout& layout,
                     bool& sameSoFar) {
    Dictionary::Map& entries = dictionary.m_entries;
    const size_t position = entries.size();
    if (sameSoFar && position < layout.keys.size() && layout.keys[position] == key) {
      entries.emplace_back(layout.keys[position], std::move(object));
      return;
    }
    sameSoFar = false;
    entries.emplace_back(std::string(key), std::move(object));
  }

  static void finish(Dictionary& dictionary, Layout& last, bool sameSoFar, Dictionary::Map& scratch) {
    Dictionary::Map& entries = dictionary.m_entries;
    if (!sameSoFar || entries.size() != last.keys.size()) learn(entries, last);
    if (last.inOrder) return;
    scratch.clear();
    scratch.reserve(last.order.size());
    for (uint32_t position : last.order) scratch.push_back(std::move(entries[position]));
    entries.swap(scratch);
  }

 private:
  static void learn(const Dictionary::Map& entries, Layout& layout) {
    layout.keys.clear();
    for (const auto& entry : entries) layout.keys.push_back(entry.first);
    layout.inOrder = true;
    for (size_t i = 1; i < entries.size() && layout.inOrder; ++i) layout.inOrder = entries[i - 1].first < entries[i].first;
    layout.order.clear();
    if (layout.inOrder) return;
    // A repeated key keeps the later value: a stable sort keeps the file order within a key.
    std::vector<uint32_t> sorted(entries.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](uint32_t a, uint32_t b) { return entries[a].first < entries[b].first; });
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (i + 1 < sorted.size() && entries[sorted[i + 1]].first == entries[sorted[i]].first) continue;
      layout.order.push_back(sorted[i]);
    }
  }
};

namespace {

// One load's reader. Scalars are immutable, so equal ones of a load may share one object: a
// table's repeated cells (types, levels, flags, empty texts) then cost one pointer each. Objects of one
// load are handed over together, so the shared counts never cross threads.
class TableReader {
 public:
  explicit TableReader(const std::string& what) : m_what(what) {}

  bool readEntries(const pugi::xml_node& node, Dictionary& out, int depth) {
    DictionaryFiller::Layout& layout = m_layouts[static_cast<size_t>(depth)];
    bool sameSoFar = true;
    // The last dictionary at this depth says how many entries to expect: a table's rows are alike.
    DictionaryFiller::reserve(out, layout.keys.empty() ? countEntries(node) : layout.keys.size());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (!isPlistName(child.name(), "key")) {
        log("plist %s: <%s> where a <key> was expected", m_what.c_str(), child.name());
        return false;
      }
      pugi::xml_node valueNode = nextPlistElement(child);
      if (!valueNode) {
        log("plist %s: key \"%s\" has no value", m_what.c_str(), child.child_value());
        return false;
      }
      RefPtr<Ref> object = readObject(valueNode, depth + 1);
      if (!object) return false;
      DictionaryFiller::append(out, child.child_value(), std::move(object), layout, sameSoFar);
      child = valueNode;
    }
    DictionaryFiller::finish(out, layout, sameSoFar, m_scratch);
    return true;
  }

  RefPtr<Ref> readObject(const pugi::xml_node& node, int depth) {
    if (depth > kMaxPlistDepth) {
      log("plist %s: nested deeper than %d levels", m_what.c_str(), kMaxPlistDepth);
      return {};
    }
    switch (plistElementKind(node)) {
      case PlistKind::Dict: {
        auto dictionary = adopt(new Dictionary());
        if (!readEntries(node, *dictionary, depth)) return {};
        return RefPtr<Ref>(dictionary.get());
      }
      case PlistKind::Array: {
        auto array = adopt(new Array());
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
          if (child.type() != pugi::node_element) continue;
          RefPtr<Ref> element = readObject(child, depth + 1);
          if (!element) return {};
          array->addObject(element.get());
        }
        return RefPtr<Ref>(array.get());
      }
      case PlistKind::String: return scalar(String::Kind::String, node.child_value());
      case PlistKind::Integer: return scalar(String::Kind::Integer, node.child_value());
      case PlistKind::Real: return scalar(String::Kind::Real, node.child_value());
      case PlistKind::True: return scalar(String::Kind::True, "true");
      case PlistKind::False: return scalar(String::Kind::False, "false");
      case PlistKind::Unknown: break;
    }
    log("plist %s: unsupported element <%s>", m_what.c_str(), node.name());
    return {};
  }

 private:
  // A direct-mapped cache of the scalars made so far: a repeated value is found in one probe, and
  // a miss costs no allocation beyond the object itself (it replaces what the slot held). Each
  // slot keeps its value's hash, so that a miss seldom has to read the cached object (which has
  // long left the processor's cache).
  static constexpr unsigned kSlotBits = 12;
  struct CachedScalar {
    uint64_t hash = 0;
    RefPtr<String> value;
  };

  RefPtr<Ref> scalar(String::Kind kind, const char* text) {
    const size_t length = std::strlen(text);
    const uint64_t hash = scalarHash(kind, text, length);
    CachedScalar& slot = m_slots[hash >> (64 - kSlotBits)];
    if (slot.hash == hash && slot.value && slot.value->kind() == kind && slot.value->length() == length &&
        std::memcmp(slot.value->getCString(), text, length) == 0) {
      return RefPtr<Ref>(slot.value.get());
    }
    slot.hash = hash;
    slot.value = adopt(new String(std::string(text, length), kind));
    return RefPtr<Ref>(slot.value.get());
  }

  // Only picks and tags a cache slot, so it need not see every byte: the length, the kind and the
  // first and last eight bytes tell a table's cells apart well enough.
  static uint64_t scalarHash(String::Kind kind, const char* text, size_t length) {
    uint64_t hash = (length << 3) ^ static_cast<uint64_t>(kind);
    if (length >= 8) {
      uint64_t head;
      uint64_t tail;
      std::memcpy(&head, text, 8);
      std::memcpy(&tail, text + length - 8, 8);
      hash = (hash ^ head) * 0x9E3779B97F4A7C15ull;
      hash = (hash ^ tail) * 0x9E3779B97F4A7C15ull;
    } else {
      for (size_t i = 0; i < length; ++i) hash = (hash << 8) ^ static_cast<unsigned char>(text[i]);
      hash *= 0x9E3779B97F4A7C15ull;
    }
    return hash ^ (hash >> 29);
  }

  const std::string& m_what;
  std::vector<CachedScalar> m_slots = std::vector<CachedScalar>(size_t{1} << kSlotBits);
  // The key order of the last dictionary finished at each depth (a dictionary's own entries are
  // never another depth's, so they can be checked against its layout as they are appended).
  std::vector<DictionaryFiller::Layout> m_layouts = std::vector<DictionaryFiller::Layout>(kMaxPlistDepth + 1);
  Dictionary::Map m_scratch;
};

void writeObject(pugi::xml_node parent, const Ref* object) {
  if (const auto* dictionary = dynamic_cast<const Dictionary*>(object)) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, element] : *dictionary) {
      dict.append_child("key").text().set(key.c_str());
      writeObject(dict, element.get());
    }
  } else if (const auto* array = dynamic_cast<const Array*>(object)) {
    pugi::xml_node node = parent.append_child("array");
    for (const auto& element : *array) writeObject(node, element.get());
  } else if (const auto* text = dynamic_cast<const String*>(object)) {
    switch (text->kind()) {
      case String::Kind::True: parent.append_child("true"); break;
      case String::Kind::False: parent.append_child("false"); break;
      case String::Kind::Integer: parent.append_child("integer").text().set(text->getCString()); break;
      case String::Kind::Real: parent.append_child("real").text().set(text->getCString()); break;
      case String::Kind::String: parent.append_child("string").text().set(text->getCString()); break;
    }
  } else {
    // Objects of other types have no plist form; an empty string keeps the key readable.
    parent.append_child("string");
  }
}

const String* emptyString() {
  // Never released: callers may read it from any thread.
  static String* empty = new String("", String::Kind::String);
  return empty;
}

}  // namespace

String* String::create(const std::string& text, Kind kind) {
  auto* object = new String(text, kind);
  object->autorelease();
  return object;
}

int String::intValue() const { return static_cast<int>(leadingInt64(m_text)); }
int64_t String::int64Value() const { return leadingInt64(m_text); }
float String::floatValue() const { return static_cast<float>(leadingDouble(m_text)); }
double String::doubleValue() const { return leadingDouble(m_text); }
bool String::boolValue() const {
  if (m_kind == Kind::True) return true;
  if (m_kind == Kind::False) return false;
  return m_text == "true" || leadingDouble(m_text) != 0.0;
}

Array* Array::create() {
  auto* object = new Array();
  object->autorelease();
  return object;
}

Ref* Array::objectAtIndex(size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

void Array::addObject(Ref* object) {
  if (object) m_objects.emplace_back(object);
}

Dictionary* Dictionary::create() {
  auto* object = new Dictionary();
  object->autorelease();
  return object;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& filename, PlistReadOptions options) {
  RefPtr<Dictionary> loaded = loadDictionaryFromFile(filename, options);
  Dictionary* result = loaded ? loaded.get() : new Dictionary();
  if (loaded) result->retain();
  result->autorelease();
  return result;
}

Dictionary::Map::const_iterator Dictionary::find(const std::string& key) const {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const Entry& entry, const std::string& wanted) { return entry.first < wanted; });
  return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
  auto it = find(key);
  return it == m_entries.end() ? nullptr : it->second.get();
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
  return dynamic_cast<Dictionary*>(objectForKey(key));
}

const String* Dictionary::valueForKey(const std::string& key) const {
  const auto* text = dynamic_cast<const String*>(objectForKey(key));
  return text ? text : emptyString();
}

std::vector<std::string> Dictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(m_entries.size());
  for (const auto& entry : m_entries) keys.push_back(entry.first);
  return keys;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
  if (!object) {
    removeObjectForKey(key);
    return;
  }
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const Entry& entry, const std::string& wanted) { return entry.first < wanted; });
  if (it != m_entries.end() && it->first == key) {
    it->second = RefPtr<Ref>(object);
  } else {
    m_entries.emplace(it, key, RefPtr<Ref>(object));
  }
}

void Dictionary::removeObjectForKey(const std::string& key) {
  auto it = find(key);
  if (it != m_entries.end()) m_entries.erase(it);
}

std::string Dictionary::toXml() const {
  pugi::xml_document document;
  writeObject(beginPlistDocument(document), this);
  return plistDocumentText(document);
}

bool Dictionary::writeToFile(const std::string& path) const {
  return FileUtils::getInstance()->writeStringToFile(toXml(), path);
}

namespace {

RefPtr<Dictionary> readRootDictionary(const pugi::xml_node& root, const std::string& what) {
  if (plistElementKind(root) != PlistKind::Dict) {
    log("plist %s: root is not a dictionary", what.c_str());
    return {};
  }
  auto dictionary = adopt(new Dictionary());
  TableReader reader(what);
  if (!reader.readEntries(root, *dictionary, 1)) return {};
  return dictionary;
}

}  // namespace

RefPtr<Dictionary> parseDictionary(const std::string& xml, const std::string& what) {
  // Parsed where it lies, as the file loader parses, so that a text and its file read alike.
  std::string text = xml;
  pugi::xml_document document;
  pugi::xml_node root;
  if (!parsePlistDocumentInPlace(text.data(), text.size(), what, document, root)) return {};
  return readRootDictionary(root, what);
}

RefPtr<Dictionary> loadDictionaryFromFile(const std::string& filename, PlistReadOptions options) {
  // One read into a buffer of the file's size, unscrambled and parsed where it lies.
  std::string bytes;
  size_t offset = 0;
  if (!readPropertyListBytes(filename, options, bytes, offset)) return {};
  pugi::xml_document document;
  pugi::xml_node root;
  if (!parsePlistDocumentInPlace(bytes.data() + offset, bytes.size() - offset, filename, document, root)) return {};
  return readRootDictionary(root, filename);
}

}  // namespace platform
