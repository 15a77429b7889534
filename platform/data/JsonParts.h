#pragma once

// A JSON document kept in parts: its "parts" list names other files (paths from the document's
// folder) whose lists are appended, in order, to the document's own lists of the same names; a
// part may have parts of its own. The dev server's scenarios and the host's play scripts are kept
// this way, one file per area of screens.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The object in `path` with each of `lists` extended by its parts' (and "parts" removed). False
// with the reason, naming the file, when a file cannot be read, is not a JSON object, or one of
// `lists` or "parts" is not a list.
bool readJsonWithParts(const std::string& path, const std::vector<std::string>& lists, nlohmann::json& document,
                       std::string& error);

}  // namespace platform
