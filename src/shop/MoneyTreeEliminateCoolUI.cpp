/*
 * Offers to end one offering's cool-down for ingots and keeps the price in step with the time
 * left. init takes the price step from the player's VIP row, and a one-second timer then re-reads
 * the store's cool-down, recomputes the cost and redraws. Confirming sends a request but does not
 * close the pop-up; the handler registered in onEnter does that when the answer for the same
 * offering arrives.
 */
#include "shop/MoneyTreeEliminateCoolUI.h"

#include <cstdlib>
#include <memory>

#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/PlayerMessages.h"
#include "shop/model/MarketManger.h"
#include "shop/ShopWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kTickKey = "MoneyTreeEliminateCoolUI.tickDown";
const char* const kEnded = "冷却倒计时已经结束，可以上贡该贡品了";

}  // namespace

// Rounds up by adding one for a remainder: with a step of 60, 125 seconds cost 2 + 1 = 3 and 120
// seconds cost 2. Testing the remainder instead of adding step - 1 first keeps large values from
// overflowing.
int32_t MoneyTreeEliminateCoolUI::costOf(int32_t remaining, int32_t step) {
  if (step <= 0 || remaining <= 0) return 0;
  return remaining / step + (remaining % step != 0 ? 1 : 0);
}

MoneyTreeEliminateCoolUI* MoneyTreeEliminateCoolUI::create(int type) { return createWithInit<MoneyTreeEliminateCoolUI>(type); }

Node* MoneyTreeEliminateCoolUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

// Types 1 and 2 have their own branch and any other value falls to the third cool-down, so callers
// should pass 1 to 3.
int32_t MoneyTreeEliminateCoolUI::storeRemaining() const {
  return m_Type == 1 ? MarketManger::m_coolTime1 : m_Type == 2 ? MarketManger::m_coolTime2 : MarketManger::m_coolTime3;
}

bool MoneyTreeEliminateCoolUI::init(int type) {
  m_Type = type;
  // Without a current player the row of VIP level 0 is used. The step is settled before
  // PopUI::init, so a refusal leaves before any widget is built.
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int vip = player != nullptr ? player->vipLevel : 0;
  Dictionary* row = MarketManger::getMoneyTreeData(vip);
  const String* step = row != nullptr ? row->valueForKey("deletecd") : nullptr;
  m_Step = step != nullptr ? step->intValue() : 0;
  // Without a step no price can be asked: the clearing is not offered at all.
  if (m_Step <= 0) {
    platform::log("money tree: no cool-down price step for VIP level %d", vip);
    return false;
  }
  if (!PopUI::init()) return false;
  ShopWidgets::showCloseButton(getCloseButton(), 20, 20);

  const Size size = getSize();
  if (Sprite* plate = NodeTool::addSprite("imgPopTitleBg.png", Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 16.0f), nullptr)) {
    addChild(plate, true);
    const Size p = plate->getContentSize();
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "消除冷却", Color4B(255, 250, 150, 255), 50, Vec2(0.5f, 0.5f),
                                          Vec2(p.width / 2.0f, p.height / 2.0f), plate)) {
      title->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
  }
  const char* names[] = {"贡果", "贡香", "贡牲"};
  const Color4B brown(119, 31, 0, 255);
  // The index is checked before the lookup; a type outside 1 to 3 takes the first name instead of
  // reading past the array.
  m_Caption = NodeTool::addLabel(NodeTool::kTitleFont, std::string(names[(type >= 1 && type <= 3) ? type - 1 : 0]) + "冷却倒计时",
                                 brown, 28, Vec2(0, 0), Vec2(39, 449), nullptr);
  if (m_Caption != nullptr) {
    addChild(m_Caption, true);
    // Placed 13 units after the caption's measured width, so it can be built only once the caption
    // exists.
    m_Time = NodeTool::addLabel(NodeTool::kTitleFont, "", brown, 28, Vec2(0, 0),
                                Vec2(39.0f + m_Caption->getContentSize().width + 13.0f, 449), nullptr);
    if (m_Time != nullptr) addChild(m_Time, true);
  }
  if (Node* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(588, 282), Vec2(0.5f, 0.5f),
                                              Vec2(size.width / 2.0f, 302), nullptr)) {
    addChild(frame, true);
  }
  m_Message = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(255, 255, 255, 255), 28, Vec2(0.5f, 0.5f),
                                 Vec2(size.width / 2.0f, 302), nullptr);
  if (m_Message != nullptr) {
    m_Message->setDimensions(509, 0);
    addChild(m_Message, true);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B outline(23, 57, 125, 255);
  if (ControlButton* cancel = ShopWidgets::titledButton("btnBackgroundBlue.png", "取 消", 32, outline, 3, Size(128, 50), CANCEL_TAG,
                                                        Vec2(size.width / 2.0f - 149.0f, 83), nullptr, handler)) {
    addChild(cancel, true);
  }
  if (ControlButton* ok = ShopWidgets::titledButton("btnBackgroundBlue.png", "确 定", 32, outline, 3, Size(128, 50), OK_TAG,
                                                    Vec2(size.width / 2.0f + 149.0f, 83), nullptr, handler)) {
    addChild(ok, true);
  }
  // Filled in before the first redraw, so the pop-up opens with the right time and price instead
  // of waiting a second for the timer.
  m_Remaining = storeRemaining();
  m_Cost = costOf(m_Remaining, m_Step);
  redraw();
  return true;
}

