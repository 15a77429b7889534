#pragma once

#include <cstdint>
#include <string>

#include "shop/GoodsGridPage.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"

namespace platform {
class Dictionary;
}  // namespace platform

// The dragon-soul shop tab of the market: the 48 fixed goods of the dragon-soul table, three to a
// row, for gold ingots; some only from a VIP level up. The page checks the VIP level and the
// ingots and sends the row number to buy.
class BuyDragonUI : public GoodsGridPage {
 public:
  static constexpr int ROWS = 48;
  static constexpr int SUCCESS_CODE = 28;
  static constexpr float CONTENT_HEIGHT = 4320.0f;

  static BuyDragonUI* create();
  bool init() override;

  // Builds the 48 items.
  void resfresh();
  void onBuy(int n);
  void showDetail(int n);

  // The frame picture of a prop: "imgEquipBg" + (prop mod 10 + 2) + ".png".
  static std::string framePicture(int32_t prop);

  void onEnter() override;
  void onExit() override;

 protected:
  void onItemBuy(int n) override { onBuy(n); }
  void onItemDetail(int n) override { showDetail(n); }

 private:
  platform::Node* getOneItem(int n);
  static platform::Dictionary* row(int n);

  PageHandlers m_Handlers;
  PendingRequest m_Buy;
};
