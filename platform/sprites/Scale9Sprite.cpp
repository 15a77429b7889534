/*
 * Holds the state of a stretchable sprite: its frame, cap insets, gray state and vertical flip.
 * The factories that take a file or a frame name first resolve it to a SpriteFrame, then go
 * through createWithSpriteFrame, which builds and initialises the node; a failed lookup gives
 * null. The node's size is separate from the frame's original size, and setSpriteFrame decides
 * whether it follows a new frame.
 */
#include "platform/sprites/Scale9Sprite.h"

#include "platform/base/Log.h"
#include "platform/engine/NodeDump.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

Scale9Sprite* Scale9Sprite::create() { return createWithInit<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return nullptr;
  return createWithSpriteFrame(
      SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return nullptr;
  return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWithSpriteFrameName(frameName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) {
    log("Scale9Sprite: no sprite frame \"%s\"", frameName.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (frame == nullptr) return nullptr;
  auto* sprite = new (std::nothrow) Scale9Sprite();
  if (sprite != nullptr && sprite->initWithSpriteFrame(frame, capInsets)) {
    sprite->autorelease();
    return sprite;
  }
  // A node that failed to initialise was not autoreleased, so its creation reference is dropped
  // here.
  if (sprite != nullptr) sprite->release();
  return nullptr;
}

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  // setSpriteFrame only logs a null frame, so the test here is what makes creation fail.
  if (!init() || frame == nullptr) return false;
  setSpriteFrame(frame);
  setCapInsets(capInsets);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    log("Scale9Sprite::setSpriteFrame: null frame");
    return;
  }
  // Worked out before the frame is replaced, since it compares with the old one. A node still at
  // its 40x40 frame's size takes the size of a new 60x30 frame; one stretched to 200x80 keeps its
  // own. Without an old frame the new size is taken, even over a size set earlier.
  const bool followFrame = !m_frame || getContentSize().equals(m_frame->getOriginalSize());
  m_frame.reset(frame);
  if (followFrame) setContentSize(frame->getOriginalSize());
}

std::string Scale9Sprite::getFrameName() const {
  if (!m_frame) return std::string();
  // A frame without a name is reported by its texture file.
  if (!m_frame->getName().empty()) return m_frame->getName();
  return m_frame->getTextureFile();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }

Size Scale9Sprite::getOriginalSize() const { return m_frame ? m_frame->getOriginalSize() : Size::ZERO; }

Scale9Sprite* Scale9Sprite::clone() const {
  Scale9Sprite* copy = m_frame ? createWithSpriteFrame(m_frame.get(), m_capInsets) : create();
  if (copy != nullptr) {
    // Set after creation, which gave the copy the frame's original size. Position, scale and
    // children are not carried over here.
    copy->setContentSize(getContentSize());
    copy->m_state = m_state;
    copy->m_flippedY = m_flippedY;
  }
  return copy;
}

void Scale9Sprite::describe(NodeDescription& out) const {
  const std::string name = getFrameName();
  if (!name.empty()) out.add("frame", name);
  if (m_frame && m_frame->isPlaceholder()) out.add("placeholder", "1");
  // Values at their defaults are left out of the description; insets are written as x, y, width,
  // height.
  if (!m_capInsets.equals(Rect::ZERO)) {
    out.add("insets", formatDumpNumber(m_capInsets.origin.x) + "," + formatDumpNumber(m_capInsets.origin.y) +
                          "," + formatDumpNumber(m_capInsets.size.width) + "," +
                          formatDumpNumber(m_capInsets.size.height));
  }
  if (m_state == State::GRAY) out.add("state", "gray");
  if (m_flippedY) out.add("flipY", "1");
}

}  // namespace platform