// While time remains, the caption, clock and price question are shown; at zero the first two are
// hidden and the message says the cool-down is over.
void MoneyTreeEliminateCoolUI::redraw() {
  const bool running = m_Remaining > 0;
  if (m_Caption != nullptr) m_Caption->setVisible(running);
  if (m_Time != nullptr) {
    m_Time->setVisible(running);
    m_Time->setString(ShopWidgets::clockText(m_Remaining));
  }
  if (m_Message != nullptr) {
    m_Message->setString(running ? "消除冷却时间需要" + std::to_string(m_Cost) + "元宝，确认消除吗？" : kEnded);
  }
}

void MoneyTreeEliminateCoolUI::tickDown(float /*dt*/) {
  // Read afresh on each tick, so a cool-down changed elsewhere shows up here. The second is taken
  // off the pop-up's copy alone and the store is not written: a stored 61 with a step of 60 shows
  // 60 and costs 1.
  m_Remaining = storeRemaining();
  if (m_Remaining > 0) {
    --m_Remaining;
    m_Cost = costOf(m_Remaining, m_Step);
  } else {
    m_Cost = 0;
  }
  redraw();
}

void MoneyTreeEliminateCoolUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CANCEL_TAG) {
    closeLayer();
    return;
  }
  if (button->getTag() != OK_TAG) return;
  // The cool-down may run out while the pop-up is open; confirming then just closes it, with no
  // request and no charge.
  if (m_Remaining <= 0) {
    closeLayer();
    return;
  }
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // A running cool-down costs at least 1, so a missing player, counted as holding 0 ingots, is
  // turned away here too.
  if ((player != nullptr ? player->values[1] : 0) < m_Cost) {
    MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqResetDonateTimeMessage>();
  request->kind = static_cast<int8_t>(m_Type);
  const int type = m_Type;
  // The wait is matched by offering, so an answer about another cool-down does not end it. The
  // type is captured by value, which keeps the test independent of the pop-up.
  m_Reset.send(std::move(request), AwaitedAnswer().answer(ResResetDonateTimeMessage::_ID, [type](const Message& m) {
    return static_cast<const ResResetDonateTimeMessage&>(m).kind == type;
  }));
}

void MoneyTreeEliminateCoolUI::onEnter() {
  PopUI::onEnter();
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kTickKey);
  registerMsgHandle(MessageHandle(ResResetDonateTimeMessage::_ID, [this](Message* message) {
    // Only the answer for this offering's cool-down.
    if (m_ClosedByAction || static_cast<ResResetDonateTimeMessage*>(message)->kind != m_Type) return;
    MessageTip::Show("消除冷却时间成功", MessageTip::NOTICE_COLOR, 1.0f);
    // Set before closing so that a second matching answer is ignored by the check above instead of
    // showing the tip and closing again.
    m_ClosedByAction = true;
    closeLayer();
  }, uniqueKey("MoneyTreeEliminateCoolUI")));
}

void MoneyTreeEliminateCoolUI::onExit() {
  unschedule(kTickKey);
  PopUI::onExit();
}
