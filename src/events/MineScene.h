#pragma once

#include <cstdint>

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

class MineLayer;
class MineralCompoundUI;
class MineExchange;
class TabUIBar;

// The mines' full-screen scene: three tab pages (the mine page, ore compounding and the honour
// exchange), of which one lives at a time; choosing a tab rebuilds its page from scratch.
class MineScene : public SceneBase, public TabSelectedDelegate {
 public:
  enum Tab { TAB_MINE = 0, TAB_COMPOUND = 1, TAB_EXCHANGE = 2 };
  static constexpr float PAGE_Y = 110.0f;

  static MineScene* create(int tab);
  bool init(int tab);

  // Switches tabs as choosing one on the strip does.
  void SetTabIndex(int index);
  // Hands an ore's item id to the compounding page when it is on screen; otherwise nothing.
  void SetMine(long long oreId);
  bool onTabSelected(int index) override;

  int getTab() const { return m_Tab; }
  // The ore the compounding page holds; 0 when that page is not on screen.
  long long getMine() const;
  TabUIBar* getTabBar() const { return m_TabBar; }
  MineLayer* getMineLayer() const { return m_MineLayer; }
  MineralCompoundUI* getCompoundPage() const { return m_Compound; }
  MineExchange* getExchangePage() const { return m_Exchange; }

 private:
  int m_Tab = -1;
  TabUIBar* m_TabBar = nullptr;             // child
  MineLayer* m_MineLayer = nullptr;         // child while shown
  MineralCompoundUI* m_Compound = nullptr;  // child while shown
  MineExchange* m_Exchange = nullptr;       // child while shown
};
