#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"

class GameMsgRecver;
namespace platform {
class Label;
class SkeletonAnimation;
}  // namespace platform

// The upper half of the equipment scene: the character among the ten slots (nine positions and
// the token), the fight power, the gem-resonance and meridian buttons and the upgrade markers. A
// filled slot opens the piece's details, an empty one the picker to wear a piece.
//
// The slots keep nothing of the pieces: every redraw and touch looks the worn list up again.
class ActorEquipsUI : public platform::Layer {
 public:
  static constexpr int SLOT_TAG_BASE = 10000;    // + position; 10010 the token
  static constexpr int FRAME_TAG_BASE = 11000;   // + position
  static constexpr int MARKER_TAG_BASE = 100000;  // + position
  static constexpr int GEM_TAG = 10;
  static constexpr int THROUGH_TAG = 20;
  static constexpr int EFFECT_TAG = 5;
  static constexpr int FACE_TAG = 77;
  static constexpr int TOKEN_POSITION = 10;
  static constexpr int MAX_GRADE_ABOVE_LEVEL = 100;
  static constexpr int MERIDIAN_FEATURE = 11;
  // Where the equipment scene stands the panel: above its attribute panel.
  static constexpr float BOTTOM = 455.0f;

  // The vertical scale of the layout for a screen height: the slots and the fight power fit
  // between BOTTOM and the title bar.
  static float layoutScale(float screenHeight) { return (screenHeight - 570.0f) / 805.0f; }

  static ActorEquipsUI* create();
  bool init() override;

  // A piece of `grade` may be worn at `level` when it is at most 100 grades above.
  static bool canWear(int grade, int level) { return static_cast<int64_t>(grade) - level <= MAX_GRADE_ABOVE_LEVEL; }

  void refreshEquipData();
  void refreshTip();
  void refreshThrough();
  void showEquip(platform::ControlButton* button, int configId, EquipInfo* piece);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  platform::ControlButton* getSlotButton(int position) const;
  int getHintCount() const { return m_HintCount; }
  platform::Label* getForceLabel() const { return m_Force; }
  float getScaleY() const { return m_ScaleY; }

  ActorEquipsUI() = default;

 protected:
  ~ActorEquipsUI() override;

 private:
  void openSlot(int position);
  void dropMarker(int position);
  void wearChosen(class SelectEquipUI* picker);
  void loadCharacter(int look);

  std::string m_SkeletonKey;
  platform::SkeletonAnimation* m_Actor = nullptr;  // child, on the cached data of m_SkeletonKey (one use)
  int32_t m_HintCount = 0;
  float m_ScaleY = 1.0f;
  platform::Label* m_Force = nullptr;  // child
  GameMsgRecver* m_Receiver = nullptr;
  std::weak_ptr<const char> m_ReceiverAlive;
  std::string m_Key;
};
