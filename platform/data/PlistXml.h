#pragma once

// pugixml helpers shared by the value-map reader and the dictionary objects' reader; not for
// use outside platform/data (and its benchmarks, which time the readers' parse step alone).

#include <pugixml.hpp>
#include <string>

#include "platform/data/PropertyList.h"

namespace platform {

enum class PlistKind { Dict, Array, String, Integer, Real, True, False, Unknown };

// Tables nest a few levels. A file nested far deeper is broken or hostile, and reading it would
// recurse off the stack, so the readers refuse it.
inline constexpr int kMaxPlistDepth = 256;

// Whether an element's name is `wanted`, compared inline (names are checked on every element).
template <size_t N>
inline bool isPlistName(const char* name, const char (&wanted)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (name[i] != wanted[i]) return false;
  }
  return true;
}

PlistKind plistElementKind(const pugi::xml_node& node);
// The next element sibling, skipping comments and text.
inline pugi::xml_node nextPlistElement(const pugi::xml_node& node) {
  pugi::xml_node next = node.next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return next;
}
// Parses text where it lies (so it must outlive the document) and finds the root value element
// (inside <plist>, or the document element itself).
bool parsePlistDocumentInPlace(char* xml, size_t size, const std::string& what, pugi::xml_document& document,
                               pugi::xml_node& root);
// The file's bytes through the search paths in one read, unscrambled in place when asked; the
// text is bytes[offset..]. False (logged) as readPropertyListText.
bool readPropertyListBytes(const std::string& filename, PlistReadOptions options, std::string& bytes, size_t& offset);
// Adds the declaration, doctype and <plist> element; returns <plist>.
pugi::xml_node beginPlistDocument(pugi::xml_document& document);
std::string plistDocumentText(const pugi::xml_document& document);

}  // namespace platform
