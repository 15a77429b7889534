/*
 * Builds the server choice shown before play and takes a login on to the next scene. init() clones
 * the gateway's server list, sorts and labels the clones, settles a default server id and hands it
 * to the server box. The box and the full list then take turns on screen through two callbacks,
 * the chosen id coming back through closedServerList(). The box sends the login request itself;
 * the answer arrives in onReciveMsg(), which leads to actor creation, the hub or a failure box.
 * GlobalData::serverID is shared state that both this scene and the box write.
 */
#include "app/SelectServerScene.h"

#include <algorithm>
#include <string>

#include "app/AllServersUI.h"
#include "app/CopyrightUI.h"
#include "app/CreateActorScene.h"
#include "core/GlobalData.h"
#include "app/NativeCodeHelper.h"
#include "app/PlatformHelper.h"
#include "app/SelectServerUI.h"
#include "core/Tool.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "character/model/PlayerManager.h"
#include "net/GameNet.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/Value.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/AccountMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

constexpr float kBoxMoveSeconds = 0.3f;
constexpr float kActorFadeSeconds = 0.3f;
const char* const kSheetTexture = "Images/Images1.pvr.ccz";

// The codes the quick login may answer with a box; the spinner closes after it.
const char* loginFailureText(int32_t code) {
  // A null result means "no box for this code": the caller then shows nothing and leaves the
  // spinner as it is. 10203 is absent because onReciveMsg() handles it earlier, as a step forward
  // and not as a failure.
  switch (code) {
    case 10204: return "登录失败，用户不存在";
    case 10002: return "登录失败，禁止登陆";
    case 10051: return "登录失败，角色账号错误";
    case 10004: return "登录失败，登录信息验证失败";
    case 10003: return "登录失败，登录玩家数量达到上限";
    default: return nullptr;
  }
}

}  // namespace

SelectServerScene* SelectServerScene::create(bool isFirst) { return createWithInit<SelectServerScene>(isFirst); }

int32_t SelectServerScene::displayNumber(int32_t serverId) {
  // Id 305 shows as 5, while 100 is not above the limit and stays 100.
  if (serverId > 100) return serverId % 100;
  if (serverId < 1) return 1;
  return serverId;
}

std::string SelectServerScene::displayName(const Gate2ClientServerInfo& server) {
  // The number is between 0 and 100, so the formatted prefix is short and fits easily. The
  // server's name has no such bound and is therefore appended as a string, outside the buffer. Id
  // 203 named "A" gives "3服 A".
  char number[32];
  GlobalData::mySprintf(number, "%d服 ", displayNumber(server.serverId));
  return number + server.serverName;
}

bool SelectServerScene::showsCopyright(const std::string& platforms, const std::string& channelId) {
  // 64 bits: a channel near the top of the 32-bit range must not wrap into another platform.
  const int64_t wanted = int64_t{NativeCodeHelper::channelNumber(channelId)} * 100 + 42;
  // Channel number 7 looks for 742, so the list "142;742" matches at its second piece. The first
  // match ends the search, and a list without one hides the button.
  for (const std::string& piece : Tool::splistStr(platforms, ";")) {
    if (leadingInt64(piece) == wanted) return true;
  }
  return false;
}

bool SelectServerScene::init(bool isFirst) {
  if (!SceneBase::init()) return false;
  m_IsFirst = isFirst;

  NodeTool::addSprite("imgLoadingBg.png", Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), this);
  NodeTool::addSprite("imgLoadingLog.png", Vec2(0.0f, 0.0f), Vec2(0.0f, 260.0f * GlobalData::ScaleY), this);

  char version[64];
  GlobalData::mySprintf(version, "版本号:%s", VERSION);
  m_VersionLabel = Label::createWithSystemFont(version, "DroidSansFallback", 22.0f);
  m_VersionLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
  m_VersionLabel->setPosition(Vec2(20.0f, 20.0f));
  addChild(m_VersionLabel);

  // A missing sprite frame costs only this button: it is logged and the scene still comes up. With
  // the frame present the button is built for every channel, and showsCopyright() decides just its
  // visibility.
  if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("btnCopyright.png")) {
    frame->setScale(1.3f);
    ControlButton* copyright = ControlButton::create(frame);
    copyright->setPreferredSize(Size(72.0f, 22.0f));
    copyright->setPosition(Vec2(620.0f, 54.0f));
    copyright->setTag(COPYRIGHT_TAG);
    copyright->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
        Control::EventType::TOUCH_UP_INSIDE);
    copyright->setVisible(showsCopyright(GlobalData::showCopyrightPlatforms, GlobalData::channelID));
    addChild(copyright);
  } else {
    log("SelectServerScene: no frame btnCopyright.png");
  }

  // The scene works on clones because the names are rewritten below. The box formats its line from
  // the records in GlobalData::GameServers, so changing those would put the number prefix on
  // twice.
  m_Servers.clear();
  for (const auto& server : GlobalData::GameServers) {
    if (server) m_Servers.push_back(server->clone());
  }
  // Highest id first; servers with equal ids keep the gateway's order.
  std::stable_sort(m_Servers.begin(), m_Servers.end(),
                   [](const auto& a, const auto& b) { return a->serverId > b->serverId; });
  for (auto& server : m_Servers) {
    // Has to read the name before displayName() overwrites it, so that the global holds the plain
    // name without the number. The loop leaves the last clone's name there; setCurrentServerID()
    // below replaces it with the current server's when that id is listed.
    GlobalData::serverName = server->serverName;
    // -1 stands for no server chosen yet. The sort makes the first clone the one with the highest
    // id, so ids 3, 12 and 7 give 12, which is also saved. Later rounds then find an id set and
    // leave it alone.
    if (GlobalData::serverID == -1) {
      GlobalData::serverID = server->serverId;
      KeyValueStore::getInstance()->setIntegerForKey("ServerID", GlobalData::serverID);
    }
    server->serverName = displayName(*server);
  }

  m_ServerBoxUI = SelectServerUI::create();
  // Without the box the scene fails to build. openServerList() and closedServerList() rely on this
  // and use the pointer unchecked.
  if (m_ServerBoxUI == nullptr) return false;
  m_ServerBoxUI->m_OpenListCallback = [this](Ref*) { openServerList(); };
  addChild(m_ServerBoxUI);
  // Comes after the loop, which may only just have settled the id.
  m_ServerBoxUI->setCurrentServerID(GlobalData::serverID);
  return true;
}

