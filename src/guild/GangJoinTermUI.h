#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}

class Message;

// The join condition of the own guild: the fighting power an applicant needs. The deputy and the
// master may change it; everyone else sees it in a disabled box. The guild record takes the value
// that was sent once the server's success code confirms it.
class GangJoinTermUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int SAVE_TAG = 20;
  static constexpr int SAVED_CODE = 12;
  static constexpr int32_t MAX_POWER = 100000;

  static GangJoinTermUI* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The typed text as a condition: empty is 0, a number is itself, anything else has none.
  static std::optional<int64_t> parse(const std::string& text);
  // The refusal of a typed text, or "" when it may be sent.
  static std::string refusal(const std::string& text);

  platform::EditBox* getEditBox() const { return m_EditBox; }

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(670.0f, 590.0f); }

 private:
  void onSucceed(Message* message);

  platform::EditBox* m_EditBox = nullptr;  // child
  // The value of the request that waits for its answer.
  std::optional<int32_t> m_Sent;
};
