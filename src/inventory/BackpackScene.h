#pragma once

#include "uikit/SceneBase.h"

// The backpack scene, opened on its second tab when asked, with the guide step the pressed button carried and the bottom bar at index 3.
//
// FIXME: a placeholder until its pages are built: the bottom bar and what the shell reads.
class BackpackScene : public SceneBase {
 public:
  static BackpackScene* create(bool secondTab, int guideStep);
  bool init(bool secondTab, int guideStep);

  bool opensSecondTab() const { return m_SecondTab; }
  int getGuideStep() const { return m_GuideStep; }

 private:
  bool m_SecondTab = false;
  int m_GuideStep = 0;
};
