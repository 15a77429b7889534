/*
 * Fills and copies sprite frames. The factories settle the texture and its file name and pass them
 * to init, which stores what it gets without checking it, so a frame with a null texture still has
 * its rectangle and sizes.
 */
#include "platform/sprites/SpriteFrame.h"

#include "platform/sprites/TextureCache.h"

namespace platform {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  return createWithInit<SpriteFrame>(texture, textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // The short form means an untrimmed, unturned picture: no offset, and the untrimmed size equals
  // the rectangle's size.
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  // The texture's key serves as the file name, which Sprite::getFrameName falls back on when the
  // frame has no name.
  const std::string file = texture != nullptr ? texture->getKey() : std::string();
  return createWithInit<SpriteFrame>(texture, file, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const std::string& textureFile, const Rect& rect,
                       bool rotated, const Vec2& offset, const Size& originalSize) {
  m_texture.reset(texture);
  m_textureFile = textureFile;
  m_rect = rect;
  m_rotated = rotated;
  m_offset = offset;
  m_originalSize = originalSize;
  return true;
}

SpriteFrame* SpriteFrame::clone() const {
  SpriteFrame* copy = createWithInit<SpriteFrame>(m_texture.get(), m_textureFile, m_rect, m_rotated,
                                                  m_offset, m_originalSize);
  if (copy != nullptr) {
    // The name and placeholder mark are not parameters of init, so they are copied by hand. The
    // texture is shared with the copy.
    copy->m_name = m_name;
    copy->m_placeholder = m_placeholder;
  }
  return copy;
}

}  // namespace platform
