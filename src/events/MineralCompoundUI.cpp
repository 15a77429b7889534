/*
 * Runs the ore compounding page, from choosing an ore to showing the finished equipment. SetMine
 * stores an item id and refresh turns it into m_Recipe and the labels, looking the item up anew
 * each time. onBtnTouch sends taps to the ore picker, to choosePosition or to compound, which
 * checks the recipe against the player's current holdings before sending the request. A successful
 * answer reaches onEquip, which opens the new piece and clears the ore.
 */
#include "events/MineralCompoundUI.h"

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "events/ChoiceMaterial.h"
#include "events/MineText.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kBrown(61, 18, 9, 255);
const Color4B kGreen(80, 233, 83, 255);
const Color4B kRed(233, 80, 83, 255);
// Equals ORE_SLOT_TAG without a clash, because tags are looked up among one parent's children: the
// picture sits in the slot, the slot in the page.
constexpr int kPictureTag = 10;

}  // namespace

// The first shortage decides the tip, in the order stones, silver, map card, level. Holding
// exactly the required amount passes: 20 stones for a recipe of 20 are enough, 19 are refused.
std::string MineralCompoundUI::refusal(const Recipe& recipe, const Holding& holding, const std::string& chapter) {
  if (holding.stones < recipe.stones) return "原石数量不足";
  if (holding.silver < recipe.silver) return "银两不足";
  // Map cards are compared as numbers, so any card number at or above the required one passes.
  if (holding.mapCard < recipe.mapCard) return "请先进入" + chapter + "副本";
  if (holding.level < recipe.level) return "等级达到" + std::to_string(recipe.level) + "级才能合成";
  return "";
}

// Without a row the callers still build their sentence, just with no chapter name in it.
std::string MineralCompoundUI::chapterName(int32_t mapCard) {
  const auto& maps = GlobalData::getInstance()->m_WorldMapInfos;
  auto map = maps.find(mapCard);
  return map != maps.end() && map->second != nullptr ? map->second->scean : "";
}

// Stones may be spread over several stacks, so the counts are added up: stacks of 99 and 20 give
// 119.
int64_t MineralCompoundUI::rawStones() {
  int64_t total = 0;
  for (const ItemInfo* item : PropsManager::getItemInfos([](const ItemInfo* i) { return i != nullptr && i->configId == RAW_STONE; })) {
    total += item->count;
  }
  return total;
}

MineralCompoundUI* MineralCompoundUI::create() { return createWithInit<MineralCompoundUI>(); }

