#include "app/PayOrder.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/GlobalData.h"
#include "character/model/PlayerManager.h"
#include "net/MessageHandleManager.h"
#include "platform/device/MobClickCpp.h"
#include "platform/device/RecordingJavaSide.h"
#include "protocol/LoginMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "support/DialogHarness.h"
#include "support/LogCapture.h"
#include "uikit/MessageUI.h"
#include "uikit/WaitProgress.h"

namespace {

using testing_support::CapturedLink;

std::unique_ptr<ResPlayMoneyMessage> order(int64_t value2, const std::string& text2) {
  auto message = std::make_unique<ResPlayMoneyMessage>();
  message->text1 = "unread";
  message->value1 = 6;
  message->value2 = value2;
  message->text2 = text2;
  return message;
}

class PaymentTest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    m_side = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_side);
    umeng::MobClickCpp::clearRecords();
    PlayerManager::init();
    ResPlayerInfoMessage info;
    info.player = std::make_unique<PlayerInfo>();
    info.player->playerId = 7001;
    info.player->level = 20;
    info.player->name = "张三";
    PlayerManager::ProcessMsgData(&info);
    GlobalData::serverID = 3;
    GlobalData::serverName = "青峰一区";
    PayOrder::clearPurchasePending();
  }
  void TearDown() override {
    PayOrder::clearPurchasePending();
    MessageHandleManager::getInstance()->removeGlobalMsgHandle(ResPlayMoneyMessage::_ID);
    PlayerManager::Release();
    GlobalData::serverID = -1;
    GlobalData::serverName.clear();
    GlobalData::loginStatus = LOGIN_STATUS_NONE;
    platform::JniHelper::setJavaSide(nullptr);
    DialogTest::TearDown();
  }

  std::vector<std::vector<std::string>> payCalls() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : m_side->callsTo("Pay")) {
      std::vector<std::string> args;
      for (const auto& arg : call.args) args.push_back(arg.text);
      out.push_back(args);
    }
    return out;
  }

  std::shared_ptr<platform::RecordingJavaSide> m_side;
};

TEST_F(PaymentTest, AnOrderIsHandedOverOnceForAPendingPurchase) {
  CapturedLink link;
  PayOrder::markPurchasePending();
  ASSERT_TRUE(PayOrder::isPurchasePending());
  PayOrder::handlePayOrder(order(600, "").get());
  PayOrder::handlePayOrder(order(600, "").get());  // a repeat is not a new request
  EXPECT_FALSE(PayOrder::isPurchasePending());
  EXPECT_EQ(payCalls(), (std::vector<std::vector<std::string>>{{"3", "青峰一区", "7001", "张三", "20", "600", "6", ""}}));
  EXPECT_EQ(m_side->callsTo("Pay").at(0).signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  ASSERT_EQ(link.flush(), (std::vector<int32_t>{ReqAgentMessage::_ID}));
  auto agent = link.request<ReqAgentMessage>(0);
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->value2, 600);
}

// The guard counts the purchase requests that wait: two pressed before the first order both pay;
// one refused by a result code or timed out gives its count back, so a stray order pays nothing.
TEST_F(PaymentTest, EachPurchaseRequestWaitsForOneOrderUntilRefusedOrTimedOut) {
  CapturedLink link;
  MessageHandleManager* dispatcher = MessageHandleManager::getInstance();
  dispatcher->registerGlobalMsgHandle(ResPlayMoneyMessage::_ID, &PayOrder::handlePayOrder);
  auto purchase = [] { return std::make_unique<ReqPlayMoneyMessage>(); };
  ASSERT_TRUE(PayOrder::sendPurchase(purchase()));
  ASSERT_TRUE(PayOrder::sendPurchase(purchase()));
  EXPECT_EQ(PayOrder::pendingPurchases(), 2);
  dispatcher->recv(order(600, ""));
  dispatcher->recv(order(300, ""));
  EXPECT_EQ(payCalls().size(), 2u);
  EXPECT_FALSE(PayOrder::isPurchasePending());

  ASSERT_TRUE(PayOrder::sendPurchase(purchase()));
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  dispatcher->recv(std::move(refusal));
  EXPECT_FALSE(PayOrder::isPurchasePending());
  ASSERT_TRUE(PayOrder::sendPurchase(purchase()));
  engine.advance(16.0);
  EXPECT_FALSE(PayOrder::isPurchasePending());
  dispatcher->recv(order(600, ""));
  EXPECT_EQ(payCalls().size(), 2u);
}

