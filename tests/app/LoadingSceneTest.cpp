/*
 * Takes LoadingScene through launch, connecting, loading, login and the server list, with a
 * loopback peer as the gateway. show() sets up the link and opens the scene; network and loader
 * results arise on other threads and reach the scene on engine frames, while most gateway answers
 * are handed straight to onReciveMsg. Tests therefore run frames before checking an outcome, or
 * wait without frames to prove that nothing happens until one runs. Message boxes, log lines and
 * Java calls are recorded, and the boxes pile up until they are cleared.
 */
#include "app/LoadingScene.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "app/StartUpFixture.h"
#include "app/Upgrade.h"
#include "net/HostResolver.h"
#include "net/SilentPeer.h"
#include "core/ConfigTable.h"
#include "hub/PublicNoticeUI.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Transition.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/AccountMessages.h"
#include "protocol/ByteBuf.h"
#include "protocol/ServerListMessages.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using startup_test::StartUpTest;
using testing_support::LogCapture;

class LoadingSceneTest : public StartUpTest {
 protected:
  // A loading scene on screen, its link pointed at the test's gateway.
  LoadingScene* show(bool isFirst) {
    // The link is set up once per test: a second show() reuses it, and a test that has already
    // made its own link with other timing or another peer keeps that one.
    if (!m_link) {
      useOwnLink();
      pointGatewayAt(m_gateway);
    }
    LoadingScene* scene = LoadingScene::create(isFirst);
    // EXPECT with an early return, because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    if (running() == nullptr) {
      director()->runWithScene(scene);
    } else {
      director()->replaceScene(scene);
      // The director swaps scenes on a frame, so one is run here to have the new scene on screen
      // when the caller gets it.
      engine.frame();
    }
    return scene;
  }
  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::unique_ptr<ResServerListMessage> serverList(const std::vector<int32_t>& ids) {
    auto list = std::make_unique<ResServerListMessage>();
    for (int32_t id : ids) {
      auto server = std::make_unique<Gate2ClientServerInfo>();
      server->serverId = id;
      server->serverName = "server " + std::to_string(id);
      list->servers.push_back(std::move(server));
    }
    return list;
  }
  static std::unique_ptr<ResNoticeMessage> notices(const std::vector<std::string>& titles) {
    auto message = std::make_unique<ResNoticeMessage>();
    for (const std::string& title : titles) {
      auto notice = std::make_unique<NoticeInfo>();
      // The text is derived from the title, so "first" brings "first text", which the notice test
      // looks for in the popup.
      notice->title = title;
      notice->content = title + " text";
      message->notices.push_back(std::move(notice));
    }
    return message;
  }
  static std::vector<int32_t> keptServers() {
    std::vector<int32_t> ids;
    for (const auto& server : GlobalData::GameServers) ids.push_back(server->serverId);
    return ids;
  }
  std::string runningName() const { return running() != nullptr ? running()->getName() : std::string(); }

  // As a fixture member it exists from before SetUp until after TearDown, so its port stays valid
  // through the whole test body.
  testing_support::LoopbackPeer m_gateway;
};

TEST_F(LoadingSceneTest, LayoutAndTextsFollowHowTheSceneWasMade) {
  // The second round replaces the scene of the first, so the values below must hold for a
  // re-entered scene as well as for a launch.
  for (bool isFirst : {true, false}) {
    SCOPED_TRACE(isFirst);
    LoadingScene* scene = show(isFirst);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->acceptsMessageTips());
    EXPECT_EQ(scene->getLoadedSheets(), 1);
    EXPECT_FLOAT_EQ(GlobalData::ScaleY, 1.0f);
    EXPECT_EQ(GlobalData::ScreenHeight, 1280);
    platform::Node* background = scene->getChildByTag(LoadingScene::BACKGROUND_TAG);
    ASSERT_NE(background, nullptr);
    auto labels = testing_support::findAllByType<platform::Label>(background);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->getString(), isFirst ? "资源加载中......" : "正在登录......");
    EXPECT_EQ(labels.front()->getPosition(), platform::Vec2(360.0f, 60.0f));
    platform::ProgressTimer* bar = scene->getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), platform::ProgressTimer::Type::BAR);
    // This midpoint and the change rate below make the bar grow from its left edge along x only,
    // at full height.
    EXPECT_EQ(bar->getMidpoint(), platform::Vec2(0.0f, 1.0f));
    EXPECT_EQ(bar->getBarChangeRate(), platform::Vec2(1.0f, 0.0f));
    EXPECT_EQ(bar->getPosition(), platform::Vec2(171.0f, 59.0f));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(scene->getSheetLists()[4], "Images/Images22.plist");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("Server", -1), 0);
  }
}

