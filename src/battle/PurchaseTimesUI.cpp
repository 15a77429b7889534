/*
 * Works out what the player's next extra challenge costs, asks for confirmation and sends the
 * purchase. offerFor() is used twice: init() words the question from it, and onButton() computes
 * it afresh on confirm, so counters that changed while the popup was open are respected. The
 * server's success is then watched in two places: the callback given to m_Buy reports the
 * spending, and the handler registered in onEnter() closes the popup.
 */
#include "battle/PurchaseTimesUI.h"

#include <memory>

#include "battle/ContestText.h"
#include "battle/PricePopup.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/ShopMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kText(76, 27, 18, 255);
const Color4B kNote(55, 10, 13, 255);


}  // namespace

PurchaseTimesUI* PurchaseTimesUI::create(int type) { return createWithInit<PurchaseTimesUI>(type); }

// The number is that of the coming purchase, not of those already made, and the price grows with
// it. Without a player both boss counters read 0, which makes the boss offer a refused one.
PurchaseTimesUI::Offer PurchaseTimesUI::offerFor(int type) {
  Offer offer;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (type == BOSS) {
    const int allowed = player != nullptr ? player->counters[7] : 0;
    const int left = player != nullptr ? player->counters[6] : 0;
    // With 5 allowed and 3 left, two are used, so this is purchase 3 and costs 60. With none left
    // the number and price are still filled in, but the offer is refused.
    offer.number = allowed - left + 1;
    offer.price = 20LL * offer.number;
    offer.refused = left <= 0;
  } else if (type == TEAM_COPY) {
    // With 2 bought, the third costs 120 and is allowed. With 3 bought, the limit is reached and
    // the offer is refused.
    const int64_t bought = PlayerManager::getAttribute(AttributeId::TeamCopyEntriesBought);
    offer.number = static_cast<int>(bought + 1);
    offer.price = 40LL * offer.number;
    offer.refused = bought >= TEAM_COPY_LIMIT;
  } else {
    offer.refused = true;
  }
  return offer;
}

// Wording follows the type alone: whatever is not TEAM_COPY is described as a boss challenge. The
// refusal flag is not looked at here.
std::string PurchaseTimesUI::questionFor(int type, const Offer& offer) {
  const std::string what = type == TEAM_COPY ? "组队副本挑战次数" : "挑战BOSS次数";
  return "今天第" + std::to_string(offer.number) + "次购买" + what + "将花费" + std::to_string(offer.price) + "元宝，确定购买?";
}

Node* PurchaseTimesUI::getBackground() { return contest::popupBoard("imgPopupBoard2.png", getSize().width, getSize().height); }

Node* PurchaseTimesUI::getTitle() { return Sprite::createWithSpriteFrameName("battleBuy.png"); }

bool PurchaseTimesUI::init(int type) {
  // Kept before anything is built, since the question, its price and the VIP button all depend on
  // it.
  m_Type = type;
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const float width = getSize().width;
  if (Node* holder = pricepopup::textHolder(this, width)) {
    const Size size = holder->getContentSize();
    // A refused offer still opens the popup with its question; the refusal is only told when the
    // player confirms.
    Label* question = Label::createWithSystemFont(questionFor(m_Type, offerFor(m_Type)), "DroidSansFallback", 30,
                                                  Size(510, 160), TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (question != nullptr) {
      question->setTextColor(kText);
      question->setPosition(Vec2(size.width / 2, size.height / 2));
      holder->addChild(question);
    }
  }
  pricepopup::choiceButtons(this, width, CANCEL_TAG, CONFIRM_TAG, "fonts/SIMLI.TTF", 2,
                            [this](Ref* sender, Control::EventType event) { onButton(sender, event); });
  if (m_Type != TEAM_COPY) {
    pricepopup::vipButton(this, VIP_TAG, "fonts/SIMLI.TTF", [this](Ref* sender, Control::EventType event) { onButton(sender, event); });
  }
  if (Label* note = Label::createWithTTF("每日凌晨4点刷新购买次数", "fonts/SIMLI.TTF", 25, Size(300, 33))) {
    note->setTextColor(kNote);
    note->setPosition(Vec2(220, 470));
    addChild(note, true);
  }
  return true;
}

void PurchaseTimesUI::onButton(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG || tag == CANCEL_TAG) {
    closeLayer();
  } else if (tag == CONFIRM_TAG) {
    // The limit is checked before the ingots, so a player short of both is told about the limit.
    // Either refusal leaves the popup open.
    const Offer offer = offerFor(m_Type);
    if (offer.refused) {
      MessageTip::ShowNotice("购买次数不足");
      return;
    }
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    // Without a player the balance counts as 0, which is below the price of an accepted offer.
    const int64_t gold = player != nullptr ? player->values[1] : 0;
    if (gold < offer.price) {
      MessageTip::ShowNotice("元宝不足");
      return;
    }
    auto request = std::make_unique<ReqBuyNumberMessage>();
    // Only 1 or 6 can get this far, because offerFor() refuses other types, so the narrowing loses
    // nothing.
    request->kind = static_cast<int8_t>(m_Type);
    // Reported once the server has taken the ingots for this very purchase, even when the popup
    // has gone by then.
    const double price = static_cast<double>(offer.price);
    m_Buy.send(std::move(request), AwaitedAnswer().success(BOUGHT_VALUE), {}, [price](PendingRequest::Outcome outcome, Message*) {
      if (outcome == PendingRequest::Outcome::Answered) umeng::MobClickCpp::buy("购买挑战boss次数", 1, price);
    });
  } else if (tag == VIP_TAG) {
    Switchboard::get().shop.openCharge(2);
  }
}

// Success messages carry a value naming what succeeded, so other values are ignored and leave the
// popup open. The result flag is set before closeLayer(), so it is already in place when closing
// begins.
void PurchaseTimesUI::onBought(int32_t value) {
  if (value != BOUGHT_VALUE) return;
  m_ClosedByAction = true;
  closeLayer();
}

void PurchaseTimesUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    if (auto* success = dynamic_cast<ResSucceedMessage*>(message)) onBought(success->tag);
  }, uniqueKey("onBuyTimesSuccess")));
  // A failure changes nothing in this popup: it stays open and the player can confirm again or
  // cancel.
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [](Message*) {}, uniqueKey("onBuyTimesFailed")));
}
