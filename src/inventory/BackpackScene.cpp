/*
 * Puts the backpack screen together and switches between its two pages. Both pages are created at
 * once and stay children of the scene; a tab change merely moves the activited state from one to
 * the other. Server messages about equipment and single items are handed to the page that draws
 * them. On entering, a guide may be laid over the scene, and a touch listener belonging to the
 * scene holds touches until it is dismissed.
 */
#include "inventory/BackpackScene.h"

#include "core/GlobalData.h"
#include "inventory/BackpackEquipUI.h"
#include "inventory/BackpackGoodsUI.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageViews.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

BackpackScene* BackpackScene::create(bool secondTab, int guideStep) { return createWithInit<BackpackScene>(secondTab, guideStep); }

bool BackpackScene::init(bool secondTab, int guideStep) {
  if (!SceneBase::init()) return false;
  m_SecondTab = secondTab;
  m_GuideStep = guideStep;
  setName("BackpackScene");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images32.plist", "Images/Images32.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  SceneTitleBar::create(this, "imgTextPackage.png");

  m_EquipTab = BackpackEquipUI::create();
  if (m_EquipTab != nullptr) {
    addChild(m_EquipTab, 10);
    // The starting state matches tab 0: equipment on, goods off.
    m_EquipTab->setActivited(true);
  }
  m_GoodsTab = BackpackGoodsUI::create();
  if (m_GoodsTab != nullptr) {
    addChild(m_GoodsTab, 10);
    m_GoodsTab->setActivited(false);
  }
  NodeTool::addLayerColor(Color4B(0, 0, 0, 0), window.width, static_cast<float>(TabUIBar::Height),
                          Vec2(0, window.height - static_cast<float>(SceneTitleBar::Height + TabUIBar::Height)), this);
  m_Tabs = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "装  备", "物  品", nullptr);
  if (m_Tabs != nullptr) {
    m_Tabs->setPosition(Vec2(0, window.height - static_cast<float>(SceneTitleBar::Height + TabUIBar::Height)));
    addChild(m_Tabs, 20);
  }
  m_BottomBar = SceneBottomBar::create(3);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);

  if (secondTab) {
    if (m_Tabs != nullptr) m_Tabs->SetCurrentIndex(1);
    // Runs 0.3 seconds after the scene is built for the goods page. The notice appears when
    // neither chest is held; a missing stack and a stack with count 0 both count as not held, and
    // one chest of either id is enough to suppress it.
    scheduleOnce(
        [](float) {
          auto held = [](int id) {
            ItemInfo* stack = PropsManager::getItemInfoByType(id);
            return stack != nullptr && stack->count > 0;
          };
          if (!held(BOSS_CHEST_A) && !held(BOSS_CHEST_B)) MessageTip::Show("快去打BOSS抢宝箱吧！", MessageTip::NOTICE_COLOR, 1.0f);
        },
        GOODS_TIP_DELAY, "goodsTip");
  }
  return true;
}

// Index 0 is equipment and any other index is goods, so the two pages are never both switched on
// here.
bool BackpackScene::onTabSelected(int index) {
  const bool equipment = index == 0;
  if (m_EquipTab != nullptr) m_EquipTab->setActivited(equipment);
  if (m_GoodsTab != nullptr) m_GoodsTab->setActivited(!equipment);
  return true;
}

// Refreshes a page whether or not it is the one in front, so it is up to date when its tab is
// chosen. Deletions and whole-backpack messages are not handled here, since the goods page listens
// for them itself.
void BackpackScene::onReciveMsg(Message* message) {
  if (dynamic_cast<ResUpEquiMessage*>(message) != nullptr) {
    if (m_EquipTab != nullptr) m_EquipTab->refreshEquips();
  } else if (dynamic_cast<ResItemInfoMessage*>(message) != nullptr) {
    if (m_GoodsTab != nullptr) m_GoodsTab->refresh();
  }
}

// Shows the guide when the equipment page is active, the scene was opened with step 20 and the
// counter of step 21 is still 0. Both counters are then set to 1 and saved, so a later call stops
// at the counter test.
void BackpackScene::showSmeltTip() {
  GlobalData* data = GlobalData::getInstance();
  if (m_EquipTab == nullptr || !m_EquipTab->isActivited() || m_GuideStep != GUIDE_FROM_STEP || data->m_NewbieTipCounts[GUIDE_STEP] != 0) {
    return;
  }
  m_Guide = Switchboard::get().hub.showGuide(this, GUIDE_STEP, nullptr);
  data->m_NewbieTipCounts[GUIDE_STEP] = 1;
  data->m_NewbieTipCounts[GUIDE_FROM_STEP] = 1;
  data->saveNewbieTipInfo(GUIDE_STEP);
  data->saveNewbieTipInfo(GUIDE_FROM_STEP);
  // Follows the node and not the counters: with no guide on screen, the touch listener must let
  // touches through.
  m_GuideShown = m_Guide != nullptr;
}

// May be called with no guide present; the pointer is cleared because the node is no longer a
// child.
void BackpackScene::hideSmeltTip() {
  if (m_Guide != nullptr) m_Guide->removeFromParent();
  m_Guide = nullptr;
  m_GuideShown = false;
}

void BackpackScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  page_views::enter("背包页", {"任务页", "武功页", "装备页", "战斗页", "主页"});
  showSmeltTip();
  m_GuideListener = EventListenerTouchOneByOne::create();
  // A touch claimed while the guide shows goes no further, so dismissing it does not also press
  // something on the page below. With no guide, onTouchBegan answers false and the touch passes
  // on.
  m_GuideListener->setSwallowTouches(true);
  // While the guide shows, a touch is the scene's and its end takes the guide away.
  m_GuideListener->onTouchBegan = [this](Touch*, Event*) { return m_GuideShown; };
  m_GuideListener->onTouchEnded = [this](Touch*, Event*) { hideSmeltTip(); };
  getEventDispatcher()->addEventListenerWithFixedPriority(m_GuideListener, -2);
}

void BackpackScene::onExit() {
  // This listener has a fixed priority and is not tied to a node, and its callbacks capture the
  // scene, so it is removed by hand before the scene goes.
  if (m_GuideListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_GuideListener);
    m_GuideListener = nullptr;
  }
  // Takes the sheet loaded in init() out of the texture cache, under the picture's name and not
  // the plist's.
  TextureCache::getInstance()->removeTextureForKey("Images/Images32.pvr.ccz");
  page_views::leave("背包页");
  SceneBase::onExit();
}
