/*
 * Shows one kung-fu icon and swaps its picture as records are set. init() starts with a greyed
 * icon for the base id, and both setSkillInfo() overloads replace it through showColouredIcon().
 * They compare ids first, so setting the same id again does no work. createDrag() copies ids,
 * flags and picture into a second node, which stopDrag() fades and removes.
 */
#include "uikit/SkillSprite.h"

#include "character/model/SkillManager.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"
#include "protocol/KungfuMessages.h"
#include "uikit/EffectGreyScale.h"
#include "uikit/EffectSprite.h"

using namespace platform;

namespace {

// A missing row or icon column yields just ".png", so callers must be ready for a null sprite.
std::string iconFrame(Dictionary* row) {
  const String* icon = row != nullptr ? row->valueForKey("icon") : nullptr;
  return (icon != nullptr ? icon->getString() : std::string()) + ".png";
}

}  // namespace

SkillSprite* SkillSprite::create(int baseId) { return createWithInit<SkillSprite>(baseId); }

bool SkillSprite::init(int baseId) {
  if (!Node::init()) return false;
  // Makes the opacity set on this node reach the icon child; without it setNeedStudy() would dim
  // nothing visible.
  setCascadeOpacityEnabled(true);
  m_BaseId = baseId;
  m_Detail = SkillManager::getBaseData(baseId);
  if (baseId != 0) {
    EffectSprite* icon = EffectSprite::createWithSpriteFrameName(iconFrame(m_Detail));
    if (icon != nullptr) {
      icon->setEffect(EffectGreyScale::create());
      m_Icon = icon;
      addChild(m_Icon);
    }
  }
  return true;
}

void SkillSprite::setNeedStudy(bool needStudy) {
  m_NeedStudy = needStudy;
  setOpacity(needStudy ? STUDY_OPACITY : 255);
}

void SkillSprite::dropIcon() {
  if (m_Icon != nullptr) m_Icon->removeFromParent();
  // Removal from the parent may free the sprite, so the pointer must not outlive that call.
  m_Icon = nullptr;
}

void SkillSprite::showColouredIcon(int kungfuId) {
  m_Detail = SkillManager::getBaseData(kungfuId);
  dropIcon();
  m_Icon = Sprite::createWithSpriteFrameName(iconFrame(m_Detail));
  if (m_Icon != nullptr) addChild(m_Icon);
}

void SkillSprite::setSkillInfo(KungfuInfo* info) {
  const int32_t id = info != nullptr ? info->kungfuId : 0;
  if (id == m_SkillId) return;
  m_SkillId = id;
  // Null clears the stored id but leaves the picture as it is. A slot whose base id is 0 keeps the
  // new id without showing an icon.
  if (info == nullptr || m_BaseId == 0) return;
  showColouredIcon(info->kungfuId);
  setOpacity(255);
}

void SkillSprite::setSkillInfo(SelfKungfuInfo* info) {
  const int32_t id = info != nullptr ? info->kungfuId : 0;
  if (id == m_SelfSkillId) return;
  m_SelfSkillId = id;
  if (info == nullptr) return;
  // Unlike the other overload, this one takes over the base id: an empty slot given kung-fu 12
  // gets base id 12 and its icon. The opacity stays unchanged.
  m_BaseId = info->kungfuId;
  if (m_BaseId != 0) showColouredIcon(m_BaseId);
}

void SkillSprite::removeSelfSkillInfo() {
  if (m_SelfSkillId == 0) return;
  m_SelfSkillId = 0;
  m_BaseId = 0;
  dropIcon();
}

KungfuInfo* SkillSprite::getSkillInfo() const { return m_SkillId != 0 ? SkillManager::getKungFuInfo(m_SkillId) : nullptr; }

SelfKungfuInfo* SkillSprite::getSelfSkillInfo() const {
  return m_SelfSkillId != 0 ? SkillManager::getSelfKungFuInfo(m_SelfSkillId) : nullptr;
}

SpriteFrame* SkillSprite::getSpriteFrame() const { return m_Icon != nullptr ? m_Icon->getSpriteFrame() : nullptr; }

SkillSprite* SkillSprite::createDrag(SkillSprite* source) {
  if (source == nullptr) return nullptr;
  auto* copy = new SkillSprite();
  // Node::init() is called directly because SkillSprite::init() would add a grey icon of its own.
  if (!copy->Node::init()) {
    delete copy;
    return nullptr;
  }
  copy->autorelease();
  copy->setCascadeOpacityEnabled(true);
  copy->m_BaseId = source->getBaseID();
  copy->m_IsDrag = true;
  copy->m_SkillId = source->m_SkillId;
  copy->m_Detail = source->m_Detail;
  copy->m_SelfSkillId = source->m_SelfSkillId;
  if (SpriteFrame* frame = source->getSpriteFrame()) {
    // Only the frame is carried over, so the copy of a grey icon is drawn without the grey effect.
    copy->m_Icon = Sprite::createWithSpriteFrame(frame);
    if (copy->m_Icon != nullptr) copy->addChild(copy->m_Icon);
  }
  copy->m_IsUsed = source->m_IsUsed;
  copy->setNeedStudy(source->m_NeedStudy);
  // Has to follow setNeedStudy(), which sets 180 or 255; a dragged copy is translucent in both
  // cases.
  copy->setOpacity(STUDY_OPACITY);
  return copy;
}

void SkillSprite::stopDrag() {
  if (m_Icon != nullptr) m_Icon->runAction(Spawn::create(ScaleTo::create(0.3f, 1.3f), FadeOut::create(0.3f)));
  runAction(Sequence::create(DelayTime::create(0.4f), RemoveSelf::create()));
}
