/*
 * Carries out what the Java side asks for once the natives have handed it over. A channel login is
 * stored in GlobalData first; then the link is made anew and the login request goes out from the
 * reconnection's callback, which reads the channel back from GlobalData. An account switch stores
 * the login the same way, but closes the link, runs resetLogin and changes the scene instead of
 * reconnecting. relogin shares resetLogin and the scene change. Scenes come from the factories in
 * loginScenes, and network traffic goes through link().
 */
#include "app/NativeCodeHelper.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <memory>

#include "app/PayOrder.h"
#include "core/GlobalData.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "hub/BulletinUI.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "protocol/AccountMessages.h"
#include "protocol/LoginMessages.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"

namespace {

// Null means that no other link was set. Atomic, so setLink and link may be called from different
// threads without a data race.
std::atomic<SocketThread*> g_link{nullptr};

}  // namespace

NativeCodeHelper::LoginScenes NativeCodeHelper::loginScenes;

void NativeCodeHelper::setLink(SocketThread* link) { g_link.store(link); }

SocketThread* NativeCodeHelper::link() {
  // One load into a local, so the null test and the return see the same pointer even if setLink
  // runs in between.
  SocketThread* link = g_link.load();
  return link != nullptr ? link : SocketThread::getInstance();
}

int32_t NativeCodeHelper::channelNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Takes at most one sign: "+7" gives 7, while "--7" stops at the second sign and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // The cast matters for bytes above 127, as in UTF-8 text: a negative char passed to isdigit is
  // undefined behaviour.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops a long run of digits before the 64-bit value can overflow. The + 1 lets "-2147483648"
    // be read in full: 2147483648 passes the test and is negated to INT32_MIN, while the same
    // digits without a sign are limited to INT32_MAX below.
    if (value > int64_t{INT32_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void NativeCodeHelper::runOnMainThread(std::function<void()> task) {
  if (!platform::Director::postToMainThread(std::move(task))) {
    platform::log("NativeCodeHelper: no main loop yet, a call from Java was dropped");
  }
}

// Only the channel is logged; the open id and the auth code stay out of the log.
void NativeCodeHelper::storeLogin(const std::string& channel, const std::string& openId, const std::string& authCode) {
  GlobalData::AuthCode = authCode;
  GlobalData::OpenId = openId;
  GlobalData::channelID = channel;
  platform::log("channel login arrived: channel %s", channel.c_str());
}

void NativeCodeHelper::onGetAuthCode(const std::string& channel, const std::string& openId, const std::string& authCode) {
  storeLogin(channel, openId, authCode);
  // The callback keeps this pointer, so the request goes out on the link that was reconnected even
  // if setLink changes the link meanwhile.
  SocketThread* net = link();
  // A fresh connection to the gateway, made on the link's connect thread; the login goes out on
  // the main thread once it is up.
  net->reconnectAsync([net](const SocketThread::ConnectOutcome& outcome) {
    if (!outcome.connected) {
      // The reconnection closed the working connection and made none: the screen meets it as a
      // drop (the lost-link box and its retry) instead of waiting for answers that cannot come.
      platform::log("channel login: the gateway could not be reached");
      // The hook is copied before the call, so the handler may replace or clear it while it runs.
      // After resetLogin the hook is empty until somebody sets it again, and then the failure is
      // only logged.
      if (LinkCallback::Function closed = net->onConnectionClosed.get()) closed();
      return;
    }
    auto request = std::make_unique<ReqAgentLoginNewMessage>();
    request->fixedCode = 42;
    // Channel "12" is sent as 60012. The sum is made in 64 bits because channelNumber can return
    // INT32_MAX, and a signed 32-bit overflow is undefined.
    request->channelCode = static_cast<int32_t>(int64_t{channelNumber(GlobalData::channelID)} + 60000);
    net->sendOrDestroy(std::move(request), false);
  });
}

void NativeCodeHelper::switchAccount(const std::string& channel, const std::string& openId, const std::string& authCode) {
  storeLogin(channel, openId, authCode);
  // An order for the account that was playing must never reach the next one.
  PayOrder::clearPurchasePending();
  platform::Director* director = platform::Director::getInstance();
  platform::Scene* running = director->getRunningScene();
  // While a login scene is running, the new login data is stored and the purchase count cleared,
  // but the link and the scene are left alone.
  if (running != nullptr && loginScenes.isLoginScene && loginScenes.isLoginScene(running)) return;
  link()->closeConnect();
  resetLogin();
  // A factory that is not set and one that returns null end the same way: the link is closed and
  // the login state reset, but the running scene stays.
  platform::Scene* next = loginScenes.createSelectServerScene ? loginScenes.createSelectServerScene(false) : nullptr;
  if (next == nullptr) {
    platform::log("NativeCodeHelper: no server-selection scene to return to");
    return;
  }
  director->replaceScene(next);
}

void NativeCodeHelper::resetLogin() {
  EquipManager::refreshTipBottom = nullptr;
  TaskManager::refreshTip = nullptr;
  EquipManager::showSmeltGuideUI = nullptr;
  if (BattleViews::m_BattleHeaderUI != nullptr) BattleViews::m_BattleHeaderUI->reset();
  link()->onConnectionClosed = nullptr;
  BulletinUI::getInstance()->reset();
  // switchAccount has cleared this already, because it can return before it gets here; relogin
  // relies on this call.
  PayOrder::clearPurchasePending();
  // No answer to a request of the last login comes to the next one: their spinners go now.
  PendingRequest::endAll();
}

// Unlike switchAccount, this does not close the link itself.
void NativeCodeHelper::relogin() {
  resetLogin();
  platform::Scene* next = loginScenes.createLoadingScene ? loginScenes.createLoadingScene(false) : nullptr;
  if (next == nullptr) {
    platform::log("NativeCodeHelper: no loading scene to start the login again");
    return;
  }
  platform::Director::getInstance()->replaceScene(next);
}

// Type 1 asks the player first and type 2 leaves at once; any other value is ignored.
void NativeCodeHelper::gameExit(int type) {
  if (type == 1) {
    MessageUI* dialog = MessageUI::Show("少侠，真的要暂时退隐江湖么?", "退出游戏", MESSAGEUI_OK_CANCEL, [](int button, int) {
      if (button == 1) exitGame();
    });
    if (dialog != nullptr) dialog->replaceOK("退隐")->replaceCancle("取消");
  } else if (type == 2) {
    exitGame();
  }
}

void NativeCodeHelper::exitGame() {
  // The result of the send is not looked at, so the scene is popped even when the notice could not
  // go out.
  link()->sendOrDestroy(std::make_unique<ReqPlayerExitMessage>(), false);
  platform::log("YouMeng end");
  platform::Director::getInstance()->popScene();
}

void NativeCodeHelper::setChannelId(const std::string& id) { GlobalData::channelID = id; }

void NativeCodeHelper::setChannel(const std::string& id) {
  GlobalData::channelID = id;
  platform::log("setChannel");
  platform::log("channel id: %s", id.c_str());
  platform::log("setChannel done");
}
