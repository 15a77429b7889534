/*
 * Turns property-list XML into Value trees and back. Reading goes from the file's bytes,
 * unscrambled if asked, through an in-place pugixml parse to the root element, which readValue()
 * and readDict() walk by calling each other. Writing builds a pugixml document from the tree and
 * saves it as text. Since the parsed nodes point into the text buffer, the buffer has to outlive
 * the document; the Values built from them hold their own strings. A failure at any level gives up
 * the whole tree, with a log line.
 */
#include "platform/data/PropertyList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/data/PlistXml.h"
#include "platform/data/TableScrambler.h"
#include "platform/files/FileUtils.h"

namespace platform {
namespace {

bool readValue(const pugi::xml_node& node, Value& out, const std::string& what, int depth);

// A dictionary is a flat run of siblings, key, value, key, value, so each pass consumes two
// elements. Entries read before a failure stay in `out`, which readValue() then discards with its
// local map.
bool readDict(const pugi::xml_node& node, ValueMap& out, const std::string& what, int depth) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!isPlistName(child.name(), "key")) {
      log("plist %s: <%s> where a <key> was expected", what.c_str(), child.name());
      return false;
    }
    // Takes whatever element comes next as the value. In a run such as key, key, string, the
    // second key is taken as the first one's value and refused by readValue() as an unsupported
    // element.
    pugi::xml_node valueNode = nextPlistElement(child);
    if (!valueNode) {
      log("plist %s: key \"%s\" has no value", what.c_str(), child.child_value());
      return false;
    }
    Value value;
    if (!readValue(valueNode, value, what, depth + 1)) return false;
    // A repeated key keeps the later value.
    // Files list their keys in order, so the end is nearly always the place.
    out.insert_or_assign(out.end(), std::string(child.child_value()), std::move(value));
    // Steps onto the value, so that the loop's own next_sibling moves to the following key instead
    // of reading the value as one.
    child = valueNode;
  }
  return true;
}

// `out` is assigned only once the value is complete, so it is unchanged on failure. Callers start
// the root at depth 1, which lets depth 256 through and refuses 257, scalars included.
bool readValue(const pugi::xml_node& node, Value& out, const std::string& what, int depth) {
  if (depth > kMaxPlistDepth) {
    log("plist %s: nested deeper than %d levels", what.c_str(), kMaxPlistDepth);
    return false;
  }
  switch (plistElementKind(node)) {
    case PlistKind::Dict: {
      ValueMap map;
      if (!readDict(node, map, what, depth)) return false;
      out = Value(std::move(map));
      return true;
    }
    case PlistKind::Array: {
      ValueVector vector;
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        Value element;
        if (!readValue(child, element, what, depth + 1)) return false;
        vector.push_back(std::move(element));
      }
      out = Value(std::move(vector));
      return true;
    }
    case PlistKind::String: out = Value(std::string(node.child_value())); return true;
    // Takes the leading number and ignores the rest: "12abc" reads as 12, and "abc" or an empty
    // element as 0. Reals below behave the same way.
    case PlistKind::Integer: out = Value(static_cast<int64_t>(std::strtoll(node.child_value(), nullptr, 10))); return true;
    case PlistKind::Real: out = Value(std::strtod(node.child_value(), nullptr)); return true;
    case PlistKind::True: out = Value(true); return true;
    case PlistKind::False: out = Value(false); return true;
    case PlistKind::Unknown: break;
  }
  log("plist %s: unsupported element <%s>", what.c_str(), node.name());
  return false;
}

