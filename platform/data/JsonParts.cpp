#include "platform/data/JsonParts.h"

#include <filesystem>
#include <fstream>

namespace platform {

bool readJsonWithParts(const std::string& path, const std::vector<std::string>& lists, nlohmann::json& document,
                       std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  document = nlohmann::json::parse(in, nullptr, false, true);
  if (document.is_discarded() || !document.is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  if (!document.contains("parts")) return true;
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
      for (const nlohmann::json& entry : part[list]) document[list].push_back(entry);
    }
  }
  return true;
}

}  // namespace platform
