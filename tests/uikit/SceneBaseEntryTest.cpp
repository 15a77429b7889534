/*
 * Puts test scenes and real game scenes on screen and checks what SceneBase does for them: the
 * back key, moving the shared battle views, a lost link, level-up guides and offline results. Most
 * reactions depend on the scene's shell kind, which must be set before the scene is entered. Scene
 * changes are counted through replaced scene factories, while Java calls and message boxes are
 * recorded. Much of the state lives in statics and singletons such as GlobalData, BattleViews and
 * SocketThread, so tests set the values they depend on. Scene changes and popups take engine time,
 * which is why most checks follow an advance().
 */
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "battle/OffLineBattleStatisticsUI.h"
#include "character/KongfuScene.h"
#include "hub/GameBattleUI.h"
#include "hub/MainScene.h"
#include "hub/NewbieGuideUI.h"
#include "platform/device/JniHelper.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/LoginMessages.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/WaitProgress.h"
#include "GameUiTestSupport.h"

namespace {

using testing_support::UiTestScene;
using uikit_test::GameUiTest;

class SceneBaseEntryTest : public GameUiTest {
 protected:
  // A game scene of the test kind, or one of the shell's scenes.
  UiTestScene* sceneOf(SceneBase::ShellKind kind) {
    UiTestScene* scene = UiTestScene::create();
    // Has to come before enter(), because what a scene installs and takes over on entry depends on
    // its kind.
    scene->shellKind = kind;
    return enter(scene);
  }
  // Counts the scenes the reactions change to.
  void installFactories() {
    // The factory stands in for the real server selection. The new scene carries the matching
    // kind, so its own entry behaves like a shell scene and kindOf() can recognise it.
    SceneBase::SelectServerSceneFactory = [this] {
      ++selectServerBuilt;
      UiTestScene* next = UiTestScene::create();
      next->shellKind = SceneBase::ShellKind::SelectServer;
      return next;
    };
    SceneBase::LoadingSceneFactory = [this] {
      ++loadingBuilt;
      UiTestScene* next = UiTestScene::create();
      next->shellKind = SceneBase::ShellKind::Loading;
      return next;
    };
  }
  void backKey() { engine.pressKey(platform::KeyCode::KEY_BACK); }
  // Gives None for a null scene and for one that is not a SceneBase, since dynamic_cast yields
  // null for both.
  static SceneBase::ShellKind kindOf(platform::Scene* scene) {
    auto* base = dynamic_cast<SceneBase*>(scene);
    return base != nullptr ? base->getShellKind() : SceneBase::ShellKind::None;
  }

  int selectServerBuilt = 0;
  int loadingBuilt = 0;
};

// ---- Back key ---------------------------------------------------------------------------------

TEST_F(SceneBaseEntryTest, BackKeyOnShellScenesEndsTheApplication) {
  const SceneBase::ShellKind kinds[] = {SceneBase::ShellKind::SelectServer, SceneBase::ShellKind::ActorCreation,
                                        SceneBase::ShellKind::NewbiePlot, SceneBase::ShellKind::Loading};
  int exits = 0;
  // ExitApplication is a static hook, so the installed one is kept and put back at the end of the
  // test.
  const auto installedExit = SceneBase::ExitApplication;
  SceneBase::ExitApplication = [&] { ++exits; };
  for (const SceneBase::ShellKind kind : kinds) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
    sceneOf(kind);
    // An open popup would take the back key on a game scene. On a shell scene the key must pass it
    // by and pop the scene instead.
    MessageUI* popup = MessageUI::Show("open", "");
    engine.advance(0.2);
    ASSERT_EQ(testing_support::UiHarness::popups(), std::vector<PopUI*>{popup});
    const size_t before = platform::Director::getInstance()->getSceneCount();
    backKey();
    EXPECT_NE(popup->getMask(), nullptr) << "the popup is not closed";
    engine.frame();
    EXPECT_LT(platform::Director::getInstance()->getSceneCount(), before);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded() || running() == nullptr);
    // Popping the last scene leaves the director without one, so the next kind needs a fresh scene
    // to start from.
    platform::Director::getInstance()->runWithScene(UiTestScene::create());
    engine.frame();
  }
  EXPECT_EQ(exits, 0) << "popping the scene is the way out, not the Java exit";
  SceneBase::ExitApplication = installedExit;
}

