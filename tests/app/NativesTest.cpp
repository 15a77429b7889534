#include "app/NativeCodeHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/PayOrder.h"
#include "core/GlobalData.h"
#include "app/NativeHelper.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "net/SilentPeer.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "protocol/AccountMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/LoginMessages.h"
#include "support/DialogHarness.h"
#include "support/LogCapture.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using testing_support::CapturedLink;

class NativesTest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    GlobalData::AuthCode.clear();
    GlobalData::OpenId.clear();
    GlobalData::channelID.clear();
    NativeCodeHelper::loginScenes.isLoginScene = [this](platform::Scene* scene) { return scene == m_loginScene; };
    NativeCodeHelper::loginScenes.createLoadingScene = [this](bool isFirst) { return made("loading", isFirst); };
    NativeCodeHelper::loginScenes.createSelectServerScene = [this](bool isFirst) { return made("select", isFirst); };
  }
  void TearDown() override {
    NativeCodeHelper::loginScenes = {};
    GlobalData::AuthCode.clear();
    GlobalData::OpenId.clear();
    GlobalData::channelID.clear();
    DialogTest::TearDown();
  }

  platform::Scene* made(const std::string& kind, bool isFirst) {
    m_made.push_back(kind + (isFirst ? " first" : " again"));
    auto* scene = platform::Scene::create();
    scene->setName(kind);
    return scene;
  }
  std::string runningName() const {
    platform::Scene* running = platform::Director::getInstance()->getRunningScene();
    return running != nullptr ? running->getName() : "none";
  }

  platform::Scene* m_loginScene = nullptr;
  std::vector<std::string> m_made;
};

TEST(ChannelNumber, ReadsAsAtoiWithoutOverflow) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"3", 3}, {" 12ab", 12}, {"-4", -4}, {"", 0}, {"abc", 0}, {"+7", 7}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
  for (const auto& [text, number] : cases) EXPECT_EQ(NativeCodeHelper::channelNumber(text), number) << text;
}

TEST_F(NativesTest, NativesCopyTheirStringsAndRunOnTheMainThread) {
  GlobalData::channelID = "9";
  std::thread javaThread([] {
    Java_Jni_NativeCodeHelper_setChannelId(nullptr, nullptr, nullptr);  // a null string is empty text
  });
  javaThread.join();
  EXPECT_EQ(GlobalData::channelID, "9");
  engine.frame();
  EXPECT_EQ(GlobalData::channelID, "");

  NativeCodeHelper::setChannel("5");
  EXPECT_EQ(GlobalData::channelID, "5");
}

TEST_F(NativesTest, ChannelLoginStoresTheTripleAndLogsInToTheGatewayWithoutTheCode) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  testing_support::LogCapture logs;
  NativeCodeHelper::onGetAuthCode("3", "open-1", "secret-auth");
  EXPECT_EQ(GlobalData::channelID, "3");
  EXPECT_EQ(GlobalData::OpenId, "open-1");
  EXPECT_EQ(GlobalData::AuthCode, "secret-auth");
  // The link reconnects on its own thread; the login goes out only on a frame after that.
  ASSERT_TRUE(link.peer().waitForConnections(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(link.peer().frameCount(), 0u);
  ASSERT_TRUE(testing_support::waitUntil([&link] { return link.peer().frameCount() >= 1; }, std::chrono::seconds(10),
                                         [this] { engine.frame(); }));
  ASSERT_EQ(link.flush(), (std::vector<int32_t>{ReqAgentLoginNewMessage::_ID}));
  auto login = link.request<ReqAgentLoginNewMessage>(0);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->fixedCode, 42);
  EXPECT_EQ(login->channelCode, 60003);
  EXPECT_EQ(link.peer().connectionCount(), 2u);  // a fresh connection to the gateway
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("secret-auth"), std::string::npos) << line;
}

// The Java side's login result returns while the reconnection to a gateway that never answers is
// under way.
TEST_F(NativesTest, TheChannelLoginResultNeverWaitsForTheReconnection) {
  net_test::SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = LinkTiming().scaled(0.01);
  timing.connectTimeout = std::chrono::milliseconds(800);
  SocketThread link(timing);
  link.setPeer("127.0.0.1", silent.port, 2);
  NativeCodeHelper::setLink(&link);
  testing_support::LogCapture logs;
  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  NativeCodeHelper::onGetAuthCode("3", "open-1", "secret-auth");
  EXPECT_LT(Clock::now() - before, link.timing().connectTimeout);
  EXPECT_EQ(GlobalData::OpenId, "open-1");
  engine.frame();
  EXPECT_EQ(link.connected.load(), 0);
  EXPECT_FALSE(logs.contains("socket错误"));
  // Once the attempt has timed out the login is refused and destroyed: nothing is queued.
  ASSERT_TRUE(testing_support::waitUntil([&logs] { return logs.contains("socket错误"); }));
  engine.frame();
  engine.frame();
  EXPECT_EQ(link.queueSize(), 0u);
  NativeCodeHelper::setLink(nullptr);
}

