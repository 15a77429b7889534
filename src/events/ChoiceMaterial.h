#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "uikit/PopUI.h"

namespace platform {
class Layer;
class ScrollView;
}  // namespace platform

struct ItemInfo;

// Picks an ore from the backpack: the ores held, highest config id first, four to a row. A tap
// (a touch that moved less than 10 points) on an ore runs the pick callback and closes.
class ChoiceMaterial : public PopUI {
 public:
  static constexpr int CELL_TAG_BASE = 100000;
  static constexpr float TAP_TRAVEL = 10.0f;
  static constexpr int ORE_EFFECT = 13;

  // The ores held, highest config id first (pointers valid for the current message only).
  static std::vector<ItemInfo*> heldOres();

  static ChoiceMaterial* create();
  bool init() override;
  void onEnter() override;
  // Rebuilds the list from the backpack.
  void refresh();

  // Runs with the picked ore (valid during the call only).
  std::function<void(const ItemInfo*)> m_PickCallback;

  platform::Layer* getContainer() const { return m_Container; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }
  const std::vector<int64_t>& getOres() const { return m_Ores; }

  ChoiceMaterial() = default;

 protected:
  platform::Size getSize() override { return platform::Size(628, 685); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onTouchEnded(platform::Touch* touch);

  platform::ScrollView* m_ScrollView = nullptr;
  platform::Layer* m_Container = nullptr;
  std::vector<int64_t> m_Ores;  // item ids, in cell order
  platform::Vec2 m_Drag;
  bool m_Built = false;
};