// The mirror of readValue(), except that a Null has no element of its own: it is written as an
// empty string and reads back as a String.
void writeValue(pugi::xml_node parent, const Value& value) {
  switch (value.getType()) {
    case Value::Type::Map: {
      pugi::xml_node dict = parent.append_child("dict");
      for (const auto& [key, element] : value.asValueMap()) {
        // Key and value must be appended in turn to the same parent, since readDict() pairs them
        // by position alone.
        dict.append_child("key").text().set(key.c_str());
        writeValue(dict, element);
      }
      break;
    }
    case Value::Type::Vector: {
      pugi::xml_node array = parent.append_child("array");
      for (const auto& element : value.asValueVector()) writeValue(array, element);
      break;
    }
    case Value::Type::Bool: parent.append_child(value.asBool() ? "true" : "false"); break;
    case Value::Type::Integer: parent.append_child("integer").text().set(value.asString().c_str()); break;
    case Value::Type::Real: parent.append_child("real").text().set(formatPlistReal(value.asDouble()).c_str()); break;
    case Value::Type::String: parent.append_child("string").text().set(value.asString().c_str()); break;
    case Value::Type::Null: parent.append_child("string"); break;
  }
}

}  // namespace

// Gives 15 digits when they read back as the same double, else 17, which are enough for any finite
// double. 0.1 stays "0.1"; 0.1 + 0.2 would shorten to "0.3", a different double, and so becomes
// "0.30000000000000004".
std::string formatPlistReal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  if (std::strtod(buffer, nullptr) != value) std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// isPlistName() also compares the terminator, so a longer name such as "strings" comes out as
// Unknown. Letter case counts: "Dict" is Unknown too.
PlistKind plistElementKind(const pugi::xml_node& node) {
  // One comparison per element: the first letter tells the seven names apart.
  const char* name = node.name();
  switch (name[0]) {
    case 'd': return isPlistName(name, "dict") ? PlistKind::Dict : PlistKind::Unknown;
    case 'a': return isPlistName(name, "array") ? PlistKind::Array : PlistKind::Unknown;
    case 's': return isPlistName(name, "string") ? PlistKind::String : PlistKind::Unknown;
    case 'i': return isPlistName(name, "integer") ? PlistKind::Integer : PlistKind::Unknown;
    case 'r': return isPlistName(name, "real") ? PlistKind::Real : PlistKind::Unknown;
    case 't': return isPlistName(name, "true") ? PlistKind::True : PlistKind::Unknown;
    case 'f': return isPlistName(name, "false") ? PlistKind::False : PlistKind::Unknown;
    default: return PlistKind::Unknown;
  }
}

namespace {

// Whitespace-only text is kept when it is an element's only content, so "<string> </string>"
// stays a space. An element's text is kept in the element itself rather than in a child node:
// half the nodes to make and to walk.
constexpr unsigned kPlistParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Checks the parse result first, as a failed parse can leave a partial tree in the document. The
// root handed back is a handle into `document` and is valid only while that lives.
bool findPlistRoot(const pugi::xml_parse_result& result, const std::string& what, pugi::xml_document& document,
                   pugi::xml_node& root) {
  if (!result) {
    log("plist %s does not parse: %s at offset %td", what.c_str(), result.description(), result.offset);
    return false;
  }
  pugi::xml_node top = document.document_element();
  if (std::strcmp(top.name(), "plist") == 0) {
    // Only the first element inside the plist element is the root; later ones are ignored.
    top = top.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
  }
  if (!top) {
    log("plist %s has no root value", what.c_str());
    return false;
  }
  root = top;
  return true;
}

}  // namespace

// The parser writes into `xml`, ending names and texts with terminators and decoding entities
// there, so the buffer no longer holds the original text afterwards, even if the parse fails.
bool parsePlistDocumentInPlace(char* xml, size_t size, const std::string& what, pugi::xml_document& document,
                               pugi::xml_node& root) {
  return findPlistRoot(document.load_buffer_inplace(xml, size, kPlistParseOptions, pugi::encoding_utf8), what,
                       document, root);
}

// Nodes are saved in the order they are appended, and XML requires the declaration first and the
// doctype before the root element.
pugi::xml_node beginPlistDocument(pugi::xml_document& document) {
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_doctype)
      .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  return plist;
}

