/*
 * Matches the server's payment orders to the purchase requests this client has sent. sendPurchase
 * raises a shared count once a request is out; handlePayOrder lowers it for an order it accepts,
 * starts the Java payment and then sends the server a message about it. A request that ends
 * without its order lowers the count through the callback given along with it. reportPaySuccess
 * stands apart from the count and only passes the confirmed amount on. registerHandlers has to run
 * before the two server messages can reach their handlers.
 */
#include "app/PayOrder.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "app/NativeCodeHelper.h"
#include "app/PlatformHelper.h"
#include "character/model/PlayerManager.h"
#include "net/MessageHandleManager.h"
#include "net/MessageReciver.h"
#include "net/RequestTracker.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "protocol/RechargeMessages.h"
#include "uikit/MessageUI.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

namespace {

constexpr int kPaySource = 42;
// A plain int without a lock, so it must be touched on the main thread only. Both places that
// lower it test it first, so it does not go below zero.
int g_pendingPurchases = 0;

// Gives "0" without a current player, so a confirmation is still reported then.
std::string roleId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return std::to_string(player != nullptr ? player->playerId : 0);
}

}  // namespace

void PayOrder::markPurchasePending() { ++g_pendingPurchases; }

void PayOrder::clearPurchasePending() { g_pendingPurchases = 0; }

bool PayOrder::isPurchasePending() { return g_pendingPurchases > 0; }

int PayOrder::pendingPurchases() { return g_pendingPurchases; }

bool PayOrder::sendPurchase(std::unique_ptr<Message> request, PendingRequest* wait, PendingRequest::Done done) {
  const AwaitedAnswer order = AwaitedAnswer().answer(ResPlayMoneyMessage::_ID);
  // The order itself consumes the count in handlePayOrder; a request that ends otherwise gives
  // its one back.
  auto giveBack = [](PendingRequest::Outcome outcome, Message*) {
    // With two requests out the count is 2; if one times out it falls to 1, and one order can
    // still be accepted. The test for zero covers a request that ends after clearPurchasePending
    // has already emptied the count.
    if (outcome != PendingRequest::Outcome::Answered && g_pendingPurchases > 0) --g_pendingPurchases;
  };
  if (wait != nullptr) {
    if (!wait->send(std::move(request), order, std::move(done), giveBack)) return false;
  } else {
    // Tracked only after the send has succeeded; a request that never left has no answer to wait
    // for.
    if (NativeCodeHelper::link()->sendOrDestroy(std::move(request), false) != 0) return false;
    RequestTracker::add(order, giveBack);
  }
  // Counted only here, so both failure returns above leave the count as it was.
  markPurchasePending();
  return true;
}

void PayOrder::registerHandlers() {
  MessageHandleManager::getInstance()->registerGlobalMsgHandle(ResPlayMoneyMessage::_ID, &PayOrder::handlePayOrder);
  MessageReciver::registerMsgHandle(MessageHandle(ResPlaySuccessMessage::_ID, &PayOrder::reportPaySuccess, "PlaySuccessMessage"));
}

void PayOrder::handlePayOrder(Message* message) {
  // Whatever becomes of the order, the page waiting for it gets its buttons back.
  WaitProgress::Close();
  // The id test is what makes the static_cast below valid.
  if (message == nullptr || message->getId() != ResPlayMoneyMessage::_ID) return;
  if (g_pendingPurchases <= 0) {
    platform::log("payment order without a purchase request: dropped");
    return;
  }
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) {
    platform::log("payment order without a player: dropped");
    return;
  }
  // Lowered before the order is handed over: with one request out, the first order takes the count
  // from 1 to 0 and a repeat of it is dropped above.
  --g_pendingPurchases;
  const auto* order = static_cast<ResPlayMoneyMessage*>(message);
  // Java receives these by position, so their order matters, and PlatformHelper::Pay refuses a
  // list that does not have exactly eight values.
  PlatformHelper::Pay({std::to_string(GlobalData::serverID), GlobalData::serverName, std::to_string(player->playerId),
                       player->name, std::to_string(player->level), std::to_string(order->value2),
                       std::to_string(order->value1), order->text2});
  // Sent whether or not the Java call went through, because Pay returns no result.
  auto agent = std::make_unique<ReqAgentMessage>();
  agent->value2 = order->value2;
  NativeCodeHelper::link()->sendOrDestroy(std::move(agent), false);
}

void PayOrder::reportPaySuccess(Message* message) {
  if (message == nullptr || message->getId() != ResPlaySuccessMessage::_ID) return;
  const auto* success = static_cast<ResPlaySuccessMessage*>(message);
  const double cash = success->amount;
  // An amount of 6 is reported as cash 6 with 60 as the third argument.
  umeng::MobClickCpp::pay(cash, kPaySource, cash * 10);
  PlatformHelper::dataEyePaymentSuccess(roleId(), success->orderText, std::to_string(success->amount));
}

void PayOrder::showGoldCardNotice() {
  SoundHelper::playBtnEffect();
  MessageUI::Show("您已是金卡玩家，从购买金卡次日起连续30天将以邮件形式每日发送100元宝，别忘了领取哦！", "", MESSAGEUI_OK);
}
