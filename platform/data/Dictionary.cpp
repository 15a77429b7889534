#include "platform/data/Dictionary.h"

#include <cstring>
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

RefPtr<Ref> readObject(const pugi::xml_node& node, const std::string& what, int depth);

bool readEntries(const pugi::xml_node& node, Dictionary& out, const std::string& what, int depth) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "key") != 0) {
      log("plist %s: <%s> where a <key> was expected", what.c_str(), child.name());
      return false;
    }
    pugi::xml_node valueNode = nextPlistElement(child);
    if (!valueNode) {
      log("plist %s: key \"%s\" has no value", what.c_str(), child.text().get());
      return false;
    }
    RefPtr<Ref> object = readObject(valueNode, what, depth + 1);
    if (!object) return false;
    out.setObject(object.get(), child.text().get());
    child = valueNode;
  }
  return true;
}

RefPtr<Ref> readObject(const pugi::xml_node& node, const std::string& what, int depth) {
  if (depth > kMaxPlistDepth) {
    log("plist %s: nested deeper than %d levels", what.c_str(), kMaxPlistDepth);
    return {};
  }
  switch (plistElementKind(node)) {
    case PlistKind::Dict: {
      auto dictionary = adopt(new Dictionary());
      if (!readEntries(node, *dictionary, what, depth)) return {};
      return RefPtr<Ref>(dictionary.get());
    }
    case PlistKind::Array: {
      auto array = adopt(new Array());
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        RefPtr<Ref> element = readObject(child, what, depth + 1);
        if (!element) return {};
        array->addObject(element.get());
      }
      return RefPtr<Ref>(array.get());
    }
    case PlistKind::String: return RefPtr<Ref>(adopt(new String(node.text().get(), String::Kind::String)).get());
    case PlistKind::Integer: return RefPtr<Ref>(adopt(new String(node.text().get(), String::Kind::Integer)).get());
    case PlistKind::Real: return RefPtr<Ref>(adopt(new String(node.text().get(), String::Kind::Real)).get());
    case PlistKind::True: return RefPtr<Ref>(adopt(new String("true", String::Kind::True)).get());
    case PlistKind::False: return RefPtr<Ref>(adopt(new String("false", String::Kind::False)).get());
    case PlistKind::Unknown: break;
  }
  log("plist %s: unsupported element <%s>", what.c_str(), node.name());
  return {};
}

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

Ref* Dictionary::objectForKey(const std::string& key) const {
  auto it = m_entries.find(key);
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
    m_entries.erase(key);
    return;
  }
  m_entries[key] = RefPtr<Ref>(object);
}

void Dictionary::removeObjectForKey(const std::string& key) { m_entries.erase(key); }

std::string Dictionary::toXml() const {
  pugi::xml_document document;
  writeObject(beginPlistDocument(document), this);
  return plistDocumentText(document);
}

bool Dictionary::writeToFile(const std::string& path) const {
  return FileUtils::getInstance()->writeStringToFile(toXml(), path);
}

RefPtr<Dictionary> parseDictionary(const std::string& xml, const std::string& what) {
  pugi::xml_document document;
  pugi::xml_node root;
  if (!parsePlistDocument(xml, what, document, root)) return {};
  if (plistElementKind(root) != PlistKind::Dict) {
    log("plist %s: root is not a dictionary", what.c_str());
    return {};
  }
  auto dictionary = adopt(new Dictionary());
  if (!readEntries(root, *dictionary, what, 1)) return {};
  return dictionary;
}

RefPtr<Dictionary> loadDictionaryFromFile(const std::string& filename, PlistReadOptions options) {
  auto text = readPropertyListText(filename, options);
  if (!text) return {};
  return parseDictionary(*text, filename);
}

}  // namespace platform
