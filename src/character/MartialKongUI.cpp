/*
 * Draws the page where learned kung-fu are dragged into four ordered battle slots, with a lower
 * box for the self-created one. init() builds the fixed parts once and refresh() redraws
 * everything that depends on level, learned records or worn grids, so it may run again at any
 * time. The base class handles touches and calls back into afterWear(), takeOff() and
 * onTapOther(). Redraws come from entering the page, from popups closed with a change, from grid
 * answers and from a hook shared through EquipManager.
 */
#include "character/MartialKongUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "character/SelfKongfuCreate.h"
#include "character/SelfKongfuInfoOrDown.h"
#include "character/SelfKongfuUp.h"
#include "character/model/SkillManager.h"
#include "character/UsedSkillSprite.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/KungfuMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SkillSprite.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kLabelBrown(88, 49, 31, 255);
const Color4B kOrderColour(39, 11, 4, 255);
const Color4B kStateColour(237, 210, 173, 255);
const char* const kOrderNames[] = {"第一招", "第二招", "第三招", "第四招"};

std::string column(Dictionary* row, const char* name) {
  const String* value = row != nullptr ? row->valueForKey(name) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

std::string levelText(const char* suffix, int level) { return std::to_string(level) + suffix; }

// The last record in the store's list is the one the page works with; null means none has been
// created.
SelfKungfuInfo* lastSelf() {
  const std::vector<SelfKungfuInfo*> all = SkillManager::getSelfKungFuInfos(nullptr);
  return all.empty() ? nullptr : all.back();
}

}  // namespace

const Color3B MartialKongUI::FRAME_COLOR(255, 255, 255);

// Reads the hundreds digit of the number: 1234 gives 2 and is open, 1034 gives 0 and is closed.
bool MartialKongUI::selfCreatedOpen() { return GlobalData::Version_OpenTo / 100 % 10 != 0; }

MartialKongUI* MartialKongUI::create() { return createWithInit<MartialKongUI>(); }

// The offset 252 is one and a half times the pitch of 168, which centres four slots. On the 693
// wide background they stand at 94.5, 262.5, 430.5 and 598.5.
float MartialKongUI::slotX(int slot) const {
  const float centre = m_Background != nullptr ? m_Background->getContentSize().width / 2.0f : 0.0f;
  return centre - 252.0f + 168.0f * static_cast<float>(slot);
}

