/*
 * Runs what the game's scenes have in common: entry and exit, message tips, link loss, the back
 * key and level-up hints. onEnter makes the scene the message receiver before its children enter,
 * then registers the shared handlers, redraws and sends the requests that listenThenAsk queued.
 * Link callbacks are posted to the main thread and dropped once the scene is gone; m_LinkLost
 * keeps the two of them from changing scene twice. Level-up news arrives as a message code and
 * ends in guides and badges on the bottom bar.
 */
#include "uikit/SceneBase.h"

#include <algorithm>
#include <array>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "platform/sprites/Sprite.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "net/MainThreadPoster.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/Transition.h"
#include "protocol/BattleMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/Message.h"
#include "uikit/CarriedViews.h"
#include "uikit/MessageTip.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
const char* const kTipUpdateKey = "SceneBase.updateMessageTip";
}

SceneBase::~SceneBase() {
  // Waiting tips still hold the reference taken in addMessageTip; shown ones belong to the node
  // tree.
  for (MessageTip* tip : m_PendingTips) tip->release();
  m_PendingTips.clear();
}

bool SceneBase::init() { return Scene::init(); }

ScreenId SceneBase::screenIdOf(const Node* scene) {
  auto* base = dynamic_cast<const SceneBase*>(scene);
  return base != nullptr ? base->screenId() : ScreenId::Other;
}

void SceneBase::onEnter() {
  enterBeforeReceiver();
  onEnterBeforeReceiver();
  MessageReciver::Reciver = this;
  // Children's own set-up (handler registration) finds this scene as the receiver.
  Scene::onEnter();
  enterAfterChildren();
  onEnterAfterChildren();
  m_IsRunning = true;
  redrawFromStores();
  std::vector<std::unique_ptr<Message>> asks;
  // Swapped out first, so a request queued while these are sent cannot disturb the loop. They go
  // last, when the handlers for their answers are registered and the page has been redrawn.
  asks.swap(m_AskOnEntry);
  for (auto& request : asks) SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

// The handler goes on first, so no answer can arrive unheard. Before entry the request is queued
// and true means only that it will be tried; on a running scene true means the link took it. A
// null request returns false but leaves the handler registered.
bool SceneBase::listenThenAsk(const MessageHandle& handle, std::unique_ptr<Message> request) {
  registerMsgHandle(handle);
  if (request == nullptr) return false;
  if (MessageReciver::Reciver != this || !m_IsRunning) {
    m_AskOnEntry.push_back(std::move(request));
    return true;
  }
  return SocketThread::getInstance()->sendOrDestroy(std::move(request), false) == 0;
}

// The running scene is kept as a bare pointer that is followed only while its alive token has not
// expired, so the result may outlive the scene. Without a SceneBase on screen or without an effect
// it returns an empty function, which PendingRequest skips.
RequestTracker::Done SceneBase::lastingOnScene(SceneEffect effect) {
  auto* scene = dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
  if (scene == nullptr || !effect) return {};
  std::weak_ptr<const char> alive = scene->getAliveToken();
  return [scene, alive, effect = std::move(effect)](RequestTracker::Outcome outcome, Message* message) {
    if (!alive.expired()) effect(*scene, outcome, message);
  };
}

void SceneBase::onExit() {
  m_IsRunning = false;
  if (m_BackKeyListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_BackKeyListener);
    m_BackKeyListener = nullptr;
  }
  unschedule(kTipUpdateKey);
  Scene::onExit();
}

// The views are detached before Scene::cleanup, which would stop their actions and timers. The
// parent test leaves alone a view that the next scene has already taken over.
void SceneBase::cleanup() {
  if (CarriedViews::views) {
    for (Node* view : CarriedViews::views()) {
      // Their owner holds its own reference, so the view outlives this scene.
      if (view != nullptr && view->getParent() == this) view->removeFromParentAndCleanup(false);
    }
  }
  Scene::cleanup();
}

void SceneBase::onReciveMsg(Message* /*message*/) {}

// The tick starts with the first tip, which therefore appears one TIP_INTERVAL later; further tips
// wait their turn in the queue.
void SceneBase::addMessageTip(MessageTip* tip) {
  if (tip == nullptr) return;
  tip->retain();
  m_PendingTips.push_back(tip);
  if (m_ShownTips.empty()) {
    schedule([this](float dt) { updateMessageTip(dt); }, TIP_INTERVAL, kTipUpdateKey);
  }
}

