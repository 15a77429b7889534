#pragma once

#include <string>

#include "uikit/SceneBase.h"

class BattleWorldMap;

namespace platform {
class ControlButton;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace platform

// The full-screen scene where the player watches the battle loop: the copy's background, the
// battle header on top, the lower panel below it, the statistics button and the bottom bar. It
// owns neither the header nor the panel (BattleViews keeps both for a whole login) and takes them
// in each time it comes on screen. It opens the world map to change copy. It is the scene base's
// ScreenId::Battle and puts its own guides into the level-up's hooks.
class BattleScene : public SceneBase {
 public:
  static constexpr const char* NAME = "BattleScene";
  static constexpr int STATISTICS_TAG = 60;
  static constexpr const char* DEFAULT_BACKGROUND = "21002.png";
  static constexpr const char* SPECIAL_BACKGROUND = "imgFightBg1.png";

  // `guideStep`: the newbie-tip counter of the hub button that opened the scene (1, 10 or 12),
  // else 0.
  static BattleScene* create(int guideStep);
  bool init(int guideStep);

  // Guide 11 on this scene over the battle log; counters 10 and 11 become 1 and are saved.
  void showQuickBattleGuide();
  void hideQuickBattleGuide();
  // Guide 13 on this scene; counters 13 and 12 become 1 and are saved.
  void showSwitchToElitGuide();
  void hideSwitchToElitGuide();

  int getGuideStep() const { return m_GuideStep; }

  // The lower panel's layout kind (0 battle log, 1 world, 2 guild, 3 private chat).
  void setChatLay(int type) override;
  // Refreshes the panel and asks to enter the player's current copy, when there is one.
  void enterBattle();
  // Opens the world map on the page of the player's current copy.
  void exitBattle();
  // The background of a special battle, or the copy's own.
  void setIsSpecialBattle(bool special, bool immediately);

  // The picture of the player's current copy: its "fightbg" + ".png", else the default.
  static std::string copyBackground();
  // The world-map page (1 to 3) that holds a copy; elite copies count as their ordinary copy.
  static int worldMapPage(int32_t stage);

  platform::Sprite* getBackground() const { return m_Background; }
  BattleWorldMap* getWorldMap() const { return m_WorldMap; }
  bool isQuickBattleGuideShown() const { return m_QuickGuideShown; }
  bool isElitGuideShown() const { return m_ElitGuideShown; }

  void onExit() override;

  ScreenId screenId() const override { return ScreenId::Battle; }
  // A press on the lower panel takes the quick-battle guide off; its copy-map button opens the
  // world map.
  void onBattlePanelPress() override { hideQuickBattleGuide(); }
  void onBattlePanelCopyMap() override { exitBattle(); }

 protected:
  // Takes the header and the lower panel in, offers a guide and listens to touches.
  void onEnterAfterChildren() override;
  bool takesBattleViewsIn() const override { return true; }
  // Level-up: the scene's own elite and quick-battle guides in place of the bottom bar's.
  void guideEliteOnLevelUp(platform::Node*) override { showSwitchToElitGuide(); }
  void guideQuickBattleOnLevelUp(platform::Node*) override { showQuickBattleGuide(); }

 private:
  void offerGuide();
  void onEnterMap(platform::Node* card, int code);
  void applyBackground(const std::string& name, bool later);
  bool guideShown() const { return m_QuickGuideShown || m_ElitGuideShown; }

  int m_GuideStep = 0;
  platform::Sprite* m_Background = nullptr;           // child
  platform::ControlButton* m_Statistics = nullptr;    // child
  BattleWorldMap* m_WorldMap = nullptr;               // on this scene while open
  platform::Node* m_QuickGuide = nullptr;             // the guide overlay, child while shown
  platform::Node* m_ElitGuide = nullptr;              // the guide overlay, child while shown
  bool m_QuickGuideShown = false;
  bool m_ElitGuideShown = false;
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;  // held by the dispatcher
};
