/*
 * Reads sheet property lists into named frames and answers lookups by name. Loading settles the
 * format and texture path, asks TextureCache for the texture, turns each entry into a frame and
 * registers it through addSpriteFrame. The names of each sheet are remembered so that
 * removeSpriteFramesFromFile can undo the load. Placeholder frames live in their own map, apart
 * from real ones, so hasSpriteFrame and frameCount do not see them.
 */
#include "platform/sprites/SpriteFrameCache.h"

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/data/Value.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

SpriteFrameCache* SpriteFrameCache::s_instance = nullptr;

namespace {

// Collects the numbers in order and skips all other characters, so braces, commas and spaces need
// no checking: "{{2,3},{40,50}}" gives 2, 3, 40, 50.
std::vector<float> plistNumbers(const std::string& text) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p != '\0') {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float value = std::strtof(p, &end);
      // strtof consumes nothing for a lone sign or dot, so the scan must step on by itself or it
      // would stay here forever.
      if (end == p) {
        ++p;
        continue;
      }
      numbers.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

float numberAt(const std::vector<float>& numbers, size_t index) {
  return index < numbers.size() ? numbers[index] : 0.0f;
}

const Value* findKey(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

std::string textOf(const ValueMap& map, const char* key) {
  const Value* value = findKey(map, key);
  return value != nullptr ? value->asString() : std::string();
}

float floatOf(const ValueMap& map, const char* key) {
  const Value* value = findKey(map, key);
  return value != nullptr ? static_cast<float>(value->asDouble()) : 0.0f;
}

bool boolOf(const ValueMap& map, const char* key) {
  const Value* value = findKey(map, key);
  return value != nullptr && value->asBool();
}

// The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Vec2 parsePlistPoint(const std::string& text) {
  const auto n = plistNumbers(text);
  return {numberAt(n, 0), numberAt(n, 1)};
}

Size parsePlistSize(const std::string& text) {
  const auto n = plistNumbers(text);
  return {numberAt(n, 0), numberAt(n, 1)};
}

Rect parsePlistRect(const std::string& text) {
  const auto n = plistNumbers(text);
  return {numberAt(n, 0), numberAt(n, 1), numberAt(n, 2), numberAt(n, 3)};
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (s_instance == nullptr) s_instance = new SpriteFrameCache();
  return s_instance;
}

void SpriteFrameCache::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return m_loadedSheets.count(plist) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // The check looks at the plist alone, so a different textureFile for a sheet already loaded has
  // no effect.
  if (isSpriteFramesWithFileLoaded(plist)) return true;
  const ValueMap root = getValueMapFromFile(plist);
  const Value* framesValue = findKey(root, "frames");
  if (framesValue == nullptr || framesValue->getType() != Value::Type::Map) {
    log("SpriteFrameCache: no frames in \"%s\"", plist.c_str());
    return false;
  }
  // A sheet without metadata is read as format 0.
  int format = 0;
  std::string texturePath = textureFile;
  if (const Value* meta = findKey(root, "metadata")) {
    const ValueMap& metadata = meta->asValueMap();
    format = static_cast<int>(floatOf(metadata, "format"));
    // The caller's texture name wins and is used as given. The metadata name comes next, taken
    // relative to the plist's folder.
    if (texturePath.empty()) {
      const std::string named = textOf(metadata, "textureFileName");
      if (!named.empty()) texturePath = folderOf(plist) + named;
    }
  }
  // As a last resort the extension is swapped: "ui/menu.plist" gives "ui/menu.png".
  if (texturePath.empty()) {
    const size_t dot = plist.rfind('.');
    texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
  }
  // Headless hosts lack most sheet textures; the frames still lay out without one.
  Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);

  // This list receives every name registered below, aliases included, for later removal.
  std::vector<std::string>& names = m_framesBySheet[plist];
  for (const auto& entry : framesValue->asValueMap()) {
    const ValueMap& f = entry.second.asValueMap();
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    switch (format) {
      case 0:
        // Format 0 keeps each number under its own key and has no rotation. Absent keys read as 0,
        // and when both untrimmed dimensions are 0 the rectangle's size is used instead.
        rect = Rect(floatOf(f, "x"), floatOf(f, "y"), floatOf(f, "width"), floatOf(f, "height"));
        offset = Vec2(floatOf(f, "offsetX"), floatOf(f, "offsetY"));
        original = Size(floatOf(f, "originalWidth"), floatOf(f, "originalHeight"));
        if (original.width == 0.0f && original.height == 0.0f) original = rect.size;
        break;
      case 1:
      case 2:
        rect = parsePlistRect(textOf(f, "frame"));
        // Formats 1 and 2 share their keys, but a "rotated" entry counts only in format 2.
        rotated = format == 2 && boolOf(f, "rotated");
        offset = parsePlistPoint(textOf(f, "offset"));
        original = parsePlistSize(textOf(f, "sourceSize"));
        break;
      case 3: {
        const Size size = parsePlistSize(textOf(f, "spriteSize"));
        // Only the origin of "textureRect" is used; the size comes from "spriteSize".
        const Vec2 origin = parsePlistRect(textOf(f, "textureRect")).origin;
        rect = Rect(origin, size);
        rotated = boolOf(f, "textureRotated");
        offset = parsePlistPoint(textOf(f, "spriteOffset"));
        original = parsePlistSize(textOf(f, "spriteSourceSize"));
        break;
      }
      default:
        log("SpriteFrameCache: \"%s\" has unknown format %d", plist.c_str(), format);
        return false;
    }
    // The sheet's texture name is kept even when the texture did not load.
    SpriteFrame* frame =
        createWithInit<SpriteFrame>(texture, texturePath, rect, rotated, offset, original);
    if (frame == nullptr) continue;
    // The entry's own name is registered before its aliases, because the first name given to a
    // nameless frame sticks. Aliases then point to the same frame object, and getName on it
    // returns the entry's name.
    addSpriteFrame(frame, entry.first);
    names.push_back(entry.first);
    if (format == 3) {
      if (const Value* aliases = findKey(f, "aliases")) {
        for (const Value& alias : aliases->asValueVector()) {
          addSpriteFrame(frame, alias.asString());
          names.push_back(alias.asString());
        }
      }
    }
  }
  // The sheet is marked only after all entries have been read, so a call that returned false
  // earlier does not block another attempt.
  m_loadedSheets.insert(plist);
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame == nullptr || name.empty()) return;
  if (frame->getName().empty()) frame->setName(name);
  m_frames[name] = frame;
  // A real frame takes over from a placeholder handed out earlier under the same name. Sprites
  // that already hold the placeholder keep it until they are given another frame.
  m_placeholderFrames.erase(name);
}

