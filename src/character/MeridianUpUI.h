#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "uikit/PopUI.h"

namespace platform {
class EventListenerTouchOneByOne;
class Label;
class Node;
}

// Raises one meridian's rank by a step. The player picks the meridian on the slots at the top,
// may let gold ingots stand in for missing material, and the server decides. It keeps the chosen
// meridian's type and reads the record and the rank rows whenever it draws or acts.
class MeridianUpUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int RANK_UP_TAG = 50;
  static constexpr int CHECK_TAG = 51;
  static constexpr int SLOT_TAG = 10;  // x meridian type
  static constexpr int TOP_RANK = 15;
  static constexpr float TAP_TRAVEL = 10.0f;

  // Gold ingots that stand in for the material missing from `held` of `needed`.
  static int64_t goldFor(int64_t costPerUnit, int64_t needed, int64_t held);

  static MeridianUpUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void select(int type);

  void onEnter() override;
  void onExit() override;

  int getSelected() const { return m_Type; }
  bool usesGold() const { return m_UseGold; }
  platform::Label* getLabel(int tag) const;
  platform::Node* getSlot(int type) const;
  platform::Node* getCheckBox() const { return m_CheckBox; }
  bool isChanged() const { return m_ClosedByAction; }

 protected:
  platform::Size getSize() override { return platform::Size(660.0f, 863.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void redrawSubstitute();
  void onTouchEnded(const platform::Vec2& location);

  int m_Type = 1;
  bool m_UseGold = false;
  platform::Vec2 m_TouchMove;
  platform::Node* m_Root = nullptr;
  platform::Node* m_Material = nullptr;
  platform::Node* m_CheckBox = nullptr;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;
};
