#pragma once

#include "uikit/SceneBase.h"

// The hub scene, with the bottom bar at index 0. The scene base and the bottom bar recognise it
// by its type.
//
// FIXME: a placeholder until the hub is built: the bottom bar and the guides only; the feature
// entry buttons (tags 600, 1000, 300, 400, 700, 800, 900) and the guild entry (1700) come with it.
class MainScene : public SceneBase {
 public:
  static constexpr int GUILD_ENTRY_TAG = 1700;

  // Keeps the guide step the pressed button carried (0 when no newbie guide pressed it).
  static MainScene* create(int guideStep);
  bool init(int guideStep);

  // The tag of a feature's entry button (3, 6, 7, 8, 12, 13, 14), else -1.
  static int featureButtonTag(int feature);
  // The bobbing duration factor of an open feature's button.
  static float featureBobbing(int feature);
  // Opens or greys the entry button of a feature; nothing without it.
  void refreshFeatureState(int feature, bool open);

  // Each shows its newbie guide when its conditions hold and says whether it did.
  bool showBrightSummitTip();
  bool showTeamTip();
  bool showSpringTurnDayunTip();
  bool showLuckDrawTip();

  int getGuideStep() const { return m_GuideStep; }

 private:
  // Guide `guide` on the hub when no popup is open, its counter is 0 and the hub was opened by
  // guide step `step` or the level is at least `level`; then counters `guide` and `step` are 1.
  bool showLevelGuide(int guide, int step, int level);

  int m_GuideStep = 0;
};
