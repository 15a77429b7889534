/*
 * Creates texture records by passing the key, size and flags straight to init, which stores them
 * unchanged and always returns true; no pixel data is kept.
 */
#include "platform/sprites/Texture2D.h"

namespace platform {

Texture2D* Texture2D::create(const std::string& key, const Size& pixelSize, bool premultiplied,
                             bool placeholder) {
  return createWithInit<Texture2D>(key, pixelSize, premultiplied, placeholder);
}

bool Texture2D::init(const std::string& key, const Size& pixelSize, bool premultiplied,
                     bool placeholder) {
  m_key = key;
  m_size = pixelSize;
  m_premultiplied = premultiplied;
  m_placeholder = placeholder;
  return true;
}

}  // namespace platform
