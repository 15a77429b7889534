#pragma once

#include <cstdint>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

// The popup of a chest level of the bright summit: its name and contents and, until the chest
// is opened, the button that opens it. The opening's result shows in the result popup.
class BrightSummitChestLevelUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 20;
  static constexpr int OPEN_TAG = 100;

  BrightSummitChestLevelUI() = default;
  static BrightSummitChestLevelUI* create(int levelId);
  bool init(int levelId);

  void refresh() {}
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  int32_t getLevelId() const { return m_LevelId; }

 protected:
  platform::Size getSize() override { return platform::Size(672, 708); }
  platform::Node* getBackground() override;

 private:
  int32_t m_LevelId = 0;
  bool m_OnScreen = false;
};
