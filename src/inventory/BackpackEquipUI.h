#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/TabLayer.h"

namespace platform {
class EventListenerTouchOneByOne;
class Label;
class ScrollView;
class Touch;
}  // namespace platform

// The backpack's equipment page: a five-column grid of the backpack's pieces with their count
// against the capacity, the artifact-glow switch, and the sell, expand and smelting buttons.
//
// The grid keeps piece ids by slot tag and looks the piece up when a slot is touched; a slot is
// a piece's when it has an id, whatever it holds.
class BackpackEquipUI : public TabLayer, public platform::ScrollViewDelegate {
 public:
  static constexpr int SELL_TAG = 10;
  static constexpr int EXPAND_TAG = 20;
  static constexpr int SMELT_TAG = 30;
  static constexpr int TRIGGER_TAG = 31;
  static constexpr int SWITCH_TAG = 40;
  static constexpr int SLOT_TAG_BASE = 1000;  // + index
  static constexpr int LOCK_MARK_TAG = 1000;
  static constexpr int COLUMNS = 5;
  static constexpr float ROW_HEIGHT = 160.0f;
  static constexpr float KNOB_ON_X = 606.0f;
  static constexpr float KNOB_OFF_X = 560.0f;
  static constexpr float TAP_SLOP = 10.0f;
  static constexpr int EXPAND_PROMPT_MODE = 10;
  static constexpr const char* GLOW_KEY = "DisplaySpecial";
  static constexpr const char* SWITCH_USED_KEY = "IsCheckBtn";

  static BackpackEquipUI* create();
  bool init() override;

  // Slots drawn for a capacity and a number of pieces: the capacity, or more when more are held.
  static int slotCount(int capacity, int pieces);
  static int rowCount(int slots) { return slots <= 0 ? 0 : (slots + COLUMNS - 1) / COLUMNS; }
  static std::string countText(int pieces, int capacity);

  void refresh() override { refreshEquips(); }
  void refreshEquips();
  void updatePack();
  void OnExpandBackpackSpace();
  void onTriggerSmelt();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // What a tap at `world` opens: the touch rules of the grid.
  void tapAt(const platform::Vec2& world);

  const std::map<int, int64_t>& getSlotIds() const { return m_SlotIds; }
  // The slots built now: those of the rows in sight and a row either side.
  const std::vector<platform::Node*>& getSlots() const { return m_Slots; }
  // Slot `index` if it is built, else null; the number of slots the grid has room for.
  platform::Node* getSlot(int index) const;
  int getSlotCount() const { return m_SlotCount; }
  void scrollViewDidScroll(platform::ScrollView* view) override;
  platform::Label* getCountLabel() const { return m_Count; }
  platform::ScrollView* getScrollView() const { return m_Scroll; }
  platform::Node* getContainer() const { return m_Container; }
  bool isGlowShown() const { return m_ShowArtifactGlow; }
  platform::ControlButton* getKnob() const { return m_Knob; }

  BackpackEquipUI() = default;

 private:
  void onSwitch();
  bool onTouchBegan(platform::Touch* touch);
  void onTouchEnded(platform::Touch* touch);

  // Builds the slots of the rows in sight and drops the others.
  void fillSlots();
  platform::Node* makeSlot(int index);

  std::map<int, int64_t> m_SlotIds;      // slot tag -> the piece drawn in it
  std::vector<platform::Node*> m_Slots;  // the built slots, children of the container
  int m_SlotCount = 25;
  bool m_FirstRefresh = true;
  float m_TouchMove = 0.0f;
  bool m_ShowArtifactGlow = false;
  bool m_SwitchUsed = false;
  platform::ScrollView* m_Scroll = nullptr;  // child
  platform::Node* m_Container = nullptr;     // the scroll view's
  platform::Label* m_Count = nullptr;
  platform::ControlButton* m_Knob = nullptr;
  platform::ControlButton* m_SmeltButton = nullptr;
  platform::ControlButton* m_Trigger = nullptr;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
};