// While the spinner is up, the back key may neither close the popup nor exit. The same key press
// after Close() removes the popup, which shows that it was the spinner that held it back.
TEST_F(SceneBaseEntryTest, BackKeyUnderTheSpinnerKeepsTheGameAndItsPopups) {
  auto java = std::make_shared<platform::RecordingJavaSide>();
  platform::JniHelper::setJavaSide(java);
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  MessageUI* popup = MessageUI::Show("open", "");
  WaitProgress::Show();
  engine.advance(0.2);
  ASSERT_NE(scene->getChildByTag(WaitProgress::TAG), nullptr);
  backKey();
  ui.settle();
  EXPECT_FALSE(platform::Director::getInstance()->isEnded());
  EXPECT_EQ(running(), scene);
  EXPECT_EQ(testing_support::UiHarness::popups(), std::vector<PopUI*>{popup}) << "the request is still out";
  // The recording Java side notes every call, so an exit request would appear here by name.
  for (const auto& call : java->calls()) EXPECT_NE(call.methodName, "doExit");
  // Once the wait is over the key works as before.
  WaitProgress::Close();
  backKey();
  ui.settle();
  EXPECT_TRUE(testing_support::UiHarness::popups().empty());
  platform::JniHelper::setJavaSide(nullptr);
}

// One press takes one popup: the first press closes second and leaves first, the next press closes
// first. The scene itself stays, as there was a popup to close each time.
TEST_F(SceneBaseEntryTest, BackKeyClosesTheTopmostPopupOnly) {
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  MessageUI* first = MessageUI::Show("one", "");
  MessageUI* second = MessageUI::Show("two", "");
  engine.advance(0.2);
  ASSERT_EQ(testing_support::UiHarness::popups().size(), 2u);
  backKey();
  ui.settle();
  ASSERT_EQ(testing_support::UiHarness::popups(), std::vector<PopUI*>{first});
  (void)second;
  backKey();
  ui.settle();
  EXPECT_TRUE(testing_support::UiHarness::popups().empty());
  EXPECT_EQ(running(), scene);
}

TEST_F(SceneBaseEntryTest, BackKeyWithNothingOpenAsksJavaToExit) {
  auto java = std::make_shared<platform::RecordingJavaSide>();
  platform::JniHelper::setJavaSide(java);
  sceneOf(SceneBase::ShellKind::None);
  backKey();
  bool exited = false;
  for (const auto& call : java->calls()) exited = exited || call.methodName == "doExit";
  EXPECT_TRUE(exited);
  platform::JniHelper::setJavaSide(nullptr);
}

TEST_F(SceneBaseEntryTest, BackKeyAfterALostLinkGoesBackToLoading) {
  installFactories();
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  // A filler callback, set so that its clearing can be seen: the static callbacks must not outlive
  // the scene being left.
  EquipManager::showSmeltGuideUI = [] {};
  // With this flag set, the back key leads to the loading scene instead of asking Java to exit.
  scene->m_LinkLost = true;
  backKey();
  engine.advance(0.5);
  EXPECT_EQ(loadingBuilt, 1);
  EXPECT_EQ(kindOf(running()), SceneBase::ShellKind::Loading);
  EXPECT_FALSE(static_cast<bool>(EquipManager::showSmeltGuideUI));
  // The loading scene installs no link reaction of its own, so the slot stays empty after the
  // change.
  EXPECT_FALSE(static_cast<bool>(SocketThread::getInstance()->onConnectionClosed));
}

