#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
class Sprite;
}  // namespace platform

// The forge popup: the server's daily offer of one piece, forged for smelt points or swapped for
// a new offer (free while the daily free refreshes last, else for gold through the shared
// confirm popup). It only reads the offer the equipment store keeps. It closes "by action" once
// a piece was forged, so that its opener can refresh the smelt value.
class EquipMakeUI : public PopUI {
 public:
  static constexpr int REFRESH_TAG = 30;
  static constexpr int FORGE_TAG = 40;
  static constexpr int PURPLE_COST = 700;
  static constexpr int ORANGE_COST = 1500;
  static constexpr int FREE_REFRESH_ATTRIBUTE = 46;
  static constexpr int PAID_REFRESH_MODE = 13;
  static constexpr float BUTTON_PAUSE = 0.8f;

  // Smelt points a piece of that colour costs: purple and orange only, 0 for any other.
  static int forgeCost(int type);
  // The tip refusing a forge, or "" when it may be sent; the checks run in this order.
  static std::string forgeRefusal(int cost, int64_t smeltValue, size_t backpackCount, int capacity);
  // The line of the offer's main attribute, or "" for an attribute it does not show.
  static std::string mainAttributeLine(int attributeId, int value);

  static EquipMakeUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onExit() override;

  int getOfferedId() const { return m_OfferedId; }
  int getCost() const { return m_Cost; }
  int getFreeRefreshes() const { return m_FreeRefreshes; }
  bool hasForged() const { return m_ClosedByAction; }
  platform::Label* getExtraLabel(int i) const { return i >= 0 && i < 4 ? m_Extras[static_cast<size_t>(i)] : nullptr; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 790.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void newOffer();
  void forge();

  int m_OfferedId = -1;
  int m_Cost = 0;
  int m_FreeRefreshes = 0;
  bool m_CountHandlerOn = false;
  platform::Node* m_Box = nullptr;  // the piece's inner board
  platform::Sprite* m_Frame = nullptr;
  platform::Sprite* m_Icon = nullptr;
  platform::Label* m_Position = nullptr;
  platform::Label* m_Name = nullptr;
  platform::Label* m_Score = nullptr;
  platform::Label* m_Main = nullptr;
  std::array<platform::Label*, 4> m_Extras{};
  platform::Label* m_FreeLine = nullptr;
  platform::Label* m_CostLine = nullptr;
  PendingRequest m_Forge{this};
};
