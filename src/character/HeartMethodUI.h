#pragma once

#include <array>
#include <cstdint>

#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class Node;
}

// The heart-method page of the kung-fu scene: free points are staged on four attributes and
// committed in one request; kirin fruit bought more points. Staged points live on the page only.
class HeartMethodUI : public TabLayer {
 public:
  static constexpr int PLUS_TAG = 30;
  static constexpr int CONFIRM_TAG = 150;
  static constexpr int CANCEL_TAG = 160;
  static constexpr int EAT_ONE_TAG = 170;
  static constexpr int EAT_TEN_TAG = 180;
  static constexpr int BOX_TAG_STEP = 100;  // boxes 100 力量, 200 耐力, 300 智力, 400 体质
  static constexpr int KIRIN_FRUIT = 21105;

  static HeartMethodUI* create();
  bool init() override;

  // Re-reads the held fruit and the player's attributes, keeping the staged points.
  void refreshData();
  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Accessors for tests; `box` 0 to 3 in the order of the box tags.
  platform::Label* getPointsLabel(int box) const { return m_Points[box]; }
  platform::Label* getAptitudeLabel(int box) const { return m_Aptitudes[box]; }
  platform::Label* getFreeLabel() const { return m_FreeLabel; }
  platform::Node* getBox(int box) const { return m_Boxes[box]; }
  int32_t getStaged(int box) const { return m_Staged[box]; }

 private:
  void eat(int count);

  PageHandlers m_Handlers{"opUsedQiLinGuo"};
  std::array<platform::Node*, 4> m_Boxes{};
  std::array<platform::Label*, 4> m_Points{};
  std::array<platform::Label*, 4> m_Aptitudes{};
  std::array<int32_t, 4> m_Held{};
  std::array<int32_t, 4> m_Staged{};
  int32_t m_Free = 0;
  int32_t m_FruitCount = 0;
  int32_t m_FruitEaten = 0;
  int32_t m_FruitCap = 0;
  int64_t m_FruitId = 0;
  platform::Label* m_FreeLabel = nullptr;
  platform::Label* m_CountLabel = nullptr;
  platform::Label* m_EatenLabel = nullptr;
  platform::Label* m_CapLabel = nullptr;
};
