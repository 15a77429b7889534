/*
 * Gives kung-fu pages their touch handling: a tap on an icon opens the upgrade popup, a drag onto
 * an open slot wears the skill, and a touch on a filled slot takes it off. One prototype listener
 * is cloned onto each icon and slot, and all clones share the drag state kept here from began
 * through moved to ended or cancelled. Changes go out through sendGridRequest, and the page
 * redraws from the store once that request is settled. initPage must run before listeners are
 * attached, and onExit undoes them.
 */
#include "character/KongfuTabLayer.h"

#include <algorithm>
#include <sstream>

#include "character/KongfuUpgradeUI.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "character/UsedSkillSprite.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandle.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Scene.h"
#include "platform/sprites/Sprite.h"
#include "protocol/KungfuMessages.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SkillSprite.h"

using namespace platform;

namespace {

// A missing row or column reads as 0, so callers need no null checks of their own.
int rowInt(Dictionary* row, const char* column) {
  const String* value = row != nullptr ? row->valueForKey(column) : nullptr;
  return value != nullptr ? value->intValue() : 0;
}

}  // namespace

const Color3B KongfuTabLayer::HOVER_COLOR(0, 255, 0);
const Color3B KongfuTabLayer::CHANGED_COLOR(237, 210, 173);
const char* const KongfuTabLayer::kUpgradeBadge = "upLavel";

KongfuTabLayer::KongfuTabLayer() = default;

// Balances the retain in ensureListener.
KongfuTabLayer::~KongfuTabLayer() {
  if (m_Listener != nullptr) m_Listener->release();
}

// The last digit of the id picks the rule. 1203 ends in 3 and needs the row's proficiency; 1208
// ends in 8 and needs the manual named in the row; an id ending in 9 cannot be upgraded.
bool KongfuTabLayer::canUpgrade(const KungfuInfo* info) {
  if (info == nullptr) return false;
  Dictionary* row = SkillManager::getBaseData(info->kungfuId);
  if (row == nullptr) return false;
  const int digit = info->kungfuId % 10;
  if (digit <= 7) return info->proficiency >= rowInt(row, "proficiency");
  if (digit == 8) {
    // A manual id of 0 means the row names none, which counts as not upgradable.
    const int manual = rowInt(row, "upgrade_consume_prop");
    return manual != 0 && PropsManager::getItemInfoByType(manual) != nullptr;
  }
  return false;
}

// Removes every badge of this name before adding one, so repeated calls do not stack them. Passing
// false just clears.
void KongfuTabLayer::setUpgradeBadge(Node* icon, bool show) {
  if (icon == nullptr) return;
  while (Node* old = icon->getChildByName(kUpgradeBadge)) old->removeFromParent();
  if (!show) return;
  Sprite* badge = Sprite::createWithSpriteFrameName("txtWugongUp.png");
  if (badge == nullptr) return;
  badge->setName(kUpgradeBadge);
  badge->setPosition(Vec2(0, 25));
  icon->addChild(badge);
  // The two moves cancel out, so the badge bobs by 10 and is back at its start every 1.2 seconds.
  badge->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.6f, Vec2(0, 10)), MoveBy::create(0.6f, Vec2(0, -10)))));
}

// Counts from 0: in "3,7,12" index 1 gives 7. An index past the end gives 0, as does an empty
// list.
int KongfuTabLayer::listNumber(const std::string& list, size_t index) {
  std::stringstream in(list);
  std::string item;
  for (size_t i = 0; std::getline(in, item, ','); ++i) {
    if (i == index) return String(item, String::Kind::String).intValue();
  }
  return 0;
}

// Gives an empty string when the table, player, row or column is missing, which listNumber then
// turns into 0.
std::string KongfuTabLayer::skillOpenColumn(const char* column) {
  GlobalData* data = GlobalData::getInstance();
  Dictionary* table = data != nullptr ? data->m_SkillOpenLevelConfig : nullptr;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (table == nullptr || player == nullptr) return std::string();
  Dictionary* row = table->dictionaryForKey(std::to_string(player->values[5]));
  const String* value = row != nullptr ? row->valueForKey(column) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

int KongfuTabLayer::playerLevel() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

// This listener serves as a pattern and is not registered itself. Its callbacks capture the page,
// and the clones carry them along. With swallowing on, a touch accepted by onTouchBegan does not
// reach listeners below.
void KongfuTabLayer::ensureListener() {
  if (m_Listener != nullptr) return;
  m_Listener = EventListenerTouchOneByOne::create();
  m_Listener->retain();
  m_Listener->setSwallowTouches(true);
  m_Listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  m_Listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
  m_Listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  m_Listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
}

void KongfuTabLayer::onExit() {
  // Cleared first, so that onTouchBegan and attachListener refuse from here on.
  m_AliveMarker = false;
  m_GridRequest.cancel();
  // The clones on the icons call back into this page: they go when it leaves. Only those: the
  // buttons of the page take their own listeners off themselves.
  for (const RefPtr<EventListener>& clone : m_Clones) getEventDispatcher()->removeEventListener(clone.get());
  m_Clones.clear();
  // The copy is a child of the running scene, not of this page, so it would stay on screen if it
  // were not removed here.
  dropDragSprite();
  m_TouchedSlot.reset();
  TabLayer::onExit();
}

bool KongfuTabLayer::initPage() {
  if (!TabLayer::init()) return false;
  // attachListener does nothing until this is set, so icons and slots must be attached after
  // initPage.
  m_AliveMarker = true;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight) - static_cast<float>(SceneTitleBar::Height) - 201.0f;
  m_PageScale = height / 988.0f;
  setContentSize(Size(width, height * m_PageScale));
  setPosition(Vec2(0, 110));
  return true;
}

