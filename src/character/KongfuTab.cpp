/*
 * Fits a tab between the bars and derives the scale its page uses for vertical positions.
 */
#include "character/KongfuTab.h"

#include "core/GlobalData.h"
#include "platform/engine/Node.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

constexpr float kDesignHeight = 1170.0f;
constexpr float kBottom = 110.0f;

}  // namespace

float layoutKongfuTab(Node* tab) {
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float bars = static_cast<float>(SceneTitleBar::Height + TabUIBar::Height);
  const float height = static_cast<float>(GlobalData::ScreenHeight) - bars - kBottom;
  tab->setContentSize(Size(width, height));
  tab->setPosition(Vec2(0, kBottom));
  // The bottom strip is taken off the window height only, so a 1280-high window gives exactly 1.
  return height / (kDesignHeight - bars);
}
