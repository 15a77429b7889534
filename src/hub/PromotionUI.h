#pragma once

#include "uikit/PopUI.h"

// The promotion popup for the promotion number in player attribute 138. Its button (tag 100)
// opens the activity popup itself, marks the automatic activity list as shown and closes with
// m_ClosedByAction set.
//
// FIXME: a placeholder until the promotions are built: the board and the button only.
class PromotionUI : public PopUI {
 public:
  static constexpr int GO_BUTTON_TAG = 100;

  static PromotionUI* create(int promotion);
  bool init(int promotion);

  int getPromotion() const { return m_Promotion; }
  void onGo();

 protected:
  platform::Size getSize() override { return platform::Size(600.0f, 700.0f); }

 private:
  int m_Promotion = 0;
};
