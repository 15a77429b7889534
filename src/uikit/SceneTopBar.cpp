/*
 * Lays out a strip as wide as the screen and HEIGHT tall, with a title picture or the current
 * player's name centred across it. create() passes both arguments to init(), which does all the
 * building in one go. The name is read at that moment and not followed afterwards.
 */
#include "uikit/SceneTopBar.h"

#include "core/GlobalData.h"
#include "character/model/PlayerManager.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"

using platform::Vec2;

SceneTopBar* SceneTopBar::create(std::string titleFrame, bool showTitle) {
  return platform::createWithInit<SceneTopBar>(std::move(titleFrame), showTitle);
}

bool SceneTopBar::init(std::string titleFrame, bool showTitle) {
  if (!platform::Layer::init()) return false;
  m_TitleFrame = std::move(titleFrame);
  m_ShowTitle = showTitle;
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  setContentSize(platform::Size(width, HEIGHT));
  // Four empty places for pictures the strip never received.
  for (int i = 0; i < 4; ++i) {
    // The places divide the width into fifths: at a width of 640 they sit at x 128, 256, 384 and
    // 512.
    platform::Sprite* place = platform::Sprite::create();
    place->setPosition(Vec2(width * static_cast<float>(i + 1) / 5.0f, HEIGHT));
    addChild(place);
  }
  if (m_ShowTitle) {
    NodeTool::addSprite(m_TitleFrame, Vec2(0.5f, 1.0f), Vec2(width / 2, HEIGHT), this);
  } else {
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    // With no current player the label is still added, with empty text.
    NodeTool::addLabel(NodeTool::kSystemFont, player != nullptr ? player->name : std::string(),
                       platform::Color4B(213, 213, 213, 255), 37, Vec2(0.5f, 0.5f), Vec2(width / 2, 95.0f), this);
  }
  return true;
}

int SceneTopBar::onButton(platform::Node* button) const { return button != nullptr ? button->getTag() : 0; }
