/*
 * Hosts one page at a time under a strip of tabs. The strip reports a choice to onTabSelected,
 * which builds the page, makes it m_CurLayer and removes the one before it. Answers with the
 * kung-fu list or the backpack are passed on as a refresh of m_CurLayer, which is null until a tab
 * has been accepted. The meridian badge has its own path: it is worked out on entering the scene
 * and taken off when a true qi injection succeeds.
 */
#include "character/KongfuScene.h"

#include "character/HeartMethodUI.h"
#include "character/MartialKongUI.h"
#include "character/MeridianUI.h"
#include "character/model/PlayerManager.h"
#include "character/RiversKongUI.h"
#include "character/model/SkillManager.h"
#include "core/FeatureTable.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/PageViews.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabLayer.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {
const char* const kPage = "武功页";
const char* const kListKey = "KongfuSceneKungfuBack";
const char* const kTrueQiKey = "KongfuSceneZhuRuZhenQi";
const char* const kBackpackKey = "KongfuSceneBackpack";
// Each pair is the frame list and its texture: init loads both, onExit drops the texture by the
// second name.
const char* const kSheets[][2] = {{"Images/Images26.plist", "Images/Images26.pvr.ccz"},
                                  {"Images/Images21.plist", "Images/Images21.pvr.ccz"}};
}  // namespace

KongfuScene* KongfuScene::create(bool openMeridians) { return platform::createWithInit<KongfuScene>(openMeridians); }

// Looks up the row for the level in attribute 104 and compares its maxair with attribute 103. With
// a maxair of 500, 499 is not full and 500 is. A missing row or column counts as not full.
bool KongfuScene::dantianFull() {
  Dictionary* row = SkillManager::getDanTianLevelBaseData(static_cast<int>(PlayerManager::getAttribute(104)));
  if (row == nullptr) return false;
  const String* most = row->valueForKey("maxair");
  return most != nullptr && PlayerManager::getAttribute(103) == most->int64Value();
}

bool KongfuScene::init(bool openMeridians) {
  if (!SceneBase::init()) return false;
  m_FourthTab = openMeridians;
  for (const auto& sheet : kSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);

  // The level-up glow on the bottom bar's kung-fu button of the scene being left.
  if (Scene* leaving = Director::getInstance()->getRunningScene()) {
    if (Node* bar = leaving->getChildByName(SceneBottomBar::NAME)) {
      // Walks down one level at a time, strip 10, button 50, glow 5. The scene being left may lack
      // any of them, so each step is checked.
      Node* strip = bar->getChildByTag(10);
      Node* button = strip != nullptr ? strip->getChildByTag(50) : nullptr;
      if (button != nullptr) button->removeChildByTag(5);
    }
  }

  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  if (LayerColor* background = LayerColor::create(Color4B(253, 241, 228, 255), width, height)) addChild(background, -1);
  SceneTitleBar::create(this, "txtWugong.png");

  m_TabBar = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "门派武学", "江湖武学",
                              "基本心法", "奇经八脉", nullptr);
  if (m_TabBar != nullptr) {
    m_TabBar->setPosition(Vec2(0, height - static_cast<float>(TabUIBar::Height) - static_cast<float>(SceneTitleBar::Height)));
    // The z order keeps the strip above the pages, which are added later at the default order.
    addChild(m_TabBar, TAB_Z_ORDER);
    // May leave the scene without a page: onTabSelected refuses the meridian tab when the player's
    // level is too low.
    if (openMeridians) m_TabBar->SetCurrentIndex(MERIDIAN_TAB);
  }

  m_BottomBar = SceneBottomBar::create(4);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);

  // Lives as long as the scene: the scene's own receiver goes with it.
  registerMsgHandle(MessageHandle(
      ResKungfuBackMessage::_ID,
      [this](Message*) {
        if (isSceneRunning() && m_CurLayer != nullptr) m_CurLayer->refresh();
      },
      kListKey));
  // The books the pages list come with the backpack: asked once the scene hears the answer,
  // which redraws the page on screen.
  listenThenAsk(MessageHandle(
                    ResBackpackItemMessage::_ID,
                    [this](Message*) {
                      if (isSceneRunning() && m_CurLayer != nullptr) m_CurLayer->refresh();
                    },
                    kBackpackKey),
                std::make_unique<ReqOpenBackpackMessage>());
  return true;
}

