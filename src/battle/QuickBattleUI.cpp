/*
 * Offers one quick battle for ingots and sends the request when the player confirms. The price is
 * read once in init() and kept in m_Price, so the text, the balance check and the analytics report
 * all use the same figure. Confirming closes the popup as soon as the request is accepted for
 * sending, without waiting for the server; the pending request carries on and reports the purchase
 * when the battle report arrives.
 */
#include "battle/QuickBattleUI.h"

#include <memory>
#include <string>

#include "battle/ContestText.h"
#include "battle/PricePopup.h"
#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kText(76, 27, 18, 255);
const Color4B kNote(55, 10, 13, 255);

}  // namespace


QuickBattleUI* QuickBattleUI::create() { return createWithInit<QuickBattleUI>(); }

// The first quick battle costs 30 and each one used adds 20: with 5 allowed and 3 left the price
// is 2 * 20 + 30 = 70. Without a player the base price is returned.
int QuickBattleUI::priceNow() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return 30;
  // The cast reads the low byte as signed, so a counter of 255 counts as -1.
  const int allowed = static_cast<int8_t>(player->counters[9]);
  const int left = static_cast<int8_t>(player->counters[1]);
  return (allowed - left) * 20 + 30;
}

std::string QuickBattleUI::textFor(int price, int vipLevel, int left) {
  return "    进行快速战斗2小时，将消耗" + std::to_string(price) + "元宝，确定继续？\n(您是VIP" + std::to_string(vipLevel) +
         "，今日还剩余" + std::to_string(left) + "次)";
}

Node* QuickBattleUI::getBackground() { return contest::popupBoard("imgPopupBoard2.png", getSize().width, getSize().height); }

Node* QuickBattleUI::getTitle() { return Sprite::createWithSpriteFrameName("quiteFightTitle.png"); }

bool QuickBattleUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float width = getSize().width;
  // Must come before the text is built, which quotes this price.
  m_Price = priceNow();
  if (Node* holder = pricepopup::textHolder(this, width)) {
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    const int vip = player != nullptr ? player->vipLevel : 0;
    const int left = player != nullptr ? static_cast<int8_t>(player->counters[1]) : 0;
    Label* text = Label::createWithSystemFont(textFor(m_Price, vip, left), "DroidSansFallback", 30, Size(500, 200),
                                              TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (text != nullptr) {
      text->setTextColor(kText);
      // Anchored at its left edge: on the 570 wide board the 500 wide text runs from x 35 to 535,
      // leaving equal margins.
      text->setAnchorPoint(Vec2(0, 0.5f));
      text->setPosition(Vec2(35, holder->getContentSize().height / 2));
      holder->addChild(text);
    }
  }
  pricepopup::choiceButtons(this, width, CANCEL_TAG, CONFIRM_TAG, nullptr, 3,
                            [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); });
  pricepopup::vipButton(this, VIP_TAG, nullptr, [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); });
  if (Label* note = Label::createWithSystemFont("每日凌晨4点刷新次数", "DroidSansFallback", 25, Size(266, 33),
                                                TextHAlignment::CENTER, TextVAlignment::CENTER)) {
    note->setTextColor(kNote);
    note->setPosition(Vec2(200, 470));
    addChild(note, true);
  }
  return true;
}

void QuickBattleUI::onButtonClick(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case CONFIRM_TAG: {
      const PlayerInfo* player = PlayerManager::getCurrentPlayer();
      const int64_t gold = player != nullptr ? player->values[1] : 0;
      // Compared with the price the player was shown, not with a fresh one. A missing player has a
      // balance of 0 and is turned away here.
      if (gold < m_Price) {
        MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      log("m_cost    %d", m_Price);
      // The quick battle's own report confirms this purchase; it is reported then, once.
      const AwaitedAnswer report = AwaitedAnswer().answer(ResOffLineResultMessage::_ID, [](const Message& m) {
        return static_cast<const ResOffLineResultMessage&>(m).value1 != 0;
      });
      // Copied into the callback because the popup is closed right after sending, and the callback
      // must not reach back into it for m_Price.
      const int price = m_Price;
      // When send() returns false the popup stays open, so closing it means the request was taken
      // on.
      if (!m_Purchase.send(std::make_unique<ReqCelerityMessage>(), report, {}, [price](PendingRequest::Outcome outcome, Message*) {
            if (outcome == PendingRequest::Outcome::Answered) umeng::MobClickCpp::buy("快速战斗", 1, static_cast<double>(price));
          })) {
        return;
      }
      closeLayer();
      break;
    }
    case CANCEL_TAG:
      closeLayer();
      break;
    case VIP_TAG:
      // The charge popup may be null. Its close callback is replaced by an empty one, so nothing
      // further runs through that callback when it closes.
      if (PopUI* charge = Switchboard::get().shop.openCharge(2)) charge->m_CloseCallback = [](bool) {};
      break;
    default:
      break;
  }
}