void KongfuTabLayer::attachListener(Node* node) {
  if (node == nullptr || !m_AliveMarker) return;
  ensureListener();
  // Clones of nodes already gone were taken off with them.
  m_Clones.erase(std::remove_if(m_Clones.begin(), m_Clones.end(), [](const RefPtr<EventListener>& c) { return !c->isRegistered(); }),
                 m_Clones.end());
  // Each node needs its own listener object, because one listener cannot be registered twice. The
  // clone is kept in m_Clones so that onExit can find and remove it.
  EventListener* clone = m_Listener->clone();
  if (clone == nullptr) return;
  m_Clones.emplace_back(clone);
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(clone, node);
}

// Slots may be set in any order. Setting index 3 first leaves 0 to 2 null and closed, and both
// lists keep the same length.
void KongfuTabLayer::setSlot(size_t index, UsedSkillSprite* slot, bool open) {
  if (index >= m_Slots.size()) {
    m_Slots.resize(index + 1, nullptr);
    m_SlotOpen.resize(index + 1, false);
  }
  m_Slots[index] = slot;
  m_SlotOpen[index] = open;
  attachListener(slot);
}

void KongfuTabLayer::dropDragSprite() {
  if (m_DragSprite) m_DragSprite->removeFromParent();
  m_DragSprite.reset();
}

// Only a touch within TAKE_RADIUS of the target's own origin is accepted. The refusal comes after
// the drag state is reset.
bool KongfuTabLayer::onTouchBegan(Touch* touch, Event* event) {
  if (!isVisible() || !m_AliveMarker) return false;
  Node* target = event != nullptr ? event->getCurrentTarget() : nullptr;
  if (target == nullptr) return false;
  m_IsTap = false;
  m_Moved = Vec2::ZERO;
  m_HoverIndex = -1;
  m_DragPos = touch->getLocation() - Vec2(0, DRAG_DROP);
  if (target->convertToNodeSpace(touch->getLocation()).length() >= TAKE_RADIUS) return false;
  m_IsTap = true;
  auto* icon = dynamic_cast<SkillSprite*>(target);
  // A copy is made only for a learned skill that is not already worn, and only while no other copy
  // is being dragged. Other icons still accept the touch, so they can be tapped.
  if (!m_DragSprite && icon != nullptr && icon->getBaseID() != 0 && !icon->m_NeedStudy && !icon->m_IsUsed) {
    SkillSprite* copy = SkillSprite::createDrag(icon);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (copy != nullptr && scene != nullptr) {
      copy->setScale(std::min(m_PageScale, 1.0f));
      copy->setPosition(convertToWorldSpace(m_DragPos));
      // Parented to the scene so that the copy can travel over the whole page and lie above it.
      scene->addChild(copy, DRAG_Z_ORDER, DRAG_TAG);
      m_DragSprite.reset(copy);
    }
  }
  auto* slot = dynamic_cast<UsedSkillSprite*>(target);
  if (!m_TouchedSlot && slot != nullptr && slot->getSkillID() != 0) m_TouchedSlot.reset(slot);
  return true;
}

void KongfuTabLayer::onTouchMoved(Touch* touch, Event* /*event*/) {
  m_Moved = m_Moved + touch->getDelta();
  // Measures the net distance from the start, not the path travelled, so a finger that returns to
  // where it began counts as a tap again.
  m_IsTap = m_Moved.length() < TAP_TRAVEL;
  if (!m_DragSprite || m_IsTap) return;
  m_DragSprite->setPosition(m_DragSprite->getPosition() + touch->getDelta());
  m_HoverIndex = -1;
  for (size_t i = 0; i < m_Slots.size(); ++i) {
    UsedSkillSprite* slot = m_Slots[i];
    Node* frame = slot != nullptr ? slot->getParent() : nullptr;
    if (frame == nullptr) continue;
    // The slot's position is relative to its frame, while the copy's is in scene coordinates. Both
    // must be in world space before they are compared.
    const Vec2 at = frame->convertToWorldSpace(slot->getPosition());
    if (m_DragSprite->getPosition().distance(at) < HOVER_RADIUS && m_SlotOpen[i]) {
      frame->setColor(HOVER_COLOR);
      m_HoverIndex = static_cast<int>(i);
    } else {
      frame->setColor(normalFrameColor());
    }
  }
}

