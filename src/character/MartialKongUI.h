#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "character/KongfuTabLayer.h"
#include "platform/sprites/Scale9Sprite.h"

namespace platform {
class Label;
class Node;
class Scale9Sprite;
}

// The first page of the kung-fu scene: the six sect kung-fu of the player's actor type, the
// player's self-created kung-fu with its three buttons (create, forget, comprehend) and the four
// order slots of the martial grid row, filled by dragging kung-fu onto them.
class MartialKongUI : public KongfuTabLayer {
 public:
  static constexpr int SECT_SLOTS = 6;
  static constexpr int SELF_KEY = 10;
  static constexpr int SELF_LABEL_TAG = 100;
  static constexpr int CREATE_TAG = 101;
  static constexpr int FORGET_TAG = 102;
  static constexpr int COMPREHEND_TAG = 103;
  static constexpr int SLOT_FRAME_TAG = 10;   // + slot
  static constexpr int ORDER_LABEL_TAG = 15;  // + slot
  static constexpr int STATE_LABEL_TAG = 25;  // + slot
  static const platform::Color3B FRAME_COLOR;  // white

  // The sect base id of slot k for an actor type.
  static int sectBaseId(int actorType, int slot) { return 100100 + 1000 * actorType + 100 * slot; }
  // Whether the self-created kung-fu is switched on (the version switch's hundreds digit).
  static bool selfCreatedOpen();

  static MartialKongUI* create();
  bool init() override;

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Accessors for tests: icons by key (sect base id, or SELF_KEY), labels by tag.
  SkillSprite* getIcon(int key) const;
  platform::Label* getSectLabel(int baseId) const;
  platform::Label* getSelfLabel() const { return m_SelfLabel; }
  platform::Label* getStateLabel(int slot) const;
  platform::Label* getOrderLabel(int slot) const;
  platform::Node* getBackground() const { return m_Background; }

 protected:
  platform::Color3B normalFrameColor() const override { return FRAME_COLOR; }
  void onTapOther(SkillSprite* icon) override;
  void afterWear(size_t index, bool sent) override;
  bool wearShowsSpinner() const override { return false; }
  void takeOff(UsedSkillSprite* slot) override;

 private:
  float slotX(int slot) const;

  platform::Scale9Sprite* m_Background = nullptr;
  platform::Scale9Sprite* m_UpperBox = nullptr;
  platform::Scale9Sprite* m_LowerBox = nullptr;
  std::map<int, SkillSprite*> m_Icons;  // children of their frames
  platform::Label* m_SelfLabel = nullptr;
  std::array<int, SECT_SLOTS> m_SectBases{};
  bool m_OwnsHook = false;
};
