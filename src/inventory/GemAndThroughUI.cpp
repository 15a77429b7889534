/*
 * Shows a bonus popup in one of two forms, chosen by m_Kind: gems or meridians. Both read a row of
 * the same configuration table that holds the current bonus, the next one and their conditions.
 * The gem form is built once from the pieces handed in and, for the player's own view below the
 * top level, adds the worn pieces or empty positions found by holdbacks. The meridian form builds
 * empty labels that refresh fills, and refresh runs again when the rank-up popup reports a change.
 * m_Kind must be set before the base init, because size and title depend on it.
 */
#include "inventory/GemAndThroughUI.h"

#include <algorithm>

#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "uikit/CaptionButton.h"
#include "inventory/model/EquipManager.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CornerCloseButton.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kHeading(41, 63, 223, 255);
const Color4B kBonus(194, 26, 26, 255);
const Color4B kCondition(37, 151, 48, 255);
const Color4B kCaption(92, 55, 25, 255);
const Color4B kDash(129, 80, 53, 255);
const Color4B kOutline(23, 57, 125, 255);

// The "#"-separated lines of a bonus, one per line.
std::string lines(const std::string& text) {
  std::string out = text;
  // The configuration text "a#b" comes out as two lines.
  std::replace(out.begin(), out.end(), '#', '\n');
  return out;
}

// The level is the two digits before the last one: id 12345 gives 1234, then 34.
int gemLevel(int32_t configId) { return (configId / 10) % 100; }

// A hole counts as filled only when it exists and its gem id isn't 0; null entries are skipped.
int filledHoles(const EquipInfo* piece) {
  return static_cast<int>(std::count_if(piece->holes.begin(), piece->holes.end(), [](const auto& h) { return h != nullptr && h->gemPropId != 0; }));
}

// Position comes from the base row, not from the piece record.
int positionOf(const EquipInfo* piece) { return configInt(EquipManager::getBaseData(piece->configId), "position"); }

// Anchored at the middle of its left edge, so texts of different length start at the same x.
Label* left(const std::string& text, const Color4B& colour, int size, const Vec2& at, Node* parent) {
  return NodeTool::addLabel(NodeTool::kTitleFont, text, colour, size, Vec2(0, 0.5f), at, parent);
}

}  // namespace

// Positions count from 1, so position 4 reads index 3, txtWeapons.png. Outside the range the name
// is empty.
std::string GemAndThroughUI::positionCaption(int position) {
  static const char* const kCaptions[POSITIONS] = {"txtHelmet.png", "txtShoulder.png", "txtShoes.png",    "txtWeapons.png", "txtFetish.png",
                                                   "txtClothes.png", "txtNecklace.png", "txtBelt.png", "txtRing.png"};
  return position >= 1 && position <= POSITIONS ? kCaptions[position - 1] : "";
}

// Lists what keeps the level from rising, in three cases. At level 0 with nine or more pieces
// worn, it is the pieces with unfilled holes; at level 0 with fewer, the positions without a
// piece, given with id 0. Above 0 it is the pieces that still hold a gem of the current level. At
// or past the top level the list is empty.
std::vector<GemAndThroughUI::Holdback> GemAndThroughUI::holdbacks(int level, int maxLevel, const std::vector<EquipInfo*>& worn) {
  std::vector<Holdback> out;
  // Reads the list's present size through the reference, so each loop stops as soon as the limit
  // is reached and later finds are left out.
  auto full = [&out] { return static_cast<int>(out.size()) >= MAX_ENTRIES; };
  if (level >= maxLevel) return out;
  if (level == 0 && worn.size() > 8) {
    for (const EquipInfo* piece : worn) {
      if (full()) break;
      if (filledHoles(piece) < FULL_HOLES) out.push_back({piece->id, positionOf(piece)});
    }
  } else if (level == 0) {
    for (int position = 1; position <= POSITIONS && !full(); ++position) {
      // Positions are compared rather than counted, since the caption needs to know which one is
      // free.
      const bool taken = std::any_of(worn.begin(), worn.end(), [position](const EquipInfo* piece) { return positionOf(piece) == position; });
      if (!taken) out.push_back({0, position});
    }
  } else {
    for (const EquipInfo* piece : worn) {
      if (full()) break;
      // One gem of exactly this level is enough. At level 3 a piece with gems of levels 3 and 5 is
      // listed, one with 4 and 5 is not.
      const bool holds = std::any_of(piece->holes.begin(), piece->holes.end(),
                                     [level](const auto& h) { return h != nullptr && h->gemPropId != 0 && gemLevel(h->gemPropId) == level; });
      if (holds) out.push_back({piece->id, positionOf(piece)});
    }
  }
  return out;
}

