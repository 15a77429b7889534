/*
 * Builds a dialog from settings that Show stores before init, since init picks the buttons, the
 * body alignment and the number input from them. The buttons and the close button all report to
 * onBtnTouch, which tells them apart by tag. It reads and checks the typed number where needed,
 * then runs the callback and closes the dialog; a rejected number leaves the dialog open. The
 * replace methods find a button by its tag after the dialog is built.
 */
#include "uikit/MessageUI.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "uikit/MessageTip.h"
#include "uikit/SoundHelper.h"

namespace {

const char* const kTitleFont = "fonts/SIMLI.TTF";
const char* const kSystemFont = "DroidSansFallback";
const char* const kDefaultPrompt = "请输入出售/使用数量：";
// Bodies up to this many bytes are centred; longer ones read better left-aligned.
constexpr size_t kCentredBodyBytes = 27;

// The leading decimal number of `text` as atoi reads it, kept inside the int range.
int32_t readNumber(const std::string& text) {
  // "12ab" gives 12, text without a leading number gives 0, and 99999999999 is cut to INT_MAX
  // instead of wrapping in the cast.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

// Cancel and "兑换" share code 0, so the code alone does not tell them apart; the dialog's type
// does. onBtnTouch lets just the five listed tags through, so the default is not reached from
// there.
int buttonCode(int tag) {
  switch (tag) {
    case MessageUI::OK_TAG: return 1;
    case MessageUI::CANCEL_TAG: return 0;
    case MessageUI::OTHER_TAG: return 2;
    case MessageUI::CLOSE_TAG: return -1;
    case MessageUI::EXCHANGE_TAG: return 0;
    default: return 0;
  }
}

}  // namespace

MessageUI* MessageUI::Show(std::string text, std::string title, MessageUIType type,
                           std::function<void(int, int)> callback, bool hasInput,
                           MessageUIInputNumType inputNumType, std::string inputPrompt, int maxNumber) {
  auto* dialog = new (std::nothrow) MessageUI();
  if (dialog == nullptr) return nullptr;
  dialog->m_Text = std::move(text);
  dialog->m_TitleText = std::move(title);
  dialog->m_Type = type;
  dialog->m_Callback = std::move(callback);
  dialog->m_HasInput = hasInput;
  dialog->m_InputNumType = inputNumType;
  dialog->m_InputPrompt = std::move(inputPrompt);
  dialog->m_MaxNumber = maxNumber;
  // The fields above must be set by now: init reads the type, the texts and the input flag.
  if (!dialog->init()) {
    platform::log("MessageUI::Show: the dialog could not be built");
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  dialog->show();
  return dialog;
}

// CLOSE_TAG and EXCHANGE_TAG appear in no case, so those two buttons are not held up by a bad
// number.
bool MessageUI::checksNumber(MessageUIInputNumType inputNumType, int tag) {
  switch (inputNumType) {
    case MESSAGEUI_CHECK_OK: return tag == OK_TAG;
    case MESSAGEUI_CHECK_CANCEL: return tag == CANCEL_TAG;
    case MESSAGEUI_CHECK_OTHER: return tag == OTHER_TAG;
    case MESSAGEUI_CHECK_OK_CANCEL: return tag == OK_TAG || tag == CANCEL_TAG;
    case MESSAGEUI_CHECK_OK_OTHER: return tag == OK_TAG || tag == OTHER_TAG;
    case MESSAGEUI_CHECK_CANCEL_OTHER: return tag == CANCEL_TAG || tag == OTHER_TAG;
    case MESSAGEUI_CHECK_ALL: return tag == OK_TAG || tag == CANCEL_TAG || tag == OTHER_TAG;
  }
  return false;
}

bool MessageUI::init() {
  if (!PopUI::init()) return false;

  // The x values are button centres on a board 610 wide. One button sits at the middle, 305; two
  // sit 135 to either side of it, three are 185 apart. OK is the rightmost when there are several.
  switch (m_Type) {
    case MESSAGEUI_OK:
    case MESSAGEUI_OK_CENTRED:
      addButton("确认", OK_TAG, 305.0f);
      break;
    case MESSAGEUI_OK_CANCEL:
      addButton("确认", OK_TAG, 440.0f);
      addButton("取消", CANCEL_TAG, 170.0f);
      break;
    case MESSAGEUI_OK_OTHER_CANCEL:
      addButton("确认", OK_TAG, 490.0f);
      addButton("分解", OTHER_TAG, 305.0f);
      addButton("取消", CANCEL_TAG, 120.0f);
      break;
    case MESSAGEUI_EXCHANGE:
      addButton("兑换", EXCHANGE_TAG, 305.0f);
      break;
  }

  // A missing close picture is logged and the dialog is still built without that button.
  if (auto* closeBg = platform::Scale9Sprite::createWithSpriteFrameName("imgBtnClose.png")) {
    if (auto* close = platform::ControlButton::create(closeBg)) {
      close->setPreferredSize(platform::Size(57.0f, 55.0f));
      close->setTag(CLOSE_TAG);
      close->addTargetWithActionForControlEvents(
          this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
          platform::Control::EventType::TOUCH_UP_INSIDE);
      close->setPosition(platform::Vec2(573.0f, 408.0f));
      addChild(close, true);
    }
  } else {
    platform::log("MessageUI: no frame \"imgBtnClose.png\"");
  }

  if (!m_TitleText.empty()) {
    platform::Label* title = platform::Label::createWithTTF(m_TitleText, kTitleFont, 35.0f);
    title->setTextColor(platform::Color4B(252, 206, 152, 255));
    title->setPosition(platform::Vec2(305.0f, 400.0f));
    addChild(title, true);
  }

  // The size counts bytes, not characters: in UTF-8 a common Chinese character takes three, so
  // nine of them (27 bytes) are still centred and a tenth makes the text left-aligned.
  const bool centred = m_Text.size() <= kCentredBodyBytes || m_Type == MESSAGEUI_OK_CENTRED;
  platform::Label* body = platform::Label::createWithSystemFont(
      m_Text, kSystemFont, 26.0f, platform::Size(510.0f, 0.0f),
      centred ? platform::TextHAlignment::CENTER : platform::TextHAlignment::LEFT);
  body->setTextColor(platform::Color4B(100, 39, 9, 255));
  // With an input the body moves up from 255 to 310 to make room for the input row at y 200.
  body->setPosition(platform::Vec2(305.0f, m_HasInput ? 310.0f : 255.0f));
  addChild(body, true);

  if (m_HasInput) {
    platform::Label* prompt = platform::Label::createWithSystemFont(
        m_InputPrompt.empty() ? std::string(kDefaultPrompt) : m_InputPrompt, kSystemFont, 26.0f);
    prompt->setTextColor(platform::Color4B(88, 49, 31, 255));
    // The prompt ends at x 390 and the edit box starts at 395, so the gap stays 5 however long the
    // prompt is.
    prompt->setAnchorPoint(platform::Vec2(1.0f, 0.5f));
    prompt->setPosition(platform::Vec2(390.0f, 200.0f));
    addChild(prompt, true);

    m_EditBox = platform::EditBox::create(platform::Size(120.0f, 45.0f), "mine_rank_content.png");
    // Unlike a missing button picture, a missing input box makes the whole dialog fail.
    if (m_EditBox == nullptr) {
      platform::log("MessageUI: no frame \"mine_rank_content.png\" for the number input");
      return false;
    }
    // Matches the initial m_InputNumber. Six characters allow at most 999999, well inside the int
    // range.
    m_EditBox->setText("1");
    m_EditBox->setMaxLength(6);
    m_EditBox->setInputMode(platform::EditBox::InputMode::NUMERIC);
    m_EditBox->setFontSize(26.0f);
    m_EditBox->setAnchorPoint(platform::Vec2(0.0f, 0.5f));
    m_EditBox->setPosition(platform::Vec2(395.0f, 200.0f));
    addChild(m_EditBox, true);
  }
  return true;
}

// A missing picture is logged and skips the button; init does not notice and carries on.
void MessageUI::addButton(const char* caption, int tag, float x) {
  platform::Scale9Sprite* background = platform::Scale9Sprite::createWithSpriteFrameName("jmUpBtn01.png");
  if (background == nullptr) {
    platform::log("MessageUI: no frame \"jmUpBtn01.png\"");
    return;
  }
  platform::Label* title = platform::Label::createWithTTF(caption, kTitleFont, 28.0f);
  platform::ControlButton* button = platform::ControlButton::create(title, background);
  if (button == nullptr) return;
  button->setPreferredSize(platform::Size(153.0f, 52.0f));
  button->setTag(tag);
  button->addTargetWithActionForControlEvents(
      this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
      platform::Control::EventType::TOUCH_UP_INSIDE);
  button->setPosition(platform::Vec2(x, 100.0f));
  addChild(button, true);
}

// When the layout lacks the tag the cast gives null and nothing changes, so replacing the caption
// of an absent button does no harm.
void MessageUI::replaceCaption(int tag, const std::string& text) {
  if (auto* button = dynamic_cast<platform::ControlButton*>(getChildByTag(tag))) {
    button->setTitleForState(text, platform::Control::State::NORMAL);
  }
}

// Returns the dialog so that calls can be chained on the result of Show, once that is known not to
// be null.
MessageUI* MessageUI::replaceOK(std::string text) {
  replaceCaption(OK_TAG, text);
  return this;
}

MessageUI* MessageUI::replaceCancle(std::string text) {
  replaceCaption(CANCEL_TAG, text);
  return this;
}

MessageUI* MessageUI::replaceOther(std::string text) {
  replaceCaption(OTHER_TAG, text);
  return this;
}

void MessageUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  // Unknown tags leave before the sound, the callback and the closing.
  if (tag != OK_TAG && tag != CANCEL_TAG && tag != OTHER_TAG && tag != CLOSE_TAG && tag != EXCHANGE_TAG) return;
  // The callback may open another popup or drop the last reference to this one.
  platform::RefPtr<MessageUI> self(this);
  SoundHelper::playBtnEffect();

  // The number is read even when this button does not check it: with MESSAGEUI_CHECK_OK and "0"
  // typed, cancel passes on 0. Close and "兑换" skip the reading and pass the stored number, which
  // is 1 until another button has read the box.
  if ((tag == OK_TAG || tag == CANCEL_TAG || tag == OTHER_TAG) && m_EditBox != nullptr) {
    m_InputNumber = readNumber(m_EditBox->getText());
    if (checksNumber(m_InputNumType, tag)) {
      // Returning here keeps the dialog open for another try. With a maximum of 5, 0 and 6 are
      // refused and 5 goes through; with a maximum of 0, any positive number does.
      if (m_InputNumber <= 0) {
        MessageTip::Show("输入的数量不合法", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      if (m_MaxNumber > 0 && m_InputNumber > m_MaxNumber) {
        MessageTip::Show("输入的数量不正确", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
    }
  }
  // The callback runs while the dialog is still open; closing comes after it.
  if (m_Callback) m_Callback(buttonCode(tag), m_InputNumber);
  closeLayer();
}