// ---- Battle views -----------------------------------------------------------------------------

TEST_F(SceneBaseEntryTest, BattleViewsMoveWithoutCleanupAndKeepTheirActions) {
  GlobalData::getInstance();  // the end of its login releases the views
  BattleViews::m_GameBattleUI = GameBattleUI::create();
  // The static pointers need a reference of their own, since the views are at times without a
  // parent, as on the server selection.
  BattleViews::m_GameBattleUI->retain();
  BattleViews::m_BattleHeaderUI = BattleSceneHeaderUI::create();
  BattleViews::m_BattleHeaderUI->retain();

  UiTestScene* first = sceneOf(SceneBase::ShellKind::None);
  ASSERT_EQ(BattleViews::m_GameBattleUI->getParent(), first);
  ASSERT_EQ(BattleViews::m_BattleHeaderUI->getParent(), first);
  // On ordinary scenes the panel is parked at x 2000, far outside the 720 wide window, so it stays
  // attached without being seen.
  EXPECT_FLOAT_EQ(BattleViews::m_GameBattleUI->getPositionX(), 2000.0f);
  // Ten seconds outlast the scene changes below, so the action must still be running after each of
  // them. A clean-up during a move would drop it.
  BattleViews::m_BattleHeaderUI->runAction(platform::MoveBy::create(10.0f, platform::Vec2(0.0f, 100.0f)));

  // Scenes change through a fade, as the bottom bar changes them.
  UiTestScene* second = UiTestScene::create();
  platform::Director::getInstance()->replaceScene(platform::TransitionFade::create(0.0f, second));
  engine.advance(0.1);
  EXPECT_EQ(BattleViews::m_GameBattleUI->getParent(), second);
  EXPECT_EQ(BattleViews::m_BattleHeaderUI->getParent(), second);
  EXPECT_EQ(BattleViews::m_BattleHeaderUI->getNumberOfRunningActions(), 1u);
  // A count of one action does not prove that it advances, so the height is compared across a
  // second on the new scene.
  const float y = BattleViews::m_BattleHeaderUI->getPositionY();
  engine.advance(1.0);
  EXPECT_GT(BattleViews::m_BattleHeaderUI->getPositionY(), y);

  // The header first, then the panel.
  auto& children = second->getChildren();
  // Gives a view's index in the child list, which allows the order of two views to be compared.
  auto at = [&](platform::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
  EXPECT_LT(at(BattleViews::m_BattleHeaderUI), at(BattleViews::m_GameBattleUI));

  // A plain replace cleans the scene it leaves; the views are out of that clean-up.
  UiTestScene* third = UiTestScene::create();
  platform::Director::getInstance()->replaceScene(third);
  engine.advance(0.1);
  EXPECT_EQ(BattleViews::m_BattleHeaderUI->getParent(), third);
  EXPECT_EQ(BattleViews::m_BattleHeaderUI->getNumberOfRunningActions(), 1u);

  // The shell's scenes leave them where they are; the battle scene takes the panel itself, in
  // sight.
  sceneOf(SceneBase::ShellKind::SelectServer);
  // Entering the shell scene did not adopt the panel, and the scene left before it no longer holds
  // it either.
  EXPECT_EQ(BattleViews::m_GameBattleUI->getParent(), nullptr);
  BattleScene* battle = enter(BattleScene::create(0));
  EXPECT_EQ(BattleViews::m_GameBattleUI->getParent(), battle);
  // The battle scene shows the panel, so its x goes from 2000 back to 0.
  EXPECT_FLOAT_EQ(BattleViews::m_GameBattleUI->getPositionX(), 0.0f);
}

// ---- Link ---------------------------------------------------------------------------------------

TEST_F(SceneBaseEntryTest, ClosedLinkOnAGameSceneReturnsToServerSelectionOnce) {
  installFactories();
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  auto keep = std::make_unique<platform::RefPtr<UiTestScene>>(scene);  // read after it leaves
  // A filler whose clearing is checked below, once the scene has changed.
  EquipManager::refreshTipBottom = [] {};
  SocketThread* link = SocketThread::getInstance();
  ASSERT_TRUE(static_cast<bool>(link->onConnectionClosed));
  // Kept in a local because the slot is emptied during the scene change, and the test still calls
  // this function afterwards.
  auto closed = link->onConnectionClosed.get();
  closed();  // posted: nothing happens before the main thread runs it
  EXPECT_FALSE(scene->m_LinkLost);
  // A second close before the first has been handled. Both are posted, yet there must be one scene
  // change and one message box.
  closed();
  engine.frame();
  EXPECT_TRUE(scene->m_LinkLost);
  engine.advance(0.1);
  EXPECT_EQ(selectServerBuilt, 1);
  EXPECT_EQ(kindOf(running()), SceneBase::ShellKind::SelectServer);
  ASSERT_EQ(platform::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::recordedMessageBoxes()[0].text, "与服务器断开连接");
  EXPECT_FALSE(static_cast<bool>(EquipManager::refreshTipBottom));
  EXPECT_FALSE(static_cast<bool>(link->onConnectionClosed));
  // The old scene is gone now; a late call from the link does nothing.
  keep.reset();
  engine.advance(0.5);
  // The function still exists although its scene is gone. It has to notice that and do nothing, so
  // the count stays at 1.
  closed();
  engine.advance(0.1);
  EXPECT_EQ(selectServerBuilt, 1);
}

// The requests still waiting went on the connection that is gone: they end at once, and with them
// the spinner, instead of after its time-out on the server selection.
TEST_F(SceneBaseEntryTest, ALostLinkEndsTheWaitsStillOutAndTheirSpinner) {
  installFactories();
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  // Without a captured link the send would be refused and there would be no wait to end.
  testing_support::CapturedLink link;
  PendingRequest wait;
  std::vector<PendingRequest::Outcome> seen;
  ASSERT_TRUE(wait.send(std::make_unique<ReqSellEquipMessage>(), AwaitedAnswer().success(5),
                        [&seen](PendingRequest::Outcome outcome, Message*) { seen.push_back(outcome); }));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  // Called directly rather than through the link's slot, so the reaction runs at once and no frame
  // is needed before the checks.
  scene->onConnectionClosed();
  // A lost link is reported to the sender with the same outcome as a time-out, so callers need no
  // case of their own for it.
  EXPECT_EQ(seen, std::vector<PendingRequest::Outcome>{PendingRequest::Outcome::TimedOut});
  EXPECT_FALSE(wait.isPending());
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(SceneBaseEntryTest, SubstituteNoticeReplacesTheLinkBox) {
  installFactories();
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  ResSubstituteMessage substitute;
  // The notice arrives before the link closes. The scene remembers it, and the close then shows
  // this text instead of the usual one, in a single box.
  scene->recv(&substitute);
  scene->onConnectionClosed();
  engine.advance(0.1);
  ASSERT_EQ(platform::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::recordedMessageBoxes()[0].text, "您的账号已在其它地方登录");
  EXPECT_EQ(selectServerBuilt, 1);
}

TEST_F(SceneBaseEntryTest, LoadingAndServerSelectionInstallNoLinkReactions) {
  installFactories();
  SocketThread* link = SocketThread::getInstance();
  for (auto kind : {SceneBase::ShellKind::Loading, SceneBase::ShellKind::SelectServer}) {
    // The slots are emptied before each scene enters, so anything found in them afterwards was
    // installed by that scene.
    link->onConnectionClosed = nullptr;
    link->onReconnectFailed = nullptr;
    UiTestScene* scene = sceneOf(kind);
    EXPECT_FALSE(static_cast<bool>(link->onConnectionClosed));
    EXPECT_FALSE(static_cast<bool>(link->onReconnectFailed));
    // Calling the empty slot must be harmless: the scene stays and its flag is untouched.
    link->onConnectionClosed();
    engine.advance(0.1);
    EXPECT_EQ(running(), scene);
    EXPECT_FALSE(scene->m_LinkLost);
  }
  EXPECT_EQ(selectServerBuilt, 0);
}

TEST_F(SceneBaseEntryTest, ReconnectFailureLogsOutAndChangesOnce) {
  installFactories();
  GlobalData::setLoginStatus(LOGIN_STATUS_IN_GAME);
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  scene->onReconnectFailed();
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
  // A second failure before the scene change has gone through. It shows its own box, hence two
  // boxes, but must not build a second server selection.
  scene->onReconnectFailed();
  engine.advance(0.5);
  EXPECT_EQ(selectServerBuilt, 1);
  ASSERT_EQ(platform::recordedMessageBoxes().size(), 2u);
  EXPECT_EQ(platform::recordedMessageBoxes()[0].text, "无法连接到服务器");
}

// ---- Level up and guides -----------------------------------------------------------------------

TEST_F(SceneBaseEntryTest, LevelUpLayerGoesAfterFourAndAHalfSeconds) {
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  scene->onPlayerUpgrade();
  platform::Node* layer = nullptr;
  for (platform::Node* child : scene->getChildren()) {
    // The level-up layer has no name to look for here, so it is found by its z-order of 60000.
    if (child->getLocalZOrder() == 60000) layer = child;
  }
  ASSERT_NE(layer, nullptr);
  // The two steps enclose the 4.5 seconds: at 4.3 the layer is still there, at 4.6 it is gone.
  engine.advance(4.3);
  EXPECT_EQ(layer->getParent(), scene);
  engine.advance(0.3);
  // Goes through the children again rather than using the old pointer, because the layer may have
  // been destroyed on removal.
  for (platform::Node* child : scene->getChildren()) EXPECT_NE(child->getLocalZOrder(), 60000);
}

TEST_F(SceneBaseEntryTest, LevelFiveOnTheHubBadgesKongfuAndGuidesOnce) {
  GlobalData::getInstance()->m_NewbieTipCounts[1] = 1;  // the hub's own first guide is seen
  MainScene* hub = enter(MainScene::create(0));
  engine.advance(0.6);  // the automatic activity list
  // Open popups are closed first, so that the hub is clear when the level-up comes.
  for (PopUI* popup : testing_support::UiHarness::popups()) popup->closeLayer();
  ui.settle();
  // The level has to be set before onPlayerUpgrade(), which takes no argument and goes by the
  // player's current level.
  setLevel(5);
  hub->onPlayerUpgrade();
  CustomButton* kongfu = hub->m_BottomBar->getButton(4);
  EXPECT_NE(kongfu->getChildByTag(5), nullptr);
  auto* guide = dynamic_cast<NewbieGuideUI*>(hub->getChildByName(NewbieGuideUI::NAME));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 2);
  EXPECT_EQ(guide->getTarget(), kongfu);
  // The guide counts as seen as soon as it is shown, without waiting for a tap.
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[2], 1);

  // Both marks are taken away and the upgrade is repeated. The badge comes back each time, while
  // the guide is held back by its count of 1.
  guide->removeFromParent();
  kongfu->removeChildByTag(5);
  hub->onPlayerUpgrade();
  EXPECT_NE(kongfu->getChildByTag(5), nullptr);
  EXPECT_EQ(hub->getChildByName(NewbieGuideUI::NAME), nullptr);
}