// Real frames come first, then remembered placeholders, then a new one. Switching placeholders off
// hides the remembered ones without deleting them, so a missing name gives null again.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it != m_frames.end()) return it->second.get();
  if (!m_placeholders) return nullptr;
  auto placeholder = m_placeholderFrames.find(name);
  if (placeholder != m_placeholderFrames.end()) return placeholder->second.get();
  // The rectangle and untrimmed size both take the size set at this moment, 64x64 by default. A
  // later setPlaceholderFrameSize does not resize placeholders already remembered.
  SpriteFrame* frame = createWithInit<SpriteFrame>(nullptr, std::string(),
                                                   Rect(Vec2::ZERO, m_placeholderSize), false,
                                                   Vec2::ZERO, m_placeholderSize);
  if (frame == nullptr) return nullptr;
  frame->setName(name);
  frame->setPlaceholder(true);
  m_placeholderFrames[name] = frame;
  return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  m_frames.erase(name);
  m_placeholderFrames.erase(name);
}

// Works from the names recorded while loading, and forgetting the sheet lets it be read again. A
// sprite showing one of the frames holds its own reference, so its picture stays.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = m_framesBySheet.find(plist);
  if (it != m_framesBySheet.end()) {
    for (const std::string& name : it->second) m_frames.erase(name);
    m_framesBySheet.erase(it);
  }
  m_loadedSheets.erase(plist);
}

// Empties all four containers, but the placeholder switch and size keep their settings.
void SpriteFrameCache::removeSpriteFrames() {
  m_frames.clear();
  m_placeholderFrames.clear();
  m_framesBySheet.clear();
  m_loadedSheets.clear();
}

}  // namespace platform
