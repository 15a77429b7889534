#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

// The texture atlas of a skeleton: the page images and region names its file lists. No picture
// is loaded on this machine; the file must exist and name at least one page.
class SkeletonAtlas {
 public:
  // Null with a log line when the file is missing or names no page.
  static std::unique_ptr<SkeletonAtlas> createFromFile(const std::string& atlasPath);

  const std::vector<std::string>& pages() const { return m_pages; }
  const std::vector<std::string>& regions() const { return m_regions; }

 private:
  std::vector<std::string> m_pages;
  std::vector<std::string> m_regions;
};

// Skeleton data read from a JSON skeleton file at a scale: its animations with their durations
// and its bounds. Nodes made on it do not own it; whoever read it frees it after the last node.
class SkeletonData {
 public:
  // Used for an animation whose keys carry no time.
  static constexpr float kDefaultDuration = 1.0f;

  // Null with a log line when the JSON file is missing or not a skeleton, or `atlas` is null.
  static std::unique_ptr<SkeletonData> createFromJsonFile(const std::string& jsonPath, const SkeletonAtlas* atlas,
                                                         float scale);

  bool hasAnimation(const std::string& name) const { return m_durations.count(name) != 0; }
  // Seconds; 0 for an unknown name.
  float getDuration(const std::string& name) const;
  std::vector<std::string> animationNames() const;
  float getScale() const { return m_scale; }
  // The skeleton's bounds around its origin, scaled.
  const Rect& getBounds() const { return m_bounds; }
  const std::string& getPath() const { return m_path; }

 private:
  std::string m_path;
  float m_scale = 1.0f;
  Rect m_bounds;
  std::map<std::string, float> m_durations;
};

}  // namespace platform
