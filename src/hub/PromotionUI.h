#pragma once

#include "uikit/PopUI.h"

// One promotion picture over the hub. Touching the picture (tag 100) opens the activity window on
// the promoted activity, marks the automatic activity list as shown and closes with the changed
// flag set; with no activity (id 0) the picture does nothing and only the close button closes.
class PromotionUI : public PopUI {
 public:
  static constexpr int PICTURE_TAG = 100;
  static constexpr const char* SHEET_PLIST = "Images/Images19.plist";
  static constexpr const char* SHEET_TEXTURE = "Images/Images19.pvr.ccz";

  static PromotionUI* create(int activityId);
  bool init(int activityId);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onExit() override;

  int getActivityId() const { return m_ActivityId; }
  platform::ControlButton* getPictureButton() const { return m_PictureBtn; }

  PromotionUI() = default;

 protected:
  platform::Size getSize() override { return platform::Size(600.0f, 500.0f); }
  platform::Node* getBackground() override;
  std::string getCloseFileName() override { return "imgBtnClose.png"; }

 private:
  int m_ActivityId = 0;
  platform::ControlButton* m_PictureBtn = nullptr;  // child
};