void SceneBase::updateMessageTip(float /*dt*/) {
  if (m_PendingTips.empty()) return;
  MessageTip* tip = m_PendingTips.front();
  m_PendingTips.pop_front();
  // Each new tip pushes those still shown one step up: when the third appears, the first begins
  // its second TIP_RISE and the second its first.
  for (MessageTip* shown : m_ShownTips) shown->runAction(MoveBy::create(TIP_INTERVAL, Vec2(0.0f, TIP_RISE)));
  addChild(tip, TIP_Z_ORDER);
  m_ShownTips.push_back(tip);
  // addChild has taken its own reference, so this gives back the one from addMessageTip.
  tip->release();
}

void SceneBase::removeMessageTip(MessageTip* tip) {
  auto it = std::find(m_ShownTips.begin(), m_ShownTips.end(), tip);
  if (it == m_ShownTips.end()) return;
  m_ShownTips.erase(it);
  // Keep ticking while tips still wait, or they would wait for the next tip to be added.
  if (m_ShownTips.empty() && m_PendingTips.empty()) unschedule(kTipUpdateKey);
}

// ---- The game's entry steps and reactions -------------------------------------------------------

std::function<platform::Scene*()> SceneBase::LoadingSceneFactory;
std::function<void()> SceneBase::ExitApplication;
std::function<platform::Scene*()> SceneBase::SelectServerSceneFactory;

namespace {

const char* const kUpgradeKey = "SceneBasePlayerUpgrade";
constexpr int kLevelUpZ = 60000;

bool hasPopup(Node* scene) {
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) return true;
  }
  return false;
}

void setCounter(int id, int value) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[id] = value;
  data->saveNewbieTipInfo(id);
}

// A guide on a bottom-bar button; it marks its step seen and arms the step that follows it.
void guideOnButton(Node* scene, int step, Node* button) {
  Switchboard::get().hub.showGuide(scene, step, button);
  setCounter(step, 1);
  setCounter(step + 1, 0);
}

// The hooks a lost link or the back key takes off, the header and the marquee made empty.
void clearForRelogin() {
  EquipManager::refreshTipBottom = nullptr;
  TaskManager::refreshTip = nullptr;
  EquipManager::showSmeltGuideUI = nullptr;
  if (CarriedViews::reset) CarriedViews::reset();
  // Taken off so that a further close is not reported to the scene being left; the next scene that
  // is neither Loading nor SelectServer installs it again.
  SocketThread::getInstance()->onConnectionClosed = nullptr;
  Switchboard::get().hub.resetMarquee();
  // The requests still waiting were sent on the connection that is gone.
  PendingRequest::endAll();
}

void changeTo(const std::function<platform::Scene*()>& factory, float fade) {
  Scene* next = factory ? factory() : nullptr;
  if (next == nullptr) {
    log("SceneBase: no scene to change to");
    return;
  }
  if (fade > 0.0f) {
    Director::getInstance()->replaceScene(TransitionCrossFade::create(fade, next));
  } else {
    Director::getInstance()->replaceScene(next);
  }
}

}  // namespace

void SceneBase::enterBeforeReceiver() {
  const ShellKind kind = getShellKind();
  if (kind != ShellKind::Loading && kind != ShellKind::SelectServer) installLinkCallbacks();
}

// The returned function may be called off the main thread, as it only posts. The token is tested
// later, just before the reaction runs on the main thread, because the scene can go away between
// the two and the link reactions hold a bare pointer to it.
std::function<void()> SceneBase::postedWhileAlive(std::function<void()> reaction) const {
  std::weak_ptr<const char> alive = m_Alive;
  MainThreadPoster post = engineMainThreadPoster();
  return [alive, post, reaction = std::move(reaction)] {
    post([alive, reaction] {
      if (!alive.expired()) reaction();
    });
  };
}

void SceneBase::installLinkCallbacks() {
  SocketThread* link = SocketThread::getInstance();
  link->onConnectionClosed = postedWhileAlive([this] { onConnectionClosed(); });
  link->onReconnectFailed = postedWhileAlive([this] { onReconnectFailed(); });
}

