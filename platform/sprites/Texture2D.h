#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"

namespace platform {

// A picture the engine would upload to the GPU. Headless, it keeps only what layout and tests
// read: the cache key (the file's name), the size in pixels when the file tells it (PNG), whether
// its alpha is premultiplied, and whether it stands in for a missing file.
class Texture2D : public Ref {
 public:
  static Texture2D* create(const std::string& key, const Size& pixelSize, bool premultiplied,
                           bool placeholder);
  bool init(const std::string& key, const Size& pixelSize, bool premultiplied, bool placeholder);

  const std::string& getKey() const { return m_key; }
  const Size& getContentSize() const { return m_size; }
  bool hasPremultipliedAlpha() const { return m_premultiplied; }
  bool isPlaceholder() const { return m_placeholder; }

  Texture2D() = default;

 private:
  std::string m_key;
  Size m_size;
  bool m_premultiplied = false;
  bool m_placeholder = false;
};

}  // namespace platform
