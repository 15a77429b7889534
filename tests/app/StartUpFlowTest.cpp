// The start of the client end to end: the delegate's launch, the splash, the loading scene's
// connection to a scripted gateway on the loopback interface, the updater against a loopback
// resource server, the eight sheets, the data loader, the Java login and the gateway's answers up
// to the server selection; and the loading scene made again for a new login.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/SplashScene.h"
#include "app/StartUpFixture.h"
#include "hub/PublicNoticeUI.h"
#include "platform/engine/Transition.h"
#include "platform/nodes/ProgressTimer.h"
#include "protocol/AccountMessages.h"
#include "protocol/ByteBuf.h"
#include "protocol/ServerListMessages.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using startup_test::StartUpTest;
using testing_support::LogCapture;
using testing_support::LoopbackPeer;

class StartUpFlowTest : public StartUpTest {
 protected:
  void SetUp() override {
    StartUpTest::SetUp();
    AppSettings::ResourceHost = "127.0.0.1";
    AppSettings::ResourcePort = m_http.port();
    GlobalData::channelID = "3";
    useOwnLink();
    pointGatewayAt(m_gateway);
  }

  // The frames of one id that reached the gateway, decoded.
  template <class M>
  std::vector<std::unique_ptr<M>> received() const {
    std::vector<std::unique_ptr<M>> found;
    for (const auto& frame : m_gateway.frames()) {
      if (frame.id != M::_ID) continue;
      ByteBuf buf;
      if (!frame.body.empty()) buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
      auto message = std::make_unique<M>();
      message->read_from(buf);
      found.push_back(std::move(message));
    }
    return found;
  }
  template <class M>
  bool waitFor(size_t count) {
    return runUntil([this, count] { return received<M>().size() >= count; });
  }
  bool answer(Message& message) { return m_gateway.send(LoopbackPeer::responseFrame(message)); }
  // The link up as a finished launch leaves it, the first connect's own callback run: its post
  // must not reach the scene the test shows next.
  void connectAsAtLaunch() {
    bool up = false;
    m_link->onConnected = [&up] { up = true; };
    GameNet::conn(*m_link, *m_receiver, m_gateway.host(), m_gateway.port(), m_gateway.family());
    ASSERT_TRUE(runUntil([&up] { return up; }));
    m_link->onConnected = nullptr;
  }

  static std::unique_ptr<ResVersionMessage> version(int16_t resVersion) {
    auto message = std::make_unique<ResVersionMessage>();
    message->resVersion = resVersion;
    message->clientVersion = 8;
    message->serverType = 1;
    return message;
  }
  static std::vector<int32_t> keptServers() {
    std::vector<int32_t> ids;
    for (const auto& server : GlobalData::GameServers) ids.push_back(server->serverId);
    return ids;
  }

  LoopbackPeer m_gateway;
  testing_support::LoopbackHttpServer m_http;
};

