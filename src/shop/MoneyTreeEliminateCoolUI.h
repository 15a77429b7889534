#pragma once

#include <cstdint>

#include "platform/data/Dictionary.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

// Clears the cool-down of one money-tree offering for gold ingots: one ingot per started
// "deletecd" seconds of the player's VIP row. The time shown follows the market store's
// cool-down, which the money-tree page counts down. A VIP row without a positive step makes no
// popup (create gives null): no price could be shown or asked.
class MoneyTreeEliminateCoolUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 30;
  static constexpr int OK_TAG = 40;

  // ceil(remaining / step); 0 for a step of 0 or less, which no ingot count can price.
  static int32_t costOf(int32_t remaining, int32_t step);

  static MoneyTreeEliminateCoolUI* create(int type);
  bool init(int type);

  void tickDown(float dt);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  int32_t getRemaining() const { return m_Remaining; }
  int32_t getCost() const { return m_Cost; }
  platform::Label* getMessage() const { return m_Message; }

 protected:
  platform::Size getSize() override { return platform::Size(666.0f, 601.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int32_t storeRemaining() const;
  void redraw();

  int m_Type = 1;
  int32_t m_Step = 0;
  int32_t m_Remaining = 0;
  int32_t m_Cost = 0;
  platform::Label* m_Caption = nullptr;
  platform::Label* m_Time = nullptr;
  platform::Label* m_Message = nullptr;
  PendingRequest m_Reset{this};
};
