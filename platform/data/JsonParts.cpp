/*
 * Reads a JSON object from disk and folds the files it names into it, depth first: the recursive
 * call has already merged a part's own parts by the time its lists are appended here. The first
 * failure at any depth fills the error and ends the whole read.
 */
#include "platform/data/JsonParts.h"

#include <filesystem>
#include <optional>

#include "platform/files/FileUtils.h"

namespace platform {

bool readJsonWithParts(const std::string& path, const std::vector<std::string>& lists, nlohmann::json& document,
                       std::string& error) {
  // Taken from the working folder, not the search paths; the checked read refuses a folder or
  // any other file that is not regular, where a stream would throw.
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  const std::optional<std::string> text =
      FileUtils::getInstance()->getStringFromFile(absolute.empty() ? path : absolute.string());
  if (!text) {
    error = "cannot read " + path + (std::filesystem::is_directory(path, ignored) ? ": it is a folder" : "");
    return false;
  }
  document = nlohmann::json::parse(*text, nullptr, false, true);
  if (document.is_discarded() || !document.is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  if (!document.contains("parts")) return true;
  // Copied out before the erase, which would otherwise destroy the array that the loop below
  // walks.
  const nlohmann::json parts = document["parts"];
  document.erase("parts");
  if (!parts.is_array()) {
    error = path + ": \"parts\" is a list of files";
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const nlohmann::json& name : parts) {
    if (!name.is_string()) {
      error = path + ": \"parts\" is a list of files";
      return false;
    }
    const std::string partPath = (folder / name.get<std::string>()).string();
    nlohmann::json part;
    if (!readJsonWithParts(partPath, lists, part, error)) return false;
    for (const std::string& list : lists) {
      if (!part.contains(list)) continue;
      if (!part[list].is_array() || (document.contains(list) && !document[list].is_array())) {
        error = partPath + ": \"" + list + "\" is a list";
        return false;
      }
      // The document's own entries come first, then each part's: [a] with parts holding [b, c] and
      // [d] becomes [a, b, c, d]. A list the document lacks starts as null, which push_back turns
      // into an array.
      for (const nlohmann::json& entry : part[list]) document[list].push_back(entry);
    }
  }
  return true;
}

}  // namespace platform