TEST_F(StartUpFlowTest, FirstLaunchReachesTheServerSelectionThroughTheGateway) {
  m_http.setRoute("/qfjylAndroidUniteSrc/1/Index.xml",
                  {200,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>platform</key>"
                   "<string>0</string><key>content</key><dict></dict></dict></plist>\n",
                   true});
  LogCapture log;
  launch();
  engine.advance(2.4);
  auto* loading = runningAs<LoadingScene>();
  ASSERT_NE(loading, nullptr);

  // The updater asks the gateway for the version as soon as the link is up.
  ASSERT_TRUE(waitFor<ReqCheckVersionMessage>(1));
  EXPECT_EQ(received<ReqCheckVersionMessage>()[0]->channelCode, 60003);
  ASSERT_TRUE(answer(*version(1)));
  ASSERT_TRUE(runUntil([&log] { return log.contains("upgradefinish  1"); }));

  // Two seconds later the other seven sheets load one after another, then the loader runs.
  std::vector<float> bar;
  platform::ProgressTimer* progress = loading->getProgressBar();
  engine.advance(1.9);
  EXPECT_FALSE(log.contains("loadedResource:"));
  ASSERT_TRUE(runUntil([&] {
    bar.push_back(progress->getPercentage());
    return javaCalls("doLogin") == 1 && progress->getPercentage() >= 100.0f;
  }));
  std::vector<std::string> sheetsLoaded;
  for (const std::string& line : log.lines()) {
    if (line.rfind("loadedResource:", 0) == 0) sheetsLoaded.push_back(line);
  }
  EXPECT_EQ(sheetsLoaded, (std::vector<std::string>{"loadedResource:1", "loadedResource:2", "loadedResource:3",
                                                    "loadedResource:4", "loadedResource:5", "loadedResource:6",
                                                    "loadedResource:7"}));
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_GT(std::count_if(bar.begin(), bar.end(), [](float p) { return p > 78.0f && p < 100.0f; }), 0);
  EXPECT_FALSE(DataManager::IsRunning());
  for (const DataManager::Store& store : DataManager::stores()) EXPECT_TRUE(store.exists()) << store.name;
  engine.advance(1.0);
  EXPECT_EQ(javaCalls("doLogin"), 1u);

  // The Java side's login result logs in to the gateway on a fresh connection.
  NativeCodeHelper::onGetAuthCode("3", "open-1", "auth-secret");
  ASSERT_TRUE(waitFor<ReqAgentLoginNewMessage>(1));
  const auto logins = received<ReqAgentLoginNewMessage>();
  EXPECT_EQ(logins[0]->fixedCode, 42);
  EXPECT_EQ(logins[0]->channelCode, 60003);
  EXPECT_EQ(m_gateway.frames().back().connection, 1);

  ResUserCodeMessage code;
  code.code = 100;
  auto notice = std::make_unique<ResNoticeMessage>();
  notice->notices.push_back(std::make_unique<NoticeInfo>());
  notice->notices[0]->title = "开服公告";
  auto list = std::make_unique<ResServerListMessage>();
  for (int32_t id : {0, 3, 5}) {
    list->servers.push_back(std::make_unique<Gate2ClientServerInfo>());
    list->servers.back()->serverId = id;
  }
  ASSERT_TRUE(answer(code));
  ASSERT_TRUE(answer(*notice));
  ASSERT_TRUE(answer(*list));
  ASSERT_TRUE(runUntil([] { return keptServers() == std::vector<int32_t>{3, 5}; }));
  ASSERT_NE(PopUI::getPopUI<PublicNoticeUI*>(), nullptr);
  EXPECT_EQ(GlobalData::getInstance()->m_Notice->title, "开服公告");
  EXPECT_EQ(running(), loading);

  PopUI::getPopUI<PublicNoticeUI*>()->closeLayer();
  engine.advance(0.6);
  EXPECT_EQ(running() != nullptr ? running()->getName() : "", "selection");
  EXPECT_EQ(m_selectionsMade, std::vector<bool>{true});
  EXPECT_EQ(javaCalls("doLogin"), 1u);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("auth-secret"), std::string::npos) << line;
  EXPECT_TRUE(m_gateway.problems().empty());
}

TEST_F(StartUpFlowTest, ANewLoginReconnectsAndGoesFromTheUpdaterStraightToTheJavaLogin) {
  // The state a finished launch leaves: the link up and a player in game.
  connectAsAtLaunch();
  director()->runWithScene(platform::Scene::create());
  GlobalData::getInstance();
  GlobalData::setLoginStatus(LOGIN_STATUS_IN_GAME);
  NativeCodeHelper::loginScenes.createLoadingScene = [](bool isFirst) { return LoadingScene::create(isFirst); };

  LogCapture log;
  NativeCodeHelper::relogin();
  engine.frame();
  auto* loading = runningAs<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->isFirst());
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_NONE);
  EXPECT_TRUE(m_gateway.waitForConnections(2));

  ASSERT_TRUE(waitFor<ReqCheckVersionMessage>(1));
  ASSERT_TRUE(answer(*version(0)));
  ASSERT_TRUE(runUntil([this] { return javaCalls("doLogin") == 1; }));
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 100.0f);
  EXPECT_TRUE(log.contains("connect server suc isfirst = false"));
  engine.advance(3.0);
  EXPECT_FALSE(log.contains("loadedResource:"));
  EXPECT_FALSE(DataManager::IsRunning());
  EXPECT_FALSE(DataManager::stores().front().exists());
  EXPECT_EQ(javaCalls("doLogin"), 1u);
}

}  // namespace

