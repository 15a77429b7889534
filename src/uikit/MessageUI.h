#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}

// The button layout of a MessageUI.
enum MessageUIType : int32_t {
  MESSAGEUI_OK = 0,             // "确认"
  MESSAGEUI_OK_CANCEL = 1,      // "确认", "取消"
  MESSAGEUI_OK_OTHER_CANCEL = 2,  // "确认", "分解", "取消"
  MESSAGEUI_EXCHANGE = 3,       // "兑换"
  MESSAGEUI_OK_CENTRED = 4,     // "确认", the body always centred
};

// Which buttons check the typed number before they act.
enum MessageUIInputNumType : int32_t {
  MESSAGEUI_CHECK_OK = 0,
  MESSAGEUI_CHECK_CANCEL = 1,
  MESSAGEUI_CHECK_OTHER = 2,
  MESSAGEUI_CHECK_OK_CANCEL = 3,
  MESSAGEUI_CHECK_OK_OTHER = 4,
  MESSAGEUI_CHECK_CANCEL_OTHER = 5,
  MESSAGEUI_CHECK_ALL = 6,
};

// The shared confirm dialog: a body text, an optional title, one to three buttons and an
// optional quantity input. A button hands (code, number) to the callback, then the dialog
// closes; codes: OK 1, cancel 0, the third button 2, "兑换" 0, the dialog's close button -1.
class MessageUI : public PopUI {
 public:
  // Button tags.
  static constexpr int OK_TAG = 10;
  static constexpr int CANCEL_TAG = 20;
  static constexpr int CLOSE_TAG = 30;
  static constexpr int OTHER_TAG = 40;
  static constexpr int EXCHANGE_TAG = 50;

  // Builds and shows the dialog; null when it cannot be built. A `maxNumber` of 0 or less means
  // no upper limit; an empty prompt means "请输入出售/使用数量：".
  static MessageUI* Show(std::string text, std::string title, MessageUIType type = MESSAGEUI_OK,
                         std::function<void(int, int)> callback = nullptr, bool hasInput = false,
                         MessageUIInputNumType inputNumType = MESSAGEUI_CHECK_OK,
                         std::string inputPrompt = std::string(), int maxNumber = 0);

  // Normal-state captions of the buttons tagged 10, 20 and 40, when the dialog has them.
  MessageUI* replaceOK(std::string text);
  MessageUI* replaceCancle(std::string text);
  MessageUI* replaceOther(std::string text);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::EditBox* getEditBox() const { return m_EditBox; }
  int32_t getInputNumber() const { return m_InputNumber; }
  MessageUIType getType() const { return m_Type; }

  // Whether `inputNumType` makes the button tagged `tag` check the number.
  static bool checksNumber(MessageUIInputNumType inputNumType, int tag);

 protected:
  MessageUI() = default;
  ~MessageUI() override = default;

  bool init() override;
  platform::Node* getTitleBg() override { return nullptr; }
  platform::Size getSize() override { return platform::Size(610.0f, 440.0f); }

 private:
  void addButton(const char* caption, int tag, float x);
  void replaceCaption(int tag, const std::string& text);

  platform::EditBox* m_EditBox = nullptr;  // child, null without input
  bool m_HasInput = false;
  int32_t m_InputNumber = 1;
  std::string m_TitleText;
  std::string m_Text;
  std::string m_InputPrompt;
  int32_t m_MaxNumber = 0;
  MessageUIType m_Type = MESSAGEUI_OK;
  MessageUIInputNumType m_InputNumType = MESSAGEUI_CHECK_OK;
  std::function<void(int, int)> m_Callback;
};
