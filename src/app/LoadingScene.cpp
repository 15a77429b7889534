#include "app/LoadingScene.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "core/AppSettings.h"
#include "app/DataManager.h"
#include "core/GlobalData.h"
#include "app/NativeCodeHelper.h"
#include "app/PlatformHelper.h"
#include "app/SelectServerScene.h"
#include "app/Upgrade.h"
#include "hub/PublicNoticeUI.h"
#include "net/GameNet.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/AccountMessages.h"
#include "protocol/ServerListMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using platform::Vec2;

namespace {

const char* const kSheetsKey = "LoadingScene.sheets";
const char* const kNoticeCloseKey = "LoadingScene.noticeClosed";
const char* const kLoginRetryKey = "LoadingScene.loginRetry";
const char* const kLoginButtonKey = "LoadingScene.loginButton";
const char* const kDropRetryKey = "LoadingScene.dropRetry";

SocketThread* g_link = nullptr;
ResPonseThread* g_receiver = nullptr;

platform::Sprite* placedSprite(const char* frame, const Vec2& position, platform::Node* parent) {
  platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

std::function<platform::Scene*(bool)> LoadingScene::SelectServerSceneCreator = [](bool isFirst) -> platform::Scene* {
  return SelectServerScene::create(isFirst);
};

void LoadingScene::setLink(SocketThread* link, ResPonseThread* receiver) {
  g_link = link;
  g_receiver = receiver;
}

SocketThread* LoadingScene::link() { return g_link != nullptr ? g_link : SocketThread::getInstance(); }

ResPonseThread* LoadingScene::receiver() { return g_receiver != nullptr ? g_receiver : ResPonseThread::getInstance(); }

ResPonseThread* LoadingScene::peekReceiver() {
  return g_receiver != nullptr ? g_receiver : ResPonseThread::peekInstance();
}

LoadingScene::LoadingScene()
    : m_SheetTextures{"Images/Images1.pvr.ccz",  "Images/Images2.pvr.ccz",  "Images/Images3.pvr.ccz",
                      "Images/Images4.pvr.ccz",  "Images/Images22.pvr.ccz", "Images/Images24.pvr.ccz",
                      "Images/Images60.pvr.ccz", "Images/Images61.pvr.ccz"} {
  for (const std::string& texture : m_SheetTextures) {
    m_SheetLists.push_back(texture.substr(0, texture.size() - std::string(".pvr.ccz").size()) + ".plist");
  }
}

LoadingScene::~LoadingScene() = default;

LoadingScene* LoadingScene::create(bool isFirst) {
  auto* scene = new (std::nothrow) LoadingScene();
  if (scene == nullptr) return nullptr;
  scene->m_IsFirst = isFirst;
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

float LoadingScene::sheetPercent(int loaded) {
  return static_cast<float>(loaded) / static_cast<float>(8 + 1) * 100.0f;
}

float LoadingScene::loaderPercent(float fraction) {
  const float textures = 8.0f;
  return std::floor(((textures - 1.0f) + fraction) / textures * 100.0f);
}

bool LoadingScene::init() {
  if (!SceneBase::init()) return false;
  srand48(static_cast<long>(std::time(nullptr)));
  SoundHelper::playLoadingBackgroundMusic();

  const platform::Size visible = platform::Director::getInstance()->getVisibleSize();
  GlobalData::ScreenHeight = static_cast<int32_t>(visible.height);
  GlobalData::ScaleY = visible.height / DESIGN_HEIGHT;
  const float scaleY = GlobalData::ScaleY;

  platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_SheetLists[0], m_SheetTextures[0]);
  m_LoadedSheets = 1;

  platform::Sprite* background = platform::Sprite::createWithSpriteFrameName("imgLoadingBg.png");
  platform::Sprite* bar = platform::Sprite::createWithSpriteFrameName("imgLoadingProgress2.png");
  if (background == nullptr || bar == nullptr) {
    platform::log("LoadingScene: the loading pictures are missing");
    return false;
  }
  background->setAnchorPoint(Vec2(0.0f, 0.0f));
  addChild(background, 0, BACKGROUND_TAG);
  placedSprite("imgLoadingLog.png", Vec2(0.0f, 260.0f * scaleY), background);
  platform::Node* board = placedSprite("imgLoadingBoard.png", Vec2(107.0f, 84.0f * scaleY), background);

  platform::Label* label =
      NodeTool::addLabel(NodeTool::kTitleFont, m_IsFirst ? "资源加载中......" : "正在登录......",
                         platform::Color4B(255, 252, 0, 255), 28, Vec2(0.5f, 0.5f), Vec2(360.0f, 60.0f * scaleY),
                         background);
  if (label != nullptr) label->enableOutline(platform::Color4B(107, 0, 0, 255), 1);

  m_Progress = platform::ProgressTimer::create(bar);
  m_Progress->setType(platform::ProgressTimer::Type::BAR);
  m_Progress->setMidpoint(Vec2(0.0f, 1.0f));
  m_Progress->setBarChangeRate(Vec2(1.0f, 0.0f));
  m_Progress->setAnchorPoint(Vec2(0.0f, 0.5f));
  m_Progress->setPosition(Vec2(171.0f, 59.0f));
  m_Progress->setPercentage(0.0f);
  (board != nullptr ? board : background)->addChild(m_Progress);
  return true;
}

std::function<void()> LoadingScene::whileAlive(std::function<void(LoadingScene*)> step) {
  std::weak_ptr<const char> alive = getAliveToken();
  LoadingScene* self = this;
  return [alive, self, step = std::move(step)] {
    if (!alive.expired()) step(self);
  };
}

void LoadingScene::onEnter() {
  SceneBase::onEnter();
  if (!m_IsFirst) GlobalData::getInstance()->reset();

  SocketThread* net = link();
  net->onConnectionClosed = postedWhileAlive([this] { onLinkDropped(); });
  net->onConnected = whileAlive([](LoadingScene* self) { self->onConnected(); });
  net->onConnectFailed = whileAlive([](LoadingScene*) {
    platform::log("connect server failed");
    platform::messageBox("连接服务器失败", "");
    link()->onConnectFailed = nullptr;
  });

  platform::KeyValueStore::getInstance()->setIntegerForKey("Server", 0);

  // The gateway's name is resolved, and the link connected, on the link's connect thread; the
  // family follows the answer taken even when the scene has gone by then.
  const int port = AppSettings::GatewayPort;
  if (m_IsFirst) {
    ResPonseThread* receive = receiver();
    net->resolveAsync(AppSettings::GatewayHost, port, GlobalData::ipFamily,
                      [net, receive, port](const SocketThread::ConnectOutcome& resolved) {
                        GlobalData::ipFamily = resolved.family;
                        platform::log("start GameNet conn:%s", resolved.address.c_str());
                        GameNet::conn(*net, *receive, resolved.address, port, GlobalData::ipFamily);
                        platform::log("start GameNet conn1");
                      });
  } else {
    // A failed reconnection is met as a drop: the lost-link box, and the version step again a
    // little later, instead of leaving the scene on its "正在登录......" for ever.
    std::function<void()> failed = whileAlive([](LoadingScene* self) { self->startRetry(true); });
    net->connectAsync(AppSettings::GatewayHost, port, GlobalData::ipFamily,
                      [failed](const SocketThread::ConnectOutcome& outcome) {
                        GlobalData::ipFamily = outcome.family;
                        if (!outcome.connected) failed();
                      });
  }
}

void LoadingScene::onConnected() {
  platform::log(m_IsFirst ? "connect server successed" : "connect server suc isfirst = false");
  Upgrade* updater = Upgrade::create();
  platform::log("upgrade:%p", static_cast<void*>(updater));
  if (updater != nullptr) {
    updater->setLink(link());
    addChild(updater);
  }
  platform::log("connect server successed2");
  if (updater != nullptr) {
    if (m_IsFirst) {
      updater->m_FinishCallback = whileAlive([](LoadingScene* self) { self->onFirstLaunchFinish(); });
      platform::log("connect server successed3");
    } else {
      updater->m_FinishCallback = whileAlive([](LoadingScene* self) { self->onReentryFinish(); });
    }
  }
  link()->onConnected = nullptr;
}

// A drop while the scene waits on the gateway (the updater's version answer, or the answers to
// the channel login) would leave the player on the loading screen for ever: it gets the lost-link
// box, and the waiting step is started again a little later.
void LoadingScene::onLinkDropped() {
  platform::log("LoadingScene: the link dropped");
  if (m_DropPending) return;
  Upgrade* updater = currentUpdater();
  const bool waitingForVersion = updater != nullptr && updater->getState() == Upgrade::State::WaitingForVersion;
  if (!waitingForVersion && !m_LoginAsked) return;
  // Once the channel login was asked the version step is over, whatever an updater left on the
  // scene still reports.
  startRetry(waitingForVersion && !m_LoginAsked);
}

void LoadingScene::startRetry(bool retryVersion) {
  if (m_DropPending) return;
  m_DropPending = true;
  m_RetryVersion = retryVersion;
  m_DropRetries = 0;
  WaitProgress::Close();
  if (!m_SuppressLinkBox) platform::messageBox("与服务器断开连接", "");
  scheduleOnce([this](float) { retryAfterDrop(); }, LOGIN_RETRY_SECONDS, kDropRetryKey);
}

void LoadingScene::retryAfterDrop() {
  m_DropPending = false;
  if (!m_RetryVersion) {
    platform::log("LoadingScene: asking for the channel login again after the drop");
    // The channel login reconnects before it sends the account login.
    PlatformHelper::doLogin();
    return;
  }
  platform::log("LoadingScene: asking for the version again after the drop");
  // A new updater reconnects as it comes on screen and sends the version check again.
  if (Upgrade* old = currentUpdater()) old->removeFromParent();
  onConnected();
  // Its reconnection reports back on a later frame; this callback is in place long before.
  if (Upgrade* updater = currentUpdater()) {
    updater->m_ReconnectFailedCallback = whileAlive([](LoadingScene* self) { self->onRetryCouldNotReconnect(); });
  }
}

void LoadingScene::onRetryCouldNotReconnect() {
  Upgrade* updater = currentUpdater();
  if (updater == nullptr || updater->getState() != Upgrade::State::Stopped || link()->connected.load() != 0) return;
  updater->removeFromParent();
  if (m_DropRetries >= MAX_LOGIN_RETRIES) {
    platform::messageBox("无法连接到服务器", "");
    return;
  }
  ++m_DropRetries;
  m_DropPending = true;
  scheduleOnce([this](float) { retryAfterDrop(); }, LOGIN_RETRY_SECONDS, kDropRetryKey);
}

Upgrade* LoadingScene::currentUpdater() const {
  for (platform::Node* child : getChildren()) {
    if (auto* updater = dynamic_cast<Upgrade*>(child)) return updater;
  }
  return nullptr;
}

void LoadingScene::onFirstLaunchFinish() {
  platform::log("upgradefinish  1");
  scheduleOnce([this](float) { loadSheetInBackground(m_LoadedSheets); }, SHEETS_DELAY, kSheetsKey);
  platform::log("upgradefinish  2");
}

void LoadingScene::loadSheetInBackground(int index) {
  if (index < 0 || index >= static_cast<int>(m_SheetTextures.size())) return;
  // The cache calls back on the main thread, possibly after this scene has gone.
  std::function<void()> done = whileAlive([index](LoadingScene* self) { self->loadedResource(index); });
  platform::TextureCache::getInstance()->addImageAsync(m_SheetTextures[static_cast<size_t>(index)],
                                                       [done](platform::Texture2D*) { done(); });
}

void LoadingScene::loadedResource(int index) {
  platform::log("loadedResource:%d", index);
  if (index < 0 || index >= static_cast<int>(m_SheetLists.size())) return;
  platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_SheetLists[static_cast<size_t>(index)],
                                                                     m_SheetTextures[static_cast<size_t>(index)]);
  moveBar(sheetPercent(m_LoadedSheets));
  if (m_LoadedSheets == static_cast<int>(m_SheetTextures.size()) - 1) {
    // Runs on the main thread (the loader posts it there), possibly after this scene has gone.
    DataManager::InitAsync([alive = getAliveToken(), self = this](float fraction) {
      if (!alive.expired()) self->onLoaderProgress(fraction);
    });
    return;
  }
  ++m_LoadedSheets;
  loadSheetInBackground(m_LoadedSheets);
}

void LoadingScene::onLoaderProgress(float fraction) {
  moveBar(loaderPercent(fraction));
  if (fraction == 1.0f) {
    m_LoginAsked = true;
    PlatformHelper::doLogin();
  }
}

void LoadingScene::onReentryFinish() {
  platform::log("upgradefinish  1");
  moveBar(100.0f);
  m_LoginAsked = true;
  PlatformHelper::doLogin();
  platform::log("upgradefinish  2");
}

void LoadingScene::moveBar(float percent) {
  if (m_Progress != nullptr) m_Progress->runAction(platform::ProgressTo::create(BAR_SECONDS, percent));
}

// ---- gateway answers

void LoadingScene::onReciveMsg(Message* message) {
  WaitProgress::Close();
  if (message == nullptr) return;
  const int32_t id = message->getId();
  if (id == ResUserCodeMessage::_ID) {
    onUserCode(message);
  } else if (id == ResServerListMessage::_ID) {
    onServerList(message);
  } else if (id == ResNoticeMessage::_ID) {
    onNotice(message);
  }
}

void LoadingScene::onUserCode(Message* message) {
  auto* answer = static_cast<ResUserCodeMessage*>(message);
  platform::log("User Login get usercode:%d", answer->code);
  switch (answer->code) {
    case 100:
      break;
    case 11:
      platform::messageBox("用户不存在", "");
      break;
    case 10000:
      platform::messageBox("重复登录", "");
      platform::log("exists login user");
      break;
    default:
      GlobalData::UserName.clear();
      break;
  }
}

void LoadingScene::onServerList(Message* message) {
  auto* list = static_cast<ResServerListMessage*>(message);
  GlobalData::GameServers.clear();
  for (const auto& server : list->servers) {
    if (!server) continue;
    const bool keep = GlobalData::IsPrePublish ? server->serverId == 0 : server->serverId != 0;
    if (keep) GlobalData::GameServers.push_back(server->clone());
  }
  platform::log("login success");
  m_LoginAsked = false;
  if (PublicNoticeUI* notice = PopUI::getPopUI<PublicNoticeUI*>()) {
    std::function<void()> later = whileAlive([](LoadingScene* self) {
      self->scheduleOnce([self](float) { self->changeToServerSelection(); }, NOTICE_CLOSE_DELAY, kNoticeCloseKey);
    });
    notice->m_CloseCallback = [later](bool) { later(); };
    return;
  }
  changeToServerSelection();
}

void LoadingScene::changeToServerSelection() {
  platform::Scene* next = SelectServerSceneCreator ? SelectServerSceneCreator(true) : nullptr;
  if (next == nullptr) {
    platform::log("LoadingScene: no server-selection scene to change to");
    return;
  }
  SceneChange::crossFade(FADE_SECONDS).to(next, "LoadingScene");
}

void LoadingScene::onNotice(Message* message) {
  auto* notices = static_cast<ResNoticeMessage*>(message);
  if (GlobalData::IsPrePublish || notices->notices.empty() || !notices->notices.front()) return;
  GlobalData* data = GlobalData::getInstance();
  data->m_Notice = notices->notices.front()->clone();
  if (PublicNoticeUI* popup = PublicNoticeUI::create(data->m_Notice.get())) popup->show();
}

// ---- account login

void LoadingScene::onButtonClick(platform::Ref* sender, platform::Control::EventType /*event*/) {
  if (auto* button = dynamic_cast<platform::Control*>(sender)) {
    button->setEnabled(false);
    platform::RefPtr<platform::Control> held(button);
    // A key per button: a second button pressed during the pause must not cancel the first's timer.
    scheduleOnce([held](float) { held->setEnabled(true); }, LOGIN_BUTTON_PAUSE,
                 std::string(kLoginButtonKey) + "." + std::to_string(reinterpret_cast<uintptr_t>(button)));
  }
  platform::log("onLoginButtonClick");
  SoundHelper::playBtnEffect();
  GlobalData::UserName = m_AccountBox != nullptr ? m_AccountBox->getText() : std::string();
  if (!GlobalData::UserName.empty()) {
    platform::KeyValueStore* settings = platform::KeyValueStore::getInstance();
    settings->setStringForKey("lastAccount", GlobalData::UserName);
    settings->requestFlush();
  }
  getPlayer();
}

void LoadingScene::getPlayer() {
  platform::log("invoke getPlayer");
  GlobalData::UserPass = AppSettings::AccountPassword;
  login();
}

void LoadingScene::login() {
  platform::log("login times:%d", m_LoginTries);
  SocketThread* net = link();
  if (net->connected.load() == 0) {
    platform::log("login server not connection.reconnection");
    net->reconnectAsync([done = whileAlive([](LoadingScene* self) { self->sendAccountLogin(); })](
                            const SocketThread::ConnectOutcome& outcome) {
      if (!outcome.connected) {
        platform::log("login server not connection.reconnection failed");
        return;
      }
      done();
    });
    return;
  }
  sendAccountLogin();
}

void LoadingScene::sendAccountLogin() {
  SocketThread* net = link();
  auto request = std::make_unique<ResLoginUserNewMessage>();
  request->userName = GlobalData::UserName;
  request->password = GlobalData::UserPass;
  // Computed wide: a long channel number wraps as the 32-bit field always did, without overflow.
  const int64_t code = int64_t{NativeCodeHelper::channelNumber(GlobalData::channelID)} * 100 + PLATFORM_CODE;
  request->channelCode = static_cast<int32_t>(static_cast<uint32_t>(code));
  if (net->sendOrDestroy(std::move(request), false) == 0) return;
  platform::log("login send login msg failed,%d", m_LoginTries);
  if (m_LoginTries > MAX_LOGIN_RETRIES - 1) {
    platform::messageBox("连接登录服务器失败", "");
    return;
  }
  ++m_LoginTries;
  scheduleOnce([this](float) { login(); }, LOGIN_RETRY_SECONDS, kLoginRetryKey);
}

void LoadingScene::onBtnTouch(platform::Ref* sender, platform::Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  if (dynamic_cast<platform::ControlButton*>(sender) != nullptr) PlatformHelper::doLogin();
}

void LoadingScene::checkVersion() {}
