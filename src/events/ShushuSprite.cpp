/*
 * Shows one formation art as an icon, coloured for a learned art and grey for one given by table
 * id, and makes the copy used for dragging. setShushuInfo can later attach a record and swap the
 * grey icon for a coloured one. createDrag builds a second sprite from a source, and stopDrag
 * fades it out and removes it.
 */
#include "events/ShushuSprite.h"

#include <string>

#include "core/ConfigTable.h"
#include "events/model/BrightSummitManager.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"
#include "uikit/EffectGreyScale.h"
#include "uikit/EffectSprite.h"

using namespace platform;

namespace {

std::string iconFrame(int artId) { return configText(BrightSummitManager::getShushuBaseData(artId), "icon") + ".png"; }

}  // namespace

ShushuSprite* ShushuSprite::create(ZhenFaSimple* info) {
  auto* sprite = new ShushuSprite();
  if (!sprite->initWithInfo(info)) {
    // Drops the only reference after a failed init. On success the sprite is autoreleased, so the
    // caller must add it to a parent or retain it.
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

// A literal 0 selects this overload, while nullptr selects the one taking a record.
ShushuSprite* ShushuSprite::create(int artId) {
  auto* sprite = new ShushuSprite();
  if (!sprite->initWithArtId(artId)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool ShushuSprite::initWithInfo(ZhenFaSimple* info) {
  if (!Node::init()) return false;
  // Lets an opacity set on this node reach the icon, which is a child; createDrag depends on it.
  setCascadeOpacityEnabled(true);
  if (info == nullptr) return true;
  m_HasInfo = true;
  m_InfoSid = info->sid;
  m_ArtId = info->artId;
  m_DetailId = info->artId;
  m_Icon = Sprite::createWithSpriteFrameName(iconFrame(m_ArtId));
  if (m_Icon != nullptr) addChild(m_Icon);
  return true;
}

bool ShushuSprite::initWithArtId(int artId) {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  m_ArtId = artId;
  m_DetailId = artId;
  if (artId == 0) return true;
  EffectSprite* icon = EffectSprite::createWithSpriteFrameName(iconFrame(artId));
  if (icon != nullptr) {
    icon->setEffect(EffectGreyScale::create());
    m_Icon = icon;
    addChild(m_Icon);
  }
  return true;
}

ZhenFaSimple* ShushuSprite::getShushuInfo() const {
  // Looks the record up by sid on each call, so callers should not keep the pointer across store
  // updates.
  return m_HasInfo ? BrightSummitManager::getShushuInfo(static_cast<int64_t>(m_InfoSid)) : nullptr;
}

Dictionary* ShushuSprite::getDetail() const { return m_DetailId != 0 ? BrightSummitManager::getShushuBaseData(m_DetailId) : nullptr; }

SpriteFrame* ShushuSprite::getSpriteFrame() const { return m_Icon != nullptr ? m_Icon->getSpriteFrame() : nullptr; }

void ShushuSprite::dropIcon() {
  if (m_Icon != nullptr) m_Icon->removeFromParent();
  m_Icon = nullptr;
}

void ShushuSprite::setShushuInfo(ZhenFaSimple* info) {
  // Null only forgets the record; the icon and the detail id stay as they are.
  if (info == nullptr) {
    m_HasInfo = false;
    m_InfoSid = 0;
    return;
  }
  if (m_HasInfo && info->sid == m_InfoSid) return;
  m_HasInfo = true;
  m_InfoSid = info->sid;
  // A sprite created without an art takes over the record but gets no icon or detail id.
  if (m_ArtId == 0) return;
  // m_ArtId is left alone, so getShushuSid keeps returning the id the sprite was created with.
  m_DetailId = info->artId;
  dropIcon();
  m_Icon = Sprite::createWithSpriteFrameName(iconFrame(info->artId));
  if (m_Icon != nullptr) addChild(m_Icon);
  setOpacity(255);
}

ShushuSprite* ShushuSprite::createDrag(ShushuSprite* source) {
  if (source == nullptr) return nullptr;
  // Despite its name, getShushuSid returns the art's table id, so this calls the overload that
  // draws the grey icon.
  ShushuSprite* copy = create(source->getShushuSid());
  if (copy == nullptr) return nullptr;
  copy->m_IsDrag = true;
  copy->m_HasInfo = source->m_HasInfo;
  copy->m_InfoSid = source->m_InfoSid;
  copy->m_DetailId = source->m_DetailId;
  if (SpriteFrame* frame = source->getSpriteFrame()) {
    // Above the grey picture, which stays as the copy's first child.
    if (Sprite* coloured = Sprite::createWithSpriteFrame(frame)) {
      copy->addChild(coloured);
      // From here m_Icon means the coloured picture, so stopDrag animates that one and not the
      // grey one beneath.
      copy->m_Icon = coloured;
    }
  }
  copy->m_IsUsed = source->m_IsUsed;
  copy->setOpacity(DRAG_OPACITY);
  return copy;
}

void ShushuSprite::stopDrag() {
  if (m_Icon != nullptr) m_Icon->runAction(Spawn::create(ScaleTo::create(0.3f, 1.3f), FadeOut::create(0.3f)));
  // The wait of 0.4 s outlasts the 0.3 s animation, so the icon finishes before the node removes
  // itself. A pointer to the sprite must not be used after that unless it was retained.
  runAction(Sequence::create(DelayTime::create(0.4f), RemoveSelf::create()));
}
