/*
 * Drives the server-selection scene through the fixture's engine harness, from the sorted list to
 * the login on the chosen game server. Tests fill GlobalData::GameServers and the stored
 * "ServerID", open the scene, press its widgets and then read labels, message boxes, spinner,
 * login status and the frames a test peer recorded. That state is global, so it has to be in place
 * before the scene opens. The connect runs on a thread of its own and its result is taken over on
 * a later frame, which is why many checks run frames before they look.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoginScreensFixture.h"
#include "app/AllServersUI.h"
#include "app/CopyrightUI.h"
#include "app/CreateActorScene.h"
#include "app/LoadingScene.h"
#include "app/SelectServerScene.h"
#include "app/SelectServerUI.h"
#include "net/ResPonseThread.h"
#include "net/SilentPeer.h"
#include "hub/MainScene.h"
#include "platform/device/AudioPlayer.h"
#include "platform/engine/Transition.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "social/model/TeamManager.h"
#include "support/DialogHarness.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "uikit/MessageTip.h"
#include "uikit/SoundHelper.h"

using app_test::gameServer;
using platform::ControlButton;
using platform::Label;
using platform::Node;

namespace {

// Common ground for the tests here: listServers fills the global list, open makes and runs the
// scene, boxLine and boxLabel read the server box, and pressLogin carries a press through to the
// end of its connect.
class SelectServerSceneTest : public app_test::LoginScreensTest {
 protected:
  // The gateway's list in its own order.
  static void listServers(const std::string& host, int port) {
    // Clearing first keeps the list at these three records. The ids 3, 101, 7 are neither rising
    // nor falling, so a test can tell the list's own order from a sorted one, and 101 is the one
    // id whose display number differs from it.
    GlobalData::GameServers.clear();
    GlobalData::GameServers.push_back(gameServer(3, "青龙", host, port));
    GlobalData::GameServers.push_back(gameServer(101, "白虎", host, port));
    GlobalData::GameServers.push_back(gameServer(7, "朱雀", host, port));
  }

  // GlobalData exists from launch and reads the stored server id when it is made.
  SelectServerScene* open(bool isFirst = true) {
    GlobalData::getInstance();
    return run(SelectServerScene::create(isFirst));
  }

  // The texts of the label line in the server box: name, state (and the hint).
  static std::vector<std::string> boxLine(SelectServerScene* scene) {
    // The first getServerBox gives the SelectServerUI, the second the pressable box inside it. A
    // missing line gives an empty vector, so a comparison with expected texts fails instead of
    // crashing.
    Node* line = scene->getServerBox()->getServerBox()->getChildByTag(SelectServerUI::LINE_TAG);
    return line != nullptr ? testing_support::UiHarness::texts(line) : std::vector<std::string>{};
  }

  // Gives null for a missing line, an index past the last child, or a child that is no Label, so
  // callers assert on the result before they use it.
  static Label* boxLabel(SelectServerScene* scene, size_t index) {
    Node* line = scene->getServerBox()->getServerBox()->getChildByTag(SelectServerUI::LINE_TAG);
    if (line == nullptr || index >= line->getChildren().size()) return nullptr;
    return dynamic_cast<Label*>(line->getChildren()[index]);
  }

  // Presses the login button and lets the frames run until the connect it asked for has come
  // back (the link connects on its own thread).
  bool pressLogin(SelectServerScene* scene) {
    // False means the press was not taken or the connect did not end within ten seconds. True says
    // only that no connect is under way any more: it also comes back when the connect failed or
    // when none was started, so each test checks the outcome itself.
    if (!ui.widgets().press(scene->getServerBox()->getLoginButton())) return false;
    return testing_support::waitUntil([scene] { return !scene->getServerBox()->isConnecting(); },
                                      std::chrono::seconds(10), [this] { engine.frame(); });
  }
};

// Ids from 1 to 100 show as they are, higher ones start again, so 101 shows 1 and 250 shows 50,
// and ids below 1 show 1. 100 stays 100, which a plain remainder would turn into 0. The display
// name puts this number before "服" and the server's name.
TEST_F(SelectServerSceneTest, DisplayNumbersFollowTheIdRule) {
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {7, 7}, {100, 100}, {101, 1}, {250, 50},
                                                  {0, 1}, {-4, 1}};
  for (const auto& c : cases) EXPECT_EQ(SelectServerScene::displayNumber(c.first), c.second) << c.first;
  EXPECT_EQ(SelectServerScene::displayName(*gameServer(101, "白虎", "", 0)), "1服 白虎");
}

// Nothing is stored under "ServerID" here, so the scene picks the highest id and stores it. The
// order goes by the real id and not by the number shown: 101 leads although it reads "1服".
TEST_F(SelectServerSceneTest, ServersAreSortedDownwardsAndAFirstRunTakesTheHighest) {
  listServers("10.0.0.1", 9000);
  SelectServerScene* scene = open();

  std::vector<int> ids;
  std::vector<std::string> names;
  for (const auto& server : scene->getServers()) {
    ids.push_back(server->serverId);
    names.push_back(server->serverName);
  }
  // The gateway's order 3, 101, 7 has become 101, 7, 3, and the scene's records carry the display
  // names. Index 1 of the global list is still 白虎 under its bare name, so neither the sorting nor
  // the renaming reached the gateway's records.
  EXPECT_EQ(ids, (std::vector<int>{101, 7, 3}));
  EXPECT_EQ(names, (std::vector<std::string>{"1服 白虎", "7服 朱雀", "3服 青龙"}));
  // The gateway's own records keep their names.
  EXPECT_EQ(GlobalData::GameServers[1]->serverName, "白虎");

  // The global name stays the bare one; the number is added only for display. The middle text of
  // the box line is the state, which is empty for a server chosen this way.
  EXPECT_EQ(GlobalData::serverID, 101);
  EXPECT_EQ(GlobalData::serverName, "白虎");
  EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("ServerID", -1), 101);
  EXPECT_EQ(scene->getServerBox()->getServerId(), 101);
  EXPECT_EQ(boxLine(scene), (std::vector<std::string>{"1服 白虎", "", " 点击换区"}));
  EXPECT_EQ(scene->getVersionLabel()->getString(), "版本号:2.9.0");
}

// With a stored id that matches no record, the box falls back to the last record in the gateway's
// order. That is 7 here, while the last one after sorting would be 3.
TEST_F(SelectServerSceneTest, AStoredServerNoLongerListedShowsTheLastOneAsNewAndLoginEntersIt) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  listServers(link.peer().host(), link.peer().port());
  // This has to come before open(), which makes GlobalData if need be and with it reads the stored
  // id.
  platform::KeyValueStore::getInstance()->setIntegerForKey("ServerID", 55);
  SelectServerScene* scene = open();

  EXPECT_EQ(boxLine(scene), (std::vector<std::string>{"7服 朱雀", "(新服)", " 点击换区"}));
  ASSERT_NE(boxLabel(scene, 1), nullptr);
  EXPECT_EQ(boxLabel(scene, 1)->getTextColor(), platform::Color4B(0, 255, 0, 255));
  // Showing the fallback does not choose it: the global id stays 55 until the login button is
  // pressed, and only then becomes 7, the id the login message carries.
  EXPECT_EQ(GlobalData::serverID, 55);

  ASSERT_TRUE(pressLogin(scene));
  auto login = link.request<ReqAndroidQuickLoginMessage>(0);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->serverId, 7);
  EXPECT_EQ(GlobalData::serverID, 7);
}

// No list is filled in, so the line holds the "no server" text and an empty state, without the
// hint to change servers. Both presses are still accepted, but no list opens, no spinner comes up
// and the login status stays at none.
TEST_F(SelectServerSceneTest, AnEmptyListOpensNothingAndFindsNoServer) {
  SelectServerScene* scene = open();
  EXPECT_EQ(boxLine(scene), (std::vector<std::string>{"无可用服务器", ""}));
  ASSERT_TRUE(ui.widgets().press(scene->getServerBox()->getServerBox()));
  EXPECT_EQ(scene->getChildByName(SelectServerScene::ALL_SERVERS_NAME), nullptr);
  ASSERT_TRUE(pressLogin(scene));
  EXPECT_FALSE(spinnerShowing());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
}

// Goes from the box to the full list and back: the list opens above the scene while the box
// shrinks to nothing, and a tap on a row closes the list, stores the choice and brings the box
// back to full size.
TEST_F(SelectServerSceneTest, TheFullListShowsStatesAndATapPicksAServer) {
  GlobalData::GameServers.clear();
  GlobalData::GameServers.push_back(gameServer(3, "青龙", "10.0.0.1", 9000));
  GlobalData::GameServers.push_back(gameServer(101, "白虎", "10.0.0.1", 9000));
  // The empty host is what makes this server show as under maintenance in the rows below.
  GlobalData::GameServers.push_back(gameServer(7, "朱雀", "", 9000));
  SelectServerScene* scene = open();
  ASSERT_TRUE(ui.widgets().press(scene->getServerBox()->getServerBox()));
  auto* list = dynamic_cast<AllServersUI*>(scene->getChildByName(SelectServerScene::ALL_SERVERS_NAME));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getLocalZOrder(), SelectServerScene::ALL_SERVERS_Z);
  // The box shrinks over several frames; 0.4 seconds is enough for it to reach scale 0. The same
  // wait follows the tap, for the way back to 1.
  engine.advance(0.4);
  EXPECT_FLOAT_EQ(scene->getServerBox()->getScale(), 0.0f);

  std::vector<std::string> rows;
  for (Node* row : list->getContainer()->getChildren()) {
    rows.push_back(std::to_string(row->getTag()));
    for (const auto& text : testing_support::UiHarness::texts(row)) {
      // A row becomes its tag, which is the server id, followed by its texts that are not empty,
      // so one string checks id, name and state together.
      if (!text.empty()) rows.back() += " " + text;
    }
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"101 1服 白虎 (新服)", "7 7服 朱雀 (维护中)", "3 3服 青龙 (爆满)"}));
  // The list opens at its top.
  EXPECT_FLOAT_EQ(list->getScrollView()->getContentOffset().y,
                  list->getScrollView()->getViewSize().height - list->getContainer()->getContentSize().height);

  Node* third = list->getContainer()->getChildByTag(3);
  ASSERT_NE(third, nullptr);
  const platform::Vec2 at = testing_support::WidgetHarness::centreOf(third);
  // A drag of 10 or more only scrolls.
  engine.drag(at, at + platform::Vec2(0.0f, 30.0f));
  // The drag moved 30, well past the limit of 10. The list must still be open and the choice still
  // 101, the one made when the scene opened.
  engine.advance(0.5);
  ASSERT_NE(scene->getChildByName(SelectServerScene::ALL_SERVERS_NAME), nullptr);
  EXPECT_EQ(GlobalData::serverID, 101);

  // The drag may have left the content shifted, so it goes back to its top position before the
  // tap, and the row's centre is worked out afresh instead of reusing the earlier point.
  list->getScrollView()->setContentOffset(
      platform::Vec2(0.0f, list->getScrollView()->getViewSize().height - list->getContainer()->getContentSize().height));
  engine.tap(testing_support::WidgetHarness::centreOf(third));
  // The list goes away at once, both as a child and as the scene's pointer to it, so no frame is
  // needed before these two checks. Only the box's scaling takes time.
  EXPECT_EQ(scene->getChildByName(SelectServerScene::ALL_SERVERS_NAME), nullptr);
  EXPECT_EQ(scene->getAllServersUI(), nullptr);
  EXPECT_EQ(GlobalData::serverID, 3);
  EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("ServerID", -1), 3);
  EXPECT_EQ(boxLine(scene), (std::vector<std::string>{"3服 青龙", "", " 点击换区"}));
  engine.advance(0.4);
  EXPECT_FLOAT_EQ(scene->getServerBox()->getScale(), 1.0f);
}

TEST_F(SelectServerSceneTest, ThePublicationButtonShowsOnlyForTheNamedChannels) {
  struct Case {
    const char* platforms;
    const char* channel;
    bool shown;
  };
  // The rows fit channel times 100 plus 42, looked up in the list: channel 3 gives 342 and channel
  // 5 gives 542, while 4 gives 442, which is not listed. 42949673 gives 4294967342; cut to 32 bits
  // that would be 46, so the last row fails if the sum wraps. An empty list or an empty channel
  // shows nothing.
  const Case cases[] = {{"342;542", "3", true}, {"342;542", "5", true}, {"342;542", "4", false},
                        {"", "3", false},       {"342", "", false},
                        // Computed in 64 bits: no wrap onto a small platform number.
                        {"4294967342", "42949673", true}, {"46", "42949673", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectServerScene::showsCopyright(c.platforms, c.channel), c.shown) << c.platforms << " " << c.channel;
  }

  // Both values are set before the scene is opened. For a channel that is not listed the button
  // still exists under its tag and is only invisible.
  GlobalData::showCopyrightPlatforms = "342;542";
  GlobalData::channelID = "4";
  SelectServerScene* hidden = open();
  EXPECT_FALSE(hidden->getChildByTag(SelectServerScene::COPYRIGHT_TAG)->isVisible());

  // A second scene is opened for the new channel instead of expecting the first to follow the
  // change.
  GlobalData::channelID = "3";
  SelectServerScene* shown = open();
  auto* button = dynamic_cast<ControlButton*>(shown->getChildByTag(SelectServerScene::COPYRIGHT_TAG));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  // Drops the calls recorded so far, so that the check at the end can only be met by a sound from
  // this press or after it.
  platform::AudioPlayer::getInstance()->clearCalls();
  ASSERT_TRUE(ui.widgets().press(button));
  engine.advance(0.2);
  EXPECT_NE(PopUI::getPopUI<CopyrightUI*>(), nullptr);
  EXPECT_FALSE(platform::AudioPlayer::getInstance()->calls().empty());
}

TEST_F(SelectServerSceneTest, TheSceneTakesNoTipsAndAReturnResetsTheLogin) {
  // Sets up the state of a player coming back from the game, logged in and with the heartbeat on.
  // Opening with false must put both back, or the next login would start from an old status.
  GlobalData::getInstance()->init();
  GlobalData::setLoginStatus(LOGIN_STATUS_IN_GAME);
  GlobalData::EnableHeart = true;
  open(false);
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
  EXPECT_FALSE(GlobalData::EnableHeart);
  EXPECT_EQ(MessageTip::Show("提示", MessageTip::NOTICE_COLOR, 1.0f), nullptr);
}

TEST_F(SelectServerSceneTest, AFailedConnectClosesTheSpinnerOnlyWhileTheSceneIsUp) {
  open();
  WaitProgress::Show();
  engine.frame();
  // Called directly, in place of a real failing connect. The box is there at once, but the spinner
  // is closed only by the next frame, hence the frame before that check.
  SocketThread::getInstance()->onConnectFailed();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"连接服务器失败"}));
  engine.frame();
  EXPECT_FALSE(spinnerShowing());

  platform::clearRecordedMessageBoxes();
  // Once another scene has taken over, the same call must show nothing. The recorded boxes are
  // cleared first, so an empty list proves that.
  switchScene();
  engine.advance(0.1);
  SocketThread::getInstance()->onConnectFailed();
  EXPECT_TRUE(boxes().empty());
}

// ---- the game-server login ----------------------------------------------------------------------

// The login button returns while the connect to a game server that never answers is under way;
// a second press meanwhile asks for nothing, and the failure box comes on a frame after the
// attempt ended.
TEST_F(SelectServerSceneTest, TheLoginButtonNeverWaitsForTheGameServersConnect) {
  // Three lifetimes are nested here: the peer outlives the link, and the guard, declared last, is
  // destroyed first, so LoadingScene lets go of the link before the link itself is gone.
  net_test::SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = LinkTiming().scaled(0.01);
  // Set after the scaling, so the attempt lasts a full 800 ms. That is long enough to tell a press
  // that returns at once from one that waits for the connect.
  timing.connectTimeout = std::chrono::milliseconds(800);
  SocketThread link(timing);
  LoadingScene::setLink(&link, nullptr);
  struct LinkGuard {
    ~LinkGuard() { LoadingScene::setLink(nullptr, nullptr); }
  } guard;
  listServers("127.0.0.1", silent.port);
  // A value other than the 2 expected at the end, so the test can see when the attempt's result is
  // taken over.
  GlobalData::ipFamily = 10;
  SelectServerScene* scene = open();
  testing_support::LogCapture logs;
  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  ASSERT_TRUE(ui.widgets().press(scene->getServerBox()->getLoginButton()));
  EXPECT_LT(Clock::now() - before, timing.connectTimeout);
  EXPECT_TRUE(scene->getServerBox()->isConnecting());
  // The button accepts this press while the first connect is still running, yet no box, spinner or
  // change of status follows. The count of log lines at the end shows that it started no second
  // attempt.
  ASSERT_TRUE(ui.widgets().press(scene->getServerBox()->getLoginButton()));
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(spinnerShowing());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
  // No frame runs during this wait. The log line shows that the attempt has ended on its own
  // thread, while the box and ipFamily must stay as they were, because the scene takes the result
  // over only when frames run again.
  ASSERT_TRUE(testing_support::waitUntil([&logs] { return logs.contains("socket错误"); }, std::chrono::seconds(10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(GlobalData::ipFamily, 10);
  ASSERT_TRUE(testing_support::waitUntil([] { return !boxes().empty(); }, std::chrono::seconds(5), [this] { engine.frame(); }));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"无法连接到游戏服务器,请检查网络连接"}));
  EXPECT_EQ(GlobalData::ipFamily, 2);
  EXPECT_FALSE(scene->getServerBox()->isConnecting());
  EXPECT_TRUE(scene->getServerBox()->getLoginButton()->isEnabled());
  EXPECT_FALSE(spinnerShowing());
  // One attempt for the two presses.
  size_t attempts = 0;
  // The comparison adds 1 for each line holding the error text and 0 for the others.
  for (const std::string& line : logs.lines()) attempts += line.find("socket错误") != std::string::npos;
  EXPECT_EQ(attempts, 1u);
}

// Starts each test with the scene open, three servers that all lead to the test's peer, and 101
// chosen. The captured link already holds one connection, so the login's own is the second.
class GameServerLoginTest : public SelectServerSceneTest {
 protected:
  void SetUp() override {
    SelectServerSceneTest::SetUp();
    // A failed assertion here leaves SetUp early, and gtest then skips the test body, so no test
    // runs with a null m_scene.
    ASSERT_TRUE(m_link.connected());
    listServers(m_link.peer().host(), m_link.peer().port());
    GlobalData::channelID = "3";
    GlobalData::OpenId = "open-7";
    GlobalData::AuthCode = "secret-auth-9f";
    m_scene = open();
  }

  SelectServerScene* m_scene = nullptr;
  testing_support::CapturedLink m_link;
};

TEST_F(GameServerLoginTest, LoginEmptiesTheStoresReconnectsAndSendsTheQuickLogin) {
  // Fills the player and team stores with data of an earlier session, so that the zero and null
  // checks after the press show a real clearing.
  PlayerManager::updatePlayerData(app_test::playerRecord(88, 1).get());
  PlayerManager::Logined = true;
  ASSERT_NE(PlayerManager::getCurrentPlayer(), nullptr);
  TeamManager::init();
  TeamManager::setFightPower(900);

  testing_support::LogCapture logs;
  ASSERT_TRUE(pressLogin(m_scene));
  EXPECT_EQ(PlayerManager::getCurrentPlayer(), nullptr);
  EXPECT_FALSE(PlayerManager::Logined.load());
  EXPECT_EQ(TeamManager::getFightPower(), 0);
  TeamManager::Release();

  // A request the scene queued on the gateway's connection before the press may leave first.
  size_t index = 0;
  // The lambda changes index by reference, so when the wait succeeds index points at the login
  // frame and the lines below can use it.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    const auto frames = m_link.peer().frames();
    for (index = 0; index < frames.size(); ++index) {
      if (frames[index].id == ReqAndroidQuickLoginMessage::_ID) return true;
    }
    return false;
  }));
  auto login = m_link.request<ReqAndroidQuickLoginMessage>(index);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->serverId, 101);
  EXPECT_EQ(login->channelId, "3");
  EXPECT_EQ(login->openId, "open-7");
  EXPECT_EQ(login->authCode, "secret-auth-9f");
  // Connections count from 0: number 0 is the one the fixture opened, number 1 the one made for
  // this login.
  EXPECT_EQ(login->fixedCode, 42);
  // A new connection carried it.
  EXPECT_EQ(m_link.peer().frames()[index].connection, 1);
  EXPECT_TRUE(spinnerShowing());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_SENT);
  EXPECT_EQ(GlobalData::ipFamily, 2);
  EXPECT_TRUE(logs.contains("send login msg:selectServerUI,0"));
  // The log may name the message that was sent, but must not contain the authentication code it
  // carried.
  EXPECT_FALSE(logs.contains("secret-auth-9f"));
}

// Code 10203 is the one refusal that leads on: the player counts as logged in, the main music
// starts, and the next frame runs a fade. After 0.4 seconds the fade is over and the creation
// scene itself is running.
TEST_F(GameServerLoginTest, NoCharacterOpensActorCreationThroughAFade) {
  ASSERT_TRUE(pressLogin(m_scene));
  dispatch(app_test::errorCode(10203));
  EXPECT_TRUE(PlayerManager::Logined.load());
  EXPECT_EQ(platform::AudioPlayer::getInstance()->getBackgroundMusicFile(), SoundHelper::getMainBackgroundMusicName());
  engine.frame();
  EXPECT_NE(dynamic_cast<platform::TransitionFade*>(running()), nullptr);
  engine.advance(0.4);
  EXPECT_NE(dynamic_cast<CreateActorScene*>(running()), nullptr);
}

// The record alone completes the login. Status and report to the Java side are there right after
// the dispatch, while the hub replaces the scene on the next frame.
TEST_F(GameServerLoginTest, ThePlayerRecordOpensTheHubAndReportsTheLogin) {
  ASSERT_TRUE(pressLogin(m_scene));
  dispatch(app_test::playerRecord(90001, 2));
  EXPECT_TRUE(PlayerManager::Logined.load());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_IN_GAME);
  EXPECT_EQ(javaCalls("dataEyeLogin"), (std::vector<std::string>{"90001"}));
  engine.frame();
  EXPECT_NE(dynamic_cast<MainScene*>(running()), nullptr);
}

// No login is pressed, because the open scene handles the codes by itself. Each round clears the
// boxes and shows a new spinner, so a box or spinner from the code before cannot satisfy the
// checks.
TEST_F(GameServerLoginTest, EachRefusalShowsItsBoxAndClosesTheSpinner) {
  const std::vector<std::pair<int, std::string>> cases = {{10204, "登录失败，用户不存在"},
                                                          {10002, "登录失败，禁止登陆"},
                                                          {10051, "登录失败，角色账号错误"},
                                                          {10004, "登录失败，登录信息验证失败"},
                                                          {10003, "登录失败，登录玩家数量达到上限"}};
  for (const auto& c : cases) {
    platform::clearRecordedMessageBoxes();
    WaitProgress::Show();
    engine.frame();
    ASSERT_TRUE(spinnerShowing());
    dispatch(app_test::errorCode(c.first));
    EXPECT_EQ(boxes(), std::vector<std::string>{c.second}) << c.first;
    engine.frame();
    EXPECT_FALSE(spinnerShowing()) << c.first;
  }
  // Any other code leaves the spinner to its time-out.
  platform::clearRecordedMessageBoxes();
  WaitProgress::Show();
  engine.frame();
  dispatch(app_test::errorCode(10999));
  engine.frame();
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(spinnerShowing());
  EXPECT_EQ(running(), m_scene);
}

TEST_F(GameServerLoginTest, AnUnansweredLoginTimesOutAfterFifteenSecondsAndDropsTheLink) {
  ASSERT_TRUE(pressLogin(m_scene));
  // Waits for the login's connection to reach the peer, so that the last check has a second
  // connection to see closed.
  ASSERT_TRUE(m_link.peer().waitForConnections(2));
  // The two steps end half a second before and half a second after the fifteen-second limit. On
  // the time-out the client closes connection 1, so a late answer cannot arrive on it.
  engine.advance(14.5);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(spinnerShowing());
  engine.advance(1.0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"登录失败，请稍后重试"}));
  EXPECT_FALSE(spinnerShowing());
  EXPECT_TRUE(m_link.peer().waitForClientClosed(1));
}

// The server-selection scene listens to no drop of its own: one during the game-server login
// gets the lost-link box and the return to the selection, instead of a spinner waiting for an
// answer that cannot come (or a hub on a dead link).
TEST_F(GameServerLoginTest, ADropDuringTheLoginShowsTheLostLinkBoxAndReturnsToTheSelection) {
  // The factory is a global, so the guard puts the saved one back even when an assertion leaves
  // the test early.
  struct FactoryGuard {
    std::function<platform::Scene*()> saved = SceneBase::SelectServerSceneFactory;
    ~FactoryGuard() { SceneBase::SelectServerSceneFactory = saved; }
  } guard;
  SceneBase::SelectServerSceneFactory = [] { return SelectServerScene::create(false); };
  // A receive side, which notices the drop as the game's does.
  ResPonseThread receiver(LinkTiming().scaled(0.01));
  SocketThread::getInstance()->setReceiver(&receiver);
  receiver.start(SocketThread::getInstance());
  testing_support::LogCapture logs;
  ASSERT_TRUE(pressLogin(m_scene));
  // The drop must hit a login already under way, so the test first makes sure that a frame has
  // arrived and the spinner is up.
  ASSERT_TRUE(m_link.peer().waitForFrames(1));
  ASSERT_TRUE(spinnerShowing());
  m_link.peer().drop(false);
  // Frames at about the pace of real ones: the receive thread notices the drop in its own time.
  ASSERT_TRUE(testing_support::waitUntil([] { return !boxes().empty(); }, std::chrono::seconds(10), [this] {
    engine.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"与服务器断开连接"}));
  EXPECT_TRUE(logs.contains("SelectServerUI: the link to the game server dropped"));
  engine.frame();
  EXPECT_FALSE(spinnerShowing());
  auto* again = dynamic_cast<SelectServerScene*>(running());
  ASSERT_NE(again, nullptr);
  // The return makes a new selection scene instead of going on with the old one, and the shared
  // link is left without a handler for closed connections.
  EXPECT_NE(again, m_scene);
  EXPECT_FALSE(static_cast<bool>(SocketThread::getInstance()->onConnectionClosed));
}

TEST_F(GameServerLoginTest, AnOldClientOrAnUnreachableServerOnlyShowsABox) {
  GlobalData::IsOldVersion = true;
  ASSERT_TRUE(pressLogin(m_scene));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"客户端版本太旧，请先更新客户端"}));
  // Still only the fixture's connection: the version check comes before any connect.
  EXPECT_EQ(m_link.peer().connectionCount(), 1u);
  GlobalData::IsOldVersion = false;

  platform::clearRecordedMessageBoxes();
  testing_support::LoopbackPeer closed;
  // The port is read while the peer is still listening, then the peer is made to refuse. Every
  // record gets this port, so the login fails whichever server is chosen. The scene is already
  // open, so the login must take the address from the global records at the press.
  const int port = closed.port();
  closed.refuse();
  for (auto& server : GlobalData::GameServers) server->port = port;
  ASSERT_TRUE(pressLogin(m_scene));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"无法连接到游戏服务器,请检查网络连接"}));
  EXPECT_FALSE(spinnerShowing());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
  EXPECT_TRUE(m_scene->getServerBox()->getLoginButton()->isEnabled());
}

}  // namespace
