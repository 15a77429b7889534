#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Layer.h"
#include "uikit/PageHandlers.h"

class CustomButton;

namespace platform {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace platform

// The boss page of the lower battle panel: the copy the player fights in, its boss (or elite
// boss, copy + 20000) with picture, name and the chance of winning, the condition for the next
// copy, the first-victory reward, the challenge countdown and the challenges left, and the buttons
// to challenge, buy challenges, sweep and step to the previous or next copy.
//
// The panel is moved between scenes with the lower panel: it registers its handlers when it comes
// on screen and removes them all when it leaves, the global success hook included (only while
// it is still the one in place, so another owner's hook stays).
class BattleBoseInfoUI : public platform::Layer {
 public:
  enum ButtonTag {
    CHALLENGE_TAG = 10,
    SWEEP_TAG = 20,
    BUY_TAG = 30,
    NEXT_TAG = 40,
    ELITE_TAG = 60,
    PREVIOUS_TAG = 70,
  };
  // The buttons' node tags are these plus NODE_TAG_BASE: the lower panel that holds this page
  // has buttons tagged 10 to 40 of its own.
  static constexpr int NODE_TAG_BASE = 1000;
  static constexpr int BOSS_TOKEN = 20100;
  static constexpr int NEXT_COPY_CODE = 11093;
  static constexpr float PRESS_LOCK_SECONDS = 0.8f;
  static constexpr float WIDTH = 720.0f;
  static constexpr float HEIGHT = 146.0f;

  PLATFORM_CREATE_FUNC(BattleBoseInfoUI)
  bool init() override;

  // Redraws the page for the player's current copy (nothing shown when the copy has no row).
  void refresh();
  // A boss battle has begun: the challenge sent is no longer waiting.
  void resetChallenge() { m_ChallengeSent = false; }
  // True: the background that goes with the chat.
  void setBossInfoBg(bool chat);
  bool isChatBg() const { return m_ChatBg; }

  // Boss mode challenge: the checks, then the request.
  void onTriggerChallenge();
  void onButton(int tag);
  // Once a second while on screen.
  void tickDown();

  void onEnter() override;
  void onExit() override;

  // The chance words of a rate 0 to 10; empty for any other.
  static std::string getRateOfWin(int rate);
  // The boss row shown for stage `stage`: boss mode + 10000, elite + 20000 (an elite stage
  // 110000..119999 gives + 10000); `previous` in every other case.
  static int32_t bossCopyFor(int32_t stage, bool bossMode, int32_t previous);
  // The copy a sweep asks for.
  static int32_t sweepCopyFor(int32_t stage, bool bossMode);

  bool isBossMode() const { return m_BossMode; }
  int32_t getBossCopyId() const { return m_BossCopyId; }
  int getCountdown() const { return m_Countdown; }
  bool hasNextCopyAllowance() const { return m_NextAllowed; }
  bool isChallengeSent() const { return m_ChallengeSent; }
  // By its ButtonTag (not the elite toggle).
  CustomButton* getButton(int tag) const;
  platform::Label* getCountdownLabel() const { return m_TimeLabel; }
  platform::Label* getRateLabel() const { return m_RateLabel; }
  platform::Label* getRemainLabel() const { return m_RemainLabel; }

 protected:
  ~BattleBoseInfoUI() override;

 private:
  CustomButton* addButton(int tag, const char* frame, const char* caption, const platform::Vec2& at);
  void lockButton(CustomButton* button);
  void installRateHook();
  void removeRateHook();
  std::string handlerKey(const char* name) const;

  bool m_BossMode = true;
  bool m_ChatBg = false;
  bool m_OnScreen = false;
  bool m_ChallengeSent = false;
  bool m_NextAllowed = false;
  // Rates taken while on screen, with every success heard since (each asks again).
  bool m_RatesCurrent = false;
  int32_t m_NextProgress = -1;
  int32_t m_BossCopyId = 0;
  int m_Countdown = 0;
  int m_BossRate = 0;
  int m_EliteRate = 0;
  std::string m_BossName;

  platform::Node* m_ChatBackground = nullptr;    // child
  platform::Node* m_BattleBackground = nullptr;  // child
  platform::ControlButton* m_EliteToggle = nullptr;  // child
  platform::Sprite* m_BossPicture = nullptr;     // child
  platform::Label* m_CopyLabel = nullptr;        // child
  platform::Label* m_RateLabel = nullptr;        // child
  platform::Label* m_NameLabel = nullptr;        // child
  platform::Label* m_OpenLabel = nullptr;        // child
  platform::Label* m_RewardLabel = nullptr;      // child
  platform::Label* m_TimeCaption = nullptr;      // child
  platform::Label* m_TimeLabel = nullptr;        // child
  platform::Label* m_RemainLabel = nullptr;      // child
  PageHandlers m_Handlers{"BattleBoseInfoUI"};
};