// Decides between tap and drop, then clears the drag state in either case. A copy released away
// from every open slot sends nothing.
void KongfuTabLayer::onTouchEnded(Touch* /*touch*/, Event* event) {
  Node* target = event != nullptr ? event->getCurrentTarget() : nullptr;
  auto* icon = dynamic_cast<SkillSprite*>(target);
  if (m_IsTap && icon != nullptr) {
    // Removed before the popup opens, which also leaves nothing for the stopDrag step further
    // down.
    dropDragSprite();
    if (KungfuInfo* info = icon->getSkillInfo()) {
      openUpgrade(info->kungfuId);
    } else {
      onTapOther(icon);
    }
  } else if (m_DragSprite && m_HoverIndex >= 0 && static_cast<size_t>(m_HoverIndex) < m_Slots.size()) {
    const size_t index = static_cast<size_t>(m_HoverIndex);
    UsedSkillSprite* slot = m_Slots[index];
    if (slot != nullptr && slot->getParent() != nullptr) slot->getParent()->setColor(normalFrameColor());
    int32_t kungfuId = 0;
    int8_t kind = 0;
    // An icon can carry either of two record types; both supply the id and category the request
    // needs.
    if (KungfuInfo* info = m_DragSprite->getSkillInfo()) {
      kungfuId = info->kungfuId;
      kind = info->category;
    } else if (SelfKungfuInfo* self = m_DragSprite->getSelfSkillInfo()) {
      kungfuId = self->kungfuId;
      kind = self->category;
    }
    // The record went while the finger was down: nothing left to wear.
    if (kungfuId != 0 && slot != nullptr) {
      auto request = std::make_unique<ReqWearKungfuMessage>();
      request->gridId = slot->getGridID();
      request->kungfuId = kungfuId;
      request->category = kind;
      afterWear(index, sendGridRequest(std::move(request), wearShowsSpinner()));
    }
  }
  m_HoverIndex = -1;
  if (m_DragSprite) {
    m_DragSprite->stopDrag();
    m_DragSprite.reset();
  }
  if (m_TouchedSlot) {
    // The local reference keeps the slot alive through takeOff after the member has been cleared.
    RefPtr<UsedSkillSprite> slot = m_TouchedSlot;
    m_TouchedSlot.reset();
    // Checked again because the slot may have been emptied since the touch began.
    if (slot->getSkillID() != 0) takeOff(slot.get());
  }
}

// A cancelled touch neither wears nor takes off anything.
void KongfuTabLayer::onTouchCancelled() {
  m_HoverIndex = -1;
  m_TouchedSlot.reset();
  if (m_DragSprite) {
    m_DragSprite->stopDrag();
    m_DragSprite.reset();
  }
}

// Returns whether the request went out. The page is redrawn whichever way it ends, as long as it
// is still active.
bool KongfuTabLayer::sendGridRequest(std::unique_ptr<Message> request, bool spinner) {
  m_GridRequest.setSpinner(spinner);
  // Its answer or its refusal: the page redraws from the store, which a refusal left unchanged.
  const bool sent = m_GridRequest.send(std::move(request), AwaitedAnswer().answer(ResUpGridMessage::_ID),
                                       [this](PendingRequest::Outcome, Message*) {
                                         if (isActivited()) refresh();
                                       });
  if (!sent && isActivited()) refresh();  // what the touch changed goes back
  return sent;
}

void KongfuTabLayer::openUpgrade(int32_t kungfuId) {
  // Looked up again by id, so the popup gets the store's current record; if it is gone, nothing
  // opens.
  KungfuInfo* info = SkillManager::getKungFuInfo(kungfuId);
  if (info == nullptr) return;
  KongfuUpgradeUI* popup = KongfuUpgradeUI::create(info, KongfuUpgradeUI::MODE_UPGRADE);
  if (popup == nullptr) return;
  popup->show();
  popup->m_CloseCallback = redrawOnChange();
}

// The popup may outlive the page. The weak pointer is tested before the captured page is used, and
// a close without changes causes no redraw.
std::function<void(bool)> KongfuTabLayer::redrawOnChange() {
  std::weak_ptr<char> alive = m_Alive;
  return [this, alive](bool changed) {
    if (changed && !alive.expired()) refresh();
  };
}
