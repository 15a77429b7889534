#pragma once

#include <cstdint>

#include "uikit/PopUI.h"

// The sum of a paid tapping period of the money tree: taps, crits, silver and gold ingots.
class MoneyTreePayClickResultUI : public PopUI {
 public:
  static constexpr int OK_TAG = 40;

  static MoneyTreePayClickResultUI* create(int32_t taps, int32_t crits, int32_t ingots, int32_t silver);
  bool init(int32_t taps, int32_t crits, int32_t ingots, int32_t silver);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

 protected:
  platform::Size getSize() override { return platform::Size(666.0f, 601.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
};