bool MartialKongUI::init() {
  // initPage() must come first, since it sets the m_PageScale that the layout below multiplies by.
  if (!initPage()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float s = m_PageScale;
  // Slot frames and their texts shrink with the page but do not grow past natural size, because
  // the pitch in slotX() is fixed and larger ones would run into each other.
  const float small = std::min(s, 1.0f);

  m_Background = NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(693, 960 * s), Vec2(0.5f, 0),
                                           Vec2(width / 2.0f, 10 * s), this);
  if (m_Background == nullptr) return false;
  m_Background->setTag(5);
  // Top edge of the background: its bottom offset plus its height. At scale 1 that is 970, so the
  // upper box spans 950 down to 570, and the lower box, 10 below it, spans 560 down to 340.
  const float top = 10 * s + 960 * s;
  m_UpperBox = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(653, 380 * s), Vec2(0.5f, 1),
                                         Vec2(width / 2.0f, top - 20), this);
  if (Sprite* flower = NodeTool::addSprite("friendBgFlower.png", Vec2(0.5f, 1), Vec2(width / 2.0f, top - 82 * s), this)) {
    flower->setScale(s);
  }
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int actorType = player != nullptr ? player->values[5] : 0;
  const int level = playerLevel();
  const std::string openSkill = skillOpenColumn("open_skill");
  if (m_UpperBox != nullptr) {
    m_UpperBox->setTag(5);
    const float boxCentre = m_UpperBox->getContentSize().width / 2.0f;
    const float boxTop = m_UpperBox->getContentSize().height;
    // Three icons per row, filled left to right. For k = 4 the column is 1 and the row 1, so at
    // scale 1 the icon sits at the box centre, 260 below its top, with its label 80 lower.
    for (int k = 0; k < SECT_SLOTS; ++k) {
      const int col = k % 3;
      const int row = k / 3;
      const int base = sectBaseId(actorType, k);
      m_SectBases[static_cast<size_t>(k)] = base;
      const float x = boxCentre + 200.0f * static_cast<float>(col) - 200.0f;
      Sprite* frame = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 0.5f),
                                          Vec2(x, boxTop - (170.0f * static_cast<float>(row) + 90.0f) * s), m_UpperBox);
      if (frame != nullptr) {
        frame->setScale(s);
        // Frames and labels share one parent, so the label takes the base id times ten as its tag:
        // base 1010 gives frame 1010 and label 10100. getSectLabel() relies on this.
        frame->setTag(base);
        if (SkillSprite* icon = SkillSprite::create(base)) {
          icon->setPosition(Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f));
          frame->addChild(icon);
          attachListener(icon);
          // Keyed by the base id, so refresh() can go from a learned id of any level to its icon.
          m_Icons[base] = icon;
        }
      }
      // Only the even positions of the list are read here, so k = 3 takes position 6. An absent
      // entry gives 0, which no level is below, and the name is shown at once.
      const int learnAt = listNumber(openSkill, static_cast<size_t>(2 * k));
      const std::string text = level < learnAt ? levelText("级后自动领悟", learnAt) : column(SkillManager::getBaseData(base), "name");
      if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, text, kLabelBrown, 24, Vec2(0.5f, 0.5f),
                                            Vec2(x, boxTop - (170.0f * static_cast<float>(row) + 170.0f) * s), m_UpperBox)) {
        label->setScale(s);
        label->setTag(base * 10);
      }
    }
  }

  const float upperBottom = m_UpperBox != nullptr ? top - 20 - m_UpperBox->getContentSize().height : top - 20;
  m_LowerBox = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(653, 220 * s), Vec2(0.5f, 1),
                                         Vec2(width / 2.0f, upperBottom - 10), this);
  if (m_LowerBox != nullptr) {
    m_LowerBox->setTag(6);
    const Size box = m_LowerBox->getContentSize();
    // Without a self-created kung-fu the icon is still made, with id 0, so that refresh() has
    // something to fill once one exists. The label starts empty for the same reason.
    SelfKungfuInfo* self = lastSelf();
    if (Sprite* frame = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 0.5f), Vec2(box.width / 2 - 200, box.height / 2 + 20), m_LowerBox)) {
      frame->setScale(s);
      if (SkillSprite* icon = SkillSprite::create(self != nullptr ? self->kungfuId : 0)) {
        icon->setPosition(Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f));
        frame->addChild(icon);
        attachListener(icon);
        m_Icons[SELF_KEY] = icon;
      }
      m_SelfLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", kLabelBrown, 24, Vec2(0.5f, 1),
                                       Vec2(frame->getPositionX(), frame->getPositionY() - 65), m_LowerBox);
      if (m_SelfLabel != nullptr) {
        m_SelfLabel->setScale(s);
        m_SelfLabel->setTag(SELF_LABEL_TAG);
      }
    }
    auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
    // Positions are in the lower box's own coordinates. The two upper buttons cover x 235 to 415
    // and 430 to 610; the wide one below covers 235 to 609, lining up with both.
    const struct {
      const char* caption;
      int tag;
      Size size;
      Vec2 at;
    } buttons[] = {{"武功创建", CREATE_TAG, Size(180, 60), Vec2(325, box.height / 2 + 40)},
                   {"武功遗忘", FORGET_TAG, Size(180, 60), Vec2(520, box.height / 2 + 40)},
                   {"武 功 领 悟", COMPREHEND_TAG, Size(374, 60), Vec2(422, box.height / 2 - 40)}};
    for (const auto& b : buttons) {
      if (ControlButton* button = createBlueCaptionButton(b.caption, 30, b.size, b.tag, this, handler)) {
        button->setPosition(b.at);
        m_LowerBox->addChild(button);
      }
    }
  }

  if (Label* order = NodeTool::addLabel(NodeTool::kTitleFont, "顺序释放：", Color4B(221, 189, 146, 255), 30, Vec2(0, 0.5f),
                                        Vec2(33, 300 * s), m_Background)) {
    order->setScale(s);
    order->enableOutline(Color4B(43, 11, 4, 255), 3);
  }
  for (int i = 0; i < SLOTS; ++i) {
    const float x = slotX(i);
    if (Label* name = NodeTool::addLabel(NodeTool::kTitleFont, kOrderNames[i], kOrderColour, 24, Vec2(0.5f, 0.5f), Vec2(x, 250 * s),
                                         m_Background)) {
      name->setScale(small);
      // The index is added to a base tag so that getOrderLabel() and getStateLabel() can find
      // these labels later. They survive a redraw; only the slot frames are rebuilt.
      name->setTag(ORDER_LABEL_TAG + i);
    }
    // A marker stands halfway between neighbouring slots, at half the pitch of 168, so the last
    // slot gets none.
    if (i + 1 < SLOTS) NodeTool::addSprite("spWugongPoint.png", Vec2(0.5f, 0.5f), Vec2(x + 84, 250 * s), m_Background);
    if (Label* state = NodeTool::addLabel(NodeTool::kSystemFont, "", kStateColour, 20, Vec2(0.5f, 0.5f), Vec2(x, 85 * s), m_Background)) {
      state->setScale(small);
      state->setTag(STATE_LABEL_TAG + i);
    }
  }
  if (Label* hint = NodeTool::addLabel(NodeTool::kTitleFont, "拖入武功图标，战斗中被动释放", Color4B(184, 0, 0, 255), 24,
                                       Vec2(0, 0.5f), Vec2(37, 31 * s), m_Background)) {
    hint->setScale(small);
  }
  return true;
}

