#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/sprites/Texture2D.h"

namespace platform {

// A rectangle of a texture: where a named picture sits in its sheet, whether it is stored turned,
// how far its trimmed rectangle is off the centre of the untrimmed picture, and the untrimmed size
// (which is the size a sprite of it takes).
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);
  bool init(Texture2D* texture, const std::string& textureFile, const Rect& rect, bool rotated,
            const Vec2& offset, const Size& originalSize);

  // The name the cache knows it by (empty for a frame made by hand).
  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }

  const Rect& getRect() const { return m_rect; }
  void setRect(const Rect& rect) { m_rect = rect; }
  bool isRotated() const { return m_rotated; }
  const Vec2& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_originalSize; }
  void setOriginalSize(const Size& size) { m_originalSize = size; }

  // The sheet's texture; null when it could not be loaded (the frame still lays out).
  Texture2D* getTexture() const { return m_texture.get(); }
  void setTexture(Texture2D* texture) { m_texture.reset(texture); }
  const std::string& getTextureFile() const { return m_textureFile; }

  // Made by the cache for a missing name while placeholder frames are switched on.
  bool isPlaceholder() const { return m_placeholder; }
  void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }

  SpriteFrame* clone() const;

  SpriteFrame() = default;

 private:
  std::string m_name;
  RefPtr<Texture2D> m_texture;
  std::string m_textureFile;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
  bool m_placeholder = false;
};

}  // namespace platform
