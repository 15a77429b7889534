/*
 * Creates a buff icon from a sprite frame together with a private copy of its effect, and compares
 * that copy with other effects.
 */
#include "battle/BuffSprite.h"

#include "platform/sprites/SpriteFrameCache.h"

BuffSprite* BuffSprite::createWithSpriteFrameName(const std::string& frameName, const FightBuff* buff) {
  if (buff == nullptr) return nullptr;
  platform::SpriteFrame* frame = platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) return nullptr;
  auto* sprite = new BuffSprite();
  // The new sprite is not yet autoreleased here, so a failed init has to release it by hand.
  if (!sprite->initWithSpriteFrame(frame)) {
    sprite->release();
    return nullptr;
  }
  sprite->m_Buff = buff->clone();
  sprite->autorelease();
  return sprite;
}

bool BuffSprite::shows(const FightBuff& buff) const {
  return m_Buff != nullptr && m_Buff->type == buff.type && m_Buff->subType == buff.subType && m_Buff->value == buff.value;
}
