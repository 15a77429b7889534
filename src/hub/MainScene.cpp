#include "hub/MainScene.h"

#include "core/GlobalData.h"
#include "character/PlayerManager.h"
#include "hub/ActivityManager.h"
#include "hub/NewbieGuideUI.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SpecialUse.h"

namespace {

int counter(int id) { return GlobalData::getInstance()->m_NewbieTipCounts[id]; }

void setCounter(int id, int value) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[id] = value;
  data->saveNewbieTipInfo(id);
}

int playerLevel() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

bool popupOpen(platform::Node* scene) {
  for (platform::Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) return true;
  }
  return false;
}

}  // namespace

MainScene* MainScene::create(int guideStep) { return platform::createWithInit<MainScene>(guideStep); }

bool MainScene::init(int guideStep) {
  if (!SceneBase::init()) return false;
  m_GuideStep = guideStep;
  m_BottomBar = SceneBottomBar::create(0);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}

int MainScene::featureButtonTag(int feature) {
  switch (feature) {
    case 3: return 600;
    case 6: return 1000;
    case 7: return 300;
    case 8: return 400;
    case 12: return 700;
    case 13: return 800;
    case 14: return 900;
    default: return -1;
  }
}

float MainScene::featureBobbing(int feature) {
  switch (feature) {
    case 3: return 0.45f;
    case 6: case 7: return 0.2f;
    case 8: return 0.3f;
    case 12: case 13: return 0.35f;
    case 14: return 0.4f;
    default: return 0.0f;
  }
}

void MainScene::refreshFeatureState(int feature, bool open) {
  const int tag = featureButtonTag(feature);
  if (tag < 0) return;
  platform::Node* button = getChildByTag(tag);
  if (button == nullptr) return;
  // FIXME: the normal and grey pictures come with the hub's buttons.
  if (open) {
    button->stopAllActions();
    SpecialUse::getInstance()->runMove(button, featureBobbing(feature));
  }
}

bool MainScene::showLevelGuide(int guide, int step, int level) {
  if (popupOpen(this) || counter(guide) != 0) return false;
  if (m_GuideStep != step && playerLevel() < level) return false;
  NewbieGuideUI::create(this, guide, nullptr);
  setCounter(guide, 1);
  setCounter(step, 1);
  return true;
}

bool MainScene::showBrightSummitTip() { return showLevelGuide(23, 22, 8); }
bool MainScene::showTeamTip() { return showLevelGuide(19, 18, 11); }

bool MainScene::showSpringTurnDayunTip() {
  const int level = playerLevel();
  if (ActivityManager::getActivity(10013) == nullptr || (GlobalData::iosindex & 0x08) == 0 || counter(15) != 0 ||
      level < 12 || level > 17) {
    return false;
  }
  NewbieGuideUI::create(this, 15, nullptr);
  setCounter(15, 1);
  setCounter(17, 0);
  return true;
}

bool MainScene::showLuckDrawTip() {
  if (ActivityManager::getActivity(10009) == nullptr || counter(14) != 0 || playerLevel() < 18) return false;
  NewbieGuideUI::create(this, 14, nullptr);
  setCounter(14, 1);
  setCounter(16, 0);
  return true;
}
