#pragma once

#include <cstdint>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

namespace platform {
class Node;
class ProgressTimer;
}  // namespace platform

struct ItemInfo;

// Raises one held gem stack to the next level: the gem and the next one, the material and silver
// it costs, gold ingots in place of missing material, and the luck that failed tries build up.
// It keeps the stack's id and looks the stack up at every redraw; a stack that has gone closes it.
class GemUpgradeUI : public PopUI {
 public:
  static constexpr int UPGRADE_TAG = 10;
  static constexpr int CLOSE_TAG = 20;
  static constexpr int CHANGE_TAG = 30;
  static constexpr int ONE_KEY_TAG = 40;
  static constexpr int CHECKBOX_TAG = 400;
  static constexpr int TICK_TAG = 410;
  static constexpr int PANEL_TAG = 500;
  static constexpr int PICTURE_TAG = 100, NAME_TAG = 110, DESCRIPTION_TAG = 120;
  static constexpr int NEXT_PICTURE_TAG = 200, NEXT_NAME_TAG = 210, NEXT_DESCRIPTION_TAG = 220;
  static constexpr int MATERIAL_PICTURE_TAG = 300, MATERIAL_TAG = 310, GOLD_TAG = 320;
  static constexpr int SILVER_TAG = 430, LUCK_TAG = 440, LUCK_BAR_TAG = 450;
  static constexpr int SUCCESS_CODE = 7010;
  static constexpr int FAILED_CODE = 7005;
  static constexpr int ANSWER_CODE = 70;
  static constexpr int GOLD_PER_MATERIAL = 10;
  // A wait with no answer ends when the spinner's would.
  static constexpr float WAIT_SECONDS = 15.0f;
  // Every press takes its button away for this long.
  static constexpr float PRESS_PAUSE = 0.8f;

  static GemUpgradeUI* create(const ItemInfo* stack);
  bool init(const ItemInfo* stack);

  // Redraws and works out whether an upgrade may be sent.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void closeLayer() override;

  long long getStackId() const { return m_StackId; }
  int getConfigId() const { return m_ConfigId; }
  bool canUpgrade() const { return m_CanUpgrade; }
  bool isHighest() const { return m_Highest; }
  bool usesGold() const { return m_UseGold; }
  bool isWaiting() const { return m_Waiting; }
  int64_t getGold() const { return m_Gold; }
  // The luck bar's target, 0 to 100.
  float getLuckPercent() const { return m_LuckPercent; }
  platform::Node* getPanel() const { return m_Panel; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 858.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void upgrade(bool oneKey);
  void endWait();
  void onUpgraded();
  void onItemRecord();
  // Switches to the next level's stack with the success sound; the failure sound without one.
  void walkOn(const ItemInfo* nextStack);
  void setText(int tag, const std::string& text, bool visible);
  void setPicture(int tag, const std::string& frame, bool visible);

  long long m_StackId = 0;
  int m_ConfigId = 0;
  int m_AwaitedNext = 0;  // the next level whose record a success came ahead of
  bool m_CanUpgrade = false;
  bool m_Highest = false;
  bool m_UseGold = false;
  bool m_Waiting = false;
  bool m_Closing = false;
  int64_t m_Gold = 0;
  float m_LuckPercent = 0.0f;
  platform::Node* m_Panel = nullptr;             // the tag-500 board, a child
  platform::ProgressTimer* m_LuckBar = nullptr;  // child of the panel
  platform::ControlButton* m_Checkbox = nullptr;
};
