#pragma once

#include <cstdint>
#include <string>

#include "platform/widgets/Control.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
class ScrollView;
}  // namespace platform

class TabLayer;

// The fragment exchange: five tabs, switched by two arrows beside the title (0 kung fu, 1 pills,
// 2 dragon souls, 3 ten-level kung fu, 4 points). One page is built at a time, anew each time its
// tab is chosen; every success the server reports redraws the counts of the page shown.
class PatchExchangeUI : public PopUI {
 public:
  static constexpr int PREVIOUS_TAG = 10;
  static constexpr int CLOSE_TAG = 15;
  static constexpr int NEXT_TAG = 20;
  static constexpr int TITLE_TAG = 5;
  static constexpr int TABS = 5;
  static constexpr int32_t PILL_FRAGMENT = 21120;
  static constexpr const char* TEXTURE = "Images/Images14.pvr.ccz";

  // The fragments of prop 21120 a pill needs; 0 for a prop not on the pill page.
  static int32_t pillCost(int32_t prop);
  static const char* titleOf(int tab);

  static PatchExchangeUI* create(int tab);
  bool init(int tab);

  void showLayer();
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void exchangeProp(int32_t prop);
  void showPropMessage(int32_t prop);

  void onEnter() override;
  void onExit() override;

  int m_CurrentTab = 0;
  int getPreviousTab() const { return m_PreviousTab; }
  // The page of the tab shown (null on the pill tab), and the pill page.
  TabLayer* getPage() const { return m_Page; }
  platform::ScrollView* getPillPage() const { return m_Pills; }

 protected:
  platform::Size getSize() override { return platform::Size(690.0f, 970.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void addDanyaoLayer();
  platform::Node* getItemBox(int32_t prop, int mode);

  int m_PreviousTab = -1;
  TabLayer* m_Page = nullptr;               // child while its tab is shown
  platform::ScrollView* m_Pills = nullptr;  // child while the pill tab is shown
  platform::Label* m_TabTitle = nullptr;
};
