/*
 * Runs a prize wheel on which the server picks the prize and the pointer is turned to match. A
 * press on start sends the request and sets the pointer spinning without end. onAnswer() then
 * swaps that spin for a slowing turn to the prize's sector, and showItemView() announces the win
 * and gives the button back. A refused or unanswered request ends the spin through the callback in
 * onBtnTouch(). The number of draws left is worked out on the client from the player's level and
 * an attribute, and refresh() updates it.
 */
#include "shop/LuckyWheelUI.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "character/model/PlayerManager.h"
#include "hub/model/ActivityManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "shop/WheelEaseOut.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kAttrHandler = "LuckyWheelUIattrMsg";
const char* const kDialHandler = "LuckyWheelUILuckDialMsg";

int playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}


}  // namespace

// The array lists the prize ids in the order of their sectors, nine of 40 degrees each. Id 101 is
// at index 3 and gives 120 degrees. An unknown id returns false and leaves angle as it was.
bool LuckyWheelUI::sectorAngle(int32_t prizeId, float& angle) {
  const int32_t order[] = {106, 107, 103, 101, 104, 108, 102, 105, 109};
  for (int i = 0; i < 9; ++i) {
    if (order[i] == prizeId) {
      angle = 40.0f * static_cast<float>(i);
      return true;
    }
  }
  return false;
}

// Gives an absolute angle that lies more than two full turns ahead, so the pointer keeps its
// direction while slowing down. With rotation 800 and sector 120 there are 2 whole turns behind
// it, and the target is 360 × 5 + 120 = 1920.
float LuckyWheelUI::targetAngle(float rotation, float sector) {
  const float turns = std::floor(rotation / 360.0f);
  return 360.0f * (turns + 3.0f) + sector;
}

// One draw for each full step of levels above the base: level 47 with base 30 and step 5 gives 3,
// the remainder being dropped. A step of 0 or less gives no draws and keeps the division from
// failing. The level is widened first, so the subtraction is done in 64 bits.
int LuckyWheelUI::drawsFor(int level, int64_t baseLevel, int levelsPerDraw) {
  if (levelsPerDraw <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(level) - baseLevel) / levelsPerDraw);
}

LuckyWheelUI* LuckyWheelUI::create(Node* parent) {
  if (parent == nullptr) return nullptr;
  return createWithInit<LuckyWheelUI>(parent);
}

// Adds the page to the parent itself, so the caller must not do it again. The parent has to be
// non-null, which create() checks.
bool LuckyWheelUI::init(Node* parent) {
  if (!TabLayer::init()) return false;
  const Size size = parent->getContentSize();
  setContentSize(size);
  parent->addChild(this);
  const Activity* activity = ActivityManager::getBaseData(ACTIVITY);
  // The level gate and the step come as text from the activity's row. atoi() gives 0 for text that
  // is not a number, as does a missing row: a gate of 0 is open to any level, while a step of 0
  // allows no draws.
  m_Gate = activity != nullptr ? std::atoi(activity->texts[10].c_str()) : 0;
  m_LevelsPerDraw = activity != nullptr ? std::atoi(activity->texts[11].c_str()) : 0;
  if (m_LevelsPerDraw <= 0) platform::log("lucky wheel: no levels-per-draw step, no draws");
  if (playerLevel() >= m_Gate) {
    m_DrawsLeft = drawsFor(playerLevel(), PlayerManager::getAttribute(BASE_LEVEL_ATTRIBUTE), m_LevelsPerDraw);
  }

  const float w = size.width;
  const float h = size.height;
  if (Sprite* brush = NodeTool::addSprite("activityBrush.png", Vec2(0, 1), Vec2(207, h - 5.0f), this)) brush->setScale(1.1f);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "幸运大转盘", Color4B(255, 151, 50, 255), 35, Vec2(0.5f, 1), Vec2(w / 2.0f, h), this)) {
    title->enableOutline(Color4B(255, 13, 13, 255), 1);
  }
  Sprite* wheel = NodeTool::addSprite("luckyPan.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 91), this);
  // The wheel is anchored at its centre, so half its height is added to keep the lower edge at 91.
  // A picture 500 high is centred at y 341.
  if (wheel != nullptr) wheel->setPositionY(wheel->getContentSize().height / 2.0f + 91.0f);
  // The pointer is anchored at the middle of its bottom edge and put at the wheel's centre, so
  // rotating it swings the tip around the wheel.
  if (Sprite* pointer = NodeTool::addSprite("spritePoint.png", Vec2(0.5f, 0), wheel != nullptr ? wheel->getPosition() : Vec2(w / 2.0f, 300), this)) {
    pointer->setTag(POINTER_TAG);
    m_Pointer = pointer;
  }
  if (Sprite* fu = NodeTool::addSprite("spriteFu.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 220), this)) {
    fu->setPositionY(fu->getContentSize().height / 2.0f + 220.0f);
  }
  if (Label* description = NodeTool::addLabel(NodeTool::kSystemFont, activity != nullptr ? activity->content : std::string(),
                                              Color4B(112, 0, 0, 255), 20, Vec2(0, 0), Vec2(20, 553), this)) {
    description->setDimensions(w - 40.0f, 0);
  }
  m_DrawsLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(112, 0, 0, 255), 22, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 85), this);
  if (m_DrawsLabel != nullptr) m_DrawsLabel->setDimensions(300, 33);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Start = createControlButton("activityBtnBg1.png", nullptr, nullptr, this, handler, Size(243, 87), true, START_TAG, 0.7f, 0.7f);
  if (m_Start != nullptr) {
    m_Start->setPosition(Vec2(w / 2.0f, 38));
    m_Start->setTitleForState("开 始", Control::State::NORMAL);
    m_Start->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    m_Start->setTitleTTFSizeForState(25, Control::State::NORMAL);
    m_Start->setTitleColorForState(Color3B(244, 231, 230), Control::State::NORMAL);
    if (Label* label = m_Start->getTitleLabel()) label->enableOutline(Color4B(91, 0, 0, 255), 3);
    addChild(m_Start);
  }
  if (m_DrawsLabel != nullptr) m_DrawsLabel->setString("剩余抽奖次数：" + std::to_string(m_DrawsLeft) + "次");
  return true;
}

