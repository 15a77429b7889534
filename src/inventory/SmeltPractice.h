#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "inventory/GridTap.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"

namespace platform {
class Dictionary;
class Label;
class Node;
class ScrollView;
}  // namespace platform

struct ItemInfo;

// The practice page: the player picks a held martial-arts manual and practises with it for
// silver or gold ingots, which raises the proficiency of the kung-fu it teaches. During the
// practice activity costs are halved and the gain doubled.
//
// The grid and the choice keep item ids; the page looks the manual up again when it acts.
class SmeltPractice : public TabLayer {
 public:
  static constexpr int GOLD_TAG = 70;
  static constexpr int SILVER_TAG = 80;
  static constexpr int PRACTISE_TAG = 100;
  static constexpr int TICK_TAG = 10;
  static constexpr int MANUAL_BUTTON_TAG = 10;
  static constexpr int CELL_TAG_BASE = 10000;  // + index
  static constexpr int INERT_TAG = 9999;
  static constexpr int ICON_TAG = 10;
  static constexpr int COUNT_TAG = 20;
  static constexpr int NAME_TAG = 30;
  static constexpr int MANUAL_EFFECT = 4;
  static constexpr int ACTIVITY_ID = 10018;
  static constexpr int SUCCESS_KIND = 21;
  static constexpr int MAX_LEVEL = 9;

  struct Costs {
    int silver = 0;
    int gold = 0;
    int gain = 0;
  };
  // What practising with a manual row costs and gains, with or without the activity.
  static Costs costsOf(const platform::Dictionary* manualRow, bool activity);
  // The kung-fu id the page shows for a manual teaching `skillId`: the highest owned id of that
  // kung-fu on the jianghu page, else `skillId` itself.
  static int currentKungfuId(int skillId);
  // The tip refusing a practice, or "" when it may be sent; the checks run in this order.
  static std::string practiceRefusal(bool chosen, int level, int8_t payment, int64_t silver, int64_t gold, const Costs& costs);

  static SmeltPractice* create();
  bool init() override;

  // Chooses the held manual with that item id; an id not held chooses nothing.
  void SetPropID(int64_t itemId);
  void refresh() override;
  void reset();
  void refreshPracticeSelect(ItemInfo* item);
  void resetPracticeSelect(bool clearLabels);
  platform::Label* addLabelThis(const std::string& text, const platform::Vec2& position, const platform::Color4B& colour, int size);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  // What a tap at `world` does: the touch rules of the grid.
  void tapAt(const platform::Vec2& world);

  void onEnter() override;
  void onExit() override;

  int64_t getChosenId() const { return m_ChosenId; }
  int getCurrentId() const { return m_CurrentId; }
  int getLevel() const { return m_Level; }
  const Costs& getCosts() const { return m_Costs; }
  int8_t getPayment() const { return m_Payment; }
  const std::vector<int64_t>& getManualIds() const { return m_ManualIds; }
  platform::ScrollView* getScrollView() const { return m_Scroll; }
  platform::Node* getContainer() const { return m_Container; }
  platform::Node* getCell(int index) const;

  SmeltPractice() = default;

 private:
  void practise();
  void onSucceed(int32_t kind);

  std::vector<int64_t> m_ManualIds;  // as drawn, in store order
  int64_t m_ChosenId = 0;            // item id; 0 none
  int m_CurrentId = -1;
  int m_Level = 0;
  Costs m_Costs;
  int8_t m_Payment = 0;
  int m_Unanswered = 0;  // practices sent whose success has not come: a repeated one shows nothing
  float m_S = 1.0f;
  std::vector<platform::Node*> m_Cells;  // children of the container
  platform::Node* m_ManualBox = nullptr;
  platform::Label* m_Name = nullptr;
  platform::Label* m_LevelLabel = nullptr;
  platform::Label* m_Proficiency = nullptr;
  platform::Label* m_GoldCost = nullptr;
  platform::Label* m_SilverCost = nullptr;
  platform::Label* m_Gain = nullptr;
  std::array<platform::Label*, 3> m_ActivityLabels{};
  platform::Node* m_GoldTick = nullptr;
  platform::Node* m_SilverTick = nullptr;
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_Container = nullptr;
  GridTap m_GridTap;
  PageHandlers m_Handlers{"SmeltPractice"};
};
