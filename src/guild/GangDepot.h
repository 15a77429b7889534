#pragma once

#include <string>

#include "uikit/PopUI.h"

namespace platform {
class ControlButton;
class Label;
}  // namespace platform

class GangMingmenUI;
class GangShopUI;

// The guild depot: the player's contribution and two tab pages where it is spent, the guild
// shop and the guild warehouse. The shop page starts active.
class GangDepot : public PopUI {
 public:
  static constexpr int SHOP_TAB_TAG = 10;
  static constexpr int WAREHOUSE_TAB_TAG = 20;
  static constexpr int CLOSE_TAG = 30;
  static constexpr int CONTRIBUTION_TAG = 100;
  static constexpr int TAB_LABEL_TAG = 5;

  static GangDepot* create();
  bool init() override;

  // Rewrites the contribution line from the own member record.
  void Refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  GangShopUI* shop() const { return m_Shop; }
  GangMingmenUI* warehouse() const { return m_Warehouse; }
  platform::Node* content() const { return m_Content; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(685.0f, 1039.0f); }

 private:
  void selectTab(bool shop);

  platform::ControlButton* m_ShopTab = nullptr;       // child
  platform::ControlButton* m_WarehouseTab = nullptr;  // child
  GangShopUI* m_Shop = nullptr;                       // child
  GangMingmenUI* m_Warehouse = nullptr;               // child
  platform::Label* m_Contribution = nullptr;          // child
  platform::Node* m_Content = nullptr;                // child
};
