#pragma once

#include "uikit/SceneBase.h"

// The battle scene, with the guide step the pressed button carried and the bottom bar at index 1.
// It shows the battle views itself, so the scene base does not park them here.
//
// FIXME: a placeholder until the battle screen is built: the bottom bar and the two guides.
class BattleScene : public SceneBase {
 public:
  static BattleScene* create(int guideStep);
  bool init(int guideStep);

  // Guide 11 on this scene; counters 10 and 11 become 1 and are saved.
  void showQuickBattleGuide();
  // Guide 13 on this scene; counters 13 and 12 become 1 and are saved.
  void showSwitchToElitGuide();

  int getGuideStep() const { return m_GuideStep; }

  // The lower panel's layout kind (0 battle log, 1 world, 2 guild, 3 private chat).
  void setChatLay(int type);
  // FIXME: the copy map and the quick-battle guide's removal come with the battle screen.
  void exitBattle() {}
  void hideQuickBattleGuide() {}

 protected:
  // Takes the lower panel in, in sight, above the bottom bar.
  void onEnterAfterChildren() override;

 private:
  int m_GuideStep = 0;
};
