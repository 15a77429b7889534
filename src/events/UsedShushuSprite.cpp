/*
 * Shows an art's icon inside a formation slot and can swap it, tint it or fade it out. m_ArtId and
 * m_Icon change together: id 0 goes with no icon, but a nonzero id can also have a null m_Icon
 * when its sprite could not be made, so the methods test the pointer before using it.
 */
#include "events/UsedShushuSprite.h"

#include <string>

#include "core/ConfigTable.h"
#include "events/model/BrightSummitManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"

using namespace platform;

UsedShushuSprite* UsedShushuSprite::create(long long gridId, int artId) {
  return createWithInit<UsedShushuSprite>(gridId, artId);
}

bool UsedShushuSprite::init(long long gridId, int artId) {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  m_GridId = gridId;
  m_ArtId = artId;
  if (artId > 0) {
    m_Icon = Sprite::createWithSpriteFrameName(configText(BrightSummitManager::getShushuBaseData(artId), "icon") + ".png");
    if (m_Icon != nullptr) addChild(m_Icon);
  }
  return true;
}

void UsedShushuSprite::setShushuSid(int artId) {
  if (artId == m_ArtId) return;
  if (artId == 0) {
    if (m_Icon != nullptr) m_Icon->removeFromParent();
    m_Icon = nullptr;
    m_ArtId = 0;
    return;
  }
  // The id is kept even if the sprite fails below, so a repeat call returns early and getDetail
  // still looks up the row.
  m_ArtId = artId;
  removeAllChildren();
  m_Icon = Sprite::createWithSpriteFrameName(configText(BrightSummitManager::getShushuBaseData(artId), "icon") + ".png");
  if (m_Icon == nullptr) return;
  m_Icon->runAction(RepeatForever::create(RotateBy::create(TURN_SECONDS, 360.0f)));
  addChild(m_Icon);
}

Dictionary* UsedShushuSprite::getDetail() const { return m_ArtId != 0 ? BrightSummitManager::getShushuBaseData(m_ArtId) : nullptr; }

void UsedShushuSprite::setColor(const Color3B& color) {
  if (m_Icon != nullptr) m_Icon->setColor(color);
}

SpriteFrame* UsedShushuSprite::getSpriteFrame() const { return m_Icon != nullptr ? m_Icon->getSpriteFrame() : nullptr; }

void UsedShushuSprite::stopDrag() {
  // The icon grows and fades for 0.3 s while the node waits 0.4 s, so the effect ends before
  // RemoveSelf.
  if (m_Icon != nullptr) m_Icon->runAction(Spawn::create(ScaleTo::create(0.3f, 1.3f), FadeOut::create(0.3f)));
  runAction(Sequence::create(DelayTime::create(0.4f), RemoveSelf::create()));
}
