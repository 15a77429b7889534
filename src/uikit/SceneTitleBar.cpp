/*
 * Draws a title strip along the top edge of the screen and attaches itself to its owner as the
 * last step of init.
 */
#include "uikit/SceneTitleBar.h"

#include "core/GlobalData.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"

using platform::Vec2;

int SceneTitleBar::Height = 90;

SceneTitleBar* SceneTitleBar::create(SceneBase* owner, std::string titleFrame) {
  return platform::createWithInit<SceneTitleBar>(owner, std::move(titleFrame));
}

bool SceneTitleBar::init(SceneBase* owner, std::string titleFrame) {
  if (owner == nullptr || !platform::Layer::init()) return false;
  m_Owner = owner;
  m_TitleFrame = std::move(titleFrame);
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  const auto height = static_cast<float>(GlobalData::ScreenHeight);
  setContentSize(platform::Size(width, static_cast<float>(Height)));
  NodeTool::addSprite("equipTop.png", Vec2(0.0f, 1.0f), Vec2(0.0f, height), this);
  if (platform::Sprite* right = NodeTool::addSprite("equipTop.png", Vec2(0.0f, 1.0f), Vec2(width, height), this)) {
    // Anchored at its left edge on x = width, the flipped picture extends leftwards from the right
    // border instead of off screen.
    right->setScaleX(-1.0f);
  }
  // Centred in the strip: with Height 90, that is 45 below the top.
  NodeTool::addSprite(m_TitleFrame, Vec2(0.5f, 0.5f), Vec2(width / 2, height - static_cast<float>(Height) * 0.5f), this);
  m_Owner->addChild(this, Z_ORDER);
  return true;
}