TEST_F(LoadingSceneTest, BarStepsThroughTheSheetsThenTheStores) {
  const float sheets[] = {11.1f, 22.2f, 33.3f, 44.4f, 55.6f, 66.7f, 77.8f};
  for (int loaded = 1; loaded <= 7; ++loaded) {
    // Each sheet adds a ninth of the bar: five give 500 / 9 = 55.56, within 0.05 of the rounded
    // 55.6.
    EXPECT_NEAR(LoadingScene::sheetPercent(loaded), sheets[loaded - 1], 0.05f) << loaded;
  }
  std::vector<float> stores;
  for (int k = 1; k <= 16; ++k) stores.push_back(LoadingScene::loaderPercent(static_cast<float>(k) / 16.0f));
  EXPECT_EQ(stores.front(), 88.0f);
  EXPECT_EQ(stores[7], 93.0f);
  EXPECT_EQ(stores.back(), 100.0f);
  // Neighbouring steps may be equal, but the bar must never move back.
  for (size_t i = 1; i < stores.size(); ++i) EXPECT_GE(stores[i], stores[i - 1]);
}

// ---- name resolution

struct Answer {
  int family;
  const char* address;
};

// A hand-made addrinfo chain in the shape a resolver returns. The nodes point into the object's
// own vectors, which are sized in the constructor and never grow, so the pointers hold as long as
// the object lives; a copy would still point into the original.
class AnswerList {
 public:
  explicit AnswerList(const std::vector<Answer>& answers) : m_nodes(answers.size()), m_v4(answers.size()), m_v6(answers.size()) {
    for (size_t i = 0; i < answers.size(); ++i) {
      // The vectors start zeroed, so whatever is not set below stays zero; an AF_UNSPEC answer
      // keeps a null ai_addr.
      addrinfo& node = m_nodes[i];
      node.ai_family = answers[i].family;
      if (answers[i].family == AF_INET) {
        m_v4[i].sin_family = AF_INET;
        inet_pton(AF_INET, answers[i].address, &m_v4[i].sin_addr);
        node.ai_addr = reinterpret_cast<sockaddr*>(&m_v4[i]);
      } else if (answers[i].family == AF_INET6) {
        m_v6[i].sin6_family = AF_INET6;
        inet_pton(AF_INET6, answers[i].address, &m_v6[i].sin6_addr);
        node.ai_addr = reinterpret_cast<sockaddr*>(&m_v6[i]);
      }
      // The last node's null ends the chain.
      node.ai_next = i + 1 < answers.size() ? &m_nodes[i + 1] : nullptr;
    }
  }
  // An empty list has no first node to point at, so it is passed on as null.
  const addrinfo* head() const { return m_nodes.empty() ? nullptr : &m_nodes[0]; }

 private:
  std::vector<addrinfo> m_nodes;
  std::vector<sockaddr_in> m_v4;
  std::vector<sockaddr_in6> m_v6;
};

