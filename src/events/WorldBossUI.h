#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"

namespace platform {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace platform

struct ResWorldBossInfoMessage;

// The world boss's panel on the hub: the current demon king with its hit points and, below it,
// the attempts left with the time left of the current attack window, or the next window. The
// windows are 00:00 to 11:50 and 12:00 to 23:50 of the server's time read as UTC+8. The panel
// keeps its own clock, set from the server time and every heartbeat answer, one second a tick.
class WorldBossUI : public platform::Layer {
 public:
  static constexpr int BOSS_TAG = 100;
  static constexpr int OPEN_LEVEL = 40;
  static constexpr const char* TICK_KEY = "WorldBossUI.tick";

  // What the time label shows at `serverTime` (seconds since 1970).
  static std::string timeText(int64_t serverTime, int attemptsLeft, bool fightable, int level, bool switchedOn);
  // Whether the world boss is switched on by the build's feature number.
  static bool switchedOn();
  // The bar's percentage; 0 when the maximum is not above 0.
  static float hpPercent(int64_t hp, int64_t maxHp);

  static WorldBossUI* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // The once-a-second step of the time label.
  void tick();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int64_t getClock() const { return m_Clock; }
  platform::ControlButton* getBoss() const { return m_Boss; }
  platform::ProgressTimer* getBar() const { return m_Bar; }
  platform::Sprite* getBarBg() const { return m_BarBg; }
  platform::Label* getHpLabel() const { return m_HpLabel; }
  platform::Label* getTimeLabel() const { return m_TimeLabel; }

 private:
  void onInfo(const ResWorldBossInfoMessage* message);
  void refresh();
  void setBossPicture(const std::string& frame, bool grey);

  int32_t m_Picture = 1;
  int32_t m_Attempts = 0;
  int32_t m_MaxHp = 0;
  int32_t m_Hp = 0;
  bool m_Fightable = false;
  int64_t m_Clock = 0;
  platform::ControlButton* m_Boss = nullptr;
  platform::Sprite* m_BarBg = nullptr;
  platform::ProgressTimer* m_Bar = nullptr;
  platform::Label* m_HpLabel = nullptr;
  platform::Sprite* m_TimePlate = nullptr;
  platform::Label* m_TimeLabel = nullptr;
  PageHandlers m_Handlers{"WorldBossUI"};
};
