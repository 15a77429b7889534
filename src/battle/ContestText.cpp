#include "battle/ContestText.h"

#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "hub/GameBattleUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/Control.h"
#include "protocol/Message.h"
#include "uikit/MessageTip.h"

namespace contest {

const platform::Color3B kTipColor(230, 205, 153);

bool send(std::unique_ptr<Message> request) {
  const int32_t id = request != nullptr ? request->getId() : 0;
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request), false) != 0) {
    platform::log("contest: the link is down, request %d not sent", id);
    return false;
  }
  return true;
}

void tip(const std::string& text) { MessageTip::Show(text, kTipColor, 1.0f); }

bool battleBusy() {
  BattleManager* battles = BattleManager::peekInstance();
  return battles != nullptr && battles->battleLevel.load() >= 2;
}

void holdButton(platform::Ref* sender, platform::Node* owner, float seconds) {
  auto* button = dynamic_cast<platform::Control*>(sender);
  if (button == nullptr || owner == nullptr) return;
  button->setEnabled(false);
  platform::RefPtr<platform::Control> held(button);
  owner->runAction(platform::Sequence::create(platform::DelayTime::create(seconds),
                                              platform::CallFunc::create([held] { held->setEnabled(true); })));
}

std::string headFrame(int actorType) { return "1800" + std::to_string(actorType) + ".png"; }

platform::Node* popupBoard(const char* frame, float width, float height) {
  platform::Scale9Sprite* board = platform::Scale9Sprite::createWithSpriteFrameName(frame, platform::Rect(40, 45, 1, 1));
  if (board == nullptr) return nullptr;
  board->setContentSize(platform::Size(width, height));
  const platform::Size window = platform::Director::getInstance()->getWinSize();
  board->setPosition(platform::Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

void playBattle() {
  BattleScene* battle = BattleScene::create(0);
  if (battle == nullptr) return;
  battle->setChatLay(BATTLE_UI_LOG);
  platform::Director::getInstance()->replaceScene(platform::TransitionCrossFade::create(0.15f, battle));
}

}  // namespace contest
