#pragma once

#include <string>

#include "uikit/PopUI.h"

// The explanation of the meridian page: four numbered paragraphs, nothing to press.
class MeridianHelpUI : public PopUI {
 public:
  static MeridianHelpUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(668.0f, 590.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
};
