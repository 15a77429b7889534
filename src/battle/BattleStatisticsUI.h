#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/PopUI.h"

struct ResFightStatiMessage;

namespace platform {
class Label;
}

// The hourly rates of the player's idle battles, with the time left to the next level. It asks
// for them when it comes on screen and redraws on every answer while open; a touch anywhere
// closes it.
class BattleStatisticsUI : public PopUI {
 public:
  // Days, hours and minutes of the level estimate.
  struct Estimate {
    int days = 0;
    int hours = 0;
    int minutes = 0;
  };
  static Estimate estimate(int64_t needed, int64_t perHour);
  // The level line for level `level`, `needed` experience still to gain at `perHour` an hour;
  // without experience per hour it names the experience only.
  static std::string levelLine(int level, int64_t needed, int64_t perHour);

  static BattleStatisticsUI* create();
  bool init() override;

  // Draws the seven texts from the stored answer (nothing without one).
  void refresh(float dt);

  void onEnter() override;

  // Value labels: fights, silver, experience, seconds per fight, win rate, true qi.
  platform::Label* getValueLabel(size_t index) const { return index < m_Values.size() ? m_Values[index] : nullptr; }
  platform::Label* getLevelLabel() const { return m_LevelLine; }

 protected:
  ~BattleStatisticsUI() override;
  platform::Size getSize() override { return platform::Size(670.0f, 590.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  std::array<platform::Label*, 6> m_Values{};  // children
  platform::Label* m_LevelLine = nullptr;      // child
  std::unique_ptr<ResFightStatiMessage> m_Stats;
};
