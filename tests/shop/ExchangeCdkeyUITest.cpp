/*
 * Tests the popup that redeems a gift code: typing and sending it, matching the server's answers
 * to the codes still waiting, and closing. Several requests can be open at once, so the central
 * rule is whose answer a message is: successes are told apart by their code, while a refusal goes
 * to the request that has waited longest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShopTestSupport.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/ExchangeCdkeyUI.h"
#include "support/NodeFinder.h"

namespace {

using shop_test::ShopTest;
using testing_support::CapturedLink;
using testing_support::UiHarness;

class ExchangeCdkeyUITest : public ShopTest {
 protected:
  // False means either that the popup has no such button or that the press was not accepted.
  bool press(ExchangeCdkeyUI* popup, int tag) {
    for (auto* button : testing_support::findAllByType<platform::ControlButton>(popup)) {
      if (button->getTag() == tag) return ui.widgets().press(button);
    }
    return false;
  }
  // The popup's own success is 0; 28 and 77 stand for other features' answers.
  static std::unique_ptr<ResSucceedMessage> success(int32_t code) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = code;
    return message;
  }
};

TEST_F(ExchangeCdkeyUITest, ACodeIsSentAsTypedAndItsSuccessClosesThePopup) {
  CapturedLink link;
  auto* popup = ui.open(ExchangeCdkeyUI::create());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(press(popup, ExchangeCdkeyUI::OK_TAG));
  EXPECT_EQ(lastTip(), "请输入兑换码");

  // A success for another feature, with no code waiting, is not this popup's answer.
  deliver(success(28));
  ui.settle();
  EXPECT_NE(UiHarness::findPopup<ExchangeCdkeyUI>(), nullptr);

  ASSERT_TRUE(ui.widgets().typeInto(popup->getEditBox(), "ABCDEFGHIJKLMNOPQRSTUV"));
  // The box cuts at the limit while typing: of 22 letters the last two, U and V, are dropped.
  EXPECT_EQ(popup->getEditBox()->getText(), "ABCDEFGHIJKLMNOPQRST");  // 20 characters at most
  ASSERT_TRUE(press(popup, ExchangeCdkeyUI::OK_TAG));
  // The button is not locked while a code waits, so two presses make two requests.
  ASSERT_TRUE(press(popup, ExchangeCdkeyUI::OK_TAG));
  auto second = nthRequest<ReqCDKExchangeMessage>(link, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->code, "ABCDEFGHIJKLMNOPQRST");

  // The first is refused: the code stays for another try; the second succeeds.
  auto refused = std::make_unique<ResMsgCodeMessage>();
  refused->code = 12001;
  deliver(std::move(refused));
  // Two were waiting and the refusal settled one, so the popup stays open for the other.
  EXPECT_EQ(popup->getWaiting(), 1);
  EXPECT_EQ(popup->getEditBox()->getText(), "ABCDEFGHIJKLMNOPQRST");
  deliver(success(0));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<ExchangeCdkeyUI>(), nullptr);
  EXPECT_EQ(lastTip(), "兑换成功");
}

TEST_F(ExchangeCdkeyUITest, ARefusalOfAnotherScreensEarlierRequestIsNotTheCodes) {
  CapturedLink link;
  PendingRequest other{nullptr, false};
  // Sent before the popup's code and with the same message type, so only the order of sending can
  // tell whose refusal arrives.
  ASSERT_TRUE(other.send(std::make_unique<ReqCDKExchangeMessage>(), AwaitedAnswer().success(77)));
  auto* popup = ui.open(ExchangeCdkeyUI::create());
  ASSERT_TRUE(ui.widgets().typeInto(popup->getEditBox(), "GIFT"));
  ASSERT_TRUE(press(popup, ExchangeCdkeyUI::OK_TAG));
  auto refused = std::make_unique<ResMsgCodeMessage>();
  refused->code = 12001;
  deliver(std::move(refused));
  // The refusal went to the older request, and the popup still counts its own code as waiting.
  EXPECT_FALSE(other.isPending());
  EXPECT_EQ(popup->getWaiting(), 1);
  // The other request's own success is not the code's either.
  ASSERT_TRUE(other.send(std::make_unique<ReqCDKExchangeMessage>(), AwaitedAnswer().success(77)));
  deliver(success(77));
  ui.settle();
  EXPECT_NE(UiHarness::findPopup<ExchangeCdkeyUI>(), nullptr);
}

TEST_F(ExchangeCdkeyUITest, CancelAndTheCloseButtonClose) {
  // Each round opens a new popup, because the previous one was closed by the press.
  for (int tag : {ExchangeCdkeyUI::CANCEL_TAG, ExchangeCdkeyUI::CLOSE_TAG}) {
    auto* popup = ui.open(ExchangeCdkeyUI::create());
    ASSERT_TRUE(press(popup, tag)) << tag;
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<ExchangeCdkeyUI>(), nullptr) << tag;
  }
}

}  // namespace
