#pragma once

#include <cstdint>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

struct ResShowAnJEquipMessage;

// The mine scene's ore compounding page: an ore, raw stones and silver become a piece of
// dark-gold equipment, optionally of a chosen position. The ore is picked in ChoiceMaterial or
// handed over by the backpack; the page keeps its item id and looks it up again each time.
class MineralCompoundUI : public TabLayer {
 public:
  static constexpr int ORE_SLOT_TAG = 10;
  static constexpr int COMPOUND_TAG = 20;
  static constexpr int POSITION_TAG_BASE = 200;
  static constexpr int RAW_STONE = 21107;
  static constexpr int HIGHLIGHT_TAG = 30;

  // What a compounding needs, from the ore's props row.
  struct Recipe {
    std::string name;
    std::string icon;
    std::string stonesText;  // "number1" as written
    std::string silverText;  // "number2" as written
    int64_t stones = 0;
    int64_t silver = 0;
    int32_t mapCard = 0;     // "number4"
    int32_t level = 0;       // "neednum"
  };
  // What the player has for it.
  struct Holding {
    int64_t stones = 0;
    int64_t silver = 0;
    int32_t mapCard = 0;
    int32_t level = 0;
  };
  // The refusal tip of a compounding, or "" when it may be sent. `chapter` names a map card.
  static std::string refusal(const Recipe& recipe, const Holding& holding, const std::string& chapter);
  // The chapter name of a map card; "" without a row.
  static std::string chapterName(int32_t mapCard);
  // Raw stones held over all stacks.
  static int64_t rawStones();

  static MineralCompoundUI* create();
  bool init() override;

  // Selects the ore with this item id and redraws.
  void SetMine(int64_t itemId);
  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int64_t getSelected() const { return m_Selected; }
  bool hasRecipe() const { return m_HasRecipe; }
  int getPosition() const { return m_Position; }
  bool isReady() const { return !m_Compound.isPending(); }
  platform::Label* getNameLabel() const { return m_NameLabel; }
  platform::Label* getCountLabel() const { return m_CountLabel; }
  platform::Label* getSilverLabel() const { return m_SilverLabel; }
  platform::Label* getConditionLabel() const { return m_ConditionLabel; }
  platform::ControlButton* getPositionButton(int k) const;

  MineralCompoundUI() = default;

 private:
  void onEquip(const ResShowAnJEquipMessage* message);
  void choosePosition(int k);
  void compound();

  int64_t m_Selected = 0;
  bool m_HasRecipe = false;
  Recipe m_Recipe;
  int m_Position = 0;
  platform::ControlButton* m_OreSlot = nullptr;
  platform::Label* m_NameLabel = nullptr;
  platform::Label* m_CountLabel = nullptr;
  platform::Label* m_SilverLabel = nullptr;
  platform::Label* m_ConditionLabel = nullptr;
  platform::Node* m_Positions = nullptr;
  // The compounding waits for its equipment; a refusal gives the button back.
  PendingRequest m_Compound{nullptr, false};
};