// Vertical positions are multiplied by ScaleY to follow the screen height, while most sizes stay
// fixed. Widgets that later code updates are kept in members, which may be null when creation
// fails, so each later use checks them.
bool MineralCompoundUI::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float s = GlobalData::ScaleY;
  setContentSize(Size(w, 988 * s));
  NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(w, 988 * s), Vec2(0.5f, 1), Vec2(w / 2, 988 * s), this);
  Node* container = NodeTool::addNode(Size(680, 880 * s), Vec2(0.5f, 0), Vec2(w / 2, 80 * s), this);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_OreSlot = NodeTool::addBtn(nullptr, "imgEquipBg5.png", Size(116, 116), Vec2(0.5f, 0.5f), Vec2(w / 2 - 155, 840 * s), this);
  if (m_OreSlot != nullptr) {
    m_OreSlot->setTag(ORE_SLOT_TAG);
    m_OreSlot->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    if (Sprite* picture = NodeTool::addSprite("imgSmeltSelect.png", Vec2(0.5f, 0.5f), Vec2(58, 58), m_OreSlot)) picture->setTag(kPictureTag);
  }
  m_NameLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 22, Vec2(0.5f, 0.5f), Vec2(w / 2 - 155, 760 * s), this);
  NodeTool::addSprite("imgMinePlus.png", Vec2(0.5f, 0.5f), Vec2(360, 840 * s), this);
  if (Sprite* stoneSlot = NodeTool::addSprite("imgEquipBg5.png", Vec2(0.5f, 0.5f), Vec2(w / 2 + 155, 840 * s), this)) {
    const Size size = stoneSlot->getContentSize();
    NodeTool::addSprite("10109.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), stoneSlot);
  }
  m_CountLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 22, Vec2(0.5f, 0.5f), Vec2(w / 2 + 155, 760 * s), this);
  if (container != nullptr) {
    m_Positions = NodeTool::addScale9Sprite("imgBg22.png", Rect(20, 65, 5, 5), Size(570, 497), Vec2(0.5f, 0.5f), Vec2(340, 360 * s), container);
  }
  if (m_Positions != nullptr) {
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "可指定部位", Color4B(255, 255, 255, 255), 26, Vec2(0.5f, 0.5f),
                                          Vec2(285, 460), m_Positions)) {
      title->enableOutline(Color4B(0, 0, 0, 255), 2);
    }
    for (int k = 1; k <= 9; ++k) {
      // Lays the nine buttons out in three columns and three rows. Button 1 is centred at about
      // (94.83, 360), button 5 at (284.5, 220) and button 9 at (474.17, 80).
      const Vec2 at(static_cast<float>(2 * ((k - 1) % 3) + 1) * 94.833336f, 360.0f - 140.0f * static_cast<float>((k - 1) / 3));
      ControlButton* button = NodeTool::addBtn(nullptr, "imgBg26.png", Size(170, 130), Vec2(0.5f, 0.5f), at, m_Positions);
      if (button == nullptr) continue;
      // Tags run from 201 to 209; onBtnTouch subtracts the base again to get the position number.
      button->setTag(POSITION_TAG_BASE + k);
      button->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
      NodeTool::addSprite("imgEquipPos" + std::to_string(k) + ".png", Vec2(0.5f, 0.5f), Vec2(85, 65), button);
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "合成消耗:", kGreen, 24, Vec2(1, 0.5f), Vec2(185, 75 * s), this);
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(230, 75 * s), this);
  m_SilverLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", kGreen, 24, Vec2(0, 0.5f), Vec2(280, 75 * s), this);
  m_ConditionLabel = NodeTool::addLabel(NodeTool::kTitleFont, "合成条件:", kGreen, 24, Vec2(0, 0.5f), Vec2(77, 29 * s), this);
  // Hidden until refresh finds an ore with a props row, as there is no chapter to name before
  // that.
  if (m_ConditionLabel != nullptr) m_ConditionLabel->setVisible(false);
  if (ControlButton* button = mine::titledButton("合 成", "btnBackgroundBlue.png", Size(168, 60), 32, Color4B(23, 57, 125, 255), 2, COMPOUND_TAG, handler)) {
    button->setPosition(Vec2(530, 55 * s));
    addChild(button);
  }
  return true;
}

ControlButton* MineralCompoundUI::getPositionButton(int k) const {
  // Position 0 means none chosen. Its tag would be 200, which no button carries, so the result is
  // null and choosePosition needs no special case.
  return m_Positions != nullptr ? dynamic_cast<ControlButton*>(m_Positions->getChildByTag(POSITION_TAG_BASE + k)) : nullptr;
}

// The id is not checked here; refresh treats 0 or an id missing from the backpack as an empty
// slot.
void MineralCompoundUI::SetMine(int64_t itemId) {
  m_Selected = itemId;
  refresh();
}

