#pragma once

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

namespace platform {
class EventListenerTouchOneByOne;
class Node;
}  // namespace platform

class BackpackEquipUI;
class BackpackGoodsUI;
class TabUIBar;

// The backpack: the equipment and goods pages under a tab strip, with the bottom bar at index 3.
// It opens on the goods page when asked, and shows the guide step that leads to smelting once.
class BackpackScene : public SceneBase, public TabSelectedDelegate {
 public:
  static constexpr int GUIDE_STEP = 21;
  static constexpr int GUIDE_FROM_STEP = 20;
  static constexpr int BOSS_CHEST_A = 21122;
  static constexpr int BOSS_CHEST_B = 21123;
  static constexpr float GOODS_TIP_DELAY = 0.3f;

  static BackpackScene* create(bool secondTab, int guideStep);
  bool init(bool secondTab, int guideStep);

  bool onTabSelected(int index) override;
  void onReciveMsg(Message* message) override;
  void showSmeltTip();
  void hideSmeltTip();
  void returnEquip() {}

  void onExit() override;
  ScreenId screenId() const override { return ScreenId::Backpack; }

  bool opensSecondTab() const { return m_SecondTab; }
  int getGuideStep() const { return m_GuideStep; }
  BackpackEquipUI* getEquipTab() const { return m_EquipTab; }
  BackpackGoodsUI* getGoodsTab() const { return m_GoodsTab; }
  TabUIBar* getTabBar() const { return m_Tabs; }
  bool isGuideShown() const { return m_GuideShown; }

 protected:
  void onEnterAfterChildren() override;

 private:
  bool m_SecondTab = false;
  int m_GuideStep = 0;
  BackpackEquipUI* m_EquipTab = nullptr;  // child
  BackpackGoodsUI* m_GoodsTab = nullptr;  // child
  TabUIBar* m_Tabs = nullptr;             // child
  platform::Node* m_Guide = nullptr;      // child while shown
  bool m_GuideShown = false;
  platform::EventListenerTouchOneByOne* m_GuideListener = nullptr;  // held by the dispatcher
};
