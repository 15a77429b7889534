#include "app/ShellLinks.h"

#include "app/LoadingScene.h"
#include "app/NativeCodeHelper.h"
#include "app/PlatformHelper.h"
#include "app/SelectServerScene.h"
#include "battle/model/BattleManager.h"
#include "battle/model/BattlePlayer.h"
#include "battle/model/ExchangeManager.h"
#include "guild/model/GangManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/MessageBox.h"
#include "battle/BattleSceneHeaderUI.h"
#include "core/GlobalData.h"
#include "hub/BulletinUI.h"
#include "hub/GameBattleUI.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "platform/base/Log.h"
#include "platform/labels/RichText.h"
#include "net/GameMsgRecver.h"
#include "net/MessageHandleManager.h"
#include "uikit/AttributeTipUI.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneBase.h"

namespace {

// A server notice or a result code's text, floating over the scene.
void showNoticeTip(const std::string& text) { MessageTip::Show(text, MessageTip::NOTICE_COLOR, 1.0f); }

void linkLoginScenes() {
  NativeCodeHelper::loginScenes.createLoadingScene = [](bool isFirst) -> platform::Scene* {
    return LoadingScene::create(isFirst);
  };
  NativeCodeHelper::loginScenes.createSelectServerScene = [](bool isFirst) -> platform::Scene* {
    return SelectServerScene::create(isFirst);
  };
  NativeCodeHelper::loginScenes.isLoginScene = [](platform::Scene* scene) {
    const auto* base = dynamic_cast<SceneBase*>(scene);
    return base != nullptr && (base->getShellKind() == SceneBase::ShellKind::Loading ||
                               base->getShellKind() == SceneBase::ShellKind::SelectServer);
  };
  SceneBase::LoadingSceneFactory = []() -> platform::Scene* { return LoadingScene::create(false); };
  SceneBase::SelectServerSceneFactory = []() -> platform::Scene* { return SelectServerScene::create(false); };
  SceneBase::ExitApplication = [] { PlatformHelper::doExit(); };
}

void releaseBattleViews(GlobalData& data) {
  if (data.m_BattleHeaderUI != nullptr) {
    data.m_BattleHeaderUI->removeFromParentAndCleanup(true);
    data.m_BattleHeaderUI->release();
    data.m_BattleHeaderUI = nullptr;
  }
  if (data.m_GameBattleUI != nullptr) {
    data.m_GameBattleUI->removeFromParentAndCleanup(true);
    data.m_GameBattleUI->release();
    data.m_GameBattleUI = nullptr;
  }
}

// The two views that live for a whole login, the battle model's log callbacks drawing on them, and
// the cultivation-buff timer node under the panel.
void buildBattleViews(GlobalData& data) {
  data.m_GameBattleUI = GameBattleUI::create();
  if (data.m_GameBattleUI != nullptr) data.m_GameBattleUI->retain();
  data.m_BattleHeaderUI = BattleSceneHeaderUI::create();
  if (data.m_BattleHeaderUI != nullptr) data.m_BattleHeaderUI->retain();
  if (data.m_GameBattleUI == nullptr || data.m_BattleHeaderUI == nullptr) {
    platform::log("GlobalData: the battle views could not be built");
  }

  BattleManager* battle = BattleManager::getInstance();
  BattlePlayer* player = battle != nullptr ? battle->getBattlePlayer() : nullptr;
  if (player != nullptr) {
    GlobalData* self = &data;
    player->logBattleStart = [self](VsInfoLog* wave) { self->logBattleStart(wave); };
    player->showBattleRound = [self](Huihe* round) { self->showBattleRound(round); };
    player->showFightLog = [self](FigtLog* action) { self->showFightLog(action); };
    battle->logSearchOpponent = [self]() { self->logSearchOpponent(); };
    battle->logOpponentNotFound = [self]() { self->logOpponentNotFound(); };
    battle->showReadySpecialBattle = [self]() { self->showReadySpecialBattle(); };
    player->showBattleSceneName = [self](BattleData* battleData) { self->showBattleSceneName(battleData); };
    player->logBattleResult = [self](BattleData* battleData) { self->logBattleResult(battleData); };
    battle->showBattleCountdown = [self](int32_t seconds) { self->showBattleCountdown(seconds); };
  }

  data.buffTimeNode = nullptr;
  if (data.m_GameBattleUI != nullptr) {
    data.buffTimeNode = platform::Node::create();
    data.m_GameBattleUI->addChild(data.buffTimeNode);
  }
}

void linkGlobalData() {
  GlobalData::FeatureLinks& links = GlobalData::featureLinks();
  links.createMarquee = [] { BulletinUI::getInstance(); };
  links.releaseMarquee = [] { BulletinUI::releaseInstance(); };
  links.buildBattleViews = buildBattleViews;
  links.releaseBattleViews = releaseBattleViews;
  links.destroyBattleModel = [] { delete BattleManager::peekInstance(); };
  links.clearTipRefreshers = [] {
    EquipManager::refreshTipBottom = nullptr;
    TaskManager::refreshTip = nullptr;
  };
  links.showChatOffLine = [](GlobalData& data) {
    if (data.m_GameBattleUI == nullptr) return;
    auto* line = platform::RichElementText::create(2, platform::Color3B(0, 0, 0), 255,
                                                   "您已关闭聊天，如需聊天，请在挂机设置中打开聊天。",
                                                   "DroidSansFallback", 22);
    data.m_GameBattleUI->addMsg({line}, BATTLE_UI_PRIVATE);
  };
  links.showNoticeTip = showNoticeTip;
}

// What the stores show goes through the UI kit, installed here so that no store draws.
void linkStoreSinks() {
  const auto storeTip = [](const std::string& text) { MessageTip::Show(text, platform::Color3B(230, 205, 153), 1.0f); };
  GangManager::showTip = storeTip;
  PropsManager::showTip = storeTip;
  ExchangeManager::showMessageBox = [](const std::string& text) { platform::messageBox(text, ""); };
}

// What the dispatcher and the scene's receiver show: attribute tips, chat lines on the lower panel,
// server notices naming items from the props table.
void linkReceiveSinks() {
  MessageHandleManager::ScreenSinks& dispatcher = MessageHandleManager::screenSinks();
  dispatcher.attributeTips = [](const std::vector<AttributeUpgrade>& changes) { AttributeTipUI::show(changes); };
  dispatcher.chatLine = [](ResMsgMessage* message) {
    // Without the lower panel there is nowhere to show the line.
    if (GameBattleUI* panel = GlobalData::getInstance()->m_GameBattleUI) panel->ReciveChatMsg(message);
  };
  GameMsgRecver::Sinks& receiver = GameMsgRecver::sinks();
  receiver.showNotice = showNoticeTip;
  receiver.propsRow = [](int configId) { return PropsManager::getBaseData(configId); };
}

}  // namespace

void ShellLinks::install() {
  linkLoginScenes();
  linkGlobalData();
  linkStoreSinks();
  linkReceiveSinks();
}