TEST(GatewayAddress, TheLastIPv6AnswerWinsElseTheLastIPv4) {
  struct Case {
    std::vector<Answer> answers;
    std::string address;
    int32_t family;
  };
  const Case cases[] = {
      {{{AF_INET, "10.0.0.1"}}, "10.0.0.1", 2},
      {{{AF_INET6, "fd00::1"}}, "fd00::1", 10},
      {{{AF_INET, "10.0.0.1"}, {AF_INET6, "fd00::1"}}, "fd00::1", 10},
      {{{AF_INET6, "fd00::1"}, {AF_INET, "10.0.0.1"}}, "fd00::1", 10},
      {{{AF_INET, "10.0.0.1"}, {AF_INET, "10.0.0.2"}}, "10.0.0.2", 2},
      {{{AF_INET6, "fd00::1"}, {AF_INET6, "fd00::2"}, {AF_INET, "10.0.0.3"}}, "fd00::2", 10},
      {{{AF_UNSPEC, ""}}, "", 99},
      {{}, "", 99},
  };
  for (const Case& c : cases) {
    AnswerList list(c.answers);
    // 99 is no family used here, so finding it again shows that the variable was left alone when
    // no answer was usable.
    int32_t family = 99;
    // The address families are diagnostics: they go to the log, never to the host's output.
    LogCapture log;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(HostResolver::pickAddress(list.head(), &family), c.address) << c.answers.size();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.address;
    EXPECT_EQ(family, c.family) << c.address;
    if (!c.answers.empty()) {
      EXPECT_FALSE(log.lines().empty()) << c.address;
    }
  }
  int32_t family = 0;
  // Numeric addresses need no name server, so this works on a machine without a network.
  EXPECT_EQ(HostResolver::resolve("127.0.0.1", 5162, &family), "127.0.0.1");
  EXPECT_EQ(family, 2);
  EXPECT_EQ(HostResolver::resolve("::1", 5162, &family), "::1");
  EXPECT_EQ(family, 10);
}

// ---- connecting

TEST_F(LoadingSceneTest, AFailedFirstConnectShowsTheBoxOnceAndStays) {
  // Refusing has to be in place before show(), which starts the connect.
  m_gateway.refuse();
  LogCapture log;
  LoadingScene* scene = show(true);
  ASSERT_TRUE(runUntil([] { return !platform::recordedMessageBoxes().empty(); }));
  // Half a second more gives a second box the time to appear, if there were one.
  engine.advance(0.5);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"连接服务器失败"});
  EXPECT_TRUE(log.contains("connect server failed"));
  // The callback is emptied after its use, so a later failure can't run it again.
  EXPECT_FALSE(static_cast<bool>(m_link->onConnectFailed));
  EXPECT_EQ(running(), scene);
  EXPECT_TRUE(testing_support::findAllByType<Upgrade>(scene).empty());
}

TEST_F(LoadingSceneTest, ConnectedStartsTheUpdaterOnceAndClearsTheCallback) {
  LogCapture log;
  LoadingScene* scene = show(true);
  ASSERT_TRUE(runUntil([scene] { return !testing_support::findAllByType<Upgrade>(scene).empty(); }));
  EXPECT_TRUE(log.contains("start GameNet conn:127.0.0.1"));
  EXPECT_TRUE(log.contains("connect server successed3"));
  EXPECT_FALSE(static_cast<bool>(m_link->onConnected));
  // A later reconnection repeats nothing.
  ASSERT_EQ(m_link->Reconnection(), 1);
  // Time for the reconnection to start a second updater, which the count below would show.
  engine.advance(0.2);
  EXPECT_EQ(testing_support::findAllByType<Upgrade>(scene).size(), 1u);
}

// The lost-link callback runs on the receive thread, possibly after the engine has gone: it never
// makes a director there, and one that is there gets the drop on a frame.
TEST_F(LoadingSceneTest, TheLostLinkCallbackNeverMakesADirector) {
  LoadingScene* scene = show(true);
  ASSERT_TRUE(runUntil([scene] { return !testing_support::findAllByType<Upgrade>(scene).empty(); }));
  // The callback is copied out, so the same function can be called again once the director is
  // gone.
  LinkCallback::Function closed = m_link->onConnectionClosed.get();
  ASSERT_TRUE(static_cast<bool>(closed));
  LogCapture log;
  // Joining means that the callback has finished, so the missing log line shows that it left the
  // work for a frame.
  std::thread(closed).join();
  EXPECT_FALSE(log.contains("LoadingScene: the link dropped"));
  engine.frame();
  EXPECT_TRUE(log.contains("LoadingScene: the link dropped"));

  // The receiver's tick is taken off the scheduler before the director is destroyed.
  m_receiver->unscheduleTick();
  platform::Director::destroyInstance();
  std::thread(closed).join();
  // Looked up with peekInstance, since a getter that creates on demand would spoil the check.
  EXPECT_EQ(platform::Director::peekInstance(), nullptr);
}

