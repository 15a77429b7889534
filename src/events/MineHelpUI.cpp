/*
 * Draws a rules popup from the Layout its subclass passes in. The base popup is initialised first,
 * then an outer and an inner panel are centred on one point, and the rules become children of the
 * inner panel.
 */
#include "events/MineHelpUI.h"

#include <cstdio>

#include "events/MineText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"

using namespace platform;

Node* MineHelpUI::getBackground() { return mine::board("imgPopupBoard2.png", m_Layout.size.width, m_Layout.size.height); }

Node* MineHelpUI::getTitle() { return Sprite::createWithSpriteFrameName("Explain.png"); }

bool MineHelpUI::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  // The centre lies a little below the middle: a height of 740 gives 350, not 370.
  const Vec2 centre(m_Size.width / 2, m_Size.height * 35 / 74);
  if (Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), m_Layout.outer, Vec2(0.5f, 0.5f), centre, nullptr)) {
    addChild(outer, true);
  }
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), m_Layout.inner, Vec2(0.5f, 0.5f), centre, nullptr);
  if (inner == nullptr) return true;
  addChild(inner, true);
  const Color4B brown(133, 73, 38, 255);
  // The shorter of the two lists ends the loop, so a rule without a height is left out instead of
  // reading past the end.
  for (size_t i = 0; i < m_Layout.rules.size() && i < m_Layout.heights.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%d.", static_cast<int>(i + 1));
    NodeTool::addLabel(NodeTool::kSystemFont, number, brown, 24, Vec2(0, 1), Vec2(28, m_Layout.heights[i]), inner);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, m_Layout.rules[i], brown, 24, Vec2(0, 1), Vec2(47, m_Layout.heights[i]), inner)) {
      text->setDimensions(510, 90);
      text->setHorizontalAlignment(TextHAlignment::LEFT);
    }
  }
  return true;
}