// The same level leads to different guides: step 13 on the battle scene, and step 12 on the hub,
// pointing at button 1 of the bottom bar.
TEST_F(SceneBaseEntryTest, LevelSevenGuidesByScene) {
  setLevel(7);
  BattleScene* battle = enter(BattleScene::create(0));
  battle->onPlayerUpgrade();
  auto* guide = dynamic_cast<NewbieGuideUI*>(battle->getChildByName(NewbieGuideUI::NAME));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 13);

  // Marks the activity list as already shown, so it does not open by itself on entering the hub.
  GlobalData::IsAutoShowActivityed = true;
  MainScene* hub = enter(MainScene::create(0));
  hub->onPlayerUpgrade();
  guide = dynamic_cast<NewbieGuideUI*>(hub->getChildByName(NewbieGuideUI::NAME));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 12);
  EXPECT_EQ(guide->getTarget(), hub->m_BottomBar->getButton(1));
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[12], 1);
}

TEST_F(SceneBaseEntryTest, ASceneOfNoHooksGuidesToTheBottomBarOnLevelUp) {
  const struct {
    int level;
    int button;  // of the bottom bar
    int step;
  } cases[] = {{5, 4, 2}, {7, 1, 12}, {8, 0, 22}, {9, 1, 10}, {11, 0, 18}};
  GlobalData* data = GlobalData::getInstance();
  for (const auto& c : cases) {
    // The counts live in GlobalData and carry over between cases, so the step is made unseen
    // again.
    data->m_NewbieTipCounts[c.step] = 0;
    // Marks the following step as seen, to check that showing this one makes it unseen again. For
    // level 7, count 12 goes from 0 to 1 and count 13 from 1 to 0. Step 2 is left out, as it
    // resets no follower here.
    if (c.step != 2) data->m_NewbieTipCounts[c.step + 1] = 1;
    UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
    auto* bar = SceneBottomBar::create(10);
    // The default guide points at a button of the scene's bottom bar, so the bar has to be there
    // before the level-up.
    scene->addChild(bar);
    setLevel(c.level);
    scene->onPlayerUpgrade();
    auto* guide = dynamic_cast<NewbieGuideUI*>(scene->getChildByName(NewbieGuideUI::NAME));
    ASSERT_NE(guide, nullptr) << c.level;
    EXPECT_EQ(guide->getStep(), c.step) << c.level;
    EXPECT_EQ(guide->getTarget(), bar->getButton(c.button)) << c.level;
    EXPECT_EQ(data->m_NewbieTipCounts[c.step], 1) << c.level;
    // The step that follows shows again.
    if (c.step != 2) {
      EXPECT_EQ(data->m_NewbieTipCounts[c.step + 1], 0) << c.level;
    }
  }
  // The hub's own tips and the guild badge have no default: only the level-up layer.
  for (int level : {12, 18, 20}) {
    UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
    scene->addChild(SceneBottomBar::create(10));
    setLevel(level);
    scene->onPlayerUpgrade();
    // The guides for these levels belong to the hub, so a scene without hooks shows none even
    // though it has a bottom bar.
    EXPECT_EQ(scene->getChildByName(NewbieGuideUI::NAME), nullptr) << level;
  }
}

