#pragma once

#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// Quenches the dantian one level higher, which raises the true qi it can hold. The price falls
// to 80 % while the quench promotion runs.
class BellyQuenchingUI : public PopUI {
 public:
  static constexpr int QUENCH_TAG = 10;
  static constexpr int DISCOUNT_ACTIVITY = 10019;

  // The gold ingots a step costs, with or without the promotion.
  static int64_t price(int64_t gold, bool discounted);

  static BellyQuenchingUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  platform::Label* getCurrentLabel() const { return m_Current; }
  platform::Label* getNextLabel() const { return m_Next; }
  platform::Label* getPriceLabel() const { return m_Price; }
  platform::Label* getActivityLabel() const { return m_Activity; }

 protected:
  platform::Size getSize() override { return platform::Size(658.0f, 666.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  bool m_Closing = false;
  platform::Label* m_Current = nullptr;
  platform::Label* m_Next = nullptr;
  platform::Label* m_Price = nullptr;
  platform::Label* m_Activity = nullptr;
  platform::ControlButton* m_Button = nullptr;
};
