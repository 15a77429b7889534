#pragma once

#include <cstdint>
#include <string>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

// The popup that buys one more challenge for gold ingots: kind 1 a boss challenge, 6 a team-copy
// challenge. It shows the number and price of today's purchase, refuses past the daily limit or
// without the ingots, sends ReqBuyNumberMessage and closes, with its result flag set, when the
// server confirms (success value 32); the purchase is reported to the analytics kit then.
class PurchaseTimesUI : public PopUI {
 public:
  enum TimesType { BOSS = 1, TEAM_COPY = 6 };
  enum ButtonTag { CLOSE_TAG = 5, CANCEL_TAG = 10, CONFIRM_TAG = 20, VIP_TAG = 30 };
  static constexpr int32_t BOUGHT_VALUE = 32;
  static constexpr int TEAM_COPY_LIMIT = 3;

  // This purchase of the day: its number, its price, and whether the limit refuses it.
  struct Offer {
    int number = 0;
    int64_t price = 0;
    bool refused = false;
  };
  // From the current player's counters; a kind other than 1 and 6 is refused.
  static Offer offerFor(int type);
  // The question the popup asks.
  static std::string questionFor(int type, const Offer& offer);

  static PurchaseTimesUI* create(int type);
  bool init(int type);

  int getType() const { return m_Type; }
  void onButton(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 590.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onBought(int32_t value);

  int m_Type = BOSS;
  // The purchase waits for its own success (no spinner: the popup stays as it is meanwhile).
  PendingRequest m_Buy{this, false};
};
