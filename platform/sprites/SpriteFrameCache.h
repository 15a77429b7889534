#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/sprites/SpriteFrame.h"

namespace platform {

// Named sprite frames, loaded from sheet property lists (the texture-packer formats 0 to 3:
// frame rectangle, rotation, offset and untrimmed size per name; "metadata" names the texture).
//
// A name that is not in the cache gives null (strict, the default). Hosts and screen tests that
// run without the game's art switch on placeholder frames: every missing name then gives a frame
// of the placeholder size, remembered under that name so that asking twice gives the same frame.
// Main thread only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // Adds the frames of `plist`; the texture is the sheet's "metadata/textureFileName" (beside the
  // plist) or, without one, the plist's name with ".png". False (logged) when the plist is missing
  // or holds no frames. A sheet already added is not read again.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when absent, unless placeholder frames are on.
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();
  size_t frameCount() const { return m_frames.size(); }

  void setPlaceholderFramesEnabled(bool enabled) { m_placeholders = enabled; }
  bool isPlaceholderFramesEnabled() const { return m_placeholders; }
  void setPlaceholderFrameSize(const Size& size) { m_placeholderSize = size; }
  const Size& getPlaceholderFrameSize() const { return m_placeholderSize; }

  ~SpriteFrameCache() = default;

 private:
  SpriteFrameCache() = default;
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  static SpriteFrameCache* s_instance;

  std::map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::map<std::string, RefPtr<SpriteFrame>> m_placeholderFrames;
  std::map<std::string, std::vector<std::string>> m_framesBySheet;
  std::set<std::string> m_loadedSheets;
  bool m_placeholders = false;
  Size m_placeholderSize{64.0f, 64.0f};
};

// "{x,y}" and "{{x,y},{w,h}}" as sheets write them; missing numbers read as 0.
Vec2 parsePlistPoint(const std::string& text);
Size parsePlistSize(const std::string& text);
Rect parsePlistRect(const std::string& text);

}  // namespace platform
