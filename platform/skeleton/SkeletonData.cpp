/*
 * Reads the two text files behind a skeleton and keeps only what timekeeping and layout need: page
 * and region names from the atlas, scaled bounds and animation durations from the JSON. The atlas
 * is loaded first, since createFromJsonFile refuses a null one, though it reads nothing from it.
 * Failures to read or parse are logged and give null, so callers must check the result.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

namespace platform {
namespace {

// The latest key time anywhere in an animation's timelines.
double latestTime(const nlohmann::json& node) {
  // Starting at 0 makes an animation without timed keys return 0, which the caller takes as having
  // no length. Keys at 0.5 and 1.2 in different timelines give 1.2, however deeply they are
  // nested.
  double latest = 0.0;
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "time" && it.value().is_number()) {
        latest = std::max(latest, it.value().get<double>());
      } else {
        latest = std::max(latest, latestTime(it.value()));
      }
    }
  } else if (node.is_array()) {
    for (const auto& element : node) latest = std::max(latest, latestTime(element));
  }
  return latest;
}

// A value of the wrong type counts as missing, so it gives the fallback and does not throw.
float number(const nlohmann::json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::createFromFile(const std::string& atlasPath) {
  auto text = FileUtils::getInstance()->getStringFromFile(atlasPath);
  if (!text) {
    log("skeleton atlas %s cannot be read", atlasPath.c_str());
    return nullptr;
  }
  // Pages start after a blank line (and at the top); a page's lines with ':' are its settings,
  // other lines name regions.
  auto atlas = std::make_unique<SkeletonAtlas>();
  bool expectPage = true;
  size_t start = 0;
  // The bound includes size() so that a last line without a newline is still read; the extra pass
  // after a final newline sees an empty line, which does no harm.
  while (start <= text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    // On a line of only blanks both searches return npos: this erase removes everything, and the
    // next one starts at npos + 1, which is 0. Stripping the carriage return lets files with CRLF
    // line ends parse alike.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty()) {
      expectPage = true;
    } else if (expectPage) {
      atlas->m_pages.push_back(line);
      expectPage = false;
    } else if (line.find(':') == std::string::npos) {
      atlas->m_regions.push_back(line);
    }
    start = end + 1;
  }
  if (atlas->m_pages.empty()) {
    log("skeleton atlas %s names no page", atlasPath.c_str());
    return nullptr;
  }
  return atlas;
}

std::unique_ptr<SkeletonData> SkeletonData::createFromJsonFile(const std::string& jsonPath, const SkeletonAtlas* atlas,
                                                               float scale) {
  if (!atlas) {
    log("skeleton %s: no atlas", jsonPath.c_str());
    return nullptr;
  }
  auto text = FileUtils::getInstance()->getStringFromFile(jsonPath);
  if (!text) {
    log("skeleton %s cannot be read", jsonPath.c_str());
    return nullptr;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    log("skeleton %s is not a JSON object", jsonPath.c_str());
    return nullptr;
  }
  auto data = std::make_unique<SkeletonData>();
  data->m_path = jsonPath;
  data->m_scale = scale;
  auto skeleton = document.find("skeleton");
  if (skeleton != document.end() && skeleton->is_object()) {
    // The fallback for x is in file units because the result is scaled again: a width of 200 at
    // scale 0.5 gives 100 here, a fallback of -100 and a final x of -50.
    float width = number(*skeleton, "width", 0.0f) * scale;
    float height = number(*skeleton, "height", 0.0f) * scale;
    // Without an offset the skeleton stands on its origin, centred.
    float x = number(*skeleton, "x", -width / scale * 0.5f) * scale;
    float y = number(*skeleton, "y", 0.0f) * scale;
    data->m_bounds = Rect(x, y, width, height);
  }
  auto animations = document.find("animations");
  if (animations != document.end() && animations->is_object()) {
    for (auto it = animations->begin(); it != animations->end(); ++it) {
      double latest = latestTime(it.value());
      // The default also covers animations whose keys are all at 0. A zero duration would make a
      // looping track in SkeletonAnimation::update complete over and over without using up any
      // time.
      data->m_durations[it.key()] = latest > 0.0 ? static_cast<float>(latest) : kDefaultDuration;
    }
  }
  return data;
}

float SkeletonData::getDuration(const std::string& name) const {
  auto it = m_durations.find(name);
  return it == m_durations.end() ? 0.0f : it->second;
}

std::vector<std::string> SkeletonData::animationNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_durations) names.push_back(entry.first);
  return names;
}

}  // namespace platform
