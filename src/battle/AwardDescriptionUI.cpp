/*
 * Builds a popup whose content is fixed once init has run. init lays the title, close button,
 * note, strip and column heads over the board from getBackground, then asks getOneInfo for rows 1
 * to ROWS. getOneInfo reads its data through band, the bounds-checked way into the constant table.
 * A touch on the close button comes back through onBtnTouch, which closes the popup.
 */
#include "battle/AwardDescriptionUI.h"

#include "battle/ContestText.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kDark(74, 31, 7, 255);
const Color4B kSilverText(116, 65, 40, 255);

// Entries stand in row order, and each sets either picture or text, since getOneInfo falls back to
// text when picture is null. The array length is ROWS, so dropping an entry without lowering ROWS
// leaves a last row with both pointers null.
const AwardDescriptionUI::Band kBands[AwardDescriptionUI::ROWS] = {
    {"imgRankNum1st.png", nullptr, 2000, 600000}, {"imgRankNum2nd.png", nullptr, 1700, 510000},
    {"imgRankNum3rd.png", nullptr, 1500, 450000}, {nullptr, "第4~10名", 1300, 390000},
    {nullptr, "第11~20名", 1000, 300000},         {nullptr, "第21~50名", 800, 240000},
    {nullptr, "第51~100名", 700, 150000},         {nullptr, "第101~200名", 500, 90000},
    {nullptr, "第201~500名", 300, 60000},         {nullptr, "第501~1000名", 100, 30000},
    {nullptr, "第1001名以后", 50, 15000},
};

}  // namespace

// Rows count from 1: row 1 reads kBands[0], row 11 reads kBands[10], and 0 or 12 gives null.
const AwardDescriptionUI::Band* AwardDescriptionUI::band(int row) { return row >= 1 && row <= ROWS ? &kBands[row - 1] : nullptr; }

AwardDescriptionUI* AwardDescriptionUI::create() { return createWithInit<AwardDescriptionUI>(); }

Node* AwardDescriptionUI::getBackground() { return contest::popupBoard("imgPopupBoard1.png", 690, 814); }

bool AwardDescriptionUI::init() {
  if (!PopUI::init()) return false;
  if (Label* title = Label::createWithSystemFont("奖励说明", "DroidSansFallback", 35)) {
    title->setTextColor(Color4B(252, 207, 152, 255));
    title->setPosition(Vec2(345, 782));
    addChild(title, true);
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(653, 782));
    addChild(close, true);
  }
  if (Label* note = NodeTool::addLabel(NodeTool::kSystemFont, "奖励在周日21:00结算，以邮件形式发送。", kDark, 26, Vec2(0, 0.5f), Vec2(0, 0), nullptr)) {
    note->setPosition(Vec2(30, 680));
    addChild(note, true);
  }
  for (int side = 0; side < 2; ++side) {
    if (Sprite* strip = Sprite::createWithSpriteFrameName("suitBg.png")) {
      strip->setAnchorPoint(Vec2(side == 0 ? 1.0f : 0.0f, 0.5f));
      if (side == 1) strip->setScaleX(-1);
      strip->setPosition(Vec2(345, 620));
      addChild(strip, true);
    }
  }
  const struct {
    const char* text;
    float x;
  } headers[] = {{"排名", 123}, {"奖励", 475}};
  for (const auto& h : headers) {
    if (Label* header = NodeTool::addLabel(NodeTool::kSystemFont, h.text, kDark, 26, Vec2(0.5f, 0.5f), Vec2(0, 0), nullptr)) {
      header->setPosition(Vec2(h.x, 620));
      addChild(header, true);
    }
  }
  for (int row = 1; row <= ROWS; ++row) {
    if (Node* line = getOneInfo(row)) {
      // Row 1 sits at y 530 and row 11 at 70. The step of 46 leaves 2 between the 44-high stripes.
      line->setPosition(Vec2(26, 576 - 46.0f * row));
      addChild(line, true);
    }
  }
  return true;
}

Node* AwardDescriptionUI::getOneInfo(int row) {
  const Band* info = band(row);
  Node* line = Node::create();
  // A row outside the table gives an empty node rather than null.
  if (info == nullptr || line == nullptr) return line;
  line->setName("row" + std::to_string(row));
  if (row % 2 == 0) NodeTool::addLayerColor(Color4B(210, 191, 182, 255), 624, 44, Vec2(7, 0), line);
  // The last row hides its rule, having no row below to be parted from.
  if (LayerColor* rule = NodeTool::addLayerColor(Color4B(152, 100, 63, 255), 624, 2, Vec2(7, 0), line)) rule->setVisible(row != ROWS);
  if (info->picture != nullptr) {
    NodeTool::addSprite(info->picture, Vec2(0.5f, 0.5f), Vec2(50, 22), line);
  } else {
    NodeTool::addLabel(NodeTool::kSystemFont, info->text, kDark, 24, Vec2(0, 0.5f), Vec2(30, 22), line);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "声望×" + std::to_string(info->reputation), kDark, 24, Vec2(0, 0.5f), Vec2(265, 22), line);
  // The ingot is anchored by its right edge and the amount by its left, so a longer number grows
  // to the right without moving the ingot.
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(1, 0.5f), Vec2(455, 22), line);
  NodeTool::addLabel(NodeTool::kSystemFont, "×" + std::to_string(info->silver), kSilverText, 26, Vec2(0, 0.5f), Vec2(475, 22), line);
  return line;
}

void AwardDescriptionUI::onBtnTouch(Ref* sender, Control::EventType event) {
  // A press released outside the button does nothing.
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) closeLayer();
}
