/*
 * Builds a static popup of four numbered paragraphs on two nested frames and adds no button
 * handler of its own. init() lets the base popup set itself up first, then lays the text out in
 * the inner frame's coordinates.
 */
#include "character/MeridianHelpUI.h"

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"

using namespace platform;

MeridianHelpUI* MeridianHelpUI::create() { return createWithInit<MeridianHelpUI>(); }

Node* MeridianHelpUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* MeridianHelpUI::getTitle() { return Sprite::createWithSpriteFrameName("Explain.png"); }

bool MeridianHelpUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const Size size = getSize();
  const Vec2 centre(size.width / 2.0f, size.height * 35.0f / 74.0f);
  if (Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(600, 420), Vec2(0.5f, 0.5f),
                                                      centre, nullptr)) {
    addChild(outer, true);
  }
  Scale9Sprite* inner =
      NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(580, 400), Vec2(0.5f, 0.5f), centre, nullptr);
  // A missing inner frame still counts as success: the popup opens with its board and close button
  // but no text.
  if (inner == nullptr) return true;
  addChild(inner, true);
  static const char* const kTexts[] = {
      "经脉系统可以大幅度提升力量、体质、耐力、智力四种属性",
      "一共有四条经脉，通过注入真气可以提升经脉等级，但不能超过玩家等级",
      "经脉升级后可以获得属性增加，经脉的品阶等级越高，属性增加越多",
      "玩家的真气储备在丹田内，当真气达到丹田上限后，不再获得真气，可通过淬炼丹田提升丹田的真气上限",
  };
  const Color4B brown(133, 73, 38, 255);
  for (int i = 0; i < 4; ++i) {
    // Top edges of the rows, as the labels are anchored at their top left: 360, 290, 220 and 150
    // for i from 0 to 3.
    const float y = 360.0f - 70.0f * static_cast<float>(i);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(i + 1) + ".", brown, 24, Vec2(0, 1), Vec2(28, y), inner);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, kTexts[i], brown, 24, Vec2(0, 1), Vec2(47, y), inner)) {
      text->setDimensions(510, 90);
    }
  }
  return true;
}