void SceneBase::enterAfterChildren() {
  if (m_EnableBackKey) {
    m_BackKeyListener = EventListenerKeyboard::create();
    m_BackKeyListener->onKeyReleased = [this](KeyCode code, Event* event) { onBackKey(static_cast<int>(code), event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_BackKeyListener, this);
  }
  const ShellKind kind = getShellKind();
  if (kind != ShellKind::Loading && kind != ShellKind::SelectServer && !takesBattleViewsIn()) parkBattleViews();
  if (kind == ShellKind::SelectServer) m_SuppressLinkBox = false;

  registerMsgHandle(MessageHandle(
      ResSubstituteMessage::_ID,
      [this](Message*) {
        messageBox("您的账号已在其它地方登录", "");
        // onConnectionClosed and onReconnectFailed read this flag, so the player sees this box and
        // not a second one about the link.
        m_SuppressLinkBox = true;
      },
      "", true));
  registerMsgCodeHandle(MessageCodeHandle(3001, [this] { onPlayerUpgrade(); }, kUpgradeKey));
  registerMsgHandle(MessageHandle(
      ResOffLineResultMessage::_ID,
      [this](Message* message) {
        auto* result = dynamic_cast<ResOffLineResultMessage*>(message);
        if (result == nullptr) return;
        const ShellKind shell = getShellKind();
        if (shell != ShellKind::None) {
          GlobalData::getInstance()->m_OffLineResult = result->clone();
          return;
        }
        // A repeated result while its report is up opens no second report.
        Switchboard::Battle& battle = Switchboard::get().battle;
        if (!battle.offlineReportShown()) battle.openOfflineReport(result);
        result->reset();
      },
      "", false));
}

void SceneBase::parkBattleViews() {
  if (!CarriedViews::views) return;
  for (Node* view : CarriedViews::views()) {
    if (view == nullptr) continue;
    // Without clean-up: the views' actions and timers keep running in their new scene.
    view->retain();
    view->removeFromParentAndCleanup(false);
    view->setPositionX(2000.0f);
    addChild(view);
    view->release();
  }
}

void SceneBase::onConnectionClosed() {
  if (m_LinkLost) return;
  m_LinkLost = true;
  if (!m_SuppressLinkBox) messageBox("与服务器断开连接", "");
  clearForRelogin();
  changeTo(SelectServerSceneFactory, 0.0f);
}

void SceneBase::onReconnectFailed() {
  GlobalData::setLoginStatus(LOGIN_STATUS_NONE);
  // When the loss was already handled, the scene change has been asked for, so at most the box is
  // shown.
  const bool wasLost = m_LinkLost;
  m_LinkLost = true;
  EquipManager::refreshTipBottom = nullptr;
  TaskManager::refreshTip = nullptr;
  if (!m_SuppressLinkBox) messageBox("无法连接到服务器", "");
  if (wasLost) return;
  clearForRelogin();
  changeTo(SelectServerSceneFactory, 0.2f);
}

// The checks run in a fixed order: lost link, waiting request, screens that are simply popped, the
// topmost popup, and last the end of the game. Under the spinner an open popup therefore stays
// open, and ExitApplication is reached only when no popup is left.
void SceneBase::onBackKey(int keyCode, Event* event) {
  if (keyCode != static_cast<int>(KeyCode::KEY_BACK) && keyCode != static_cast<int>(KeyCode::KEY_BACKSPACE)) return;
  const ShellKind kind = getShellKind();
  if (m_LinkLost) {
    clearForRelogin();
    changeTo(LoadingSceneFactory, 0.2f);
    return;
  }
  // Under the spinner a request is still out: its own answer, refusal or time-out takes the
  // spinner away; the key must not end the game meanwhile.
  if (getChildByTag(WaitProgress::TAG) != nullptr) {
    if (event != nullptr) event->stopPropagation();
    return;
  }
  if (kind == ShellKind::SelectServer || kind == ShellKind::ActorCreation || kind == ShellKind::NewbiePlot) {
    Director::getInstance()->popScene();
    return;
  }
  if (kind == ShellKind::Loading) {
    if (GlobalData::getLoginStatus() == LOGIN_STATUS_IN_GAME) {
      auto exit = std::make_unique<ReqPlayerExitMessage>();
      SocketThread::getInstance()->sendmessage(exit, false);  // a refused request is destroyed here
    }
    Director::getInstance()->popScene();
    return;
  }
  if (PopUI* popup = PopUI::getPopUI<PopUI*>()) {
    // One press closes one popup. During the 0.1 s before its removal a further press still finds
    // the closing popup, whose closeLayer returns at once, so a quick double press does not end
    // the game.
    popup->closeLayer();
    if (event != nullptr) event->stopPropagation();
    return;
  }
  if (ExitApplication) ExitApplication();
}

// Without the bottom bar only the level-up layer is added. A missing strip leaves the three
// buttons null, and without a player the level is 0, which matches no case below.
void SceneBase::onPlayerUpgrade() {
  RefPtr<SceneBase> keep(this);
  addChild(SpecialUse::getInstance()->getLevelUpLayer(), kLevelUpZ);
  Node* bar = getChildByName(SceneBottomBar::NAME);
  if (bar == nullptr) return;
  Node* strip = bar->getChildByTag(SceneBottomBar::STRIP_TAG);
  Node* kongfu = strip != nullptr ? strip->getChildByTag(SceneBottomBar::KONGFU_TAG) : nullptr;
  Node* fight = strip != nullptr ? strip->getChildByTag(SceneBottomBar::FIGHT_TAG) : nullptr;
  Node* home = strip != nullptr ? strip->getChildByTag(SceneBottomBar::HOME_TAG) : nullptr;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = player != nullptr ? player->level : 0;
  if (EquipManager::refreshTipMartialKongfu) EquipManager::refreshTipMartialKongfu();
  if (EquipManager::refreshTipRiversKongfu) EquipManager::refreshTipRiversKongfu();

  onFeaturesOpenAt(level);
  // Worked out after onFeaturesOpenAt, so a popup or guide that opens there also holds back the
  // guides below. Flags and badges do not depend on it: at level 11 TeamNew becomes true even
  // while a popup is up.
  const bool quiet = !Switchboard::get().hub.guideShown(this) && !hasPopup(this);
  switch (level) {
    case 5: case 10: case 15: case 20: case 25: case 30:
      addLevelUpBadge(kongfu, Vec2(80.0f, -25.0f));
      if (level == 5 && quiet) guideKongfuOnLevelUp(kongfu);
      if (level == 20) {
        GlobalData::GangNew = true;
        badgeGuildOnLevelUp();
      }
      break;
    case 7:
      if (quiet) guideEliteOnLevelUp(fight);
      break;
    case 8:
      if (quiet) guideSummitOnLevelUp(home);
      break;
    case 9:
      if (quiet) guideQuickBattleOnLevelUp(fight);
      break;
    case 11:
      GlobalData::TeamNew = true;
      if (quiet) guideTeamOnLevelUp(home);
      break;
    case 12:
      if (quiet) guideSpringTurnOnLevelUp();
      break;
    case 18:
      if (quiet) guideLuckDrawOnLevelUp();
      break;
    default:
      break;
  }
}

void SceneBase::addLevelUpBadge(Node* button, const Vec2& at) {
  // One badge at a time: going from level 5 to level 10 with the first badge still on the button
  // adds none.
  if (button == nullptr || button->getChildByTag(SceneBottomBar::BADGE_TAG) != nullptr) return;
  Node* made = SpecialUse::getInstance()->getEffect(1);
  made->setPosition(at);
  button->addChild(made, 0, SceneBottomBar::BADGE_TAG);
}

void SceneBase::guideKongfuOnLevelUp(Node* kongfuButton) {
  GlobalData* data = GlobalData::getInstance();
  // Shown once: the counter goes from 0 to 1 and is saved, so the next call returns here. Unlike
  // guideOnButton, this leaves the following step's counter alone.
  if (data->m_NewbieTipCounts[2] != 0) return;
  Switchboard::get().hub.showGuide(this, 2, kongfuButton);
  data->m_NewbieTipCounts[2] += 1;
  data->saveNewbieTipInfo(2);
}

void SceneBase::guideEliteOnLevelUp(Node* fightButton) { guideOnButton(this, 12, fightButton); }

void SceneBase::guideQuickBattleOnLevelUp(Node* fightButton) { guideOnButton(this, 10, fightButton); }

void SceneBase::guideSummitOnLevelUp(Node* homeButton) { guideOnButton(this, 22, homeButton); }

// guideOnButton leaves counter 18 at 1 and counter 19 at 0, both saved.
void SceneBase::guideTeamOnLevelUp(Node* homeButton) { guideOnButton(this, 18, homeButton); }
