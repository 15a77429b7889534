#pragma once

#include <string>
#include <vector>

#include "uikit/PopUI.h"

// The mines' text popups: a framed panel of numbered rules. Each kind gives its size, its panels
// and its rules with their heights.
class MineHelpUI : public PopUI {
 public:
  struct Layout {
    platform::Size size;
    platform::Size outer;
    platform::Size inner;
    std::vector<float> heights;
    std::vector<std::string> rules;
  };

  bool init() override;

 protected:
  explicit MineHelpUI(Layout layout) : m_Layout(std::move(layout)) {}
  platform::Size getSize() override { return m_Layout.size; }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  Layout m_Layout;
};
