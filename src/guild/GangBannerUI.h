#pragma once

#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

class Message;

// A member donates war banners to the guild for gold ingots, at most three a day, and earns
// contribution for each. The server keeps the day's count (player attribute 72).
class GangBannerUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int PLUS_TAG = 20;
  static constexpr int MINUS_TAG = 30;
  static constexpr int DONATE_TAG = 40;
  static constexpr int CANCEL_TAG = 50;
  static constexpr int COUNT_TAG = 110;
  static constexpr int COST_TAG = 120;
  static constexpr int GAIN_TAG = 130;
  static constexpr int DONATED_CODE = 16;
  static constexpr int DAILY = 3;
  static constexpr int INGOTS_EACH = 50;
  static constexpr int CONTRIBUTION_EACH = 120;
  static constexpr short DONATED_TODAY_ATTRIBUTE = 72;

  static GangBannerUI* create();
  bool init() override;
  void onEnter() override;
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int chosen() const { return m_Chosen; }
  platform::Node* content() const { return m_Content; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(670.0f, 752.0f); }

 private:
  static int remainingToday();

  int32_t m_Chosen = 0;
  int32_t m_Remaining = DAILY;
  platform::Label* m_Day = nullptr;     // child
  platform::Node* m_Content = nullptr;  // child
};
