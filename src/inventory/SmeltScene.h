#pragma once

#include <cstdint>

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

class TabLayer;
class TabUIBar;

// The smelting scene: tab 0 smelting (SmeltLayer), 1 suit forging (SmeltMakeLayer), 2 manual
// practice (SmeltPractice). Only the selected page exists: selecting a tab builds its page and
// drops the previous one. The forging page takes a suit scroll's item id, the practice page a
// manual's, each when it is the page on screen.
class SmeltScene : public SceneBase, public TabSelectedDelegate {
 public:
  static constexpr float PAGE_BOTTOM = 110.0f;
  static constexpr int TAB_Z_ORDER = 10;

  static SmeltScene* create();
  bool init() override;

  // Selects the tab through the strip, which builds its page at once.
  void SetTabIndex(int index);
  void SetSuitID(int64_t itemId);
  void SetPropID(int64_t itemId);

  bool onTabSelected(int index) override;
  void onExit() override;

  // The tab selected now (-1 before the first), and the last ids handed in.
  int getTabIndex() const;
  int64_t getSuitID() const { return m_SuitId; }
  int64_t getPropID() const { return m_PropId; }
  TabLayer* getPage() const { return m_Page; }
  TabUIBar* getTabBar() const { return m_Tabs; }

 private:
  TabUIBar* m_Tabs = nullptr;  // child
  TabLayer* m_Page = nullptr;  // child
  int64_t m_SuitId = 0;
  int64_t m_PropId = 0;
};
