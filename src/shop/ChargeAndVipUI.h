#pragma once

#include <cstdint>
#include <string>

#include "platform/widgets/Control.h"
#include "uikit/PopUI.h"

namespace platform {
class Dictionary;
class Label;
class ProgressTimer;
}  // namespace platform

class ChargeUI;
class VipDetailsUI;

// The recharge and VIP popup: tab 1 the recharge page, tab 2 the VIP privileges, under the
// player's VIP plate, the next level's plate and the recharge still missing for it. The figures
// are drawn once, when the popup is built.
class ChargeAndVipUI : public PopUI {
 public:
  static constexpr int VIP_TAB_TAG = 100;
  static constexpr int RECHARGE_TAB_TAG = 200;
  static constexpr int LEFT_PLATE_TAG = 10;
  static constexpr int RIGHT_PLATE_TAG = 20;
  static constexpr int BAR_TAG = 700;
  static constexpr int SHORT_TAG = 30;
  static constexpr int AMOUNT_TAG = 40;
  static constexpr int NEXT_LEVEL_TAG = 50;

  // What the header shows for a VIP level and a recharge total against the table.
  struct Progress {
    bool topReached = false;  // no row for the next level
    int32_t price = 0;        // the next level's price, 0 at the top
    float percent = 100.0f;
    std::string barText;
  };
  static Progress progressOf(platform::Dictionary* table, int vip, int32_t totalRecharge);

  static ChargeAndVipUI* create(int tab);
  bool init(int tab);

  void refresh();
  void refreshBottom();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int getTab() const { return m_Tab; }
  ChargeUI* getChargePage() const { return m_ChargePage; }
  VipDetailsUI* getVipPage() const { return m_VipPage; }
  platform::ProgressTimer* getBar() const { return m_Bar; }

 protected:
  platform::Size getSize() override { return platform::Size(680.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Tab = 1;
  platform::ControlButton* m_VipTab = nullptr;       // child
  platform::ControlButton* m_RechargeTab = nullptr;  // child
  ChargeUI* m_ChargePage = nullptr;                  // child
  VipDetailsUI* m_VipPage = nullptr;                 // child
  platform::ProgressTimer* m_Bar = nullptr;          // child
  platform::Label* m_BarLabel = nullptr;             // on the bar
};
