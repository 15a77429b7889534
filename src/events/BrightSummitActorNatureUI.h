#pragma once

#include <cstdint>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The summit attribute sheet: the summit-only attribute totals the placed arts give, on two
// pages, with the formation power and the player's combined power; the four basic attributes
// also show the bonuses derived from them. Filled once when it is built.
class BrightSummitActorNatureUI : public PopUI {
 public:
  static constexpr int NEXT_TAG = 10;
  static constexpr int PREV_TAG = 20;
  static constexpr int VALUE_TAG_BASE = 10000;

  // c × s / 100 in 64 bits, truncated towards zero, then held to the 32-bit range.
  static int32_t derivedBonus(int32_t share, int32_t value);

  BrightSummitActorNatureUI() = default;
  static BrightSummitActorNatureUI* create(const char* frame, int width, int height);
  bool init(const char* frame, int width, int height);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Node* getPageA() const { return m_PageA; }
  platform::Node* getPageB() const { return m_PageB; }
  // The label tagged `tag` on page A or B, or null.
  platform::Label* labelOn(platform::Node* page, int tag) const;
  platform::Label* getPowerLabel() const { return m_Power; }
  platform::Label* getCombinedLabel() const { return m_Combined; }
  platform::Label* getOwnLabel() const { return m_Own; }

 protected:
  platform::Size getSize() override { return platform::Size(670, 960); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void buildPageA();
  void buildPageB();
  void showPage(bool second);

  platform::Node* m_PageA = nullptr;
  platform::Node* m_PageB = nullptr;
  platform::ControlButton* m_Next = nullptr;
  platform::ControlButton* m_Prev = nullptr;
  platform::Label* m_Power = nullptr;
  platform::Label* m_Combined = nullptr;
  platform::Label* m_Own = nullptr;
};