TEST_F(PaymentTest, AnUnsolicitedOrderIsLoggedWithoutItsPayloadAndDropped) {
  CapturedLink link;
  testing_support::LogCapture logs;
  MessageHandleManager::getInstance()->registerGlobalMsgHandle(ResPlayMoneyMessage::_ID, &PayOrder::handlePayOrder);
  ASSERT_TRUE(MessageHandleManager::getInstance()->hasGlobalMsgHandle(ResPlayMoneyMessage::_ID));
  PayOrder::handlePayOrder(order(987654, "order-secret").get());
  EXPECT_TRUE(payCalls().empty());
  EXPECT_TRUE(link.flush().empty());
  EXPECT_TRUE(logs.contains("without a purchase request"));
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find("order-secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("987654"), std::string::npos) << line;
  }
}

// The page that asked for the order waits under the spinner: every answer closes it, handed over
// or dropped.
TEST_F(PaymentTest, EveryOrderClosesTheSpinnerFirst) {
  CapturedLink link;
  const struct {
    const char* what;
    bool pending;
    bool player;
  } cases[] = {{"handed over", true, true}, {"unsolicited", false, true}, {"no player", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.player) PlayerManager::Release();
    if (c.pending) PayOrder::markPurchasePending();
    WaitProgress* spinner = WaitProgress::Show();
    ASSERT_NE(spinner, nullptr);
    ASSERT_EQ(spinner->getState(), WaitProgress::WPShow);
    PayOrder::handlePayOrder(order(600, "").get());
    EXPECT_EQ(spinner->getState(), WaitProgress::WPNormal);
    EXPECT_EQ(spinner->getParent(), nullptr);
    PayOrder::clearPurchasePending();
  }
}

TEST_F(PaymentTest, AConfirmedPaymentIsReportedToAnalyticsAndJava) {
  ResPlaySuccessMessage success;
  success.amount = 6;
  success.orderText = "单号-1";
  PayOrder::reportPaySuccess(&success);
  EXPECT_EQ(umeng::MobClickCpp::records(),
            (std::vector<umeng::MobClickCpp::Record>{{"pay", {"6", "42", "60"}, {}}}));
  auto calls = m_side->callsTo("dataEyePaymentSuccess");
  ASSERT_EQ(calls.size(), 1u);
  std::vector<std::string> args;
  for (const auto& arg : calls[0].args) args.push_back(arg.text);
  EXPECT_EQ(args, (std::vector<std::string>{"7001", "单号-1", "6"}));
}

TEST_F(PaymentTest, RegisteredHandlersAndTheGoldCardNotice) {
  PayOrder::registerHandlers();
  EXPECT_TRUE(MessageHandleManager::getInstance()->hasGlobalMsgHandle(ResPlayMoneyMessage::_ID));
  ResPlaySuccessMessage success;
  success.amount = 30;
  ASSERT_TRUE(dialogScene()->deliver(success));
  EXPECT_EQ(m_side->callsTo("dataEyePaymentSuccess").size(), 1u);

  PayOrder::showGoldCardNotice();
  settle();
  ASSERT_EQ(popups<MessageUI>().size(), 1u);
  auto texts = labelTexts(popups<MessageUI>()[0]);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "您已是金卡玩家，从购买金卡次日起连续30天将以邮件形式每日发送100元宝，别忘了领取哦！"),
            texts.end());
}

}  // namespace
