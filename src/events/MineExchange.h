#pragma once

#include <cstdint>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"
#include "uikit/PendingRequest.h"

namespace platform {
class ScrollView;
}  // namespace platform

// The mine scene's honour exchange: two columns of goods of the activity-shop table's exchange
// 10026, each bought with honour through a request the server decides.
class MineExchange : public TabLayer {
 public:
  static constexpr int ACTIVITY = 10026;
  static constexpr int TAG_BASE = 100;
  static constexpr int8_t SHOP_KIND = 3;
  static constexpr int32_t BOUGHT_CODE = 72;

  static MineExchange* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  const std::vector<int32_t>& getGoods() const { return m_Goods; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }

  MineExchange() = default;

 private:
  std::vector<int32_t> m_Goods;  // row ids, in the table's order
  platform::ScrollView* m_ScrollView = nullptr;
  PageHandlers m_Handlers{"MineExchange"};
  PendingRequest m_Buy;
};