TEST_F(SceneBaseEntryTest, TheHubPutsItsOwnTipsAndTheGuildBadgeIntoTheLevelUp) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[1] = 1;  // the hub's own first guide is seen
  GlobalData::IsAutoShowActivityed = true;
  const struct {
    int level;
    int step;  // the hub's tip, in place of the bar guide one below it
  } cases[] = {{8, 23}, {11, 19}};
  // At level 8 the hub shows step 23 where a plain scene shows 22, and at level 11 step 19 instead
  // of 18. These tips point at no button, so the target is null.
  for (const auto& c : cases) {
    // A new hub for each case, so a guide left from the case before can't be mistaken for the new
    // one.
    MainScene* hub = enter(MainScene::create(0));
    setLevel(c.level);
    hub->onPlayerUpgrade();
    auto* guide = dynamic_cast<NewbieGuideUI*>(hub->getChildByName(NewbieGuideUI::NAME));
    ASSERT_NE(guide, nullptr) << c.level;
    EXPECT_EQ(guide->getStep(), c.step) << c.level;
    EXPECT_EQ(guide->getTarget(), nullptr) << c.level;
  }
  MainScene* hub = enter(MainScene::create(0));
  setLevel(20);
  hub->onPlayerUpgrade();
  EXPECT_TRUE(GlobalData::GangNew);
  // The badge sits on the guild entry of the hub itself and not on the bottom bar.
  EXPECT_NE(hub->getChildByTag(MainScene::GUILD_ENTRY_TAG)->getChildByTag(SceneBottomBar::BADGE_TAG), nullptr);
}

