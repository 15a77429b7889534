/*
 * Holds the helpers the convention's screens share: the page scale, two links to the battle code
 * and a captioned button built in one call.
 */
#include "events/MartialCommon.h"

#include "battle/model/BattleManager.h"
#include "core/GlobalData.h"
#include "hub/model/BattleUIType.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "protocol/Message.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/Switchboard.h"

namespace martial {

// A screen height of 1280 gives (1280 - 110) / 1170 = 1, and 960 gives about 0.73. Content placed
// at 110 + y * scale therefore fills the space above the bar.
float layoutScale() { return (static_cast<float>(GlobalData::ScreenHeight) - 110.0f) / 1170.0f; }


int32_t battleLevel() {
  BattleManager* battles = BattleManager::peekInstance();
  return battles != nullptr ? battles->battleLevel.load() : 1;
}

void playQueuedBattle() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

platform::ControlButton* button(const char* frame, const platform::Size& size, const std::string& title, int fontKind,
                                int fontSize, const platform::Vec2& position, int tag, platform::Node* parent,
                                platform::Control::Handler handler) {
  // The caption is made without a parent because addLabelButton() receives it together with the
  // button's real parent.
  platform::Label* caption = NodeTool::addLabel(fontKind, title, platform::Color4B(255, 255, 255, 255), fontSize,
                                                platform::Vec2(0.5f, 0.5f), platform::Vec2(0, 0), nullptr);
  return addLabelButton(caption, frame, size, platform::Vec2(0.5f, 0.5f), position, parent, tag, nullptr,
                        std::move(handler));
}


}  // namespace martial
