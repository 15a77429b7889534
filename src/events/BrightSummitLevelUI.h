#pragma once

#include <cstdint>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The popup of one normal or boss level of the bright summit: its name, story, first-win bonus,
// drops, win rate and cost in flame tokens, with a sweep (for a level already won) and a
// challenge (a battle the server fights and the battle screen plays back). The challenge waits
// out the rest countdown the server gives.
class BrightSummitLevelUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 20;
  static constexpr int SWEEP_TAG = 100;
  static constexpr int CHALLENGE_TAG = 200;

  // Flame tokens one challenge or sweep takes beyond the first win.
  static int costOf(bool free, int levelType);
  // The local refusal tip of a sweep or a challenge, or "" when the request may go. `maxPassed`
  // is the highest level id won (0 for none).
  static std::string sweepRefusal(int32_t maxPassed, int32_t levelId, int64_t tokens, int cost);
  static std::string challengeRefusal(int32_t maxPassed, int32_t levelId, bool battleBusy, int32_t restSeconds,
                                      int64_t tokens, int cost);
  // "mm:ss" of the seconds left.
  static std::string countdownText(int32_t seconds);

  BrightSummitLevelUI() = default;
  static BrightSummitLevelUI* create(int levelId, bool free);
  bool init(int levelId, bool free);

  void refresh();
  void tickDown(float dt);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  int32_t getLevelId() const { return m_LevelId; }
  bool isFree() const { return m_Free; }
  int getCost() const { return m_Cost; }
  int32_t getRestSeconds() const { return m_RestSeconds; }
  int8_t getWinRate() const { return m_WinRate; }
  platform::Label* getRateLabel() const { return m_RateLabel; }
  platform::Label* getCountdownLabel() const { return m_CountdownLabel; }
  platform::Label* getCountdownCaption() const { return m_CountdownCaption; }

 protected:
  platform::Size getSize() override { return platform::Size(673, 882); }
  platform::Node* getBackground() override;

 private:
  void sweep();
  void challenge();
  void onBattleResult(Message* message);

  int32_t m_LevelId = 0;
  bool m_Free = false;
  int m_Cost = 0;
  int32_t m_RestSeconds = 0;
  int8_t m_WinRate = 0;
  bool m_OnScreen = false;
  platform::Label* m_RateLabel = nullptr;
  platform::Label* m_CountdownCaption = nullptr;
  platform::Label* m_CountdownLabel = nullptr;
  PendingRequest m_Wait{this};
};
