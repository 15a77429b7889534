#pragma once

#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The suit gallery: the suits of one level, three to a page, each with its parts and bonuses.
// The arrows step through the pages and then the levels, 30 to 130 by fives.
class SuitShowUI : public PopUI {
 public:
  static constexpr int BACK_TAG = 10;
  static constexpr int FORWARD_TAG = 20;
  static constexpr int TITLE_TAG = 5;
  static constexpr int LOWEST_LEVEL = 30;
  static constexpr int HIGHEST_LEVEL = 130;
  static constexpr int PER_PAGE = 3;
  static constexpr int FIRST_SUIT = 1001;
  static constexpr int LAST_SUIT = 1089;

  static SuitShowUI* create();
  bool init() override;

  // The player level brought down to a multiple of 5, at least the lowest level.
  static int startLevel(int playerLevel);

  void refresh();
  platform::Node* addSuitShow(int suit);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onExit() override;

  int getLevel() const { return m_Level; }
  int getPage() const { return m_Page; }
  int getPageCount() const { return m_PageCount; }
  const std::vector<int>& getSuits() const { return m_Suits; }
  platform::Label* getTitleLabel() const { return m_TitleLabel; }
  // The boxes of the page shown.
  platform::Node* getHolder() const { return m_Holder; }

 protected:
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Level = LOWEST_LEVEL;
  int m_Page = 1;
  int m_PageCount = 0;
  std::vector<int> m_Suits;
  platform::Label* m_TitleLabel = nullptr;
  platform::Node* m_Holder = nullptr;
};