TEST_F(SceneBaseEntryTest, TheKongfuSceneBadgesItsButtonButGuidesNotToIt) {
  // Step 2 is made unseen, so a missing guide can't be explained by its having been shown before.
  GlobalData::getInstance()->m_NewbieTipCounts[2] = 0;
  setLevel(5);
  KongfuScene* kongfu = enter(KongfuScene::create(false));
  kongfu->onPlayerUpgrade();
  EXPECT_NE(kongfu->m_BottomBar->getButton(4)->getChildByTag(SceneBottomBar::BADGE_TAG), nullptr);
  EXPECT_EQ(kongfu->getChildByName(NewbieGuideUI::NAME), nullptr);
  // Still 0: the guide has not been used up here and can appear on another scene.
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[2], 0);
}

// ---- Hub popups and offline results -------------------------------------------------------------

TEST_F(SceneBaseEntryTest, OfflineResultIsHeldOnShellScenesAndShownOnTheHub) {
  // A shell scene opens no report. It stores the result in GlobalData, where a later one replaces
  // the earlier, so value1 ends as 1 and not 0.
  UiTestScene* select = sceneOf(SceneBase::ShellKind::SelectServer);
  ResOffLineResultMessage first;
  first.value1 = 0;
  select->recv(&first);
  ResOffLineResultMessage second;
  second.value1 = 1;
  select->recv(&second);
  ASSERT_NE(GlobalData::getInstance()->m_OffLineResult, nullptr);
  EXPECT_EQ(GlobalData::getInstance()->m_OffLineResult->value1, 1);

  enter(MainScene::create(0));
  // The hub opens the report after a delay: it is not there at 0.3 seconds and is there at 0.7.
  engine.advance(0.3);
  EXPECT_EQ(testing_support::UiHarness::findPopup<OffLineBattleStatisticsUI>(), nullptr);
  engine.advance(0.4);
  auto* report = testing_support::UiHarness::findPopup<OffLineBattleStatisticsUI>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->getTitleFrame(), "quiteFightReport.png");
  // The stored result is taken out when the report opens, so entering the hub again does not show
  // it twice.
  EXPECT_EQ(GlobalData::getInstance()->m_OffLineResult, nullptr);
}

TEST_F(SceneBaseEntryTest, RepeatedOfflineResultOpensOneReportWhileItIsUp) {
  UiTestScene* scene = sceneOf(SceneBase::ShellKind::None);
  const auto reports = [] {
    size_t count = 0;
    for (PopUI* popup : testing_support::UiHarness::popups()) {
      if (dynamic_cast<OffLineBattleStatisticsUI*>(popup) != nullptr) ++count;
    }
    return count;
  };
  ResOffLineResultMessage result;
  result.value1 = 1;
  // Each delivery gets its own clone, which lives until the end of the statement. Both arrive
  // before any engine time passes, so the second must notice the report that the first has just
  // asked for.
  scene->recv(result.clone().get());
  scene->recv(result.clone().get());
  engine.advance(0.3);
  EXPECT_EQ(reports(), 1u);

  // Once the report is closed the next result opens its own.
  testing_support::UiHarness::findPopup<OffLineBattleStatisticsUI>()->closeLayer();
  // Gives the closed report time to leave the scene; until then it would still count as up.
  engine.advance(0.3);
  scene->recv(result.clone().get());
  engine.advance(0.3);
  EXPECT_EQ(reports(), 1u);
}

}  // namespace
