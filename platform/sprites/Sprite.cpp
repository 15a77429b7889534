/*
 * Builds sprites from files, frame names, frames or textures, and changes their picture later.
 * Each factory that takes a picture ends in createWithSpriteFrame, and later changes by name or
 * texture go through the frame overload of setSpriteFrame, which keeps frame, texture rectangle
 * and content size in step. Names are looked up in SpriteFrameCache and files in TextureCache.
 */
#include "platform/sprites/Sprite.h"

#include "platform/base/Log.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

namespace {

// Covers the whole texture: one of 100x50 gives the rectangle (0,0,100,50) and an untrimmed size
// of 100x50. The texture must not be null; both callers check first.
SpriteFrame* frameOfTexture(Texture2D* texture) {
  const Size size = texture->getContentSize();
  return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, size));
}

}  // namespace

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) {
    log("Sprite::create: no image \"%s\"", file.c_str());
    return nullptr;
  }
  return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) {
    log("Sprite::create: no image \"%s\"", file.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) {
    log("Sprite: no sprite frame \"%s\"", frameName.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return nullptr;
  Sprite* sprite = new (std::nothrow) Sprite();
  // On success the creator's reference is handed to autorelease; on failure release gives it up at
  // once.
  if (sprite != nullptr && sprite->initWithSpriteFrame(frame)) {
    sprite->autorelease();
    return sprite;
  }
  if (sprite != nullptr) sprite->release();
  return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (texture == nullptr) return nullptr;
  return createWithSpriteFrame(frameOfTexture(texture));
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  // init runs first because it sets up the node and the centre anchor before the frame sets the
  // size.
  if (!init() || frame == nullptr) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    log("Sprite::setSpriteFrame: null frame");
    return;
  }
  m_frame.reset(frame);
  // The rectangle is the trimmed part and the content size the untrimmed one: a 100x80 picture
  // trimmed to 60x40 still lays out as 100x80.
  m_textureRect = frame->getRect();
  setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) {
    log("Sprite: no sprite frame \"%s\"", frameName.c_str());
    return false;
  }
  setSpriteFrame(frame);
  return true;
}

std::string Sprite::getFrameName() const {
  if (!m_frame) return std::string();
  if (!m_frame->getName().empty()) return m_frame->getName();
  return m_frame->getTextureFile();
}

bool Sprite::setTexture(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return false;
  setTexture(texture);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == nullptr) return;
  setSpriteFrame(frameOfTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
  m_textureRect = rect;
  if (m_frame) {
    // The frame may be shared with the cache and other sprites, so the rectangle is changed on a
    // copy. The copy keeps its name, and its untrimmed size becomes the new rectangle's size.
    // Without a frame, only the rectangle and content size change.
    SpriteFrame* copy = m_frame->clone();
    copy->setRect(rect);
    copy->setOriginalSize(rect.size);
    m_frame.reset(copy);
  }
  setContentSize(rect.size);
}

void Sprite::describe(NodeDescription& out) const {
  const std::string name = getFrameName();
  if (!name.empty()) out.add("frame", name);
  // The mark covers two cases: a frame invented for a missing name, and a real frame whose texture
  // stands in for a missing file.
  if (m_frame && (m_frame->isPlaceholder() ||
                  (m_frame->getTexture() != nullptr && m_frame->getTexture()->isPlaceholder()))) {
    out.add("placeholder", "1");
  }
  if (m_flippedY) out.add("flipY", "1");
  if (m_programState) out.add("program", "custom");
}

}  // namespace platform