// ---- the main thread never waits on the network

// A gateway that never answers a connect: the scene's calls return while the connect is under way
// (it ends by its time-out), and what the outcome brings comes only with a frame.
TEST_F(LoadingSceneTest, ConnectingToTheGatewayNeverHoldsUpTheMainThread) {
  net_test::SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = LinkTiming().scaled(0.01);
  // Set after the scaling: long enough to tell a call that returns at once from one that waits for
  // the connect, short enough to sit through several times.
  timing.connectTimeout = std::chrono::milliseconds(800);
  useOwnLink(timing);
  AppSettings::GatewayHost = "127.0.0.1";
  AppSettings::GatewayPort = silent.port;
  using Clock = std::chrono::steady_clock;
  // Polls for up to ten seconds without running a frame, so whatever becomes true under it was
  // done off the main thread.
  auto noFrames = [](const std::function<bool()>& done) { return testing_support::waitUntil(done, std::chrono::seconds(10)); };

  // At launch: the name is resolved on the link's connect thread, here still busy with a connect
  // asked for before, so the first connect can only start once that one has ended.
  m_link->setPeer("127.0.0.1", silent.port, 2);
  bool earlierEnded = false;
  m_link->reconnectAsync([&earlierEnded](const SocketThread::ConnectOutcome&) { earlierEnded = true; });
  LogCapture log;
  auto before = Clock::now();
  LoadingScene* scene = show(true);
  // A show() that waited for the silent peer would take at least the whole time-out.
  EXPECT_LT(Clock::now() - before, timing.connectTimeout);
  EXPECT_FALSE(log.contains("start GameNet conn:"));
  ASSERT_TRUE(runUntil([&log] { return log.contains("start GameNet conn:127.0.0.1"); }));
  EXPECT_TRUE(earlierEnded);
  // The first connect's failure box waits for a frame.
  ASSERT_TRUE(noFrames([&log] { return log.contains("can not connect to server"); }));
  // The log line may come just before the outcome is handed over; this pause lets the hand-over
  // happen, so a missing box can only be waiting for a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(boxTexts().empty());
  ASSERT_TRUE(runUntil([] { return !boxTexts().empty(); }));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"连接服务器失败"});
  EXPECT_EQ(running(), scene);

  // A new login: the reconnection to the gateway's name is asked for and the scene is up at once;
  // the failed outcome sets the family and shows the lost-link box, both on a frame.
  platform::clearRecordedMessageBoxes();
  GlobalData::ipFamily = 10;
  // A separate capture, since the lines of the first connect must not satisfy the waits below.
  LogCapture again;
  before = Clock::now();
  LoadingScene* reentered = show(false);
  EXPECT_LT(Clock::now() - before, timing.connectTimeout);
  EXPECT_EQ(m_link->connected.load(), 0);
  ASSERT_TRUE(noFrames([&again] { return again.contains("socket错误"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(GlobalData::ipFamily, 10);
  EXPECT_TRUE(boxTexts().empty());
  // One frame is enough for both the address family and the box.
  engine.frame();
  EXPECT_EQ(GlobalData::ipFamily, 2);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"与服务器断开连接"});
  EXPECT_TRUE(testing_support::findAllByType<Upgrade>(reentered).empty());

  // The account login on a dead link: its reconnection's failure is logged on a frame after it.
  LogCapture account;
  before = Clock::now();
  reentered->login();
  EXPECT_LT(Clock::now() - before, timing.connectTimeout);
  ASSERT_TRUE(noFrames([&account] { return account.contains("socket错误"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(account.contains("login server not connection.reconnection failed"));
  ASSERT_TRUE(runUntil([&account] { return account.contains("login server not connection.reconnection failed"); }));
  // The failed reconnection ends the login, so no attempt is counted.
  EXPECT_EQ(reentered->getLoginTries(), 0);
}

// ---- the gateway's answers

TEST_F(LoadingSceneTest, UserCodesShowTheirBoxesOrForgetTheAccount) {
  struct Case {
    int32_t code;
    std::vector<std::string> boxes;
    std::string nameAfter;
  };
  // Only code 7 empties the user name; 11 and 10000 each show a box, and 100 does neither.
  const Case cases[] = {
      {100, {}, "hero"},
      {11, {"用户不存在"}, "hero"},
      {10000, {"重复登录"}, "hero"},
      {7, {}, ""},
  };
  LoadingScene* scene = show(true);
  for (const Case& c : cases) {
    // Boxes and the name carry over between rounds, as one scene takes all the codes, so both are
    // set anew each time.
    platform::clearRecordedMessageBoxes();
    GlobalData::UserName = "hero";
    // The spinner is put up first, otherwise its absence at the end would say nothing about the
    // answer.
    WaitProgress::Show();
    LogCapture log;
    ResUserCodeMessage answer;
    answer.code = c.code;
    scene->onReciveMsg(&answer);
    EXPECT_EQ(boxTexts(), c.boxes) << c.code;
    EXPECT_EQ(GlobalData::UserName, c.nameAfter) << c.code;
    EXPECT_TRUE(log.contains("User Login get usercode:" + std::to_string(c.code)));
    EXPECT_EQ(log.contains("exists login user"), c.code == 10000);
    EXPECT_EQ(scene->getChildByTag(WaitProgress::TAG), nullptr) << "the spinner closes on every answer";
  }
}

TEST_F(LoadingSceneTest, TheServerListKeepsTheServersOfTheModeAndChangesScene) {
  struct Case {
    bool prePublish;
    std::vector<int32_t> kept;
  };
  // The same list of 0, 3 and 5 is split by mode: normally 3 and 5 are kept, in pre-publication
  // only 0.
  for (const Case& c : {Case{false, {3, 5}}, Case{true, {0}}}) {
    SCOPED_TRACE(c.prePublish);
    m_selectionsMade.clear();
    LoadingScene* scene = show(true);
    GlobalData::GameServers.clear();
    GlobalData::GameServers.push_back(std::make_unique<Gate2ClientServerInfo>());
    // A leftover server that must be gone afterwards: a new list replaces the old one and is not
    // added to it.
    GlobalData::GameServers.back()->serverId = 9;
    GlobalData::IsPrePublish = c.prePublish;
    scene->onReciveMsg(serverList({0, 3, 5}).get());
    EXPECT_EQ(keptServers(), c.kept);
    engine.frame();
    auto* fade = runningAs<platform::TransitionCrossFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
    // Just past the fade of 0.3 seconds, after which the next scene itself is running.
    engine.advance(0.35);
    EXPECT_EQ(runningName(), "selection");
    EXPECT_EQ(m_selectionsMade, std::vector<bool>{true});
    // The flag is static, so it is put back before the next round opens its scene.
    GlobalData::IsPrePublish = false;
  }
}

TEST_F(LoadingSceneTest, TheFirstNoticeIsKeptAndShownOutsidePrePublication) {
  LoadingScene* scene = show(true);
  scene->onReciveMsg(notices({"first", "second"}).get());
  GlobalData* data = GlobalData::getInstance();
  ASSERT_NE(data->m_Notice, nullptr);
  EXPECT_EQ(data->m_Notice->title, "first");
  auto* popup = PopUI::getPopUI<PublicNoticeUI*>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getNotice().title, "first");
  EXPECT_EQ(popup->getTextLabel()->getString(), "first text");
  // The popup has a notice object of its own, so its text does not depend on what becomes of
  // m_Notice.
  EXPECT_NE(&popup->getNotice(), data->m_Notice.get());

  // An empty list and a list in pre-publication change nothing.
  scene->onReciveMsg(notices({}).get());
  GlobalData::IsPrePublish = true;
  scene->onReciveMsg(notices({"hidden"}).get());
  GlobalData::IsPrePublish = false;
  EXPECT_EQ(data->m_Notice->title, "first");
  // The children are counted because getPopUI returns a single popup and would not reveal a second
  // one.
  int shown = 0;
  for (platform::Node* child : scene->getChildren()) shown += dynamic_cast<PublicNoticeUI*>(child) != nullptr ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(LoadingSceneTest, AServerListDuringTheNoticeWaitsForItsClose) {
  LoadingScene* scene = show(true);
  scene->onReciveMsg(notices({"news"}).get());
  engine.advance(0.3);
  scene->onReciveMsg(serverList({4}).get());
  // Far longer than the change of scene takes without a notice, so the open popup must be what
  // holds it back.
  engine.advance(2.0);
  EXPECT_EQ(running(), scene);
  PopUI::getPopUI<PublicNoticeUI*>()->closeLayer();
  engine.advance(0.15);
  EXPECT_EQ(running(), scene);
  // The scene is still there 0.15 seconds after the close and fading 0.1 seconds later, so the
  // change starts between the two.
  engine.advance(0.1);
  ASSERT_NE(runningAs<platform::TransitionCrossFade>(), nullptr);
  engine.advance(0.35);
  EXPECT_EQ(runningName(), "selection");
  EXPECT_EQ(keptServers(), std::vector<int32_t>{4});
}

// ---- account login

TEST_F(LoadingSceneTest, TheAccountLoginSendsTheConfiguredPasswordWithoutLoggingIt) {
  AppSettings::AccountPassword = "4711";
  GlobalData::channelID = "3";
  LoadingScene* scene = show(true);
  // The login is to go out on a live link; without this wait it could take the reconnection path
  // instead.
  ASSERT_TRUE(runUntil([this] { return m_link->connected.load() == 1; }));
  // The test supplies the box from which onButtonClick takes the user name.
  scene->m_AccountBox = platform::EditBox::create(platform::Size(200.0f, 40.0f), "imgInput.png");
  ASSERT_NE(scene->m_AccountBox, nullptr);
  scene->addChild(scene->m_AccountBox);
  scene->m_AccountBox->setText("hero");
  platform::ControlButton* button = platform::ControlButton::create("登录", "DroidSansFallback", 24.0f);
  scene->addChild(button);

  LogCapture log;
  scene->onButtonClick(button, platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(GlobalData::UserName, "hero");
  EXPECT_EQ(platform::KeyValueStore::getInstance()->getStringForKey("lastAccount", ""), "hero");
  ASSERT_TRUE(m_gateway.waitForFrames(1));
  const auto frame = m_gateway.frames().back();
  ASSERT_EQ(frame.id, ResLoginUserNewMessage::_ID);
  // The captured body is read back with the message's own read_from, so the fields are compared as
  // the receiver would see them.
  ByteBuf buf;
  buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
  ResLoginUserNewMessage sent;
  sent.read_from(buf);
  EXPECT_EQ(sent.userName, "hero");
  EXPECT_EQ(sent.password, "4711");
  EXPECT_EQ(sent.channelCode, 342);
  // Every line logged since the press is searched, so a password inside a longer message is found
  // too.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("4711"), std::string::npos) << line;
  // A second login button pressed during the pause keeps its own timer.
  platform::ControlButton* other = platform::ControlButton::create("注册", "DroidSansFallback", 24.0f);
  scene->addChild(other);
  engine.advance(1.0);
  scene->onButtonClick(other, platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_FALSE(other->isEnabled());
  // About 6.1 seconds after the first press and 5.1 after the second, only the first button is
  // back. One timer shared by both would enable them together or keep both waiting.
  engine.advance(5.1);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(other->isEnabled());
  engine.advance(1.0);
  EXPECT_TRUE(other->isEnabled());
  AppSettings::AccountPassword = "0000";
}

TEST_F(LoadingSceneTest, TheAccountLoginStopsWhenTheGatewayCannotBeReached) {
  m_gateway.refuse();
  LoadingScene* scene = show(true);
  // The box marks the end of the first connect, so login() below starts from a link known to be
  // down.
  ASSERT_TRUE(runUntil([] { return !platform::recordedMessageBoxes().empty(); }));
  LogCapture log;
  scene->login();
  EXPECT_TRUE(runUntil([&log] { return log.contains("login server not connection.reconnection failed"); }));
  // Leaves time for a repeated attempt, which would show in the tries or in the gateway's frame
  // count.
  engine.advance(4.0);
  EXPECT_EQ(scene->getLoginTries(), 0);
  EXPECT_EQ(m_gateway.frameCount(), 0u);
}

TEST_F(LoadingSceneTest, AChannelLoginButtonAsksJavaToLogIn) {
  LoadingScene* scene = show(true);
  // The sender here is the scene, not a button, and such a touch must not reach Java.
  scene->onBtnTouch(scene, platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_EQ(javaCalls("doLogin"), 0u);
  platform::ControlButton* button = platform::ControlButton::create("登录", "DroidSansFallback", 24.0f);
  scene->onBtnTouch(button, platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_EQ(javaCalls("doLogin"), 1u);
}

}  // namespace

namespace {

TEST_F(LoadingSceneTest, LoaderReportsAfterTheSceneHasGoneTouchNothing) {
  LoadingScene* scene = show(true);
  // Written by this thread and read by the loader's, hence atomic. The hook below holds a
  // reference to it, so the loader must be joined before this function ends.
  std::atomic<bool> gate{false};
  DataManager::BeforeInit = [&gate](int) {
    while (!gate.load()) std::this_thread::yield();
  };
  // Puts the scene where the seventh sheet has just been loaded, the point at which it starts the
  // store loader.
  scene->m_LoadedSheets = 7;
  scene->loadedResource(7);
  ASSERT_TRUE(DataManager::IsRunning());
  // The scene leaves while the loader is still held at the gate, so the reports come after it has
  // gone; scene is not used from here on.
  director()->replaceScene(platform::Scene::create());
  engine.advance(0.1);
  gate = true;
  DataManager::Join();
  // These frames deliver the queued reports. To a living scene the last one would start the login,
  // which the count of doLogin calls would show.
  engine.advance(0.5);
  EXPECT_EQ(javaCalls("doLogin"), 0u);
  // The loading itself runs to its end, even though nobody listens to its reports any more.
  for (const DataManager::Store& store : DataManager::stores()) EXPECT_TRUE(store.exists()) << store.name;
}

}  // namespace

namespace {

// GlobalData's tables are read on the loader's thread and reach the main thread through its
// queue, before the last report (which starts the login leading to the server selection); the
// selection's GlobalData::init then takes every one of them instead of reading its file.
TEST_F(LoadingSceneTest, TheLoaderHandsGlobalDatasTablesOverBeforeItsLastReport) {
  // Tables left over from earlier would distort the counts, so the test starts with none pending.
  dropPendingConfigTables();
  std::vector<std::pair<float, size_t>> reports;
  // Each report notes how many tables are waiting at that moment, which fixes the order of the
  // hand-over and the reports.
  ASSERT_TRUE(DataManager::InitAsync([&reports](float x) { reports.emplace_back(x, pendingConfigTables()); }));
  DataManager::Join();
  EXPECT_EQ(pendingConfigTables(), 0u);  // still in the main thread's queue
  engine.advance(0.1);
  ASSERT_EQ(reports.size(), 16u);
  // Index 14 is the fifteenth of sixteen reports: the tables are not there yet, and by the last
  // one all 23 are.
  EXPECT_EQ(reports[14].second, 0u);
  EXPECT_EQ(reports.back().first, 1.0f);
  EXPECT_EQ(reports.back().second, 23u);

  GlobalData* data = GlobalData::getInstance();
  data->init();
  // Back to 0, as init has taken the tables over; the two values below show that their contents
  // came along.
  EXPECT_EQ(pendingConfigTables(), 0u);
  EXPECT_EQ(10, data->m_FeatureConfig->dictionaryForKey("3")->valueForKey("data1")->intValue());
  EXPECT_EQ("银两不足", GlobalData::MsgCodeConfig->dictionaryForKey("1001")->valueForKey("content")->getString());
}

}  // namespace
