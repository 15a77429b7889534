/*
 * Gathers small helpers for the mine screens: opening the battle, greying a button, and building
 * titled buttons and popup boards. They keep no state and pass the work on to Switchboard,
 * NodeTool and the button helpers.
 */
#include "events/MineText.h"

#include "hub/model/BattleUIType.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "protocol/Message.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/Switchboard.h"

namespace mine {

const char* const kBattleRunning = "请等待当前战斗结束再执行此操作！";


void playBattle() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

// Changes only the look: the button's enabled state is not touched, so a caller that wants it to
// ignore touches must disable it separately.
void setGrey(platform::ControlButton* button, bool grey) {
  if (button == nullptr) return;
  using State = platform::Control::State;
  // Each state can have its own background, so greying just one would let the colour return when
  // the button is pressed or disabled.
  for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED}) {
    if (platform::Scale9Sprite* frame = button->getBackgroundSpriteForState(state)) {
      frame->setState(grey ? platform::Scale9Sprite::State::GRAY : platform::Scale9Sprite::State::NORMAL);
    }
  }
}

platform::ControlButton* titledButton(const std::string& title, const char* frame, const platform::Size& size, int fontSize,
                                      const platform::Color4B& outline, int outlineWidth, int tag,
                                      const platform::Control::Handler& handler) {
  // The button is made without a parent at (0, 0); the caller has to position it and add it.
  return addLabelButton(captionLabel(title, fontSize, outline, outlineWidth), frame, size, platform::Vec2(0.5f, 0.5f),
                        platform::Vec2(0, 0), nullptr, tag, nullptr, handler);
}

platform::Node* board(const char* frame, float width, float height) {
  return NodeTool::createPopupBoard(frame, platform::Size(width, height));
}

}  // namespace mine
