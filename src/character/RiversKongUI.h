#pragma once

#include <map>
#include <string>
#include <vector>

#include "character/KongfuTabLayer.h"
#include "platform/sprites/Scale9Sprite.h"

namespace platform {
class Label;
class ScrollView;
class Scale9Sprite;
}

// The second page of the kung-fu scene: every jianghu kung-fu the player's actor type may learn,
// in three sections of a scrolling list, and the four passive slots of the jianghu grid row.
// Unlearned kung-fu are faded and open the study popup when tapped.
class RiversKongUI : public KongfuTabLayer {
 public:
  static constexpr int SLOT_FRAME_TAG = 100;  // + slot
  static constexpr int STATE_LABEL_TAG = 105;  // + slot
  static const platform::Color3B FRAME_COLOR;  // (237, 210, 173)

  struct Section {
    int category;
    std::vector<int> baseIds;
  };
  // The kung-fu the page lists for an actor type, by section ("江湖武功", "绝世武功",
  // "绝世内功"), each base id once in table order.
  static std::vector<Section> listedKungfu(int actorType);

  static RiversKongUI* create();
  bool init() override;

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Accessors for tests.
  SkillSprite* getIcon(int baseId) const;
  platform::Label* getNameLabel(int baseId) const;
  platform::Label* getStateLabel(int slot) const;
  platform::Node* getContainer() const { return m_Container; }
  platform::ScrollView* getScrollView() const { return m_Scroll; }

 protected:
  platform::Color3B normalFrameColor() const override { return FRAME_COLOR; }
  void onTapOther(SkillSprite* icon) override;
  void afterWear(size_t index, bool sent) override;
  bool wearShowsSpinner() const override { return true; }
  void takeOff(UsedSkillSprite* slot) override;

 private:
  platform::Scale9Sprite* m_Background = nullptr;
  platform::Scale9Sprite* m_UpperBox = nullptr;
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_Container = nullptr;
  std::map<int, SkillSprite*> m_Icons;  // children of their frames
  std::map<int, platform::Label*> m_NameLabels;
  bool m_OwnsHook = false;
};
