/*
 * Builds the popup once in init and does not redraw it afterwards. init copies the three sums out
 * of the message, draws a frame within a frame, then hands over to one of two builders: buildPrize
 * hangs its labels on the popup itself, while buildSweep places everything in m_Inner and so needs
 * that frame to exist. Item names come from the base data of PropsManager or EquipManager, and the
 * message pointer is not kept.
 */
#include "battle/SweepUI.h"

#include <string>

#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kCaption(133, 73, 38, 255);
const Color4B kGreen(2, 190, 20, 255);
const Color4B kBlue(0, 125, 252, 255);
const Color4B kViolet(175, 49, 218, 255);
const Color4B kOrange(239, 58, 3, 255);
const Color4B kPurple(89, 4, 217, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kBrown(100, 39, 9, 255);
const Color4B kLine(208, 156, 101, 255);

// Text is anchored at its lower left corner, so the point passed in is where the text starts, not
// its middle.
Label* caption(const std::string& text, const Color4B& color, const Vec2& at, Node* parent) {
  return NodeTool::addLabel(NodeTool::kSystemFont, text, color, 24, Vec2(0, 0), at, parent);
}

}  // namespace

SweepUI* SweepUI::create(ResShaoDangResultMessage* message, int mode, int propId) {
  return createWithInit<SweepUI>(message, mode, propId);
}

Node* SweepUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* SweepUI::getTitle() { return Sprite::createWithSpriteFrameName("dekaronBossTitle.png"); }

bool SweepUI::init(ResShaoDangResultMessage* message, int mode, int propId) {
  // A null message is accepted: the sums then keep the zeros they were declared with.
  if (message != nullptr) {
    m_Exp = message->exp;
    m_Silver = message->silver;
    m_TrueQi = message->trueQi;
  }
  m_Mode = mode;
  m_PropId = propId;
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float width = getSize().width;
  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(590, 310), Vec2(0.5f, 0.5f),
                                                  Vec2(width / 2.0f, 255), nullptr);
  if (outer != nullptr) {
    addChild(outer, true);
    // The point is in the outer frame's own coordinates: half of 590 by 310 is (295, 155), so the
    // 570 by 290 inner frame leaves a border of 10 on each side.
    m_Inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(570, 290), Vec2(0.5f, 0.5f),
                                        Vec2(295, 155), outer);
  }
  if (m_Mode == PRIZE && m_PropId != 0) {
    buildPrize();
  } else if (m_Mode == SWEEP) {
    buildSweep(message);
  }
  return true;
}

void SweepUI::buildPrize() {
  Dictionary* prop = PropsManager::getBaseData(m_PropId);
  const float width = getSize().width;
  if (Label* won = NodeTool::addLabel(NodeTool::kSystemFont, "恭喜获得：" + configText(prop, "name"), kOrange, 30,
                                      Vec2(0.5f, 0.5f), Vec2(width / 2.0f, 305), nullptr)) {
    addChild(won, true);
  }
  if (Label* about = NodeTool::addLabel(NodeTool::kSystemFont, "(" + configText(prop, "description") + ")", kBrown, 30,
                                        Vec2(0.5f, 0.5f), Vec2(width / 2.0f, 220), nullptr)) {
    // The box lets a long description wrap at 520, within the 590 of the frame behind it. Centred
    // on y 220, it covers 170 to 270 and stays below the name at 305.
    about->setDimensions(520, 100);
    about->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(about, true);
  }
}

void SweepUI::buildSweep(const ResShaoDangResultMessage* message) {
  Node* inner = m_Inner;
  if (inner == nullptr) return;
  const struct {
    const char* text;
    Vec2 at;
  } captions[] = {{"获得经验:", {20, 210}}, {"获得银两:", {270, 210}}, {"获得原石:", {20, 145}}, {"获得宝石:", {270, 145}},
                  {"获得真气:", {20, 80}},  {"获得装备:", {270, 80}},  {"获得其他:", {20, 15}}};
  // The seven captions take tags 50 to 56, below EXP_TAG at 60. The tag advances even when a label
  // could not be made, so a tag stays tied to its place in the table.
  int tag = 50;
  for (const auto& c : captions) {
    if (Label* label = caption(c.text, kCaption, c.at, inner)) label->setTag(tag);
    ++tag;
  }
  if (Label* exp = caption(std::to_string(m_Exp), kGreen, Vec2(150, 210), inner)) exp->setTag(EXP_TAG);
  if (Label* silver = caption(std::to_string(m_Silver), kBlue, Vec2(395, 210), inner)) silver->setTag(SILVER_TAG);
  // A gain of exactly 0 is shown as the text for full true qi instead of a number.
  if (Label* qi = caption(m_TrueQi == 0 ? std::string("真气已满") : std::to_string(m_TrueQi), kBlue, Vec2(150, 80), inner)) {
    qi->setTag(SILVER_TAG);
  }
  Label* others = caption("无", kBlack, Vec2(150, 15), inner);
  // The rows start at y 210, 145, 80 and 15; each line runs 10 below the start of one of the upper
  // three.
  for (float y : {200.0f, 135.0f, 70.0f}) {
    NodeTool::addLayerColor(kLine, 550, 1, Vec2(10, y), inner);
  }
  if (message == nullptr) return;

  std::string lastEquip;
  Color4B equipColor = kBlack;
  // Equipment is only remembered in this loop and drawn after it, so several pieces give one
  // label, with the name read last.
  for (const auto& goods : message->goods) {
    if (goods == nullptr) continue;
    const int id = goods->itemId;
    if (id < FIRST_PROP) {
      // An id without a row is skipped: there is no name to show.
      Dictionary* piece = EquipManager::getBaseData(id);
      if (piece == nullptr) continue;
      lastEquip = configText(piece, "name");
      const int quality = configInt(piece, "type");
      if (quality == 3 || quality == 4) equipColor = kPurple;
      if (quality == 5) equipColor = kOrange;
    } else if (id == ORE) {
      caption(std::to_string(goods->count), kViolet, Vec2(150, 145), inner);
    } else if (id == GOLD_CHEST) {
      if (others != nullptr) {
        // Replaces the default "无": a count of 2 gives "金宝箱×2". Both kinds of chest write to this
        // one label, so the later entry in goods is the one seen.
        others->setString("金宝箱×" + std::to_string(goods->count));
        others->setTextColor(kOrange);
      }
    } else if (id == SILVER_CHEST) {
      if (others != nullptr) {
        others->setString("银宝箱×" + std::to_string(goods->count));
        others->setTextColor(kPurple);
      }
    } else if (Dictionary* prop = PropsManager::getBaseData(id)) {
      caption("[" + configText(prop, "name") + "]", kViolet, Vec2(395, 145), inner);
    }
  }
  if (!lastEquip.empty()) {
    if (Label* equip = caption("[" + lastEquip + "]", equipColor, Vec2(395, 80), inner)) equip->setTag(EQUIP_TAG);
  }
}
