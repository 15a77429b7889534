/*
 * Connects function slots declared in other modules to the scenes, views and managers that do the
 * work. install() runs one helper per area, and the modules call through the slots later, for
 * instance when SelectServerScene opens the hub by way of the switchboard. The battle views are
 * looked up at the time of each call, so the slots follow views that are built and released during
 * play. install() has to run before the first use of a slot.
 */
#include "app/ShellLinks.h"

#include "app/LoadingScene.h"
#include "app/NativeCodeHelper.h"
#include "app/PayOrder.h"
#include "app/PlatformHelper.h"
#include "app/SelectServerScene.h"
#include "battle/BattleSlots.h"
#include "character/CharacterSlots.h"
#include "events/EventsSlots.h"
#include "guild/GuildSlots.h"
#include "hub/HubSlots.h"
#include "inventory/InventorySlots.h"
#include "shop/ShopSlots.h"
#include "social/SocialSlots.h"
#include "battle/model/BattleManager.h"
#include "battle/model/ExchangeManager.h"
#include "guild/model/GangManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/MessageBox.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "core/GlobalData.h"
#include "hub/BulletinUI.h"
#include "hub/GameBattleUI.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "platform/labels/RichText.h"
#include "net/GameMsgRecver.h"
#include "net/MessageHandleManager.h"
#include "uikit/AttributeTipUI.h"
#include "uikit/CarriedViews.h"
#include "uikit/MessageTip.h"
#include "uikit/PaymentLinks.h"
#include "uikit/SceneBase.h"
#include "uikit/Switchboard.h"

