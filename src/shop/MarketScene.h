#pragma once

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

namespace platform {
class Label;
}  // namespace platform

class ActityShopPage;
class BuyDragonUI;
class MarketLayer;
class MoneyTreeLayer;
class TabLayer;
class TabUIBar;

// The market scene: four tab pages (the market page, the money tree, the dragon-soul shop and the
// special-offer shop) under a header strip with the VIP plate, gold ingots and silver, above the
// bottom bar. All four pages are built with the scene and live until it goes; a tab switch only
// moves them: the market page and the money tree sideways, the two shops up and down.
class MarketScene : public SceneBase, public TabSelectedDelegate {
 public:
  enum MarketTab { TAB_MARKET = 1, TAB_MONEY_TREE = 2, TAB_DRAGON = 3, TAB_SPECIAL_OFFER = 4 };
  static constexpr int SPECIAL_OFFER_ACTIVITY = 10027;
  static constexpr float PAGE_Y = 110.0f;
  static constexpr const char* SHEET = "Images/Images13.plist";
  static constexpr const char* TEXTURE = "Images/Images13.pvr.ccz";

  // Null when building fails.
  static MarketScene* create(int tab);
  bool init(int tab);

  // The tab strip's question: every switch is taken (tab = index + 1).
  bool onTabSelected(int index) override;
  // Shows the current tab's page and moves the other three out of view.
  void refreshCurLayer();
  // Writes the player's gold ingots and silver into the header.
  void refreshData();

  int getTab() const { return m_Tab; }
  TabUIBar* getTabBar() const { return m_TabBar; }
  MarketLayer* getMarketLayer() const { return m_MarketLayer; }
  MoneyTreeLayer* getMoneyTreeLayer() const { return m_MoneyTreeLayer; }
  BuyDragonUI* getDragonLayer() const { return m_DragonLayer; }
  ActityShopPage* getSpecialOfferLayer() const { return m_SpecialOfferLayer; }
  platform::Label* getGoldLabel() const { return m_GoldLabel; }
  platform::Label* getSilverLabel() const { return m_SilverLabel; }

  void onExit() override;

 protected:
  void onEnterAfterChildren() override;

 private:
  void addHeader();

  int m_Tab = TAB_MARKET;
  TabUIBar* m_TabBar = nullptr;                   // child
  MarketLayer* m_MarketLayer = nullptr;           // child
  MoneyTreeLayer* m_MoneyTreeLayer = nullptr;     // child
  BuyDragonUI* m_DragonLayer = nullptr;           // child
  ActityShopPage* m_SpecialOfferLayer = nullptr;  // child
  platform::Label* m_GoldLabel = nullptr;         // in the header
  platform::Label* m_SilverLabel = nullptr;       // in the header
};