void MineralCompoundUI::refresh() {
  // Cleared before any lookup, so that each early return below leaves compound blocked instead of
  // working with the previous ore's recipe.
  m_HasRecipe = false;
  m_Recipe = Recipe();
  const int64_t stones = rawStones();
  auto setPicture = [this](const std::string& frame) {
    if (m_OreSlot == nullptr) return;
    // The old picture has to go first, or pictures would pile up in the slot under the same tag.
    m_OreSlot->removeChildByTag(kPictureTag);
    if (Sprite* picture = NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), Vec2(58, 58), m_OreSlot)) picture->setTag(kPictureTag);
  };
  // An ore that has left the backpack counts as none.
  const ItemInfo* ore = m_Selected != 0 ? PropsManager::getItemInfo(static_cast<long long>(m_Selected)) : nullptr;
  // The empty state still shows the stones held, for example "12/0", in the neutral colour.
  // m_Selected keeps its value, and compound is stopped by m_HasRecipe.
  if (ore == nullptr) {
    if (m_CountLabel != nullptr) {
      m_CountLabel->setString(std::to_string(stones) + "/0");
      m_CountLabel->setTextColor(kBrown);
    }
    setPicture("imgSmeltSelect.png");
    if (m_NameLabel != nullptr) m_NameLabel->setString("");
    if (m_SilverLabel != nullptr) m_SilverLabel->setString("0");
    if (m_ConditionLabel != nullptr) m_ConditionLabel->setVisible(false);
    return;
  }
  const Dictionary* row = PropsManager::getBaseData(ore->configId);
  if (row == nullptr) {
    messageBox("can not find Props basedata: " + std::to_string(ore->configId), "");
    return;
  }
  m_HasRecipe = true;
  m_Recipe.name = configText(row, "name");
  m_Recipe.icon = configText(row, "icon");
  // The two costs are read twice: as text to be shown exactly as the table writes them, and as
  // numbers for the comparisons.
  m_Recipe.stonesText = configText(row, "number1");
  m_Recipe.silverText = configText(row, "number2");
  m_Recipe.stones = configInt64(row, "number1");
  m_Recipe.silver = configInt64(row, "number2");
  m_Recipe.mapCard = configInt(row, "number4");
  m_Recipe.level = configInt(row, "neednum");
  if (m_CountLabel != nullptr) {
    m_CountLabel->setString(std::to_string(stones) + "/" + m_Recipe.stonesText);
    // Red marks a shortage: 12 stones for a recipe of 20 show "12/20" in red, while 20 show
    // "20/20" in brown.
    m_CountLabel->setTextColor(stones < m_Recipe.stones ? kRed : kBrown);
  }
  setPicture(m_Recipe.icon + ".png");
  if (m_NameLabel != nullptr) m_NameLabel->setString(m_Recipe.name);
  if (m_SilverLabel != nullptr) {
    m_SilverLabel->setString("×" + m_Recipe.silverText);
    m_SilverLabel->setTextColor(PlayerManager::getAttribute(AttributeId::Silver) < m_Recipe.silver ? kRed : kGreen);
  }
  if (m_ConditionLabel != nullptr) {
    m_ConditionLabel->setVisible(true);
    // Only the chapter is shown as a condition; the required level comes up only in the tip from
    // refusal.
    m_ConditionLabel->setString("合成条件：需进入" + chapterName(m_Recipe.mapCard) + "副本");
  }
}

void MineralCompoundUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == ORE_SLOT_TAG) {
    // An ore is recognised by the "effect" column of its props row, not by a list of ids.
    const std::vector<ItemInfo*> held = PropsManager::getItemInfos(
        [](const ItemInfo* item) { return item != nullptr && configInt(PropsManager::getBaseData(item->configId), "effect") == ChoiceMaterial::ORE_EFFECT; });
    if (held.empty() || held.front()->count <= 0) {
      MessageTip::ShowNotice("暂无合成材料");
      return;
    }
    if (ChoiceMaterial* choice = ChoiceMaterial::create()) {
      choice->show();
      // The popup may outlive the page only inside a scene change; it holds the page till then.
      RefPtr<MineralCompoundUI> page(this);
      // Only the picked item's id is passed on, so the page never holds a pointer to a backpack
      // record that may go away.
      choice->m_PickCallback = [page](const ItemInfo* picked) { page->SetMine(picked->id); };
    }
    return;
  }
  if (tag == COMPOUND_TAG) {
    compound();
    return;
  }
  // Accepts tags 201 to 209 and turns them into positions 1 to 9; other tags are ignored.
  if (tag > POSITION_TAG_BASE && tag <= POSITION_TAG_BASE + 9) choosePosition(tag - POSITION_TAG_BASE);
}

