/*
 * Tests the popup in which a player creates a kung-fu: the checks on name, style, type and money,
 * the request they lead to, and the wait for the answer. A press on create runs the checks, sends
 * the request and puts up the spinner. The popup then stays open until a refusing code ends the
 * wait or the new record closes it. Style and type are chosen by ticking buttons that are told
 * apart by tag. The explanation window is tested with its three variants.
 */
#include <gtest/gtest.h>

#include "SelfKungfuSupport.h"
#include "character/SelfKongfuCreate.h"
#include "character/SelfKongfuCreateInfo.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "support/NodeFinder.h"

namespace {

using character_test::SelfKungfuTest;
using testing_support::UiHarness;

class SelfKongfuCreateTest : public SelfKungfuTest {
 protected:
  SelfKongfuCreate* open() {
    SelfKongfuCreate* popup = ui.open(SelfKongfuCreate::create());
    if (popup != nullptr) popup->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return popup;
  }
  // Chooses a style and a type, names the kung fu and presses create.
  bool pressCreate(SelfKongfuCreate* popup) {
    // Buttons already ticked are left alone, so this can be called again on the same popup after a
    // refusal.
    if (!ticked(popup, 1) && !ui.pressButton(popup, 1)) return false;
    if (!ticked(popup, 4) && !ui.pressButton(popup, 4)) return false;
    popup->getNameBox()->setText("青锋剑诀");
    return ui.pressButton(popup, SelfKongfuCreate::CREATE_TAG);
  }
  static bool ticked(SelfKongfuCreate* popup, int tag) {
    for (platform::ControlButton* button : testing_support::findAllByType<platform::ControlButton>(popup)) {
      if (button->getTag() != tag) continue;
      platform::Node* tick = button->getChildByTag(SelfKongfuCreate::TICK_TAG);
      // A tick that is missing and one that is merely hidden both mean not chosen, so the test
      // does not depend on when the tick node is made.
      return tick != nullptr && tick->isVisible();
    }
    return false;
  }

  std::vector<bool> closes;
};

TEST_F(SelfKongfuCreateTest, TheChecksRunInOrderAndCountTheNameInUtf16Units) {
  // The order is banned characters, length, style, type, gold, silver. Rows that fail several
  // checks pin it down: the banned name comes with zeros everywhere and still gets the name's tip,
  // and 499 gold with no silver is refused for the gold. The limits themselves, 500 and 1000000,
  // pass.
  const struct {
    const char* name;
    int style, kind;
    int64_t gold, silver;
    const char* tip;
  } cases[] = {
      {"青锋剑诀五", 1, 4, 500, 1000000, ""},                  // five characters, exact money
      {"青锋剑诀五式", 1, 4, 500, 1000000, "名字最多只能取5个字"},  // six
      {"abcde", 1, 4, 500, 1000000, ""},
      {"剑😀诀", 1, 4, 500, 1000000, ""},                       // 1 + 2 + 1 = 4 units
      {"剑😀诀😀", 1, 4, 500, 1000000, "名字最多只能取5个字"},  // 6 units in four characters
      {"坏人剑法大全集", 0, 0, 0, 0, "武功名含有非法字符"},    // banned word before the length
      {"青锋 剑", 1, 4, 500, 1000000, "武功名含有非法字符"},   // a blank
      {"", 0, 4, 500, 1000000, "请选择武功招式"},              // empty passes the name checks
      {"青锋", 3, 0, 500, 1000000, "请选择武功类型"},
      {"青锋", 3, 7, 499, 0, "元宝不足"},
      {"青锋", 3, 7, 500, 999999, "银两不足"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelfKongfuCreate::refusal(c.name, c.style, c.kind, c.gold, c.silver), c.tip) << c.name;
  }
}

TEST_F(SelfKongfuCreateTest, ATickMovesWithinItsGroupAndTheRequestCarriesTagLessOffset) {
  setPlayer(richPlayer());
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SelfKongfuCreate* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, 2));
  ASSERT_TRUE(ui.pressButton(popup, 2));  // a ticked style stays ticked
  EXPECT_TRUE(ticked(popup, 2));
  ASSERT_TRUE(ui.pressButton(popup, 1));
  EXPECT_TRUE(ticked(popup, 1));
  EXPECT_FALSE(ticked(popup, 2));
  ASSERT_TRUE(ui.pressButton(popup, 4));
  EXPECT_TRUE(ticked(popup, 1));  // the kinds are a group of their own
  EXPECT_TRUE(ticked(popup, 4));

  // The box takes six characters; the limit of five is applied when create is pressed, and nothing
  // is sent then.
  ASSERT_TRUE(ui.widgets().typeInto(popup->getNameBox(), "青锋剑诀五式"));
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuCreate::CREATE_TAG));
  EXPECT_EQ(lastTip(), "名字最多只能取5个字");
  EXPECT_TRUE(sent<ReqCreateSelfKungfuMessage>(link).empty());

  popup->getNameBox()->setText("青锋剑诀");
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuCreate::CREATE_TAG));
  const auto requests = sent<ReqCreateSelfKungfuMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  // The request holds the corrected name, so the box is read anew at each press.
  EXPECT_EQ(requests[0]->name, "青锋剑诀");
  // Type buttons start at tag 4 and their values at 1, so tag 4 goes out as 4 - 3 = 1.
  EXPECT_EQ(requests[0]->kungfuKind, 1);  // 徒手
  // Style buttons start at tag 1 and their values at 0, so tag 1 goes out as 1 - 1 = 0.
  EXPECT_EQ(requests[0]->style, 0);       // 一击致命
  EXPECT_TRUE(spinnerShown());
  // Sending does not close the popup; it is still attached while it waits for the answer.
  EXPECT_EQ(popup->getParent() != nullptr, true);
}

