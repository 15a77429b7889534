#pragma once

#include <string>

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

class TabLayer;
class TabUIBar;

namespace platform {
class Label;
}

// The task scene: the player's silver and gold ingots, the note on the daily renewal, and four
// tabs: daily tasks, growth tasks (both TaskDailyLayer), jianghu tasks (TaskRiversLayer) and one
// not open yet. The bottom bar stands at index 5, the task button.
class TaskScene : public SceneBase, public TabSelectedDelegate {
 public:
  static constexpr int TAB_Z_ORDER = 10;
  static const char* const kSheet;
  static const char* const kTexture;

  static TaskScene* create();
  bool init() override;

  // 0 daily, 1 growth, 2 jianghu; any other index shows a tip and keeps the current page.
  bool onTabSelected(int index) override;
  // The player's silver and gold ingots into the two labels.
  void refreshData();

  void onEnter() override;
  void onExit() override;
  ScreenId screenId() const override { return ScreenId::Task; }

  TabLayer* getCurrentPage() const { return m_CurLayer; }
  TabUIBar* getTabBar() const { return m_TabBar; }
  platform::Label* getSilverLabel() const { return m_SilverLabel; }
  platform::Label* getIngotLabel() const { return m_IngotLabel; }

 private:
  TabLayer* m_CurLayer = nullptr;   // child
  TabLayer* m_PrevLayer = nullptr;  // only during a switch
  TabUIBar* m_TabBar = nullptr;     // child
  platform::Label* m_SilverLabel = nullptr;
  platform::Label* m_IngotLabel = nullptr;
};
