#pragma once

#include "platform/engine/Scene.h"

// The hub scene. The scene base and the bottom bar recognise it by its type.
//
// FIXME: a placeholder until the hub is built: no buttons, no guides yet, and the base becomes
// the UI kit's SceneBase.
class MainScene : public platform::Scene {
 public:
  // Keeps the guide step the pressed button carried (0 when no newbie guide pressed it).
  static MainScene* create(int guideStep);
  bool init(int guideStep);

  // Opens or greys the entry button of a feature (3, 6, 7, 8, 12, 13, 14); nothing without it.
  void refreshFeatureState(int feature, bool open);

  // Each shows its newbie guide when its conditions hold and says whether it did.
  bool showBrightSummitTip();
  bool showTeamTip();
  bool showSpringTurnDayunTip();
  bool showLuckDrawTip();

  int getGuideStep() const { return m_GuideStep; }

 private:
  int m_GuideStep = 0;
};
