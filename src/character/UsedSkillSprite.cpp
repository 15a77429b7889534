/*
 * Shows one kung-fu's picture as a child sprite and rebuilds it only when needed. setSkillID
 * compares the old and new ids and calls showIcon for a different kung-fu, while stopDrag animates
 * the picture and then removes the whole node.
 */
#include "character/UsedSkillSprite.h"

#include <string>

#include "character/model/SkillManager.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"

using namespace platform;

UsedSkillSprite* UsedSkillSprite::create(int64_t gridId, int64_t kungfuId) {
  return createWithInit<UsedSkillSprite>(gridId, kungfuId);
}

bool UsedSkillSprite::init(int64_t gridId, int64_t kungfuId) {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  m_GridId = gridId;
  m_SkillId = kungfuId;
  if (kungfuId > 0) showIcon(kungfuId);
  return true;
}

void UsedSkillSprite::showIcon(int64_t kungfuId) {
  m_Detail = SkillManager::getBaseData(static_cast<int>(kungfuId));
  // Every child goes, not just the old picture, so anything else added to this node is lost on a
  // change.
  removeAllChildren();
  m_Icon = nullptr;
  const String* icon = m_Detail != nullptr ? m_Detail->valueForKey("icon") : nullptr;
  m_Icon = Sprite::createWithSpriteFrameName((icon != nullptr ? icon->getString() : std::string()) + ".png");
  if (m_Icon != nullptr) addChild(m_Icon);
}

void UsedSkillSprite::setSkillID(int64_t id) {
  if (id == m_SkillId) return;
  const int64_t before = m_SkillId;
  m_SkillId = id;
  if (id == 0) {
    if (m_Icon != nullptr) m_Icon->removeFromParent();
    m_Icon = nullptr;
    m_Detail = nullptr;
    return;
  }
  // The last digit is the level: 1203 to 1207 keeps base 1200 and the sprite, 1203 to 1213
  // rebuilds it.
  if (before == 0 || m_Icon == nullptr || before - before % 10 != id - id % 10) {
    showIcon(id);
    return;
  }
  m_Detail = SkillManager::getBaseData(static_cast<int>(id));
}

void UsedSkillSprite::stopDrag() {
  if (m_Icon != nullptr) m_Icon->runAction(Spawn::create(ScaleTo::create(0.3f, 1.3f), FadeOut::create(0.3f)));
  // The removal runs on the node, so it also happens when there is no picture.
  runAction(Sequence::create(DelayTime::create(0.4f), RemoveSelf::create()));
}

SpriteFrame* UsedSkillSprite::getSpriteFrame() const { return m_Icon != nullptr ? m_Icon->getSpriteFrame() : nullptr; }

void UsedSkillSprite::setColor(const Color3B& color) {
  if (m_Icon != nullptr) m_Icon->setColor(color);
}
