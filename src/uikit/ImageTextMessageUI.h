#pragma once

#include <string>

#include "uikit/PopUI.h"

// A notice with an item picture, a text and one button "确  认" (tag 100) that closes it. The
// title plate shows a fixed picture; the title given to Show is kept but not drawn. A tap
// outside the board does not close it.
class ImageTextMessageUI : public PopUI {
 public:
  static constexpr int CONFIRM_TAG = 100;
  static constexpr const char* ICON_NAME = "Icon";

  // Builds and shows the notice; null when it cannot be built.
  static ImageTextMessageUI* Show(std::string title, std::string iconFrame, std::string text);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  const std::string& getTitleText() const { return m_TitleText; }
  const std::string& getText() const { return m_Text; }
  const std::string& getIconFrame() const { return m_IconFrame; }

 protected:
  ImageTextMessageUI() = default;
  ~ImageTextMessageUI() override = default;

  bool init() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(658.0f, 600.0f); }

 private:
  std::string m_TitleText;
  std::string m_Text;
  std::string m_IconFrame;
};