void SelectServerScene::onEnter() {
  SceneBase::onEnter();
  GlobalData* data = GlobalData::getInstance();
  // Coming back from the game clears the old session's data first; init() must follow the reset,
  // not precede it. On the first visit there is no reset.
  if (!m_IsFirst) data->reset();
  if (BattleViews::m_BattleHeaderUI != nullptr) BattleViews::m_BattleHeaderUI->m_IsRestartHeart = true;
  data->init();

  SocketThread* link = SocketThread::getInstance();
  // Handlers left by an earlier scene would otherwise still fire here. The box installs its own
  // drop handler when a login starts.
  link->onConnected = nullptr;
  link->onConnectionClosed = nullptr;
  // Posted to the main thread by the link; a post that finds this scene gone does nothing.
  std::weak_ptr<const char> alive = getAliveToken();
  link->onConnectFailed = [this, alive] {
    // The handler stays on the link after this scene has gone, so the token is tested first:
    // isSceneRunning() may only be called on a living scene.
    if (alive.expired() || !isSceneRunning()) return;
    WaitProgress::Close();
    messageBox("连接服务器失败", "");
  };
}

void SelectServerScene::onExit() {
  SceneBase::onExit();
  TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
}

void SelectServerScene::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* node = dynamic_cast<Node*>(sender);
  if (node != nullptr && node->getTag() == COPYRIGHT_TAG) {
    if (CopyrightUI* copyright = CopyrightUI::create()) copyright->show();
  }
}

void SelectServerScene::openServerList() {
  // The name set at the end of this method marks an open list, so a second press while it is still
  // a child adds no other.
  if (getChildByName(ALL_SERVERS_NAME) != nullptr) return;
  AllServersUI* list = AllServersUI::create();
  if (list == nullptr) return;
  m_AllServersUI = list;
  // Plain pointers into m_Servers, which keeps ownership. They hold because the vector is filled
  // in init() and not changed afterwards.
  std::vector<Gate2ClientServerInfo*> servers;
  for (const auto& server : m_Servers) servers.push_back(server.get());
  list->setServers(servers);

  // Shrinks, fades and lifts the box by 10; closedServerList() plays the exact reverse, so
  // distance and duration must be changed in both places.
  m_ServerBoxUI->runAction(Spawn::create(FadeOut::create(kBoxMoveSeconds), ScaleTo::create(kBoxMoveSeconds, 0.0f),
                                         MoveBy::create(kBoxMoveSeconds, Vec2(0.0f, 10.0f))));
  list->m_SelectCallback = [this](int32_t id) { closedServerList(id); };
  addChild(list, ALL_SERVERS_Z);
  list->setName(ALL_SERVERS_NAME);
}

void SelectServerScene::closedServerList(int32_t serverId) {
  // Forgets the list without removing it from the scene.
  m_AllServersUI = nullptr;
  m_ServerBoxUI->runAction(Spawn::create(FadeIn::create(kBoxMoveSeconds), ScaleTo::create(kBoxMoveSeconds, 1.0f),
                                         MoveBy::create(kBoxMoveSeconds, Vec2(0.0f, -10.0f))));
  // The id is looked up in GlobalData::GameServers, not in the clones, and is saved there if it
  // differs from the current one.
  m_ServerBoxUI->setCurrentServerID(serverId);
}

void SelectServerScene::onWaitProgressTimeout() {
  // Giving up on the answer also closes the connection, so the abandoned login does not stay open
  // behind the box.
  GameNet::close();
  messageBox("登录失败，请稍后重试", "");
}

void SelectServerScene::onReciveMsg(Message* message) {
  if (message == nullptr) return;
  if (auto* error = dynamic_cast<ResErrorMessage*>(message)) {
    // This error code counts as a successful login: the player is marked as logged in and goes on
    // to create an actor.
    if (error->code == 10203) {
      SoundHelper::playMainBackgroundMusic();
      PlayerManager::Logined = true;
      if (CreateActorScene* next = CreateActorScene::create()) {
        SceneChange::fade(kActorFadeSeconds).to(next, "SelectServerScene");
      } else {
        log("SelectServerScene: the actor creation could not be built");
      }
      return;
    }
    if (const char* text = loginFailureText(error->code)) {
      messageBox(text, "");
      WaitProgress::Close();
    }
    return;
  }
  if (auto* info = dynamic_cast<ResPlayerInfoMessage*>(message)) {
    PlayerManager::Logined = true;
    SoundHelper::playMainBackgroundMusic();
    GlobalData::getInstance()->loadNewbieTipInfo();
    // The player in the message is preferred, then the manager's current one; with neither, id 0
    // is reported.
    PlayerInfo* player = info->player ? info->player.get() : PlayerManager::getCurrentPlayer();
    PlatformHelper::dataEyeLogin(std::to_string(player != nullptr ? player->playerId : 0));
    Switchboard::get().hub.openHub(0, SceneChange::cut());
    return;
  }
  if (auto* userCode = dynamic_cast<ResUserCodeMessage*>(message)) {
    log("User Login get usercode:%d", userCode->code);
  }
}
