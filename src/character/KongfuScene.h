#pragma once

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

class TabLayer;
class TabUIBar;

// The martial arts scene: a strip of four tabs over one page at a time — the sect page, the
// jianghu page, the heart-method page and the meridian page, the last open from the meridian
// feature's level. A badge sits on the meridian tab while the dantian is full of true qi. The
// scene keeps no kung-fu data; it forwards the kung-fu list answer to the page on screen.
class KongfuScene : public SceneBase, public TabSelectedDelegate {
 public:
  static constexpr int TAB_Z_ORDER = 10;
  static constexpr int MERIDIAN_TAB = 3;
  static constexpr int MERIDIAN_FEATURE = 11;
  static constexpr int BADGE_TAG = 5;
  static constexpr int TRUE_QI_CODE = 59;

  // With `openMeridians` the meridian tab is chosen at once (when its level allows); otherwise
  // the strip chooses the first tab when the scene comes on screen.
  static KongfuScene* create(bool openMeridians);
  bool init(bool openMeridians);

  bool onTabSelected(int index) override;
  // Chooses a tab from code: its page is built and the strip marks it.
  void SetTabIndex(int index);
  void refreshData() {}

  void onEnter() override;
  void onExit() override;

  ScreenId screenId() const override { return ScreenId::Kongfu; }

  bool opensFourthTab() const { return m_FourthTab; }
  TabLayer* getCurrentPage() const { return m_CurLayer; }
  TabUIBar* getTabBar() const { return m_TabBar; }
  // Whether the player's true qi fills the dantian of the player's dantian level.
  static bool dantianFull();

 protected:
  // The kung-fu guide of a level-up points at this scene's own button: none here.
  void guideKongfuOnLevelUp(platform::Node*) override {}

 private:
  void redrawBadge();

  TabUIBar* m_TabBar = nullptr;     // child
  TabLayer* m_CurLayer = nullptr;   // child
  TabLayer* m_PrevLayer = nullptr;  // only during a switch
  bool m_FourthTab = false;
};
