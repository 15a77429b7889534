#pragma once

#include <cstdint>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Node;
}

struct ItemInfo;

// Converts one gem of a held stack into a gem of the same level and another kind, for silver;
// the luck is not carried over. It can switch back to the upgrade popup of the same stack.
class GemChangeUI : public PopUI {
 public:
  static constexpr int UPGRADE_TAG = 10;
  static constexpr int CLOSE_TAG = 20;
  static constexpr int CHANGE_TAG = 30;
  static constexpr int TARGET_TAG_BASE = 100;  // + 1 to 3
  static constexpr int PANEL_TAG = 500;
  static constexpr int SOURCE_NAME_TAG = 110;
  static constexpr int COST_TAG = 430;
  static constexpr int ANSWER_CODE = 63;
  static constexpr int64_t SILVER_PER_LEVEL = 20000;
  static constexpr int MAX_TARGETS = 3;
  static constexpr float BUTTON_PAUSE = 0.8f;

  // The kinds 6 to 9 of the source's level other than its own, at most three, in kind order.
  static std::vector<int> targetsOf(int source);
  // The silver a conversion of that gem costs: its "level" times 20000.
  static int64_t costOf(int source);

  static GemChangeUI* create(const ItemInfo* stack);
  bool init(const ItemInfo* stack);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void closeLayer() override;

  long long getStackId() const { return m_StackId; }
  int getSource() const { return m_Source; }
  const std::vector<int>& getTargets() const { return m_Targets; }
  int getSelected() const { return m_Selected; }
  int64_t getCost() const { return m_Cost; }
  platform::Node* getHalo() const { return m_Halo; }

 protected:
  platform::Size getSize() override { return platform::Size(680.0f, 898.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void convert();

  long long m_StackId = 0;
  int m_Source = 0;
  std::vector<int> m_Targets;
  std::vector<platform::Vec2> m_TargetPositions;
  int m_Selected = 0;
  int64_t m_Cost = 0;
  bool m_Closing = false;
  platform::Node* m_Panel = nullptr;
  platform::Node* m_Halo = nullptr;
  PendingRequest m_Change{this};
};