// Returning false refuses the choice. Every refusal happens before m_CurLayer is touched, so the
// page on screen stays. An accepted choice builds a new page each time, so what a page keeps to
// itself, such as staged heart-method points, goes with the old one.
bool KongfuScene::onTabSelected(int index) {
  TabLayer* page = nullptr;
  switch (index) {
    case 0: page = MartialKongUI::create(); break;
    case 1: page = RiversKongUI::create(); break;
    case 2: page = HeartMethodUI::create(); break;
    case MERIDIAN_TAB: {
      const int open = featureOpenLevel(MERIDIAN_FEATURE);
      if (open < 0) {
        // No row: the meridians count as closed.
        platform::log("KongfuScene: no feature row %d, the meridian tab stays closed", MERIDIAN_FEATURE);
        return false;
      }
      PlayerInfo* player = PlayerManager::getCurrentPlayer();
      // Without a player the level counts as 0. With an opening level of 30, a level 29 player
      // gets the notice "30级开放" and level 30 gets in.
      if ((player != nullptr ? player->level : 0) < open) {
        char text[64];
        GlobalData::mySprintf(text, "%d级开放", open);
        MessageTip::ShowNotice(text);
        return false;
      }
      page = MeridianUI::create();
      break;
    }
    default: return false;
  }
  if (page == nullptr) return false;
  m_PrevLayer = m_CurLayer;
  m_CurLayer = page;
  // Set before the page is added, because its message handlers ignore answers while it is not
  // active.
  page->setActivited(true);
  addChild(page);
  if (m_PrevLayer != nullptr) {
    // The old page goes after the new one is in place. Removal can destroy it, so the pointer is
    // cleared at once.
    m_PrevLayer->removeFromParent();
    m_PrevLayer = nullptr;
  }
  return true;
}

void KongfuScene::SetTabIndex(int index) {
  if (m_TabBar != nullptr) m_TabBar->SetCurrentIndex(index);
}

// Can be called repeatedly: it takes the badge off when the dantian is not full and adds one only
// when none is there.
void KongfuScene::redrawBadge() {
  ControlButton* tab = m_TabBar != nullptr ? m_TabBar->getButton(MERIDIAN_TAB) : nullptr;
  if (tab == nullptr) return;
  if (!dantianFull()) {
    tab->removeChildByTag(BADGE_TAG);
    return;
  }
  if (tab->getChildByTag(BADGE_TAG) != nullptr) return;
  if (Sprite* badge = Sprite::createWithSpriteFrameName("imgMainBoo.png")) {
    badge->setPosition(Vec2(15, 55));
    tab->addChild(badge, 90, BADGE_TAG);
  }
}

void KongfuScene::onEnter() {
  SceneBase::onEnter();
  page_views::enter(kPage, {"任务页"}, {"背包页", "装备页", "战斗页", "主页"});
  redrawBadge();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        auto* success = dynamic_cast<ResSucceedMessage*>(message);
        // The same message type answers other requests too, heart-method points among them, so the
        // code decides whether this one concerns true qi.
        if (success == nullptr || success->tag != TRUE_QI_CODE) return;
        if (ControlButton* tab = m_TabBar != nullptr ? m_TabBar->getButton(MERIDIAN_TAB) : nullptr) tab->removeChildByTag(BADGE_TAG);
      },
      kTrueQiKey));
}

void KongfuScene::onExit() {
  for (const auto& sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(sheet[1]);
  page_views::leave(kPage);
  SceneBase::onExit();
  // Pairs with the registration in onEnter, so that entering again does not leave two handlers
  // under this key.
  removeMsgHandle(kTrueQiKey);
}