namespace {

// A drop while the loading scene waits on the gateway (for the version answer, then for the
// answers to the channel login) shows the lost-link box and starts the waiting step again,
// instead of leaving the player on the loading screen.
TEST_F(StartUpFlowTest, ADropWhileTheLoadingSceneWaitsOnTheGatewayShowsTheBoxAndAsksAgain) {
  connectAsAtLaunch();
  director()->runWithScene(platform::Scene::create());
  GlobalData::getInstance();
  NativeCodeHelper::loginScenes.createLoadingScene = [](bool isFirst) { return LoadingScene::create(isFirst); };
  platform::clearRecordedMessageBoxes();
  auto boxes = [] {
    std::vector<std::string> texts;
    for (const auto& box : platform::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  };

  LogCapture log;
  NativeCodeHelper::relogin();
  engine.frame();
  ASSERT_NE(runningAs<LoadingScene>(), nullptr);
  ASSERT_TRUE(waitFor<ReqCheckVersionMessage>(1));

  // The scene base's own lost-link box may come first: the retry is the loading scene's, so the
  // clock moves on only once the scene has seen the drop.
  auto dropsSeen = [&log] {
    size_t seen = 0;
    for (const std::string& line : log.lines()) seen += line.find("LoadingScene: the link dropped") != std::string::npos;
    return seen;
  };
  m_gateway.drop(false);
  ASSERT_TRUE(runUntil([&] { return !boxes().empty() && dropsSeen() >= 1; }));
  EXPECT_EQ(boxes(), std::vector<std::string>{"与服务器断开连接"});
  engine.advance(LoadingScene::LOGIN_RETRY_SECONDS + 0.1);
  ASSERT_TRUE(waitFor<ReqCheckVersionMessage>(2)) << "the version is asked again on a new connection";
  ASSERT_TRUE(answer(*version(0)));
  ASSERT_TRUE(runUntil([this] { return javaCalls("doLogin") == 1; }));

  m_gateway.drop(false);
  ASSERT_TRUE(runUntil([&] { return boxes().size() == 2 && dropsSeen() >= 2; }));
  EXPECT_EQ(boxes().back(), "与服务器断开连接");
  engine.advance(LoadingScene::LOGIN_RETRY_SECONDS + 0.1);
  EXPECT_TRUE(runUntil([this] { return javaCalls("doLogin") == 2; })) << "the channel login is asked again";
  EXPECT_EQ(running(), runningAs<LoadingScene>());
  EXPECT_EQ(boxes().size(), 2u);
}

}  // namespace

namespace {

// A reconnection that fails while the loading scene waits on the gateway (the new login's own,
// then the channel login's) is met as a drop: the lost-link box, and the step asked again.
TEST_F(StartUpFlowTest, AFailedReconnectWhileTheLoadingSceneWaitsShowsTheBoxAndAsksAgain) {
  connectAsAtLaunch();
  director()->runWithScene(platform::Scene::create());
  GlobalData::getInstance();
  NativeCodeHelper::loginScenes.createLoadingScene = [](bool isFirst) { return LoadingScene::create(isFirst); };
  platform::clearRecordedMessageBoxes();
  auto boxes = [] {
    std::vector<std::string> texts;
    for (const auto& box : platform::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  };

  m_gateway.refuse();
  NativeCodeHelper::relogin();
  engine.frame();
  ASSERT_NE(runningAs<LoadingScene>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return !boxes().empty(); }));
  EXPECT_EQ(boxes(), std::vector<std::string>{"与服务器断开连接"});
  ASSERT_TRUE(m_gateway.accept());
  engine.advance(LoadingScene::LOGIN_RETRY_SECONDS + 0.1);
  ASSERT_TRUE(waitFor<ReqCheckVersionMessage>(1)) << "the version is asked on a new connection";
  ASSERT_TRUE(answer(*version(0)));
  ASSERT_TRUE(runUntil([this] { return javaCalls("doLogin") == 1; }));

  // The channel login's reconnection fails: the login is not sent into a dead link, and the
  // channel login is asked again.
  m_gateway.refuse();
  NativeCodeHelper::onGetAuthCode("3", "open-1", "code");
  ASSERT_TRUE(runUntil([&] { return boxes().size() == 2; }));
  EXPECT_EQ(boxes().back(), "与服务器断开连接");
  ASSERT_TRUE(m_gateway.accept());
  engine.advance(LoadingScene::LOGIN_RETRY_SECONDS + 0.1);
  ASSERT_TRUE(runUntil([this] { return javaCalls("doLogin") == 2; })) << "the channel login is asked again";
  NativeCodeHelper::onGetAuthCode("3", "open-1", "code");
  ASSERT_TRUE(waitFor<ReqAgentLoginNewMessage>(1));
  EXPECT_EQ(received<ReqAgentLoginNewMessage>().size(), 1u);
  EXPECT_EQ(boxes().size(), 2u);
}

}  // namespace
