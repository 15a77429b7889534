#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"

namespace platform {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace platform

// The head box at the top of the hub: head picture, name, VIP badge, level, fight power, worn
// title, gold ingots, silver and the experience bar. The hub calls refreshData whenever it
// redraws; the bar moves to the new share in 0.3 s, or after a level-up fills to the end, starts
// again from empty and moves to the new level's share. A tap anywhere on the box opens the
// my-info box.
class ActorLevelBar : public platform::Layer {
 public:
  static constexpr int OPEN_BUTTON_TAG = 2500;
  static constexpr float MOVE_SECONDS = 0.3f;
  static constexpr float LEVEL_UP_STEP_SECONDS = 0.2f;

  static ActorLevelBar* create();
  bool init() override;
  void onEnter() override;

  // Redraws the box from the player record, the attributes and the worn titles.
  void refreshData();

  // The share of the level's experience, 0 when the level needs none (no table row).
  static double expPercent(int64_t exp, int64_t needed);
  // "exp/needed".
  static std::string expText(int64_t exp, int64_t needed);

  int getShownLevel() const { return m_ShownLevel; }
  platform::Label* getLevelLabel() const { return m_LevelLabel; }
  platform::Label* getPowerLabel() const { return m_PowerLabel; }
  platform::Label* getTitleLabel() const { return m_TitleLabel; }
  platform::Label* getGoldLabel() const { return m_GoldLabel; }
  platform::Label* getSilverLabel() const { return m_SilverLabel; }
  platform::Label* getExpLabel() const { return m_ExpLabel; }
  platform::ProgressTimer* getExpBar() const { return m_ExpBar; }
  platform::ControlButton* getOpenButton() const { return m_OpenButton; }

 private:
  void onOpen(platform::Ref* sender, platform::Control::EventType event);
  double currentPercent() const;

  int m_ShownLevel = 0;
  platform::Label* m_LevelLabel = nullptr;    // child
  platform::Label* m_PowerLabel = nullptr;    // child
  platform::Label* m_TitleLabel = nullptr;    // child
  platform::Label* m_GoldLabel = nullptr;     // child
  platform::Label* m_SilverLabel = nullptr;   // child
  platform::Label* m_ExpLabel = nullptr;      // child
  platform::ProgressTimer* m_ExpBar = nullptr;  // child
  platform::Sprite* m_VipSprite = nullptr;    // child
  platform::ControlButton* m_OpenButton = nullptr;  // child
};
