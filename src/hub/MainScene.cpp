#include "hub/MainScene.h"

namespace {

// Feature number -> tag of its entry button on the hub.
int featureButtonTag(int feature) {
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

}  // namespace

MainScene* MainScene::create(int guideStep) { return platform::createWithInit<MainScene>(guideStep); }

bool MainScene::init(int guideStep) {
  if (!platform::Scene::init()) return false;
  m_GuideStep = guideStep;
  return true;
}

void MainScene::refreshFeatureState(int feature, bool open) {
  const int tag = featureButtonTag(feature);
  if (tag < 0) return;
  platform::Node* button = getChildByTag(tag);
  if (button == nullptr) return;
  // FIXME: the picture states and the bobbing come with the hub's buttons.
  if (open) button->stopAllActions();
}

// FIXME: the guides come with the hub; until then no guide is shown.
bool MainScene::showBrightSummitTip() { return false; }
bool MainScene::showTeamTip() { return false; }
bool MainScene::showSpringTurnDayunTip() { return false; }
bool MainScene::showLuckDrawTip() { return false; }
