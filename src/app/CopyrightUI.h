#pragma once

#include "uikit/PopUI.h"

// The publication information: a board titled "版权信息" with the picture that carries it and a
// close button (tag 10).
class CopyrightUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr const char* SHEET_PLIST = "Images/Images19.plist";
  static constexpr const char* SHEET_TEXTURE = "Images/Images19.pvr.ccz";

  static CopyrightUI* create();
  bool init() override;
  void onExit() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  CopyrightUI() = default;

 protected:
  platform::Node* getBackground() override;
  platform::Size getSize() override { return platform::Size(470.0f, 480.0f); }
};