// Uses find() because operator[] would insert a null icon for every unknown key.
SkillSprite* MartialKongUI::getIcon(int key) const {
  auto found = m_Icons.find(key);
  return found != m_Icons.end() ? found->second : nullptr;
}

Label* MartialKongUI::getSectLabel(int baseId) const {
  return m_UpperBox != nullptr ? dynamic_cast<Label*>(m_UpperBox->getChildByTag(baseId * 10)) : nullptr;
}

Label* MartialKongUI::getStateLabel(int slot) const {
  return m_Background != nullptr ? dynamic_cast<Label*>(m_Background->getChildByTag(STATE_LABEL_TAG + slot)) : nullptr;
}

Label* MartialKongUI::getOrderLabel(int slot) const {
  return m_Background != nullptr ? dynamic_cast<Label*>(m_Background->getChildByTag(ORDER_LABEL_TAG + slot)) : nullptr;
}

// A full redraw whose steps build on each other: labels are first set as if nothing were learned,
// then learned records overwrite them, and worn marks are cleared before the last step sets them
// again. Changing that order would leave stale names or marks. The guard is needed because the
// EquipManager hook calls in from outside the page.
void MartialKongUI::refresh() {
  if (!m_AliveMarker || m_Background == nullptr) return;
  const float s = m_PageScale;
  const float small = std::min(s, 1.0f);
  const int level = playerLevel();

  // 1. Sect labels.
  const std::string openSkill = skillOpenColumn("open_skill");
  for (int k = 0; k < SECT_SLOTS; ++k) {
    const int base = m_SectBases[static_cast<size_t>(k)];
    const int learnAt = listNumber(openSkill, static_cast<size_t>(2 * k));
    if (Label* label = getSectLabel(base)) {
      label->setString(level < learnAt ? levelText("级后自动领悟", learnAt) : column(SkillManager::getBaseData(base), "name"));
    }
  }

  // 2. Order slots.
  const std::string openGrid = skillOpenColumn("open_grid");
  for (int i = 0; i < SLOTS; ++i) {
    // The old frame takes its slot icon away with it. It goes before the new frame receives the
    // same tag, or the lookup by tag could remove the wrong one on the next redraw.
    m_Background->removeChildByTag(SLOT_FRAME_TAG + i);
    const int openAt = listNumber(openGrid, static_cast<size_t>(i));
    // A slot opens at its listed level: with 30 listed and the player at 25 it shows the lock and
    // "30级开放", and at 30 it is open. An absent entry reads as 0.
    const bool open = level >= openAt;
    Sprite* frame = NodeTool::addSprite(open ? "imgEquipBg6.png" : "imgEquipBgLock.png", Vec2(0.5f, 0.5f), Vec2(slotX(i), 166 * s),
                                        m_Background);
    UsedSkillSprite* slot = UsedSkillSprite::create(0, 0);
    if (frame != nullptr) {
      frame->setScale(small);
      frame->setTag(SLOT_FRAME_TAG + i);
      const Vec2 centre(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f);
      if (open) {
        if (Sprite* figure = NodeTool::addSprite("imgWugongPeo.png", Vec2(0.5f, 0.5f), centre, frame)) figure->setName("spPeo");
      }
      if (slot != nullptr) {
        slot->setPosition(centre);
        frame->addChild(slot);
      }
    }
    // The old icon was removed above, so the base must be given the new one, along with its open
    // flag, before a touch looks at the slots. Grid and kung-fu ids follow in step 6.
    if (slot != nullptr) setSlot(static_cast<size_t>(i), slot, open);
    if (Label* order = getOrderLabel(i)) order->setString(kOrderNames[i]);
    if (Label* state = getStateLabel(i)) {
      state->setString(open ? "未放置" : levelText("级开放", openAt));
      // The slot is handed its state label so that takeOff() can recolour it without knowing the
      // slot's index.
      if (slot != nullptr) slot->setStateLabel(state);
    }
  }

  // 3. Learned sect kung-fu.
  for (KungfuInfo* info : SkillManager::getKungFuInfos([](const KungfuInfo* k) { return k->category == 1; })) {
    // Dropping the last digit turns any level into its base, so 1013 becomes 1010. Learned records
    // whose base has no place on this page are skipped.
    const int base = info->kungfuId - info->kungfuId % 10;
    if (std::find(m_SectBases.begin(), m_SectBases.end(), base) == m_SectBases.end()) continue;
    SkillSprite* icon = getIcon(base);
    if (icon == nullptr) continue;
    icon->setSkillInfo(info);
    icon->setNeedStudy(false);
    // Cleared for each learned icon and set again in step 6. Without this a kung-fu that was taken
    // off would still count as worn and could not be dragged.
    icon->m_IsUsed = false;
    if (Label* label = getSectLabel(base)) label->setString(column(SkillManager::getBaseData(info->kungfuId), "name"));
    setUpgradeBadge(icon, canUpgrade(info));
  }

  // 4 and 5. The self-created kung-fu.
  SkillSprite* selfIcon = getIcon(SELF_KEY);
  const std::vector<SelfKungfuInfo*> selves = SkillManager::getSelfKungFuInfos(nullptr);
  // With several matching records each overwrites the one before, so the last stays on the icon.
  // The label adds the level, counted from 1: an id ending in 2 shows "3级".
  for (SelfKungfuInfo* self : selves) {
    if (self->category != 1) continue;
    if (selfIcon != nullptr) {
      selfIcon->setSkillInfo(self);
      selfIcon->setNeedStudy(false);
      selfIcon->m_IsUsed = false;
    }
    if (m_SelfLabel != nullptr) m_SelfLabel->setString(self->name + std::to_string(self->kungfuId % 10 + 1) + "级");
  }
  // With no record left the icon must be emptied explicitly, as it may still show a forgotten
  // kung-fu. The label then tells what is missing: the level, the feature itself, or just the
  // creation.
  if (selves.empty()) {
    if (selfIcon != nullptr) {
      selfIcon->removeSelfSkillInfo();
      selfIcon->setNeedStudy(false);
      selfIcon->m_IsUsed = false;
    }
    if (m_SelfLabel != nullptr) {
      if (level < 50) {
        m_SelfLabel->setString(selfCreatedOpen() ? "50级可以创建武功" : "暂未开放 敬请期待");
      } else {
        m_SelfLabel->setString("请先创建武功");
      }
    }
  }

  // 6. The worn kung-fu.
  const std::vector<KungfuGrid*> grids = SkillManager::getMartialGrids(nullptr);
  // The grid at position i belongs to the slot at position i; the double bound covers lists of
  // different length. The grid id is stored even for an empty slot, so each slot paired with a
  // grid knows its own.
  for (size_t i = 0; i < grids.size() && i < m_Slots.size(); ++i) {
    UsedSkillSprite* slot = m_Slots[i];
    if (slot == nullptr) continue;
    slot->setGridID(grids[i]->gridId);
    Label* order = getOrderLabel(static_cast<int>(i));
    Label* state = getStateLabel(static_cast<int>(i));
    // Undoes the tint that afterWear() or takeOff() put on the labels while a request was under
    // way.
    if (order != nullptr) order->setTextColor(kOrderColour);
    if (state != nullptr) state->setTextColor(kStateColour);
    const int32_t worn = grids[i]->skillId;
    if (worn != 0) {
      const int base = worn - worn % 10;
      // Bases from 131000 up are self-created and share the single icon under SELF_KEY: worn
      // 131004 marks that icon, while worn 1013 marks the icon of 1010. A marked icon can no
      // longer be dragged.
      if (SkillSprite* icon = getIcon(base >= 131000 ? SELF_KEY : base)) icon->m_IsUsed = true;
      std::string name;
      if (base >= 131000) {
        SelfKungfuInfo* self = selves.empty() ? nullptr : selves.back();
        name = self != nullptr ? self->name : std::string();
      } else {
        name = SkillManager::getNameWithoutLevel(worn);
      }
      if (state != nullptr) state->setString(name);
      // Only filled slots need this call, since the slots were created above with kung-fu id 0.
      slot->setSkillID(worn);
    } else if (m_SlotOpen[i] && state != nullptr) {
      state->setString("未放置");
    }
  }
}

