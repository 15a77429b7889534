#pragma once

#include <cstdint>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

// The quick-battle popup of the lower battle panel: two hours of idle gains at once for gold
// ingots. It states the price and the quick battles left, refuses without the ingots, sends
// ReqCelerityMessage and closes; the gains come as attribute messages and as the quick-battle
// report, which is where the purchase is reported to the analytics kit (once, for the request
// that asked for it, even after the popup closed).
class QuickBattleUI : public PopUI {
 public:
  enum ButtonTag { CONFIRM_TAG = 10, CANCEL_TAG = 20, VIP_TAG = 30 };

  // (allowed - left) * 20 + 30 from the current player's counters, read as signed bytes.
  static int priceNow();
  // The text of the popup for a price, VIP level and quick battles left.
  static std::string textFor(int price, int vipLevel, int left);

  static QuickBattleUI* create();
  bool init() override;

  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);
  int getPrice() const { return m_Price; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 590.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Price = 30;
  PendingRequest m_Purchase{this, false};
};
