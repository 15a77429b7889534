#include "app/SelectServerUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/DataManager.h"
#include "core/GlobalData.h"
#include "app/LoadingScene.h"
#include "app/SelectServerScene.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "protocol/LoginMessages.h"
#include "platform/engine/Scheduler.h"
#include "uikit/SceneBase.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const char* const kTitleFont = "fonts/SIMLI.TTF";
constexpr float kLineFontSize = 33.0f;

ControlButton* boxButton(const char* frame, int tag, const Size& size, const Vec2& position, SelectServerUI* owner) {
  Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName(frame);
  if (background == nullptr) {
    log("SelectServerUI: no frame %s", frame);
    return nullptr;
  }
  ControlButton* button = ControlButton::create(background);
  button->setTag(tag);
  button->setPreferredSize(size);
  button->setPosition(position);
  button->addTargetWithActionForControlEvents(
      owner, [owner](Ref* sender, Control::EventType event) { owner->onBtnTouch(sender, event); },
      Control::EventType::TOUCH_UP_INSIDE);
  owner->addChild(button);
  return button;
}

Label* lineLabel(const std::string& text, const Color3B& color) {
  Label* label = Label::createWithTTF(text, kTitleFont, kLineFontSize);
  label->setAnchorPoint(Vec2(0.0f, 0.0f));
  label->setTextColor(Color4B(color.r, color.g, color.b, 255));
  return label;
}

// Every feature store, emptied in the order the stores were created.
void resetFeatureStores() {
  for (const DataManager::Store& store : DataManager::stores()) store.reset();
}

}  // namespace

SelectServerUI* SelectServerUI::create() { return createWithInit<SelectServerUI>(); }

bool SelectServerUI::init() {
  if (!Layer::init()) return false;
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  m_ServerBox = boxButton("btnBackground12.png", BOX_TAG, Size(448.0f, 57.0f),
                          Vec2(width / 2.0f, 172.0f * GlobalData::ScaleY), this);
  if (m_ServerBox != nullptr) m_ServerBox->setColor(Color3B::WHITE);
  m_LoginButton = boxButton("imgBtnLogin.png", LOGIN_TAG, Size(242.0f, 77.0f),
                            Vec2(width * 0.5f, 70.0f * GlobalData::ScaleY), this);
  return true;
}

void SelectServerUI::setCurrentServerID(int id) {
  m_ServerId = -1;
  bool found = false;
  std::string chosenName;
  std::string lastName;
  int32_t lastId = -1;
  for (const auto& server : GlobalData::GameServers) {
    if (!server) continue;
    if (server->serverId == id) {
      found = true;
      chosenName = SelectServerScene::displayName(*server);
      m_ServerId = server->serverId;
      GlobalData::serverName = server->serverName;
      if (m_ServerId != GlobalData::serverID) {
        GlobalData::serverID = m_ServerId;
        KeyValueStore::getInstance()->setIntegerForKey("ServerID", GlobalData::serverID);
      }
    }
    lastName = SelectServerScene::displayName(*server);
    lastId = server->serverId;
  }
  if (m_ServerBox == nullptr) return;

  m_ServerBox->removeChildByTag(LINE_TAG);
  Node* line = Node::create();
  const bool empty = GlobalData::GameServers.empty();
  Label* name = nullptr;
  Label* state = nullptr;
  if (found) {
    name = lineLabel(chosenName, Color3B::WHITE);
    state = lineLabel("", Color3B(255, 1, 1));
  } else if (!empty) {
    m_ServerId = lastId;
    name = lineLabel(lastName, Color3B::WHITE);
    state = lineLabel("(新服)", Color3B(0, 255, 0));
  } else {
    name = lineLabel("无可用服务器", Color3B::WHITE);
    state = lineLabel("", Color3B::WHITE);
  }
  line->addChild(name);
  const Size nameSize = name->getContentSize();
  state->setPosition(Vec2(name->getPositionX() + nameSize.width, name->getPositionY()));
  line->addChild(state);
  const Size stateSize = state->getContentSize();
  float width = nameSize.width + stateSize.width;
  if (!empty) {
    Label* hint = Label::createWithTTF(" 点击换区", kTitleFont, 22.0f);
    hint->enableOutline(Color4B(92, 170, 174, 200), 2);
    hint->setAnchorPoint(Vec2(0.0f, 0.5f));
    hint->setPosition(Vec2(state->getPositionX() + stateSize.width, nameSize.height / 2.0f));
    line->addChild(hint);
  }
  line->setContentSize(Size(width, std::max(nameSize.height, stateSize.height)));
  line->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size box = m_ServerBox->getContentSize();
  line->setPosition(Vec2(box.width * 0.5f + 40.0f, box.height * 0.5f));
  m_ServerBox->addChild(line, 0, LINE_TAG);
}

void SelectServerUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  switch (node->getTag()) {
    case BOX_TAG:
      if (!GlobalData::GameServers.empty() && m_OpenListCallback) m_OpenListCallback(sender);
      break;
    case LOGIN_TAG: {
      if (GlobalData::IsOldVersion) {
        messageBox("客户端版本太旧，请先更新客户端", "");
        break;
      }
      auto it = std::find_if(GlobalData::GameServers.begin(), GlobalData::GameServers.end(),
                             [this](const auto& server) { return server && server->serverId == m_ServerId; });
      if (it == GlobalData::GameServers.end()) break;
      m_Server = it->get();
      login2Server(m_Server);
      break;
    }
    default:
      break;
  }
}

void SelectServerUI::login2Server(Gate2ClientServerInfo* server) {
  if (server == nullptr) return;
  // A press while the last one's connect is under way would log in twice.
  if (m_Connecting) return;
  // Copies: the reset below and the link may change what the record's owner holds.
  const int32_t serverId = server->serverId;
  const int32_t port = server->port;
  const std::string host = server->host;

  resetFeatureStores();
  SocketThread* link = LoadingScene::link();
  // The connection the drop below closes (a drop keeps the generation).
  const uint64_t closedGeneration = link->lease().generation;

  // The server-selection scene listens to no drop; one during the login (or before the next
  // scene takes the link over) gets the lost-link reaction of whichever scene is on screen when
  // it reaches the main thread, instead of a spinner that waits for an answer that cannot come.
  // The drop of the connection closed here is this login's own doing and gets none, however
  // late the receive thread notices it. Called on a link thread: it hands everything over and
  // never makes a director.
  link->onConnectionClosed = [link, closedGeneration] {
    if (link->lease().generation == closedGeneration) return;
    Director::postToMainThread([] {
      log("SelectServerUI: the link to the game server dropped");
      WaitProgress::Close();
      if (auto* scene = dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene())) {
        scene->onConnectionClosed();
      }
    });
  };
  // The current connection is dropped at once (GameNet::close), then the server's host is resolved
  // as the gateway's is (the last IPv6 answer wins, else the last IPv4 one) and connected on the
  // link's connect thread; the outcome comes back on a later frame.
  m_Connecting = true;
  std::weak_ptr<char> alive = m_Alive;
  link->connectAsync(host, port, GlobalData::ipFamily,
                     [alive, this, link, serverId](const SocketThread::ConnectOutcome& outcome) {
                       GlobalData::ipFamily = outcome.family;
                       if (alive.expired()) return;
                       m_Connecting = false;
                       if (!outcome.connected) {
                         if (m_LoginButton != nullptr) m_LoginButton->setEnabled(true);
                         messageBox("无法连接到游戏服务器,请检查网络连接", "");
                         return;
                       }
                       sendQuickLogin(*link, serverId);
                     },
                     /*dropCurrent=*/true);
}

void SelectServerUI::sendQuickLogin(SocketThread& link, int32_t serverId) {
  WaitProgress::Show();
  GlobalData::setLoginStatus(LOGIN_STATUS_SENT);
  auto request = std::make_unique<ReqAndroidQuickLoginMessage>();
  request->serverId = serverId;
  request->channelId = GlobalData::channelID;
  request->openId = GlobalData::OpenId;
  request->authCode = GlobalData::AuthCode;  // secret: goes on the wire only
  request->fixedCode = QUICK_LOGIN_FIXED_CODE;
  GlobalData::serverID = serverId;
  const int result = link.sendOrDestroy(std::move(request), true);
  log("send login msg:selectServerUI,%d", result);
}
