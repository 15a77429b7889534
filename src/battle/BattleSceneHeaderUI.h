#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Layer.h"
#include "protocol/BattleMessages.h"

class BattleActor;
class BattleData;

namespace platform {
class Label;
}

// The upper half of the battle screen: the search countdown, the fight-start picture, the fighters
// of the current wave in formation on two sides with their attacks, hits and buffs, the
// special-battle countdown and the victory or defeat picture. It also sends the heartbeat.
// BattleViews keeps one for a whole login; whichever scene shows the battle adds it as a child, so
// its state survives changes of scene. "On screen" below means running in some scene (the other
// scenes park it out of sight). Main thread only; the battle callbacks drive it.
class BattleSceneHeaderUI : public platform::Layer {
 public:
  static constexpr int NUMBER_LAYER_TAG = 100;
  static constexpr int FIGHT_START_TAG = 5000;
  static constexpr int SPECIAL_TAG = 5001;
  static constexpr int SPECIAL_NUMBER_TAG = 10;
  static constexpr float HEIGHT = 680.0f;
  static constexpr float HEART_INTERVAL = 10.0f;

  PLATFORM_CREATE_FUNC(BattleSceneHeaderUI)
  bool init() override;

  // The search countdown; during a special battle the big number.
  void setCountdown(int n);
  void setFindedMonster();
  // A search starts.
  void setFindMonsterEnd();
  void readySpecailBattle();
  // The battle starts.
  void findMonsterAndFight();
  void setBattleWave(VsInfoLog* wave, bool unused);
  void setBattleRound(Huihe* round) { removeUnusedBuffs(round); }
  // Keeps of each actor's icons only those the round's first action still gives it (none when
  // `round` is null).
  void removeUnusedBuffs(Huihe* round);
  void setAttact(FigtLog* action);
  void setBattleEnd(bool win, bool ranked);
  void clearNodes(bool atOnce, bool all);
  // Leaves the header empty for the next login.
  void reset();
  BattleActor* getBattleActor(int64_t id) const;
  // What the views keep of the battle that starts: its kind, scene title and guild counts.
  void setBattleInfo(const BattleData* battle);
  // A fighter of the side died: its guild count goes down and the lower panel shows it.
  void onFighterDied(bool enemy);
  int32_t getGangCount(bool enemy) const { return enemy ? m_GangCount2 : m_GangCount1; }
  void heartTick(float dt);

  void onEnter() override;

  // For owners and tests.
  platform::Label* getSearchLabel() const { return m_SearchLabel; }
  platform::Node* getNumberLayer() const { return m_NumberLayer; }
  bool isSpecial() const { return m_IsSpecial; }
  const std::vector<int64_t>& getLeftActors() const { return m_LeftActors; }
  const std::vector<int64_t>& getRightActors() const { return m_RightActors; }
  const VsInfoLog* getCurrentWave() const { return m_CurrentWave; }

  // Formation slot positions of the own side (the enemy side mirrors x around 300 wide actors).
  static platform::Vec2 slotPosition(int slot, bool enemy);
  static int slotZOrder(int slot);

  // Set at creation and again by the server selection: the next time the header comes on screen
  // it restarts the heartbeat.
  bool m_IsRestartHeart = true;

 private:
  bool inBattleScene() const;
  void removeActor(BattleActor* actor, bool atOnce);
  static int64_t ownFighterId();

  platform::Label* m_SearchLabel = nullptr;
  platform::Node* m_NumberLayer = nullptr;
  bool m_IsSpecial = false;
  int m_LastCountdown = 0;
  // Valid while its battle plays; the battle player keeps the battle until the next one.
  VsInfoLog* m_CurrentWave = nullptr;
  std::map<int64_t, BattleActor*> m_Actors;  // children
  std::vector<int64_t> m_LeftActors;
  std::vector<int64_t> m_RightActors;
  std::vector<int64_t> m_WaveIds;
  // Names of the wave's fighters, copied so that late steps never read a gone record.
  struct FighterNames {
    std::string name;
    std::string ownSkillName;
  };
  std::map<int64_t, FighterNames> m_Names;
  bool m_HasBattle = false;
  int32_t m_BattleKind = 0;
  bool m_HasMapName = false;
  int32_t m_GangCount1 = -1;
  int32_t m_GangCount2 = -1;
};
