#pragma once

#include <cstdint>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

// Sells one more hour of mining time for gold ingots: the price of the next hour and the
// purchases left today, or that none are left. It sends the purchase and closes; the server
// answers through the player's attributes.
class MineBuyAlert : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 1;
  static constexpr int GOT_IT_TAG = 2;
  // The confirm button carries the price as its tag; it is the one with this name.
  static constexpr const char* CONFIRM_NAME = "confirm";
  static constexpr int ACTIVITY = 10033;
  static constexpr int8_t BUY_KIND = 8;

  // The gold ingots of the next hour when `left` purchases remain today.
  static int64_t price(int64_t left);
  // The popup's text for `left` purchases remaining.
  static std::string text(int64_t left);

  static MineBuyAlert* create();
  bool init() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::ControlButton* getConfirm() const { return m_Confirm; }
  platform::Label* getText() const { return m_Text; }

 protected:
  platform::Size getSize() override { return platform::Size(670, 590); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  platform::ControlButton* m_Confirm = nullptr;
  platform::Label* m_Text = nullptr;
};
