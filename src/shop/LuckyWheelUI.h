#pragma once

#include <cstdint>

#include "platform/widgets/Control.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class ControlButton;
class Label;
class Node;
}  // namespace platform

class Message;

// The lucky-wheel page of the activity window. Draws are earned by levelling: from the level
// gate on, one per fixed number of levels. A draw spins the pointer until the server names the
// prize's sector; the pointer then eases onto it and the prize goes out by mail.
class LuckyWheelUI : public TabLayer {
 public:
  static constexpr int ACTIVITY = 10046;
  static constexpr int START_TAG = 10;
  static constexpr int POINTER_TAG = 5;
  static constexpr int BASE_LEVEL_ATTRIBUTE = 137;
  static constexpr float TURN_SECONDS = 0.5f;
  static constexpr int SPIN_ACTION_TAG = 77;

  // The sector angle of a prize id; false for an id the wheel does not carry.
  static bool sectorAngle(int32_t prizeId, float& angle);
  // Where the pointer stops for a prize, three whole turns past those already made.
  static float targetAngle(float rotation, float sector);
  // Draws earned: (level − base level) / levels per draw, 0 without a positive step.
  static int drawsFor(int level, int64_t baseLevel, int levelsPerDraw);

  // Null without a parent.
  static LuckyWheelUI* create(platform::Node* parent);
  bool init(platform::Node* parent);

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void showItemView();

  void onEnter() override;
  void onExit() override;

  int getDrawsLeft() const { return m_DrawsLeft; }
  bool isStartAllowed() const { return m_StartAllowed; }
  platform::Node* getPointer() const { return m_Pointer; }
  platform::ControlButton* getStartButton() const { return m_Start; }

 private:
  void onAnswer(Message* message);
  void giveBack();

  int m_Gate = 0;
  int m_LevelsPerDraw = 0;
  int m_DrawsLeft = 0;
  bool m_StartAllowed = true;
  platform::Node* m_Pointer = nullptr;         // child
  platform::ControlButton* m_Start = nullptr;  // child
  platform::Label* m_DrawsLabel = nullptr;     // child
  PageHandlers m_Handlers;
  PendingRequest m_Dial{nullptr, false};
};