// Recomputes the draws left from the current attribute and level. When the condition is not met
// the last count is kept, and the label is written again either way.
void LuckyWheelUI::refresh() {
  const int64_t base = PlayerManager::getAttribute(BASE_LEVEL_ATTRIBUTE);
  if (base >= m_Gate) m_DrawsLeft = drawsFor(playerLevel(), base, m_LevelsPerDraw);
  if (m_DrawsLabel != nullptr) m_DrawsLabel->setString("剩余抽奖次数：" + std::to_string(m_DrawsLeft) + "次");
}

void LuckyWheelUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr || button->getTag() != START_TAG) return;
  SoundHelper::playBtnEffect();
  // No request is sent without a draw left. The notice tells a player below the gate from one who
  // has used up the draws.
  if (m_DrawsLeft < 1) {
    MessageTip::ShowNotice(playerLevel() < m_Gate ? "等级不足" : "剩余次数不足");
    return;
  }
  // The prize is shown by the answer's own handler; a refusal or silence stops the wheel.
  const bool sent = m_Dial.send(std::make_unique<ReqLuckDialMessage>(), AwaitedAnswer().answer(ResLuckDialMessage::_ID),
                                [this](PendingRequest::Outcome outcome, Message*) {
                                  // An answered request is left to onAnswer(), which needs the
                                  // button still disabled while the pointer slows down.
                                  if (outcome == PendingRequest::Outcome::Answered) return;
                                  if (m_Pointer != nullptr) m_Pointer->stopAllActionsByTag(SPIN_ACTION_TAG);
                                  giveBack();
                                });
  // The button is disabled and the spin started only after a successful send; otherwise no outcome
  // would be there to end them.
  if (!sent) return;
  m_StartAllowed = false;
  if (m_Start != nullptr) m_Start->setEnabled(false);
  if (m_Pointer != nullptr) {
    Action* spin = RepeatForever::create(RotateBy::create(TURN_SECONDS, 360));
    // The tag lets the endless spin be stopped by itself, without stopping other actions on the
    // pointer.
    spin->setTag(SPIN_ACTION_TAG);
    m_Pointer->runAction(spin);
  }
}

void LuckyWheelUI::giveBack() {
  m_StartAllowed = true;
  if (m_Start != nullptr) m_Start->setEnabled(true);
}

void LuckyWheelUI::onAnswer(Message* message) {
  // The dial shows no spinner: the one up belongs to another request.
  const auto& goods = static_cast<ResLuckDialMessage*>(message)->goods;
  float sector = 0;
  // The checks run from left to right, so goods[0] is read only when there is exactly one record.
  // The prize id is taken from equipId, and sector is filled in by the last check.
  const bool wellFormed = goods.size() == 1 && goods[0] != nullptr && sectorAngle(goods[0]->equipId, sector);
  // The endless spin has to stop before the final turn starts, or both would rotate the pointer at
  // once.
  if (m_Pointer != nullptr) m_Pointer->stopAllActionsByTag(SPIN_ACTION_TAG);
  if (!wellFormed) {
    // No sector to stop on: the spin ends where it is and the button comes back.
    platform::log("lucky wheel: an answer without one known prize; the spin stops");
    giveBack();
    refresh();
    return;
  }
  if (m_Pointer != nullptr) {
    // The turn is counted from the rotation rounded down. At 800.6 with sector 120 it is 1920 −
    // 800 = 1120 degrees, so the pointer stops less than one degree past the sector's angle. The
    // duration grows with the angle, here about 3.1 times TURN_SECONDS, so the average speed
    // equals that of the endless spin.
    const float rotation = std::floor(m_Pointer->getRotation());
    const float by = targetAngle(m_Pointer->getRotation(), sector) - rotation;
    m_Pointer->runAction(Sequence::create(WheelEaseOut::create(RotateBy::create(by / 360.0f * TURN_SECONDS, by)),
                                          CallFunc::create([this] { showItemView(); }), nullptr));
  } else {
    // Without a pointer there is no turn to wait for, so the win is shown at once; otherwise the
    // button would stay disabled.
    showItemView();
  }
  refresh();
}

void LuckyWheelUI::showItemView() {
  MessageTip::ShowNotice("恭喜中奖！请到邮件收取礼品！");
  giveBack();
}

void LuckyWheelUI::onEnter() {
  TabLayer::onEnter();
  m_Handlers.add(MessageHandle(ResAttbuteMessage::_ID, [this](Message* message) {
    // Other attributes change as well, but only the base level affects the number of draws.
    if (static_cast<ResAttbuteMessage*>(message)->attrId == BASE_LEVEL_ATTRIBUTE) refresh();
  }, kAttrHandler));
  m_Handlers.add(MessageHandle(ResLuckDialMessage::_ID, [this](Message* message) { onAnswer(message); }, kDialHandler));
}

void LuckyWheelUI::onExit() {
  // Both handlers capture this page, so they are removed before it can go away.
  m_Handlers.removeAll();
  TabLayer::onExit();
}
