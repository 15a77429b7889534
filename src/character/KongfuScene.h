#pragma once

#include "uikit/SceneBase.h"

// The kung-fu scene, opened on its fourth tab when asked (the bottom bar opens the first), with the bottom bar at index 4.
//
// FIXME: a placeholder until its pages are built: the bottom bar and what the shell reads.
class KongfuScene : public SceneBase {
 public:
  static KongfuScene* create(bool fourthTab);
  bool init(bool fourthTab);

  bool opensFourthTab() const { return m_FourthTab; }

 private:
  bool m_FourthTab = false;
};