GemAndThroughUI* GemAndThroughUI::create(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value) {
  // The popup takes over the pieces; the caller's vector is moved from.
  return createWithInit<GemAndThroughUI>(kind, std::move(equips), otherPlayer, value);
}

// Also used to place the corner button and the panels. An unknown kind gives an empty size, and
// init then builds no content.
Size GemAndThroughUI::getSize() {
  if (m_Kind == GEM_KIND) return Size(670.0f, 870.0f);
  if (m_Kind == THROUGH_KIND) return Size(670.0f, 816.0f);
  return Size(0.0f, 0.0f);
}

Node* GemAndThroughUI::getBackground() {
  return NodeTool::createCentredPopupBoard("imgPopupBoard2.png");
}

Node* GemAndThroughUI::getTitle() {
  if (m_Kind == GEM_KIND) return Sprite::createWithSpriteFrameName("GemResonanceTitle.png");
  if (m_Kind == THROUGH_KIND) return Sprite::createWithSpriteFrameName("ThroughMeridiansTitle.png");
  return nullptr;
}

bool GemAndThroughUI::init(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value) {
  // Comes before PopUI::init because getSize and getTitle choose by it; the other fields are only
  // needed by the build steps below.
  m_Kind = kind;
  if (!PopUI::init()) return false;
  m_Value = value;
  m_OtherPlayer = otherPlayer;
  m_Equips = std::move(equips);
  m_LsData = loadConfigTable("Config/LsDataConfig.xml");
  m_CloseButtonCloses = false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  addCornerCloseButton(this, size, CLOSE_TAG, handler, Size(80, 80));
  if (m_Kind == GEM_KIND) buildGems();
  if (m_Kind == THROUGH_KIND) buildThrough();
  return true;
}

// Makes the red backing and the lighter panel centred in it, and returns the inner one for
// content. Where a picture can't be made, a plain node of the same size takes its place, so the
// result can be used unchecked and offsets from its size still hold.
Node* GemAndThroughUI::addPanel(const Size& outer, const Size& inner) {
  const Size size = getSize();
  Scale9Sprite* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), outer, Vec2(0.5f, 0), Vec2(size.width / 2.0f, 65), nullptr);
  Node* holder = back != nullptr ? static_cast<Node*>(back) : NodeTool::addNode(outer, Vec2(0.5f, 0), Vec2(size.width / 2.0f, 65), nullptr);
  addChild(holder, true);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), inner, Vec2(0.5f, 0.5f), Vec2(outer.width / 2.0f, outer.height / 2.0f), holder);
  return panel != nullptr ? static_cast<Node*>(panel) : NodeTool::addNode(inner, Vec2(0.5f, 0.5f), Vec2(outer.width / 2.0f, outer.height / 2.0f), holder);
}

