/*
 * Builds sprites from cached frames and swaps the effect they are drawn with, holding a reference
 * to the current effect until it is replaced or the sprite is destroyed.
 */
#include "uikit/EffectSprite.h"

#include "platform/sprites/SpriteFrameCache.h"
#include "uikit/ShaderEffect.h"

EffectSprite* EffectSprite::createWithSpriteFrameName(const std::string& frameName) {
  platform::SpriteFrame* frame = platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) return nullptr;
  auto* sprite = new EffectSprite();
  if (!sprite->initWithSpriteFrame(frame)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

EffectSprite::~EffectSprite() {
  if (m_Effect != nullptr) m_Effect->release();
}

void EffectSprite::setEffect(ShaderEffect* effect) {
  if (effect == m_Effect) return;
  // The new effect is held before the old one is let go; a null effect passes on a null program
  // state.
  if (effect != nullptr) {
    effect->setTarget(this);
    effect->retain();
  }
  if (m_Effect != nullptr) m_Effect->release();
  m_Effect = effect;
  setGLProgramState(effect != nullptr ? effect->getGLProgramState() : nullptr);
}
