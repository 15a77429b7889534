#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/TabLayer.h"

namespace platform {
class Label;
}  // namespace platform

// The points tab of the fragment exchange: exchange points (attribute 129) buy the activity-shop
// goods of activity 10013, four to a row. The page keeps copies of the goods' table entries.
class PatchExchangeJiFengUI : public TabLayer {
 public:
  static constexpr int ACTIVITY = 10013;
  static constexpr int POINTS_ATTRIBUTE = 129;
  static constexpr int ICON_TAG = 30;
  static constexpr int EXCHANGE_TAG = 20;

  struct Goods {
    int32_t id = 0;
    std::string name;
    int32_t icon = 0;
    std::string prop;
    int32_t price = 0;
  };

  static PatchExchangeJiFengUI* create();
  bool init() override;

  void refresh() override;
  void showPropMessage(int32_t prop);
  void exchangeProp(const Goods& goods);

  const std::vector<Goods>& getGoods() const { return m_Goods; }
  platform::Label* getPointsLabel() const { return m_Points; }

 private:
  void addItemLayer();
  platform::Node* getItemBox(int index);

  std::vector<Goods> m_Goods;
  platform::Label* m_Points = nullptr;
  platform::Label* m_Close = nullptr;
};
