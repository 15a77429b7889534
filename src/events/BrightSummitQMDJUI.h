#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/EventListener.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class ShushuSprite;
class UsedShushuSprite;

namespace platform {
class Label;
class Node;
class ScrollView;
class Sprite;
class Touch;
class Event;
}  // namespace platform

// The formation screen of the bright summit: the learned arts in a scrolling grid, four
// formation slots on a star ring, the formation power and the places for learned arts with the
// button that buys one more. An art dragged from the list onto an open slot is loaded into it;
// a touch that begins on a filled slot unloads it. Everything it shows comes from the summit
// store and is redrawn when the formation messages arrive; it changes the formation only by
// requests.
class BrightSummitQMDJUI : public PopUI {
 public:
  static constexpr int SLOTS = 4;
  static constexpr int ADD_TAG = 10;
  static constexpr int HELP_TAG = 20;
  static constexpr int CLOSE_TAG = 30;
  static constexpr int PROPERTY_TAG = 40;
  static constexpr int OVERVIEW_TAG = 50;
  static constexpr int NAMEPLATE_TAG_BASE = 100;
  static constexpr int CELL_TAG_BASE = 1000;
  static constexpr int HOLDER_TAG_BASE = 200;  // + slot index, so a slot can be found on screen
  static constexpr int NO_LEVEL = -1;  // a slot the opening row does not list: never opens
  static constexpr float HIT_RADIUS = 46.0f;
  static constexpr float DROP_RADIUS = 70.0f;
  static constexpr float TAP_DISTANCE = 10.0f;

  // The opening levels of the four slots from the ";"-separated list; a slot the list does not
  // give (or gives as no number) gets NO_LEVEL.
  static std::array<int32_t, SLOTS> parseSlotLevels(const std::string& data1);

  BrightSummitQMDJUI() = default;
  static BrightSummitQMDJUI* create();
  bool init() override;

  void refresh();
  void refreshShushuLearned();
  void refreshBattleShushuGrids();
  void refreshPower();
  void updateLearnedSpace();
  void OnExpandLearnedSpace();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  const std::array<int32_t, SLOTS>& getSlotLevels() const { return m_SlotLevels; }
  bool isSlotOpen(int i) const { return i >= 0 && i < SLOTS && m_OpenSlots[static_cast<size_t>(i)]; }
  // The learned-art sprite of an art, or null.
  ShushuSprite* getLearnedSprite(int64_t sid) const;
  UsedShushuSprite* getSlotSprite(int i) const;
  platform::Node* getHolder(int i) const { return i >= 0 && i < SLOTS ? m_Holders[static_cast<size_t>(i)] : nullptr; }
  platform::Node* getNameplate(int i) const { return i >= 0 && i < SLOTS ? m_Nameplates[static_cast<size_t>(i)] : nullptr; }
  platform::Sprite* getGlow(int i, int k) const;
  const std::vector<platform::Sprite*>& getCells() const { return m_Cells; }
  platform::Label* getCapacityLabel() const { return m_Capacity; }
  platform::Label* getPowerLabel() const { return m_Power; }
  platform::ScrollView* getList() const { return m_List; }
  ShushuSprite* getDragCopy() const { return m_DragCopy.get(); }
  int getDropTarget() const { return m_Target; }

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override;

 private:
  bool onTouchBegan(platform::Touch* touch, platform::Event* event);
  void onTouchMoved(platform::Touch* touch, platform::Event* event);
  void onTouchEnded(platform::Touch* touch, platform::Event* event);
  void onTouchCancelled(platform::Touch* touch, platform::Event* event);
  void listen(platform::Node* sprite);
  void openDetails(int slot);
  void showAttributeSheet();

  std::array<int32_t, SLOTS> m_SlotLevels{};
  std::array<bool, SLOTS> m_OpenSlots{};
  std::map<int64_t, ShushuSprite*> m_LearnedSprites;  // children of the cells
  std::vector<UsedShushuSprite*> m_SlotSprites;        // children of the holders
  std::vector<platform::Sprite*> m_Cells;              // children of the list's container
  std::array<platform::Node*, SLOTS> m_Holders{};
  std::array<platform::Node*, SLOTS> m_Nameplates{};
  std::array<std::array<platform::Sprite*, 3>, SLOTS> m_Glows{};
  platform::ScrollView* m_List = nullptr;
  platform::Label* m_Capacity = nullptr;
  platform::Label* m_Power = nullptr;

  bool m_IsTap = false;
  platform::RefPtr<ShushuSprite> m_DragCopy;  // on the running scene, not a child of the screen
  UsedShushuSprite* m_PressedSlot = nullptr;
  platform::Vec2 m_Moved;
  platform::Vec2 m_Start;
  platform::Vec2 m_Current;
  int m_Target = -1;
  platform::RefPtr<platform::EventListenerTouchOneByOne> m_Listener;
  bool m_OnScreen = false;
  // The arts list, a load into a grid and the attribute sheet, each under the spinner.
  PendingRequest m_ListAsk{this};
  PendingRequest m_Load{this};
  PendingRequest m_SheetAsk{this};
};
