#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/TabLayer.h"

namespace platform {
class Dictionary;
class Node;
}  // namespace platform

// The VIP-privileges tab of the recharge and VIP popup: the player's own level's privileges
// above, and below those of a level the arrows step through (from the next one, 0 to 15).
class VipDetailsUI : public TabLayer {
 public:
  static constexpr int TOP_LEVEL = 15;
  static constexpr int UPPER_PANEL_TAG = 10;
  static constexpr int UPPER_PLATE_TAG = 20;
  static constexpr int LOWER_PANEL_TAG = 30;
  static constexpr int LOWER_PLATE_TAG = 40;
  static constexpr int PREVIOUS_TAG = 50;
  static constexpr int NEXT_TAG = 60;
  static constexpr int TEXT_HOLDER_TAG = 100;

  static VipDetailsUI* create();
  bool init() override;

  // The upper panel, then the lower one.
  void refresh() override;
  void refreshBottom();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The privileges of a level: its row's "description" split at "|".
  static std::vector<std::string> privileges(platform::Dictionary* table, int level);
  // The plate picture of a level.
  static std::string platePicture(int64_t level);

  int getShownLevel() const { return m_ShownLevel; }
  platform::Node* getUpperPanel() const { return m_Upper; }
  platform::Node* getLowerPanel() const { return m_Lower; }

 private:
  void putPlate(platform::Node* plate, int64_t level);

  int m_ShownLevel = 0;
  platform::Node* m_Upper = nullptr;  // child
  platform::Node* m_Lower = nullptr;  // child
};
