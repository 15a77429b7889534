#include "battle/BattleScene.h"

#include "core/GlobalData.h"
#include "hub/GameBattleUI.h"
#include "hub/NewbieGuideUI.h"
#include "uikit/SceneBottomBar.h"

namespace {

void setCounter(int counter, int value) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[counter] = value;
  data->saveNewbieTipInfo(counter);
}

}  // namespace

BattleScene* BattleScene::create(int guideStep) { return platform::createWithInit<BattleScene>(guideStep); }

bool BattleScene::init(int guideStep) {
  if (!SceneBase::init()) return false;
  m_GuideStep = guideStep;
  m_BottomBar = SceneBottomBar::create(1);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}

void BattleScene::showQuickBattleGuide() {
  // FIXME: the chat layer's switch to its first kind comes with the battle screen.
  NewbieGuideUI::create(this, 11, nullptr);
  setCounter(10, 1);
  setCounter(11, 1);
}

void BattleScene::showSwitchToElitGuide() {
  NewbieGuideUI::create(this, 13, nullptr);
  setCounter(13, 1);
  setCounter(12, 1);
}

void BattleScene::setChatLay(int type) {
  if (GameBattleUI* panel = GlobalData::getInstance()->m_GameBattleUI) panel->setLayType(static_cast<BattleUIType>(type));
}

void BattleScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  GameBattleUI* panel = GlobalData::getInstance()->m_GameBattleUI;
  if (panel == nullptr || panel->getParent() == this) return;
  // GlobalData holds the panel; the scene it leaves must not clean its timers up.
  panel->retain();
  panel->removeFromParentAndCleanup(false);
  panel->setPosition(platform::Vec2(0, m_BottomBar != nullptr ? m_BottomBar->getContentSize().height : 0.0f));
  addChild(panel);
  panel->release();
}