TEST_F(SelfKongfuCreateTest, AnyResultCodeButTheOneThatRefusesNothingEndsTheWait) {
  setPlayer(richPlayer());
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SelfKongfuCreate* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pressCreate(popup));
  // Both codes come during one wait and must leave the spinner up, since neither of them refuses
  // the creation.
  for (int32_t code : {11147, 3001}) {
    deliverCode(code);
    EXPECT_TRUE(spinnerShown()) << code;
  }
  // The refusing server's code as well as the creation's own refusals.
  for (int32_t code : {1007, 11135, 11136, 11146, 11148, 11149, 11150}) {
    deliverCode(code);
    EXPECT_FALSE(spinnerShown()) << code;
    // Pressing again shows that the popup is usable after the refusal, and it starts the wait that
    // the next code has to end.
    ASSERT_TRUE(pressCreate(popup));
    EXPECT_TRUE(spinnerShown()) << code;
  }
  // One press before the loops and one after each of the seven refusals make 8 requests.
  EXPECT_EQ(sent<ReqCreateSelfKungfuMessage>(link).size(), 8u);
  EXPECT_TRUE(closes.empty());  // the popup stays open
}

TEST_F(SelfKongfuCreateTest, ARefusedSendShowsNoSpinner) {
  setPlayer(richPlayer());
  // There is no CapturedLink in this test, so the request cannot go out. A spinner put up
  // regardless would wait for an answer that is not coming.
  SelfKongfuCreate* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pressCreate(popup));
  EXPECT_FALSE(spinnerShown());
  EXPECT_TRUE(closes.empty());
}

TEST_F(SelfKongfuCreateTest, TheNewRecordClosesItWithItsChangedFlagAndItsHandlersGoWithIt) {
  setPlayer(richPlayer());
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SelfKongfuCreate* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pressCreate(popup));
  EXPECT_TRUE(spinnerShown());
  // The new record itself is the success signal: it takes the spinner down, shows the tip and
  // closes the popup with true.
  updateOwn(1, record(131000));
  ui.settle();
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_FALSE(spinnerShown());
  EXPECT_TRUE(tipShown("自创武功创建成功"));
  EXPECT_EQ(UiHarness::findPopup<SelfKongfuCreate>(), nullptr);

  // A popup closed without a creation leaves nothing behind that a later record would reach.
  SelfKongfuCreate* second = open();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(ui.pressClose(second));
  ui.settle();
  updateOwn(2, record(131001));
  // The second popup adds only the false of its own closing. A handler left registered would have
  // run for record 131001 on a popup that is gone.
  EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}

TEST_F(SelfKongfuCreateTest, TheExplanationShowsTheRulesOfItsVariant) {
  SelfKongfuCreate* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuCreate::EXPLAIN_TAG));
  auto* info = UiHarness::findPopup<SelfKongfuCreateInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getInfoType(), SelfKongfuCreateInfo::CREATE);
  // Read from the top: the first heading is on screen, the last body is further down.
  EXPECT_TRUE(UiHarness::showsText(info, "武功创建需玩家等级达到50级，并消耗一定元宝和银两。武功名称玩家可自行定义。"));
  // Each heading stands above its body.
  auto yOf = [info](const std::string& prefix) {
    // Gives the height of the first label that starts with the prefix, or -1 if there is none.
    // Only the beginning is compared, so long texts need not be repeated in full.
    for (platform::Label* label : testing_support::findAllByType<platform::Label>(info->getScrollView())) {
      if (label->getString().rfind(prefix, 0) == 0) return label->getPositionY();
    }
    // A float literal, because the lambda's return type is deduced and must be the same for both
    // returns.
    return -1.0f;
  };
  // Heights grow upwards, so the greater one is read first. The two comparisons chain a heading,
  // its body and the next heading.
  EXPECT_GT(yOf("一击致命:"), yOf("具有较高的初始系数"));
  EXPECT_GT(yOf("具有较高的初始系数"), yOf("乱战高手:"));

  for (auto type : {SelfKongfuCreateInfo::FORGET, SelfKongfuCreateInfo::COMPREHEND}) {
    SelfKongfuCreateInfo* other = ui.open(SelfKongfuCreateInfo::create(type));
    ASSERT_NE(other, nullptr);
    // Texts are collected from this window's own scroll view, because the windows opened before it
    // are still on screen.
    const std::vector<std::string> shown = UiHarness::texts(other->getScrollView());
    if (type == SelfKongfuCreateInfo::FORGET) {
      EXPECT_EQ(shown.size(), 4u);
      EXPECT_TRUE(UiHarness::showsText(other, "2.武功遗忘需要消耗一定的银两。"));
    } else {
      EXPECT_TRUE(UiHarness::showsText(other, "二.武功秘籍可通过琅嬛福地，碎片兑换等途径获得。"));
    }
  }
}

}  // namespace