std::string plistDocumentText(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  // pugixml writes a carriage return in a text as it is, and XML reads it back as a line feed;
  // as a character reference it survives. The writer puts no other carriage return in the file.
  std::string text = out.str();
  std::string escaped;
  // A lower bound: each carriage return grows from one character to five, and the string grows
  // further if there are any.
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '\r') {
      escaped += "&#13;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The scramble header stays at the front of `bytes` and is skipped through `offset`, which saves
// moving the whole table down. A plain file has offset 0.
bool readPropertyListBytes(const std::string& filename, PlistReadOptions options, std::string& bytes, size_t& offset) {
  auto read = FileUtils::getInstance()->getStringFromFile(filename);
  if (!read) {
    log("plist %s: file missing or unreadable", filename.c_str());
    return false;
  }
  bytes = std::move(*read);
  offset = 0;
  if (!options.unscramble) return true;
  if (!unscrambleTableInPlace(bytes, getTableScrambleKey(), filename)) return false;
  offset = kTableScrambleHeaderSize;
  return true;
}

// For callers that want the text alone: here the header is really cut off, at the cost of moving
// the bytes. With offset 0 the erase does nothing.
std::optional<std::string> readPropertyListText(const std::string& filename, PlistReadOptions options) {
  std::string bytes;
  size_t offset = 0;
  if (!readPropertyListBytes(filename, options, bytes, offset)) return std::nullopt;
  bytes.erase(0, offset);
  return bytes;
}

std::optional<Value> parsePropertyList(const std::string& xml, const std::string& what) {
  // Parsed where it lies, as the file loaders parse, so that a text and its file read alike.
  std::string text = xml;
  pugi::xml_document document;
  pugi::xml_node root;
  if (!parsePlistDocumentInPlace(text.data(), text.size(), what, document, root)) return std::nullopt;
  Value value;
  if (!readValue(root, value, what, 1)) return std::nullopt;
  return value;
}

// Everything goes under the plist element that beginPlistDocument() returns; writing to the
// document itself would put the value beside it.
std::string serializePropertyList(const Value& root) {
  pugi::xml_document document;
  writeValue(beginPlistDocument(document), root);
  return plistDocumentText(document);
}

namespace {

// `bytes` is declared before the document whose nodes point into it, and must not be resized or
// moved while those nodes are in use.
std::optional<Value> loadPropertyList(const std::string& filename, PlistReadOptions options) {
  std::string bytes;
  size_t offset = 0;
  if (!readPropertyListBytes(filename, options, bytes, offset)) return std::nullopt;
  pugi::xml_document document;
  pugi::xml_node root;
  if (!parsePlistDocumentInPlace(bytes.data() + offset, bytes.size() - offset, filename, document, root)) {
    return std::nullopt;
  }
  Value value;
  if (!readValue(root, value, filename, 1)) return std::nullopt;
  return value;
}

}  // namespace

// A failed load and a root of another type both give an empty map, so a caller can tell them from
// an empty dictionary only by the log. The vector version below works the same way.
ValueMap getValueMapFromFile(const std::string& filename, PlistReadOptions options) {
  auto value = loadPropertyList(filename, options);
  if (!value) return {};
  if (value->getType() != Value::Type::Map) {
    log("plist %s: root is not a dictionary", filename.c_str());
    return {};
  }
  return std::move(value->asValueMap());
}

ValueVector getValueVectorFromFile(const std::string& filename, PlistReadOptions options) {
  auto value = loadPropertyList(filename, options);
  if (!value) return {};
  if (value->getType() != Value::Type::Vector) {
    log("plist %s: root is not an array", filename.c_str());
    return {};
  }
  return std::move(value->asValueVector());
}

// The whole text is built in memory before FileUtils is called, and the result is what FileUtils
// reports.
bool writeValueMapToFile(const ValueMap& map, const std::string& path) {
  return FileUtils::getInstance()->writeStringToFile(serializePropertyList(Value(map)), path);
}

bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) {
  return FileUtils::getInstance()->writeStringToFile(serializePropertyList(Value(vector)), path);
}

}  // namespace platform
