/*
 * Drives the MessageUI dialog from the player's side: open it, type a number, press a button by
 * tag, then look at what reached the callback. A press first checks the typed number if the
 * dialog's input type lists that button; a refused number leaves a tip and an open dialog, an
 * accepted one reports a button code with the number and closes after a short delay. The remaining
 * tests pin down layout, captions and stacking. Reports from the dialogs of one test gather in the
 * shared calls list, so a test that compares it more than once has to clear it between dialogs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"

namespace {

using platform::Vec2;

class MessageUITest : public testing_support::DialogTest {
 protected:
  MessageUI* open(MessageUIType type, bool input = false, MessageUIInputNumType check = MESSAGEUI_CHECK_OK,
                  int maxNumber = 0, const std::string& text = "确定出售吗？", const std::string& title = "") {
    // Show takes the text and title first, while this helper puts them last so that most tests can
    // leave them out. The callback appends a pair of button code and number to calls. The empty
    // prompt argument selects the default prompt.
    MessageUI* dialog = MessageUI::Show(
        text, title, type, [this](int button, int number) { calls.emplace_back(button, number); }, input, check,
        "", maxNumber);
    settle();
    return dialog;
  }
  // A child's position measured from the board's bottom-left corner.
  static Vec2 onBoard(MessageUI* dialog, platform::Node* node) {
    return node->getPosition() - dialog->getBoundBox().origin;
  }
  bool closedAfterDelay() {
    // The dialog goes away some time after the press, so time has to pass before looking. The
    // answer is true only when no MessageUI is left at all, so it does not suit a test with a
    // second dialog still open.
    engine.advance(0.2);
    return popups<MessageUI>().empty();
  }
  // The body is the label centred at x 305 that is neither title nor prompt.
  static platform::Label* body(MessageUI* dialog, const std::string& text) {
    // Matches on the exact string alone and returns the first hit, so the tests also use it to
    // find titles and prompts. Null means that no label has this text.
    for (platform::Label* label : testing_support::findAllByType<platform::Label>(dialog)) {
      if (label->getString() == text) return label;
    }
    return nullptr;
  }

  std::vector<std::pair<int, int>> calls;
};

TEST_F(MessageUITest, EachTypeHasItsButtonsInTheirPlaces) {
  struct Button {
    int tag;
    const char* caption;
    float x;
  };
  struct Case {
    MessageUIType type;
    std::vector<Button> buttons;
  };
  // Positions are measured on a board 610 wide, whose middle is x 305. Pairs sit evenly around it:
  // 440 and 170 are each 135 away, 490 and 120 each 185.
  const std::vector<Case> cases = {
      {MESSAGEUI_OK, {{10, "确认", 305}}},
      {MESSAGEUI_OK_CANCEL, {{10, "确认", 440}, {20, "取消", 170}}},
      {MESSAGEUI_OK_OTHER_CANCEL, {{10, "确认", 490}, {40, "分解", 305}, {20, "取消", 120}}},
      {MESSAGEUI_EXCHANGE, {{50, "兑换", 305}}},
      {MESSAGEUI_OK_CENTRED, {{10, "确认", 305}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MessageUI* dialog = open(c.type);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getBoundBox().size, platform::Size(610.0f, 440.0f));
    int buttonsFound = 0;
    // Counting over the four tags catches a button that the type should not have; the loop below
    // would only notice a missing one.
    for (int tag : {10, 20, 40, 50}) buttonsFound += button(dialog, tag) != nullptr ? 1 : 0;
    EXPECT_EQ(buttonsFound, static_cast<int>(c.buttons.size()));
    for (const Button& expected : c.buttons) {
      platform::ControlButton* b = button(dialog, expected.tag);
      ASSERT_NE(b, nullptr) << expected.tag;
      EXPECT_EQ(b->getCurrentTitle(), expected.caption);
      EXPECT_EQ(b->getTitleLabel()->getFontName(), "fonts/SIMLI.TTF");
      EXPECT_EQ(b->getTitleLabel()->getFontSize(), 28.0f);
      EXPECT_EQ(b->getBackgroundSprite()->getFrameName(), "jmUpBtn01.png");
      EXPECT_EQ(b->getContentSize(), platform::Size(153.0f, 52.0f));
      EXPECT_EQ(onBoard(dialog, b), Vec2(expected.x, 100.0f));
    }
    platform::ControlButton* close = button(dialog, MessageUI::CLOSE_TAG);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->getBackgroundSprite()->getFrameName(), "imgBtnClose.png");
    EXPECT_EQ(close->getContentSize(), platform::Size(57.0f, 55.0f));
    EXPECT_EQ(onBoard(dialog, close), Vec2(573.0f, 408.0f));
    // The base's own close button stays hidden.
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    // Closes this dialog and lets the delay pass, so the next type opens without another dialog
    // under it.
    dialog->closeLayer();
    engine.advance(0.2);
  }
}

TEST_F(MessageUITest, EachButtonReportsItsCodeAndCloses) {
  struct Case {
    MessageUIType type;
    int tag;
    int code;
  };
  // Exchange and cancel both report 0, so a caller can tell them apart only by the type it opened.
  // The close button reports -1. Without a number input the number passed on is 1, as the
  // comparison below expects.
  for (const Case& c : {Case{MESSAGEUI_OK, 10, 1}, Case{MESSAGEUI_OK_CANCEL, 20, 0}, Case{MESSAGEUI_OK_OTHER_CANCEL, 40, 2},
                        Case{MESSAGEUI_EXCHANGE, 50, 0}, Case{MESSAGEUI_EXCHANGE, 30, -1},
                        Case{MESSAGEUI_OK_CANCEL, 30, -1}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " tag " << c.tag);
    calls.clear();
    MessageUI* dialog = open(c.type);
    ASSERT_TRUE(pressButton(dialog, c.tag));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{c.code, 1}}));
    EXPECT_TRUE(closedAfterDelay());
  }
}

TEST_F(MessageUITest, TypedNumberIsCheckedOnlyByTheListedButtons) {
  // The maximum is 5, so "0" and "7" fail for different reasons and bring different tips: the
  // first is not a positive number, the second is above the limit.
  MessageUI* dialog = open(MESSAGEUI_OK_CANCEL, true, MESSAGEUI_CHECK_OK, 5);
  platform::EditBox* box = dialog->getEditBox();
  ASSERT_NE(box, nullptr);

  ASSERT_TRUE(retype(box, "0"));
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  // A refused press must not reach the callback; the dialog stays open, which is why the same box
  // can be retyped below.
  EXPECT_TRUE(calls.empty());
  engine.advance(0.3);
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"输入的数量不合法"});
  ASSERT_EQ(dialogScene()->getShownTips().size(), 1u);
  EXPECT_EQ(dialogScene()->getShownTips()[0]->getTextColor(), MessageTip::NOTICE_COLOR);
  EXPECT_EQ(dialogScene()->getShownTips()[0]->getHoldTime(), 1.0f);

  ASSERT_TRUE(retype(box, "7"));
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  EXPECT_TRUE(calls.empty());
  engine.advance(0.3);
  // Reads the last tip, because the one for "0" has a hold of 1 s and may still be listed 0.3 s
  // later.
  EXPECT_EQ(tipTexts().back(), "输入的数量不正确");
  EXPECT_EQ(popups<MessageUI>().size(), 1u);

  // Cancel does not check with type 0: it reports the number as typed.
  ASSERT_TRUE(retype(box, "0"));
  ASSERT_TRUE(pressButton(dialog, MessageUI::CANCEL_TAG));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_TRUE(closedAfterDelay());
}

TEST_F(MessageUITest, AcceptedNumberReachesTheCallback) {
  MessageUI* dialog = open(MESSAGEUI_OK_CANCEL, true, MESSAGEUI_CHECK_OK_CANCEL, 5);
  // Equal to the maximum of 5, which shows that the limit itself is allowed.
  ASSERT_TRUE(retype(dialog->getEditBox(), "5"));
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 5}}));
  EXPECT_TRUE(tipTexts().empty());
  EXPECT_TRUE(closedAfterDelay());

  // Without a maximum any positive number goes; digits only, at most six.
  calls.clear();
  dialog = open(MESSAGEUI_OK, true, MESSAGEUI_CHECK_OK, 0);
  EXPECT_EQ(dialog->getEditBox()->getText(), "1");
  // The letter goes before the length is cut: "12a34567" becomes 1234567 and then 123456. Cutting
  // to six first would leave "12a345" and so 12345.
  ASSERT_TRUE(retype(dialog->getEditBox(), "12a34567"));
  EXPECT_EQ(dialog->getEditBox()->getText(), "123456");
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 123456}}));
}

TEST_F(MessageUITest, InputTypesListTheButtonsThatCheck) {
  struct Case {
    MessageUIInputNumType type;
    bool ok, cancel, other;
  };
  // One row for each input type, giving the expected answer for OK, cancel and other in that
  // order. checksNumber is static, so no dialog is needed. The close button is expected to skip
  // the check for each type, so a player can leave with a bad number in the box.
  for (const Case& c : {Case{MESSAGEUI_CHECK_OK, true, false, false}, Case{MESSAGEUI_CHECK_CANCEL, false, true, false},
                        Case{MESSAGEUI_CHECK_OTHER, false, false, true}, Case{MESSAGEUI_CHECK_OK_CANCEL, true, true, false},
                        Case{MESSAGEUI_CHECK_OK_OTHER, true, false, true},
                        Case{MESSAGEUI_CHECK_CANCEL_OTHER, false, true, true},
                        Case{MESSAGEUI_CHECK_ALL, true, true, true}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MessageUI::checksNumber(c.type, MessageUI::OK_TAG), c.ok);
    EXPECT_EQ(MessageUI::checksNumber(c.type, MessageUI::CANCEL_TAG), c.cancel);
    EXPECT_EQ(MessageUI::checksNumber(c.type, MessageUI::OTHER_TAG), c.other);
    EXPECT_FALSE(MessageUI::checksNumber(c.type, MessageUI::CLOSE_TAG));
  }
  // The third button refuses a zero of its own when its type lists it.
  MessageUI* dialog = open(MESSAGEUI_OK_OTHER_CANCEL, true, MESSAGEUI_CHECK_OTHER);
  ASSERT_TRUE(retype(dialog->getEditBox(), "0"));
  ASSERT_TRUE(pressButton(dialog, MessageUI::OTHER_TAG));
  EXPECT_TRUE(calls.empty());
  // OK is not listed by this type, so the same zero that stopped the third button goes through as
  // code 1 with number 0. The refusal before it left the dialog open for this press.
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(MessageUITest, BodyIsCentredUpTo27Bytes) {
  // The limit counts bytes, not characters: 9 x 3 = 27 is still centred, and one more ASCII letter
  // makes 28 and turns the text to the left. MESSAGEUI_OK_CENTRED ignores the length, tried here
  // with 28 + 28 = 56 bytes.
  const std::string bytes27 = "一二三四五六七八九";  // 9 characters of 3 bytes
  const std::string bytes28 = bytes27 + "a";
  struct Case {
    MessageUIType type;
    std::string text;
    platform::TextHAlignment alignment;
  };
  for (const Case& c : {Case{MESSAGEUI_OK, bytes27, platform::TextHAlignment::CENTER},
                        Case{MESSAGEUI_OK, bytes28, platform::TextHAlignment::LEFT},
                        Case{MESSAGEUI_OK_CENTRED, bytes28 + bytes28, platform::TextHAlignment::CENTER}}) {
    SCOPED_TRACE(c.text);
    MessageUI* dialog = open(c.type, false, MESSAGEUI_CHECK_OK, 0, c.text);
    platform::Label* label = body(dialog, c.text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), c.alignment);
    EXPECT_EQ(label->getFontName(), "DroidSansFallback");
    EXPECT_EQ(label->getFontSize(), 26.0f);
    EXPECT_EQ(label->getTextColor(), platform::Color4B(100, 39, 9, 255));
    EXPECT_EQ(label->getDimensions().width, 510.0f);
    EXPECT_EQ(onBoard(dialog, label), Vec2(305.0f, 255.0f));
    dialog->closeLayer();
    engine.advance(0.2);
  }
}

TEST_F(MessageUITest, TitleAndNumberInputLayout) {
  MessageUI* plain = open(MESSAGEUI_OK, false, MESSAGEUI_CHECK_OK, 0, "正文");
  std::vector<std::string> shown;
  // Labels with empty text are dropped before comparing, as they show nothing; what is left must
  // be the button caption and the body, in that order.
  for (const std::string& text : labelTexts(plain)) {
    if (!text.empty()) shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"确认", "正文"}));  // no title without a title text
  plain->closeLayer();
  engine.advance(0.2);

  MessageUI* dialog = open(MESSAGEUI_OK_CANCEL, true, MESSAGEUI_CHECK_OK, 0, "正文", "出售");
  platform::Label* title = body(dialog, "出售");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getFontName(), "fonts/SIMLI.TTF");
  EXPECT_EQ(title->getFontSize(), 35.0f);
  EXPECT_EQ(title->getTextColor(), platform::Color4B(252, 206, 152, 255));
  EXPECT_EQ(onBoard(dialog, title), Vec2(305.0f, 400.0f));

  // With a number input the body moves up from y 255 to 310, which leaves room for the prompt and
  // box at y 200.
  EXPECT_EQ(onBoard(dialog, body(dialog, "正文")), Vec2(305.0f, 310.0f));
  platform::Label* prompt = body(dialog, "请输入出售/使用数量：");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getTextColor(), platform::Color4B(88, 49, 31, 255));
  // The prompt is anchored at its right edge and the box at its left, so they meet at fixed points
  // whatever the prompt's length: the prompt ends at x 390 and the box starts at 395.
  EXPECT_EQ(prompt->getAnchorPoint(), Vec2(1.0f, 0.5f));
  EXPECT_EQ(onBoard(dialog, prompt), Vec2(390.0f, 200.0f));

  platform::EditBox* box = dialog->getEditBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentSize(), platform::Size(120.0f, 45.0f));
  EXPECT_EQ(box->getMaxLength(), 6);
  EXPECT_EQ(box->getInputMode(), platform::EditBox::InputMode::NUMERIC);
  EXPECT_EQ(box->getFontSize(), 26.0f);
  EXPECT_EQ(box->getAnchorPoint(), Vec2(0.0f, 0.5f));
  EXPECT_EQ(onBoard(dialog, box), Vec2(395.0f, 200.0f));

  // A prompt of the caller's own replaces the default.
  MessageUI* custom = MessageUI::Show("正文", "", MESSAGEUI_OK, nullptr, true, MESSAGEUI_CHECK_OK, "兑换数量：", 9);
  ASSERT_NE(custom, nullptr);
  // The search runs inside the given dialog, so the earlier one, which is still open with the
  // default prompt, does not disturb these two checks.
  EXPECT_NE(body(custom, "兑换数量："), nullptr);
  EXPECT_EQ(body(custom, "请输入出售/使用数量："), nullptr);
}

TEST_F(MessageUITest, CaptionsCanBeReplaced) {
  MessageUI* dialog = open(MESSAGEUI_OK_OTHER_CANCEL);
  // Each replace call returns the dialog itself, which allows the chain. That also holds when the
  // button does not exist, as the single-button dialog below shows.
  EXPECT_EQ(dialog->replaceOK("购买")->replaceCancle("放弃")->replaceOther("全部"), dialog);
  EXPECT_EQ(button(dialog, 10)->getCurrentTitle(), "购买");
  EXPECT_EQ(button(dialog, 20)->getCurrentTitle(), "放弃");
  EXPECT_EQ(button(dialog, 40)->getCurrentTitle(), "全部");

  MessageUI* single = open(MESSAGEUI_OK);
  EXPECT_EQ(single->replaceCancle("放弃"), single);  // no such button: nothing changes
  EXPECT_EQ(button(single, 20), nullptr);
}

TEST_F(MessageUITest, WithoutCallbackAButtonOnlyCloses) {
  MessageUI* dialog = MessageUI::Show("正文", "", MESSAGEUI_OK_CANCEL);
  ASSERT_NE(dialog, nullptr);
  // Needed because this test calls Show directly and so misses the settle that open does before a
  // press.
  settle();
  ASSERT_TRUE(pressButton(dialog, MessageUI::OK_TAG));
  EXPECT_TRUE(closedAfterDelay());
}

TEST_F(MessageUITest, DialogsStackAsPopups) {
  MessageUI* first = open(MESSAGEUI_OK);
  MessageUI* second = open(MESSAGEUI_OK_CANCEL);
  // Tags and z orders step up by 100 from 200, so a later dialog lies above an earlier one.
  EXPECT_EQ(first->getTag(), 200);
  EXPECT_EQ(first->getLocalZOrder(), 200);
  EXPECT_EQ(second->getTag(), 300);
  EXPECT_EQ(topPopup<MessageUI>(), second);
  // Only the top dialog hears the player: its mask swallows touches meant for the one below.
  pressButton(first, MessageUI::OK_TAG);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(popups<MessageUI>().size(), 2u);
}

}  // namespace