TEST_F(NativesTest, AccountSwitchDuringTheLoginOnlyStoresTheTriple) {
  CapturedLink link;
  m_loginScene = platform::Director::getInstance()->getRunningScene();
  PayOrder::markPurchasePending();
  NativeCodeHelper::switchAccount("4", "open-2", "code-2");
  engine.frame();
  EXPECT_FALSE(PayOrder::isPurchasePending());
  EXPECT_EQ(GlobalData::AuthCode, "code-2");
  EXPECT_EQ(SocketThread::getInstance()->connected.load(), 1);
  EXPECT_TRUE(m_made.empty());
}

TEST_F(NativesTest, AccountSwitchInTheGameResetsAndReturnsToServerSelection) {
  CapturedLink link;
  EquipManager::refreshTipBottom = [] {};
  EquipManager::showSmeltGuideUI = [] {};
  TaskManager::refreshTip = [](bool, bool) {};
  SocketThread::getInstance()->onConnectionClosed = [] {};
  PayOrder::markPurchasePending();  // the old account's purchase, never answered
  NativeCodeHelper::switchAccount("4", "open-2", "code-2");
  engine.frame();
  EXPECT_FALSE(PayOrder::isPurchasePending());
  EXPECT_EQ(GlobalData::channelID, "4");
  EXPECT_EQ(SocketThread::getInstance()->connected.load(), 0);
  EXPECT_FALSE(EquipManager::refreshTipBottom || EquipManager::showSmeltGuideUI || TaskManager::refreshTip);
  EXPECT_FALSE(SocketThread::getInstance()->onConnectionClosed);
  EXPECT_EQ(m_made, (std::vector<std::string>{"select again"}));
  EXPECT_EQ(runningName(), "select");
}

TEST_F(NativesTest, ReloginGoesBackToTheLoadingScene) {
  EquipManager::refreshTipBottom = [] {};
  PayOrder::markPurchasePending();
  Java_Jni_NativeCodeHelper_relogin(nullptr, nullptr);
  engine.frame();
  engine.frame();
  EXPECT_FALSE(EquipManager::refreshTipBottom);
  EXPECT_FALSE(PayOrder::isPurchasePending());
  EXPECT_EQ(m_made, (std::vector<std::string>{"loading again"}));
  EXPECT_EQ(runningName(), "loading");
}

// No answer to a request of the last login comes to the next one: the waits end at once, as
// their time-out would, and the spinner goes with them.
TEST_F(NativesTest, ReloginEndsTheWaitsOfTheLastLoginAndTheirSpinner) {
  CapturedLink link;
  PendingRequest wait;
  std::vector<PendingRequest::Outcome> seen;
  ASSERT_TRUE(wait.send(std::make_unique<ReqSellEquipMessage>(), AwaitedAnswer().success(5),
                        [&seen](PendingRequest::Outcome outcome, Message*) { seen.push_back(outcome); }));
  ASSERT_TRUE(PendingRequest::spinnerHeld());
  Java_Jni_NativeCodeHelper_relogin(nullptr, nullptr);
  engine.frame();
  EXPECT_EQ(seen, std::vector<PendingRequest::Outcome>{PendingRequest::Outcome::TimedOut});
  EXPECT_FALSE(wait.isPending());
  EXPECT_FALSE(PendingRequest::spinnerHeld());
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(NativesTest, ExitAsksFirstLeavesAtOnceOrIgnoresOtherTypes) {
  CapturedLink link;
  NativeCodeHelper::gameExit(3);
  EXPECT_TRUE(popups<MessageUI>().empty());

  NativeCodeHelper::gameExit(1);
  settle();
  ASSERT_EQ(popups<MessageUI>().size(), 1u);
  MessageUI* dialog = popups<MessageUI>()[0];
  auto texts = labelTexts(dialog);
  for (const char* text : {"退出游戏", "少侠，真的要暂时退隐江湖么?", "退隐", "取消"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  ASSERT_TRUE(pressButton(dialog, MessageUI::CANCEL_TAG));
  engine.advance(0.5);
  EXPECT_FALSE(platform::Director::getInstance()->isEnded());
  EXPECT_TRUE(link.flush().empty());

  NativeCodeHelper::gameExit(1);
  settle();
  ASSERT_TRUE(pressButton(popups<MessageUI>().at(0), MessageUI::OK_TAG));
  engine.frame();
  EXPECT_EQ(link.flush(), (std::vector<int32_t>{ReqPlayerExitMessage::_ID}));
  EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(NativesTest, ExitOfTypeTwoLeavesWithoutADialog) {
  CapturedLink link;
  Java_Jni_NativeCodeHelper_gameExit(nullptr, nullptr, 2);
  engine.frame();
  engine.frame();
  EXPECT_TRUE(popups<MessageUI>().empty());
  EXPECT_EQ(link.flush(), (std::vector<int32_t>{ReqPlayerExitMessage::_ID}));
  EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

}  // namespace
