/*
 * Draws two panels of VIP privileges from the VIP config table. The upper one follows the player's
 * level, while the lower one follows m_ShownLevel, which only init() and the arrows change.
 * refresh() redraws the upper panel and then calls refreshBottom(), which the arrows also call on
 * its own.
 */
#include "shop/VipDetailsUI.h"

#include <algorithm>

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kLineColour(100, 39, 10, 255);

void addLines(Node* parent, const std::vector<std::string>& lines, bool fade) {
  for (size_t i = 0; i < lines.size(); ++i) {
    Label* label = NodeTool::addLabel(NodeTool::kSystemFont, lines[i], kLineColour, 20, Vec2(0, 0),
                                      Vec2(30, 230.0f - 30.0f * static_cast<float>(i)), parent);
    if (label == nullptr) continue;
    label->setTag(10 * static_cast<int>(i) + 10);
    if (fade) {
      label->setOpacity(0);
      label->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), FadeIn::create(0.4f), nullptr));
    }
  }
}

}  // namespace

VipDetailsUI* VipDetailsUI::create() { return createWithInit<VipDetailsUI>(); }

// Gives an empty list when the level has no row or no description, and the panel then simply stays
// blank.
std::vector<std::string> VipDetailsUI::privileges(Dictionary* table, int level) {
  Dictionary* row = configRow(table, level);
  const String* text = row != nullptr ? row->valueForKey("description") : nullptr;
  if (text == nullptr || text->getString().empty()) return {};
  return Tool::splistStr(text->getString(), "|");
}

// Level 15 still has its own picture, "fontvip15.png"; only levels above it share the full one.
std::string VipDetailsUI::platePicture(int64_t level) {
  if (level > TOP_LEVEL) return "fontvipfull.png";
  return "fontvip" + std::to_string(level) + ".png";
}

void VipDetailsUI::putPlate(Node* plate, int64_t level) {
  if (plate == nullptr) return;
  // The old picture goes first, or each redraw would stack another number on the plate.
  plate->removeAllChildren();
  const Size size = plate->getContentSize();
  NodeTool::addSprite(platePicture(level), Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), plate);
}

bool VipDetailsUI::init() {
  if (!TabLayer::init()) return false;
  setContentSize(Size(590, 815));
  const int64_t vip = PlayerManager::getAttribute(AttributeId::VipLevel);
  // The lower panel starts one level ahead as a preview: a VIP 3 player sees level 4 there, and a
  // VIP 15 player stays at 15.
  m_ShownLevel = static_cast<int>(vip < TOP_LEVEL ? vip + 1 : vip);

  m_Upper = NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), Size(538, 320), Vec2(0.5f, 0.5f), Vec2(295, 540), this);
  if (m_Upper != nullptr) m_Upper->setTag(UPPER_PANEL_TAG);
  // The plates are children of the tab, not of the panels, and are fetched again by tag when
  // redrawn.
  if (Sprite* plate = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(105, 665), this)) {
    plate->setTag(UPPER_PLATE_TAG);
    putPlate(plate, vip);
  }
  m_Lower = NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), Size(538, 320), Vec2(0.5f, 0.5f), Vec2(295, 175), this);
  if (m_Lower != nullptr) m_Lower->setTag(LOWER_PANEL_TAG);
  if (Sprite* plate = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(105, 300), this)) plate->setTag(LOWER_PLATE_TAG);

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    int tag;
    float x;
    bool mirrored;
  } arrows[] = {{PREVIOUS_TAG, 35, true}, {NEXT_TAG, 555, false}};
  for (const auto& arrow : arrows) {
    ControlButton* button = createControlButton("btnNextNew.png", nullptr, nullptr, this, handler, Size(51, 72), true,
                                                arrow.tag, arrow.mirrored ? -1.0f : 1.0f, 1.0f);
    if (button == nullptr) continue;
    button->setPosition(Vec2(arrow.x, 357));
    addChild(button);
    // The arrows pulse for as long as they exist, one second in and one second out.
    button->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.0f), FadeOut::create(1.0f), nullptr)));
  }
  refresh();
  return true;
}

// Without a player the level counts as 0. The text is capped at the top level but the plate is
// not: level 17 would show the privileges of 15 under the full picture.
void VipDetailsUI::refresh() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int v = player != nullptr ? player->vipLevel : 0;
  if (m_Upper != nullptr) {
    for (int tag = 0; tag <= 90; tag += 10) {
      if (m_Upper->getChildByTag(tag) != nullptr) m_Upper->removeChildByTag(tag);
    }
    addLines(m_Upper, privileges(GlobalData::getInstance()->m_VipConfig, std::min(v, TOP_LEVEL)), false);
  }
  putPlate(getChildByTag(UPPER_PLATE_TAG), v);
  refreshBottom();
}

// All lines hang on one holder node, so removing it clears them together, however many the last
// level had. The lines fade in here but not in the upper panel.
void VipDetailsUI::refreshBottom() {
  if (m_Lower == nullptr) return;
  if (m_Lower->getChildByTag(TEXT_HOLDER_TAG) != nullptr) m_Lower->removeChildByTag(TEXT_HOLDER_TAG);
  putPlate(getChildByTag(LOWER_PLATE_TAG), m_ShownLevel);
  Node* holder = Node::create();
  holder->setTag(TEXT_HOLDER_TAG);
  m_Lower->addChild(holder);
  addLines(holder, privileges(GlobalData::getInstance()->m_VipConfig, m_ShownLevel), true);
}

// Stepping stops at 0 and at 15 instead of wrapping round. At either end the sound still plays,
// but the panel is not redrawn, so its lines do not fade in again.
void VipDetailsUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == PREVIOUS_TAG) {
    if (m_ShownLevel < 1) {
      m_ShownLevel = 0;
      return;
    }
    --m_ShownLevel;
    refreshBottom();
  } else if (button->getTag() == NEXT_TAG) {
    if (m_ShownLevel >= TOP_LEVEL) {
      m_ShownLevel = TOP_LEVEL;
      return;
    }
    ++m_ShownLevel;
    refreshBottom();
  }
}
