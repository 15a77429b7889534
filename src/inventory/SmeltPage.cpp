/*
 * Does the layout arithmetic the smelting tabs share, so that a grid's height and its cell centres
 * come from the same row and column sizes.
 */
#include "inventory/SmeltPage.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

constexpr float kDesignHeight = 1280.0f;
constexpr float kBottom = 110.0f;
constexpr size_t kGridColumns = 4;
constexpr float kGridColumnWidth = 170.0f;
constexpr float kGridRowHeight = 150.0f;

}  // namespace

float layoutSmeltPage(Node* page) {
  const Size window = Director::getInstance()->getWinSize();
  const float bars = static_cast<float>(TabUIBar::Height + SceneTitleBar::Height);
  const float h = window.height - bars - kBottom;
  const float design = kDesignHeight - bars - kBottom;
  // A window 1280 high gives 1, and a shorter one gives less.
  const float s = design > 0.0f ? h / design : 1.0f;
  const float w = window.width;
  page->setContentSize(Size(w, h));
  NodeTool::addScale9Sprite("imgBg51.png", Rect(20, 20, 1, 1), Size(w - 10.0f, h - 10.0f), Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h / 2.0f), page);
  // Capped at 1, so a taller window does not enlarge the picture.
  if (Sprite* top = NodeTool::addSprite("xiulianBg.png", Vec2(0.5f, 1), Vec2(w / 2.0f, h - 10.0f), page)) top->setScale(std::min(s, 1.0f));
  return s;
}

// Rounds up to whole rows: 5 cells give (5 + 3) / 4 = 2 rows, 300 high, and 0 cells give 0.
float smeltGridRowsHeight(size_t cells) { return static_cast<float>((cells + kGridColumns - 1) / kGridColumns) * kGridRowHeight; }

// Rows count down from the top: index 5 in a 300-high grid is column 1, row 1, centred at (260,
// 84).
Vec2 smeltGridCellPosition(size_t index, float gridHeight) {
  return Vec2(static_cast<float>(index % kGridColumns) * kGridColumnWidth + 90.0f,
              gridHeight - (static_cast<float>(index / kGridColumns) * kGridRowHeight + 66.0f));
}