void MartialKongUI::onTapOther(SkillSprite* icon) {
  // Only the self-created icon reacts to such a tap; an unlearned sect icon does nothing. An icon
  // with id 0 is ignored silently, while an id whose record cannot be found gets the tip below.
  if (icon == nullptr || icon != getIcon(SELF_KEY) || icon->getSelfSkillId() == 0) return;
  SelfKungfuInfo* self = icon->getSelfSkillInfo();
  if (self == nullptr) {
    MessageTip::Show("请先创建武功", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (SelfKongfuInfoOrDown* detail = SelfKongfuInfoOrDown::create(self, SelfKongfuInfoOrDown::DETAIL)) {
    detail->show();
    detail->m_CloseCallback = redrawOnChange();
  }
}

void MartialKongUI::afterWear(size_t index, bool sent) {
  // When the request did not go, sendGridRequest() has already redrawn the page, and a tint
  // applied now would stay on a slot where nothing is pending.
  if (!sent) return;
  if (Label* order = getOrderLabel(static_cast<int>(index))) order->setTextColor(Color4B(CHANGED_COLOR, 255));
}

void MartialKongUI::takeOff(UsedSkillSprite* slot) {
  if (Label* state = slot->getStateLabel()) state->setTextColor(Color4B(CHANGED_COLOR, 255));
  // The slot is emptied before the answer arrives. The grid id is separate from the kung-fu id and
  // is still there for the request. If the send fails, the redraw restores the slot from the
  // store.
  slot->setSkillID(0);
  auto request = std::make_unique<ReqDischargeKungfuMessage>();
  request->gridId = slot->getGridID();
  // Keep this last: a failed send redraws the page, which replaces the slot icons, so slot should
  // not be used afterwards.
  sendGridRequest(std::move(request), true);
}

void MartialKongUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // One check covers all three buttons, so none of them opens a popup while the feature is closed.
  if (!selfCreatedOpen()) {
    MessageTip::ShowNotice("暂未开放 敬请期待");
    return;
  }
  SelfKungfuInfo* self = lastSelf();
  PopUI* popup = nullptr;
  if (tag == CREATE_TAG) {
    // The level is checked before the existing record, so a player below 50 gets the level notice
    // in either case. Creation needs an empty store; the other two buttons need a record.
    if (playerLevel() < 50) {
      MessageTip::ShowNotice("需要达到50级才能创建武功");
      return;
    }
    if (self != nullptr) {
      MessageTip::ShowNotice("已经创建了武功了");
      return;
    }
    popup = SelfKongfuCreate::create();
  } else if (tag == FORGET_TAG || tag == COMPREHEND_TAG) {
    if (self == nullptr) {
      MessageTip::ShowNotice("请先创建武功");
      return;
    }
    if (tag == FORGET_TAG) {
      popup = SelfKongfuInfoOrDown::create(self, SelfKongfuInfoOrDown::FORGET);
    } else {
      popup = SelfKongfuUp::create();
    }
  }
  // Covers both an unknown tag and a popup that could not be created. The branches only choose the
  // popup; showing it and hooking up the redraw on a changed close is common to all.
  if (popup == nullptr) return;
  popup->show();
  popup->m_CloseCallback = redrawOnChange();
}

void MartialKongUI::onEnter() {
  KongfuTabLayer::onEnter();
  // Follows the base call because refresh() returns at once while m_AliveMarker is false. init()
  // does not call it, so this is what first fills the slots.
  refresh();
  // The hook is one shared function, taken only when free. m_OwnsHook records that this page set
  // it, so that onExit() does not clear one set elsewhere.
  if (!EquipManager::refreshTipMartialKongfu) {
    EquipManager::refreshTipMartialKongfu = [this] { refresh(); };
    m_OwnsHook = true;
  }
}

void MartialKongUI::onExit() {
  // The hook captures this, so it must be emptied when the page leaves; a later call would
  // otherwise reach a page that may be gone. Entering again takes it anew if it is free.
  if (m_OwnsHook) EquipManager::refreshTipMartialKongfu = nullptr;
  m_OwnsHook = false;
  KongfuTabLayer::onExit();
}
