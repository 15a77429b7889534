#pragma once

#include "uikit/PopUI.h"

// The explanation of a card of the market page: kind 1 the gold card, any other kind the supreme
// card; "知道了" closes it.
class MarketVipInfoAlert : public PopUI {
 public:
  static constexpr int OK_TAG = 10;

  static MarketVipInfoAlert* create(int kind);
  bool init(int kind);
  int getKind() const { return m_Kind; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 590.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Kind = 1;
};
