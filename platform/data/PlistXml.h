#pragma once

// pugixml helpers shared by the value-map reader and the dictionary objects' reader; not for
// use outside platform/data.

#include <pugixml.hpp>
#include <string>

namespace platform {

enum class PlistKind { Dict, Array, String, Integer, Real, True, False, Unknown };

// Tables nest a few levels. A file nested far deeper is broken or hostile, and reading it would
// recurse off the stack, so the readers refuse it.
inline constexpr int kMaxPlistDepth = 256;

PlistKind plistElementKind(const pugi::xml_node& node);
// The next element sibling, skipping comments and text.
pugi::xml_node nextPlistElement(const pugi::xml_node& node);
// Parses and finds the root value element (inside <plist>, or the document element itself).
bool parsePlistDocument(const std::string& xml, const std::string& what, pugi::xml_document& document,
                        pugi::xml_node& root);
// Adds the declaration, doctype and <plist> element; returns <plist>.
pugi::xml_node beginPlistDocument(pugi::xml_document& document);
std::string plistDocumentText(const pugi::xml_document& document);

}  // namespace platform
