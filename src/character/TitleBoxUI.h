#pragma once

#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// The my-info box the head box opens: name, level, fight power, card days, the actor type's
// texts, the experience-bonus note the server answers with, and six buttons (titles,
// explanation, VIP, notice, settings, gift codes; the card lines and the gift-code button only
// where the feature switches allow them).
class TitleBoxUI : public PopUI {
 public:
  static constexpr int BUTTON_TAG_BASE = 500;
  static constexpr int TITLES_TAG = 500;
  static constexpr int EXPLAIN_TAG = 501;
  static constexpr int VIP_TAG = 502;
  static constexpr int NOTICE_TAG = 503;
  static constexpr int SETTINGS_TAG = 504;
  static constexpr int GIFT_TAG = 505;

  static TitleBoxUI* create();
  bool init() override;
  // Places the current VIP level's picture again.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

  // The red note: "由于你的等级低于最高玩家%d级，你将获得额外%d%%的经验加成。".
  static std::string bonusText(int levelGap, int bonus);

  platform::Label* getBonusLabel() const { return m_BonusLabel; }

 protected:
  platform::Size getSize() override { return platform::Size(592.0f, 746.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  platform::Sprite* m_VipSprite = nullptr;  // child
  platform::Label* m_BonusLabel = nullptr;  // child
};
