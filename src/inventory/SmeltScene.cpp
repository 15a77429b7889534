/*
 * Runs the smelting scene as a tab strip with one live page beneath it. init() builds the
 * surrounding bars, choosing a tab reaches onTabSelected(), which swaps m_Page, and the id setters
 * record their id and then pass it on if the current page is of the kind that takes it. A caller
 * therefore selects the tab first and hands over the id second.
 */
#include "inventory/SmeltScene.h"

#include "inventory/SmeltLayer.h"
#include "inventory/SmeltMakeLayer.h"
#include "inventory/SmeltPractice.h"
#include "platform/engine/Director.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabUIBar.h"

using namespace platform;

SmeltScene* SmeltScene::create() { return createWithInit<SmeltScene>(); }

bool SmeltScene::init() {
  if (!SceneBase::init()) return false;
  setName("SmeltScene");
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Images/Images16.plist", "Images/Images16.pvr.ccz");
  frames->addSpriteFramesWithFile("Images/Images17.plist", "Images/Images17.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  SceneTitleBar::create(this, "ronglianTitle.png");
  // The caption order sets the indices that onTabSelected() switches on: the third caption is
  // index 2, the practice page.
  m_Tabs = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "熔炼装备", "锻造装备", "闭关修炼",
                            nullptr);
  if (m_Tabs != nullptr) {
    m_Tabs->setPosition(Vec2(0, window.height - static_cast<float>(TabUIBar::Height + SceneTitleBar::Height)));
    addChild(m_Tabs, TAB_Z_ORDER);
  }
  m_BottomBar = SceneBottomBar::create(10);
  if (m_BottomBar != nullptr) {
    m_BottomBar->setPosition(Vec2(0, 0));
    addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  }
  return true;
}

void SmeltScene::SetTabIndex(int index) {
  if (m_Tabs != nullptr) m_Tabs->SetCurrentIndex(index);
}

void SmeltScene::SetSuitID(int64_t itemId) {
  m_SuitId = itemId;
  if (auto* forging = dynamic_cast<SmeltMakeLayer*>(m_Page)) forging->SetSuitID(itemId);
}

// An id that arrives while another page is up is just stored; building the practice page later
// does not apply it.
void SmeltScene::SetPropID(int64_t itemId) {
  m_PropId = itemId;
  if (auto* practice = dynamic_cast<SmeltPractice*>(m_Page)) practice->SetPropID(itemId);
}

int SmeltScene::getTabIndex() const { return m_Tabs != nullptr ? m_Tabs->getCurrentIndex() : -1; }

bool SmeltScene::onTabSelected(int index) {
  TabLayer* page = nullptr;
  switch (index) {
    case 0: page = SmeltLayer::create(); break;
    case 1: page = SmeltMakeLayer::create(); break;
    case 2: page = SmeltPractice::create(); break;
    default: break;
  }
  // An index outside 0 to 2 still drops the old page and leaves m_Page null, which the casts in
  // the id setters tolerate.
  if (m_Page != nullptr) {
    m_Page->removeFromParent();
    m_Page = nullptr;
  }
  if (page != nullptr) {
    page->setActivited(true);
    page->setPosition(Vec2(0, PAGE_BOTTOM));
    addChild(page);
    m_Page = page;
  }
  return true;
}

// The keys repeat the texture paths given in init(), so a renamed sheet has to be changed in both
// places.
void SmeltScene::onExit() {
  SceneBase::onExit();
  TextureCache* textures = TextureCache::getInstance();
  textures->removeTextureForKey("Images/Images16.pvr.ccz");
  textures->removeTextureForKey("Images/Images17.pvr.ccz");
}
