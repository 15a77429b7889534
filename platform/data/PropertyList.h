#pragma once

#include <optional>
#include <string>

#include "platform/data/Value.h"

namespace platform {

// XML property lists (dict, array, string, integer, real, true, false) on pugixml.
// Every function here is safe from any thread: the data loader reads tables off the main thread.

// How a table file is read: with `unscramble` the file must carry the table scrambling header
// (TableScrambler.h) and is unscrambled with the current scramble key before parsing.
struct PlistReadOptions {
  bool unscramble = false;
};

// The file's bytes through the search paths, unscrambled when asked; nullopt (logged) when the
// file is missing, unreadable or does not unscramble.
std::optional<std::string> readPropertyListText(const std::string& filename, PlistReadOptions options);

// The root value of an XML property list; nullopt (logged with `what`) when it does not parse.
std::optional<Value> parsePropertyList(const std::string& xml, const std::string& what);

// XML text of a property list whose root is `root`.
std::string serializePropertyList(const Value& root);

// The engine's value-map loader: the root dictionary of the file, or an empty map with a log line
// when the file is missing, does not parse or its root is not a dictionary.
ValueMap getValueMapFromFile(const std::string& filename, PlistReadOptions options = {});
ValueVector getValueVectorFromFile(const std::string& filename, PlistReadOptions options = {});

// Writes through FileUtils, so the path is confined to the writable path.
bool writeValueMapToFile(const ValueMap& map, const std::string& path);
bool writeValueVectorToFile(const ValueVector& vector, const std::string& path);

// Shared with the dictionary objects' writer.
std::string formatPlistReal(double value);

}  // namespace platform