namespace {

// A server notice or a result code's text, floating over the scene.
void showNoticeTip(const std::string& text) { MessageTip::ShowNotice(text); }

// The battle header and the lower panel travel with the player from scene to scene.
void linkCarriedViews() {
  // Builds the list afresh on each call, so it names the views that exist at that moment. Either
  // entry can be null, and the caller has to allow for that.
  CarriedViews::views = [] {
    return std::vector<platform::Node*>{BattleViews::m_BattleHeaderUI, BattleViews::m_GameBattleUI};
  };
  // Resets the header only; the lower panel is left as it is.
  CarriedViews::reset = [] {
    if (BattleViews::m_BattleHeaderUI != nullptr) BattleViews::m_BattleHeaderUI->reset();
  };
}

void linkLoginScenes() {
  NativeCodeHelper::loginScenes.createLoadingScene = [](bool isFirst) -> platform::Scene* {
    return LoadingScene::create(isFirst);
  };
  NativeCodeHelper::loginScenes.createSelectServerScene = [](bool isFirst) -> platform::Scene* {
    return SelectServerScene::create(isFirst);
  };
  // Judges by shell kind, not by concrete class. The cast gives null for a null scene or one that
  // is not a SceneBase, and both count as no login scene.
  NativeCodeHelper::loginScenes.isLoginScene = [](platform::Scene* scene) {
    const auto* base = dynamic_cast<SceneBase*>(scene);
    return base != nullptr && (base->getShellKind() == SceneBase::ShellKind::Loading ||
                               base->getShellKind() == SceneBase::ShellKind::SelectServer);
  };
  // These two factories pass false, the value for a return from the game. For the server selection
  // that makes onEnter() reset GlobalData, which it does not do on a first visit.
  SceneBase::LoadingSceneFactory = []() -> platform::Scene* { return LoadingScene::create(false); };
  SceneBase::SelectServerSceneFactory = []() -> platform::Scene* { return SelectServerScene::create(false); };
  SceneBase::ExitApplication = [] { PlatformHelper::doExit(); };
}

void linkGlobalData() {
  GlobalData::FeatureLinks& links = GlobalData::featureLinks();
  // Called for its side effect of bringing the instance into being; the returned value is not
  // needed.
  links.createMarquee = [] { BulletinUI::getInstance(); };
  links.releaseMarquee = [] { BulletinUI::releaseInstance(); };
  links.buildBattleViews = &BattleViews::build;
  links.releaseBattleViews = &BattleViews::release;
  links.startBuffCountdown = &BattleViews::startBuffCountdown;
  links.stopBuffCountdown = &BattleViews::stopBuffCountdown;
  // Deleting a null pointer does nothing, so this also holds when there is no battle model.
  links.destroyBattleModel = [] { delete BattleManager::peekInstance(); };
  // Afterwards neither manager has a refresher to call until a new one is set.
  links.clearTipRefreshers = [] {
    EquipManager::refreshTipBottom = nullptr;
    TaskManager::refreshTip = nullptr;
  };
  links.showChatOffLine = [] {
    // Read when the notice is due and not at install time, when the panel may not exist yet.
    // Without a panel the notice is dropped.
    GameBattleUI* panel = BattleViews::m_GameBattleUI;
    if (panel == nullptr) return;
    auto* line = platform::RichElementText::create(2, platform::Color3B(0, 0, 0), 255,
                                                   "您已关闭聊天，如需聊天，请在挂机设置中打开聊天。",
                                                   "DroidSansFallback", 22);
    panel->addMsg({line}, BATTLE_UI_PRIVATE);
  };
  // The same function serves the receiver's showNotice below, so a change to showNoticeTip()
  // alters both.
  links.showNoticeTip = showNoticeTip;
}

// What the stores show goes through the UI kit, installed here so that no store draws.
void linkStoreSinks() {
  // Captures nothing, so the copies stored in the two managers stay valid after this function
  // returns. Both managers' tips share this colour and duration argument.
  const auto storeTip = [](const std::string& text) { MessageTip::Show(text, platform::Color3B(230, 205, 153), 1.0f); };
  GangManager::showTip = storeTip;
  PropsManager::showTip = storeTip;
  // Exchange texts open a message box instead of floating as a tip.
  ExchangeManager::showMessageBox = [](const std::string& text) { platform::messageBox(text, ""); };
}

// Each feature fills the switchboard's section of its own screens.
void fillSwitchboard() {
  // Must be a reference: the fill functions write into the shared board, and a copy would be
  // thrown away with the slots still unset there.
  Switchboard& board = Switchboard::get();
  fillHubSlots(board.hub);
  fillCharacterSlots(board.character);
  fillBattleSlots(board.battle);
  fillInventorySlots(board.inventory);
  fillGuildSlots(board.guild);
  fillSocialSlots(board.social);
  fillEventsSlots(board.events);
  fillShopSlots(board.shop);
}

// What the dispatcher and the scene's receiver show: attribute tips, chat lines on the lower panel,
// server notices naming items from the props table.
void linkReceiveSinks() {
  // A reference for the same reason as the switchboard: the assignments have to reach the
  // dispatcher's own sinks.
  MessageHandleManager::ScreenSinks& dispatcher = MessageHandleManager::screenSinks();
  dispatcher.attributeTips = [](const std::vector<AttributeUpgrade>& changes) { AttributeTipUI::show(changes); };
  dispatcher.chatLine = [](ResMsgMessage* message) {
    // Without the lower panel there is nowhere to show the line.
    if (GameBattleUI* panel = BattleViews::m_GameBattleUI) panel->ReciveChatMsg(message);
  };
  GameMsgRecver::Sinks& receiver = GameMsgRecver::sinks();
  receiver.showNotice = showNoticeTip;
  // Lets the receiver look up a props row by its id through PropsManager, with the lookup made
  // anew for each request.
  receiver.propsRow = [](int configId) { return PropsManager::getBaseData(configId); };
}

// The purchase pages hand their orders over through the shell's payment guard.
void linkPayment() {
  // The request is owned by a unique_ptr and can only be moved, so the caller gives it up here and
  // PayOrder takes it over. The other two slots need no such step and point straight at their
  // functions.
  PaymentLinks::sendPurchase = [](std::unique_ptr<Message> request) { return PayOrder::sendPurchase(std::move(request)); };
  PaymentLinks::handleOrder = &PayOrder::handlePayOrder;
  PaymentLinks::reportPaySuccess = &PayOrder::reportPaySuccess;
}

}  // namespace

// The helpers shown here mostly store functions for later and do not depend on one another's
// results. A new slot belongs in the helper for its area, and a new helper must be called from
// here or its slots stay unset.
void ShellLinks::install() {
  linkLoginScenes();
  linkCarriedViews();
  linkGlobalData();
  linkStoreSinks();
  fillSwitchboard();
  linkReceiveSinks();
  linkPayment();
}
