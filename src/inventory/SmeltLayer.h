#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

struct EquipInfo;

// The smelting page: up to six backpack pieces in six slots, melted into smelt points; the
// server may hand out new pieces by chance. It also opens the forge popup.
//
// The slots keep the pieces' ids (in slot order) and the page looks the pieces up again when it
// acts; a piece that has gone since is skipped by the warning and still sent.
class SmeltLayer : public TabLayer {
 public:
  static constexpr int FORGE_TAG = 10;
  static constexpr int AUTO_TAG = 20;
  static constexpr int SMELT_TAG = 30;
  static constexpr int SLOT_TAG_BASE = 200;    // + slot
  static constexpr int SELECT_TAG_BASE = 300;  // + slot
  static constexpr int ICON_TAG_BASE = 400;    // + slot
  static constexpr int FRAME_TAG_BASE = 500;   // + slot
  static constexpr int PICKER_TAG = 1234;
  static constexpr int SLOTS = 6;
  static constexpr float FLIGHT_SECONDS = 1.0f;
  static constexpr float REFILL_DELAY = 1.0f;

  // Lower colour first, then lower grade, then lower score; pieces without a row sort as 0.
  static bool smeltOrder(const EquipInfo* a, const EquipInfo* b);
  // The question asked before smelting artifacts or orange pieces; empty when neither is there.
  static std::string smeltWarning(bool artifact, bool orange);
  // Whether an artifact type counts as an artifact worth a warning.
  static bool isWarnedArtifact(int artifactType);

  static SmeltLayer* create();
  bool init() override;

  void refresh() override;
  void reset();
  void onTriggerAutoFilter();
  void onSelectEquip(platform::Ref* sender);
  void updateSelecteEquips(const std::vector<EquipInfo*>& list, bool showEmptyTip);
  void resetSelectedEquips(int n);
  void onTriggerSmelt();
  void onSmelt();
  void moveBtn();
  void moveBtnCall(platform::Node* node);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  const std::vector<int64_t>& getChosenIds() const { return m_ChosenIds; }
  platform::Node* getSlot(int index) const;
  platform::Label* getSmeltValueLabel() const { return m_ValueLabel; }
  platform::ControlButton* getSmeltButton() const { return m_SmeltButton; }
  float getScale() const { return m_S; }

  SmeltLayer() = default;

 private:
  void onSmeltAnswer(const std::vector<int32_t>& gained);
  bool slotFilled(int index) const;

  std::vector<int64_t> m_ChosenIds;  // in slot order
  std::array<platform::Vec2, SLOTS> m_SlotPositions{};
  std::array<platform::Node*, SLOTS> m_Slots{};  // children
  float m_Height = 0.0f;
  float m_S = 1.0f;
  platform::Label* m_ValueLabel = nullptr;          // child
  platform::ControlButton* m_SmeltButton = nullptr;  // child
  PageHandlers m_Handlers{"SmeltLayer"};
  PendingRequest m_Smelt;
};
