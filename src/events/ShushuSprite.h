#pragma once

#include <cstdint>

#include "platform/engine/Node.h"

namespace platform {
class Dictionary;
class Sprite;
class SpriteFrame;
}  // namespace platform

struct ZhenFaSimple;

// One learned formation art in the formation screen's list, or the copy that follows the finger
// while an art is dragged towards a slot. The sprite has no size of its own: its origin is the
// icon's centre, and the screen does the hit tests.
//
// It keeps the art's sid, not the store's record, and looks the record up when asked, so a
// message that replaces the record never leaves it pointing at freed memory.
class ShushuSprite : public platform::Node {
 public:
  static constexpr uint8_t DRAG_OPACITY = 180;

  // A learned art; null gives a sprite with no record, no icon and art id 0.
  static ShushuSprite* create(ZhenFaSimple* info);
  // An art by its table id, drawn grey; 0 gives no icon.
  static ShushuSprite* create(int artId);
  bool initWithInfo(ZhenFaSimple* info);
  bool initWithArtId(int artId);

  // The dragged copy: the source's grey picture with its coloured picture on top, at opacity 180.
  static ShushuSprite* createDrag(ShushuSprite* source);
  // The picture grows to 1.3 while fading out over 0.3 s; the sprite goes 0.4 s later.
  void stopDrag();

  // Shows the coloured icon of the record's art; nothing for the record already held.
  void setShushuInfo(ZhenFaSimple* info);

  int getShushuSid() const { return m_ArtId; }
  // The learned art's record in the store now, or null (no record, or the store dropped it).
  ZhenFaSimple* getShushuInfo() const;
  // The learned art's object id, 0 without a record.
  int64_t getInfoSid() const { return m_InfoSid; }
  platform::Dictionary* getDetail() const;
  platform::SpriteFrame* getSpriteFrame() const;
  platform::Sprite* getIcon() const { return m_Icon; }

  bool m_IsUsed = false;
  bool m_IsDrag = false;

  ShushuSprite() = default;

 private:
  void dropIcon();

  platform::Sprite* m_Icon = nullptr;  // child
  int64_t m_InfoSid = 0;
  bool m_HasInfo = false;
  int32_t m_ArtId = 0;
  int32_t m_DetailId = 0;  // the art whose table row the sprite shows
};
