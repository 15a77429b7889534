#pragma once

#include <array>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class ControlButton;
class Label;
}  // namespace platform

class Message;

// The famous-sect boss choice: the bosses of the challenge table on two pages, "绝学关卡" and
// "绝内关卡", with the rules; choosing one opens its difficulties.
class MingmenSelectUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int FIRST_PAGE_TAG = 20;
  static constexpr int SECOND_PAGE_TAG = 30;
  static constexpr int RULE_TAG = 5;
  static constexpr int BOSS_TAG = 100;  // + boss number
  static constexpr int BOSSES = 8;
  static MingmenSelectUI* create();
  bool init() override;
  void refresh() {}
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Node* getBossBox(const std::string& row, int boss);
  platform::Node* page(int n) const { return m_Pages.at(static_cast<size_t>(n - 1)); }
  int selectedPage() const { return m_Page; }
  platform::Label* ruleLine() const { return m_Rule; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  platform::Size getSize() override { return platform::Size(674.0f, 1044.0f); }

 private:
  void selectPage(int n);

  std::array<platform::Node*, 2> m_Pages{};                   // children
  std::array<platform::ControlButton*, 2> m_PageButtons{};   // children
  platform::Label* m_Rule = nullptr;                         // child
  platform::Node* m_Content = nullptr;                       // child
  int m_Page = 1;
};
