#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The practice popup: a player below the server level buys two hours of double to fivefold
// experience with gold ingots. It lists the four modes with the level gap each needs and its
// price, and shows the server level, the player's gap, the mode now running and its time left.
// The running mode and its seconds live in GlobalData, counted down there; the popup only shows
// them, once a second.
class PracticeUI : public PopUI {
 public:
  static constexpr int HELP_TAG = 5;
  static constexpr int MODE_TAG_STEP = 10;  // mode m has tag 10 * m
  static constexpr int MODES = 4;
  static constexpr int SUCCESS_CODE = 67;

  struct Mode {
    const char* row;
    const char* condition;
    int gapNeeded;
    int32_t price;
    const char* runningName;
  };
  static const Mode kModes[MODES];

  static PracticeUI* create();
  bool init() override;
  // Redraws the running-mode line.
  void refresh();
  // The one-second countdown step.
  void tickDown(float dt);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

  // Server level less the player's level, 0 when the player is not below it.
  static int levelGap(int serverLevel, int playerLevel);
  // "状态剩余时间：HH:MM:SS"; a time gone below zero reads as 00:00:00.
  static std::string countdownText(int32_t seconds);
  // "当前修炼模式:" and the running mode's name, or "无".
  static std::string runningText(int32_t mode);

  platform::Label* getRunningLabel() const { return m_RunningLabel; }
  platform::Label* getCountdownLabel() const { return m_CountdownLabel; }
  bool isCounting() const { return m_Counting; }

 protected:
  platform::Size getSize() override { return platform::Size(680.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void startCountdown();

  std::vector<int32_t> m_Prices;
  platform::Label* m_RunningLabel = nullptr;    // child
  platform::Label* m_CountdownLabel = nullptr;  // child
  bool m_Counting = false;
};
