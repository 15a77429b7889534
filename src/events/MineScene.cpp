/*
 * Frames the mine pages with a title bar, a tab bar and a bottom bar, and swaps the page when a
 * tab is chosen. Selection goes through the tab bar, which has this scene as its delegate, to
 * onTabSelected, where the old page is removed and the new one created. SetMine and getMine reach
 * only the compounding page.
 */
#include "events/MineScene.h"

#include "core/GlobalData.h"
#include "events/MineExchange.h"
#include "events/MineLayer.h"
#include "events/MineralCompoundUI.h"
#include "platform/sprites/Scale9Sprite.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabUIBar.h"

using namespace platform;

MineScene* MineScene::create(int tab) { return createWithInit<MineScene>(tab); }

bool MineScene::init(int tab) {
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  SceneTitleBar::create(this, "mine_title.png");
  m_TabBar = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "挖 矿", "合 成", "兑 换", nullptr);
  if (m_TabBar != nullptr) {
    m_TabBar->setPosition(Vec2(0, height - 181));
    addChild(m_TabBar, 10);
  }
  NodeTool::addScale9Sprite("friendBg01.png", Rect(132, 68, 1, 1), Size(width, height - 290), Vec2(0, 0), Vec2(0, 110), this);
  if (SceneBottomBar* bar = SceneBottomBar::create(10)) {
    bar->setPosition(Vec2(0, 0));
    addChild(bar, 100);
    m_BottomBar = bar;
  }
  // The first page comes from this selection, not from init itself, so without a tab bar no page
  // is built here.
  if (m_TabBar != nullptr) m_TabBar->SetCurrentIndex(tab);
  return true;
}

void MineScene::SetTabIndex(int index) {
  if (m_TabBar != nullptr) m_TabBar->SetCurrentIndex(index);
}

void MineScene::SetMine(long long oreId) {
  // The id is not remembered for later, so a caller must switch to TAB_COMPOUND before handing
  // over an ore.
  if (m_Compound != nullptr) m_Compound->SetMine(oreId);
}

long long MineScene::getMine() const { return m_Compound != nullptr ? m_Compound->getSelected() : 0; }

bool MineScene::onTabSelected(int index) {
  if (m_MineLayer != nullptr) removeChild(m_MineLayer);
  if (m_Compound != nullptr) removeChild(m_Compound);
  if (m_Exchange != nullptr) removeChild(m_Exchange);
  // Removal may free a page, so all three pointers are cleared before the new one is set; the
  // getters and SetMine rely on null meaning not shown.
  m_MineLayer = nullptr;
  m_Compound = nullptr;
  m_Exchange = nullptr;
  m_Tab = index;
  TabLayer* page = nullptr;
  if (index == TAB_MINE) page = m_MineLayer = MineLayer::create();
  if (index == TAB_COMPOUND) page = m_Compound = MineralCompoundUI::create();
  if (index == TAB_EXCHANGE) page = m_Exchange = MineExchange::create();
  if (page != nullptr) {
    page->setPosition(Vec2(0, PAGE_Y));
    addChild(page);
    page->setActivited(true);
  }
  return true;
}