// Works as a toggle with at most one choice. Tapping 4 highlights it, tapping 6 moves the
// highlight there, and tapping 6 again removes it and sets the position back to 0.
void MineralCompoundUI::choosePosition(int k) {
  // Must run before m_Position changes, since it finds the old highlight through it.
  if (ControlButton* previous = getPositionButton(m_Position)) previous->removeChildByTag(HIGHLIGHT_TAG);
  if (k == m_Position) {
    m_Position = 0;
    return;
  }
  m_Position = k;
  ControlButton* button = getPositionButton(k);
  if (button == nullptr) return;
  const Size size = button->getContentSize();
  if (Scale9Sprite* glow = NodeTool::addScale9Sprite("imgMingSpecial.png", Rect(62, 62, 1, 1), Size(170, 130), Vec2(0.5f, 0.5f),
                                                     Vec2(size.width / 2, size.height / 2), button)) {
    glow->setTag(HIGHLIGHT_TAG);
    glow->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
  }
}

void MineralCompoundUI::compound() {
  // Nothing is sent without an ore and its recipe, and the pending check keeps a second tap from
  // sending another request while the first is unanswered.
  if (m_Selected == 0 || !m_HasRecipe || m_Compound.isPending()) return;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  Holding holding;
  // Holdings are read again at the tap, not taken from the labels, because they may have changed
  // since the last refresh.
  holding.stones = rawStones();
  holding.silver = PlayerManager::getAttribute(AttributeId::Silver);
  // Without a player both values are 0, so any positive requirement refuses the compounding.
  holding.mapCard = player != nullptr ? player->bestStage : 0;
  holding.level = player != nullptr ? player->level : 0;
  const std::string refused = refusal(m_Recipe, holding, chapterName(m_Recipe.mapCard));
  if (!refused.empty()) {
    MessageTip::ShowNotice(refused);
    return;
  }
  // The recipe dates from the last refresh, and the ore may have left the backpack since then; in
  // that case nothing is sent.
  const ItemInfo* ore = PropsManager::getItemInfo(static_cast<long long>(m_Selected));
  if (ore == nullptr) return;
  auto request = std::make_unique<ReqCompoundAnJinMessage>();
  // The request carries the ore's config id, not the item id held in m_Selected. Position 0 is
  // sent when none is chosen.
  request->materialPropId = ore->configId;
  request->position = static_cast<int8_t>(m_Position);
  // The new piece is shown for the compounding's own answer, once (a repeated answer is not).
  m_Compound.send(std::move(request), AwaitedAnswer().answer(ResShowAnJEquipMessage::_ID),
                  [this](PendingRequest::Outcome outcome, Message* answer) {
                    // The cast relies on Answered being reported only for the awaited message id.
                    // Other outcomes leave the chosen ore and the labels as they were.
                    if (outcome == PendingRequest::Outcome::Answered) onEquip(static_cast<ResShowAnJEquipMessage*>(answer));
                  });
}

void MineralCompoundUI::onEquip(const ResShowAnJEquipMessage* message) {
  MessageTip::ShowNotice("合成成功");
  if (message != nullptr && message->equip != nullptr) {
    // The window opens on the record in EquipManager, not on the one in the message. If the store
    // does not have it, the window is skipped, but the notice and the reset still happen.
    if (const EquipInfo* equip = EquipManager::getEquipInfo(static_cast<long long>(message->equip->id), static_cast<char>(-1))) {
      Switchboard::get().inventory.openEquipment(equip, true, true, 0, false);
    }
  }
  // Empties the slot and recounts the stones. The chosen position and its highlight stay for the
  // next compounding.
  m_Selected = 0;
  refresh();
}
