/*
 * Checks that ShellLinks::install connects the lower layers to the features above them. The first
 * test gathers the function slots of several classes as pairs of name and filled state, then
 * reports the empty ones. The second calls the CarriedViews slots for real and follows the battle
 * views from before a login, through GlobalData's init, to its destruction.
 */
#include "app/ShellLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/AppTestFixture.h"
#include "app/NativeCodeHelper.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "battle/model/ExchangeManager.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "hub/GameBattleUI.h"
#include "inventory/model/PropsManager.h"
#include "net/GameMsgRecver.h"
#include "net/MessageHandleManager.h"
#include "uikit/CarriedViews.h"
#include "uikit/PaymentLinks.h"
#include "uikit/SceneBase.h"

namespace {

using app_test::AppTest;

// F is deduced from the slot's own type, so slots with different signatures fit into one list. The
// slot is only tested for a target and never called.
template <class F>
std::pair<const char*, bool> filled(const char* name, const std::function<F>& link) {
  return {name, static_cast<bool>(link)};
}

// Every link and sink by which a floor below the shell reaches a feature above it.
TEST(ShellLinksTest, InstallFillsEveryLinkAndSink) {
  // Has to run before the list is built, because each pair keeps the state its slot had at that
  // moment.
  ShellLinks::install();
  const GlobalData::FeatureLinks& data = GlobalData::featureLinks();
  const MessageHandleManager::ScreenSinks& dispatcher = MessageHandleManager::screenSinks();
  const GameMsgRecver::Sinks& receiver = GameMsgRecver::sinks();
  const auto& scenes = NativeCodeHelper::loginScenes;
  const std::vector<std::pair<const char*, bool>> links = {
      filled("GlobalData createMarquee", data.createMarquee),
      filled("GlobalData releaseMarquee", data.releaseMarquee),
      filled("GlobalData buildBattleViews", data.buildBattleViews),
      filled("GlobalData releaseBattleViews", data.releaseBattleViews),
      filled("GlobalData destroyBattleModel", data.destroyBattleModel),
      filled("GlobalData clearTipRefreshers", data.clearTipRefreshers),
      filled("GlobalData showChatOffLine", data.showChatOffLine),
      filled("GlobalData showNoticeTip", data.showNoticeTip),
      filled("GlobalData startBuffCountdown", data.startBuffCountdown),
      filled("GlobalData stopBuffCountdown", data.stopBuffCountdown),
      filled("dispatcher attributeTips", dispatcher.attributeTips),
      filled("dispatcher chatLine", dispatcher.chatLine),
      filled("receiver showNotice", receiver.showNotice),
      filled("receiver propsRow", receiver.propsRow),
      filled("CarriedViews views", CarriedViews::views),
      filled("CarriedViews reset", CarriedViews::reset),
      filled("PaymentLinks sendPurchase", PaymentLinks::sendPurchase),
      filled("PaymentLinks handleOrder", PaymentLinks::handleOrder),
      filled("PaymentLinks reportPaySuccess", PaymentLinks::reportPaySuccess),
      filled("GangManager showTip", GangManager::showTip),
      filled("PropsManager showTip", PropsManager::showTip),
      filled("ExchangeManager showMessageBox", ExchangeManager::showMessageBox),
      filled("login createLoadingScene", scenes.createLoadingScene),
      filled("login createSelectServerScene", scenes.createSelectServerScene),
      filled("login isLoginScene", scenes.isLoginScene),
      filled("SceneBase LoadingSceneFactory", SceneBase::LoadingSceneFactory),
      filled("SceneBase SelectServerSceneFactory", SceneBase::SelectServerSceneFactory),
      filled("SceneBase ExitApplication", SceneBase::ExitApplication),
  };
  // EXPECT lets the loop go on after a failure, so one run names every empty slot.
  for (const auto& [name, isFilled] : links) EXPECT_TRUE(isFilled) << name;
}

using ShellLinksViewsTest = AppTest;

// The scene base parks the header below the panel, and a relogin empties the header.
TEST_F(ShellLinksViewsTest, TheScenesCarryTheBattleViewsOfTheLogin) {
  // Calling an empty std::function throws, so the slots must be filled before views() and reset()
  // are used.
  ShellLinks::install();
  // Without a login there are still two entries, the header's place first and the panel's second,
  // both null.
  EXPECT_EQ(CarriedViews::views(), (std::vector<platform::Node*>{nullptr, nullptr}));
  CarriedViews::reset();  // no header: nothing to empty

  // This step creates both views.
  GlobalData::getInstance()->init();
  // These two assertions give the comparison below its meaning: with null pointers on both sides
  // it would pass without any view.
  ASSERT_NE(BattleViews::m_BattleHeaderUI, nullptr);
  ASSERT_NE(BattleViews::m_GameBattleUI, nullptr);
  EXPECT_EQ(CarriedViews::views(),
            (std::vector<platform::Node*>{BattleViews::m_BattleHeaderUI, BattleViews::m_GameBattleUI}));

  // The slot reads the pointers anew at each call, so after the destruction it gives nulls again
  // instead of the views of the ended login.
  GlobalData::destroyInstance();
  EXPECT_EQ(CarriedViews::views(), (std::vector<platform::Node*>{nullptr, nullptr}));
}

}  // namespace