// Works from top to bottom with offsets from the panel's height: current bonus, next bonus, then
// the pieces holding the level back.
void GemAndThroughUI::buildGems() {
  const int maxLevel = configInt(m_LsData.get() != nullptr ? m_LsData->dictionaryForKey("2") : nullptr, "data1");
  std::vector<EquipInfo*> given;
  // Plain pointers borrowed from m_Equips, which keeps ownership; they are used only for the level
  // calculation.
  for (const auto& piece : m_Equips) given.push_back(piece.get());
  m_Level = EquipManager::getGemMaxLevel(given);
  Node* panel = addPanel(Size(590, 716), Size(550, 674));
  const float w = panel->getContentSize().width;
  const float h = panel->getContentSize().height;
  GlobalData* data = GlobalData::getInstance();
  // The row number is the level itself. One row carries both halves, the _1 columns for the
  // current bonus and the _2 columns for the next, so level + 1 is never looked up.
  Dictionary* row = configRow(data != nullptr ? data->m_GemAndMeridiansConfig : nullptr, m_Level);
  left("当前属性", kHeading, 28, Vec2(17, h - 40.0f), panel);
  NodeTool::addLabel(NodeTool::kTitleFont, lines(configText(row, "reword_1")), kBonus, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 108.0f), panel);
  left("激活条件：" + configText(row, "describtion_1"), kCondition, 22, Vec2(17, h - 184.0f), panel);
  if (Line* line = Line::create(kDash, static_cast<int>(w - 34.0f), 1, LINE_DASHED, 6, 4)) {
    line->setPosition(Vec2(w / 2.0f, h - 204.0f));
    panel->addChild(line);
  }
  left("下级属性", kHeading, 28, Vec2(17, h - 239.0f), panel);
  NodeTool::addLabel(NodeTool::kTitleFont, lines(configText(row, "reword_2")), kBonus, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 303.0f), panel);
  left("激活条件：" + configText(row, "describtion_2"), kCondition, 22, Vec2(17, h - 375.0f), panel);
  if (Line* line = Line::create(kDash, static_cast<int>(w - 34.0f), 1, LINE_DASHED, 6, 4)) {
    line->setPosition(Vec2(w / 2.0f, h - 395.0f));
    panel->addChild(line);
  }
  // The list below reads the player's own worn pieces, so it would be wrong for another player and
  // pointless at the top level.
  if (m_OtherPlayer || m_Level >= maxLevel) return;
  left("以下装备不满足条件：", kBonus, 22, Vec2(17, h - 437.0f), panel);
  const std::vector<EquipInfo*> worn = EquipManager::getEquipInfos(nullptr, 1);
  // The level came from the pieces handed in, while the candidates come from the worn store.
  m_Holdbacks = holdbacks(m_Level, maxLevel, worn);
  for (size_t i = 0; i < m_Holdbacks.size(); ++i) {
    const Holdback& entry = m_Holdbacks[i];
    // Centres lie at 96, 276 and 456 in a panel 550 wide. A fourth would fall at 636, outside it,
    // so a larger MAX_ENTRIES needs a smaller step.
    const Vec2 at(static_cast<float>(i) * 180.0f + 96.0f, 137.0f);
    const Vec2 captionAt(at.x, 55.0f);
    // The node has no size, so children placed at (0, 0) are centred on it. The caption goes into
    // the panel instead and uses the panel's coordinates.
    Node* cell = NodeTool::addNode(Size(0, 0), Vec2(0.5f, 0.5f), at, panel);
    cell->setTag(ENTRY_TAG_BASE + static_cast<int>(i));
    // Id 0 marks a free position. A piece no longer found in the worn store is drawn the same way,
    // with the picture of its position.
    EquipInfo* piece = entry.pieceId != 0 ? EquipManager::getEquipInfo(entry.pieceId, 1) : nullptr;
    if (piece != nullptr) {
      NodeTool::getEquipBoxBg(piece, Vec2(0, 0), cell);
      NodeTool::getEquipIcon(piece, Vec2(0, 0), cell);
      Dictionary* equipRow = EquipManager::getBaseData(piece->configId);
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(configInt(equipRow, "grade")) + "级 " + configText(equipRow, "name"), kCaption, 22,
                         Vec2(0.5f, 0.5f), captionAt, panel);
    } else {
      if (Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(0, 0), cell)) {
        NodeTool::addSprite(positionCaption(entry.position), Vec2(0.5f, 0.5f),
                            Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f), frame);
      }
      NodeTool::addLabel(NodeTool::kSystemFont, "未装备", kBonus, 22, Vec2(0.5f, 0.5f), captionAt, panel);
    }
  }
}

// Lays out the labels empty and leaves their text to refresh, so that a later rank-up can change
// it without rebuilding the panel.
void GemAndThroughUI::buildThrough() {
  Node* panel = addPanel(Size(590, 556), Size(550, 504));
  const float w = panel->getContentSize().width;
  const float h = panel->getContentSize().height;
  left("当前属性:", kHeading, 28, Vec2(17, h - 40.0f), panel);
  // The order of m_Texts is fixed: current bonus, its condition, next bonus, its condition.
  // refresh writes its texts in the same order.
  m_Texts[0] = NodeTool::addLabel(NodeTool::kTitleFont, "", kBonus, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 100.0f), panel);
  left("激活条件：", kCondition, 22, Vec2(17, h - 170.0f), panel);
  m_Texts[1] = NodeTool::addLabel(NodeTool::kTitleFont, "", kCondition, 22, Vec2(0, 0.5f), Vec2(137, h - 170.0f), panel);
  if (Line* line = Line::create(kDash, static_cast<int>(w - 34.0f), 1, LINE_DASHED, 6, 4)) {
    line->setPosition(Vec2(w / 2.0f, h - 215.0f));
    panel->addChild(line);
  }
  left("下级属性", kHeading, 28, Vec2(17, h - 250.0f), panel);
  m_Texts[2] = NodeTool::addLabel(NodeTool::kTitleFont, "", kBonus, 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 310.0f), panel);
  left("激活条件：", kCondition, 22, Vec2(17, h - 380.0f), panel);
  m_Texts[3] = NodeTool::addLabel(NodeTool::kTitleFont, "", kCondition, 22, Vec2(0, 0.5f), Vec2(137, h - 380.0f), panel);
  // The two condition texts can be long. Starting at x 137 with a width of 396 they end at 533,
  // inside the panel's 550.
  for (int i : {1, 3}) {
    if (m_Texts[i] != nullptr) m_Texts[i]->setDimensions(396, 68);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* raise = createBlueCaptionButton("提升经脉", 32, Size(189, 70), RAISE_TAG, this, handler)) {
    raise->setPosition(Vec2(getSize().width / 2.0f, 95));
    // Another player's meridians can only be looked at, so the button is both hidden and disabled.
    raise->setVisible(!m_OtherPlayer);
    raise->setEnabled(!m_OtherPlayer);
    addChild(raise, true);
  }
  // Must come after the labels are made, since refresh skips those that are null.
  refresh();
}

// Does nothing for the gem form, which has no labels to refill.
void GemAndThroughUI::refresh() {
  if (m_Kind != THROUGH_KIND) return;
  // The own level is read again on each call, which is how a rank-up shows. Another player's level
  // is the value given at creation and stays as it is.
  m_Level = m_OtherPlayer ? m_Value : SkillManager::getMinJingMaiLevel();
  GlobalData* data = GlobalData::getInstance();
  // Meridian rows lie in the same table as the gem rows, shifted by THROUGH_ROW_BASE. The level is
  // widened before the addition so the sum is made in 64 bits.
  Dictionary* row = configRow(data != nullptr ? data->m_GemAndMeridiansConfig : nullptr, static_cast<int64_t>(m_Level) + THROUGH_ROW_BASE);
  const std::string texts[4] = {lines(configText(row, "reword_1")), configText(row, "describtion_1"), lines(configText(row, "reword_2")),
                                configText(row, "describtion_2")};
  for (int i = 0; i < 4; ++i) {
    if (m_Texts[i] != nullptr) m_Texts[i]->setString(texts[i]);
  }
}

void GemAndThroughUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  // The touched button is switched off for BUTTON_PAUSE, so a quick second touch can't open the
  // rank-up twice.
  button->setEnabled(false);
  // The timer's function holds this reference, so the button still exists when it is switched on
  // again, even if the popup has closed meanwhile.
  RefPtr<ControlButton> held(button);
  button->scheduleOnce([held](float) { held->setEnabled(true); }, BUTTON_PAUSE, "reenable");
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (button->getTag() == RAISE_TAG) {
    PopUI* raise = Switchboard::get().character.openMeridianUp();
    // Nothing was opened, so there is no close to wait for.
    if (raise == nullptr) return;
    // The ranks change while the rank-up is open; it says so when it closes.
    RefPtr<GemAndThroughUI> self(this);
    // Holding self keeps this popup alive until the rank-up lets go of its callback. No data is
    // passed, because refresh fetches the new level itself.
    raise->m_CloseCallback = [self](bool changed) {
      if (changed) self->refresh();
    };
  }
}
