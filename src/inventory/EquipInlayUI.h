#pragma once

#include <cstdint>
#include <vector>

#include "inventory/GridTap.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Node;
class ScrollView;
}  // namespace platform

// Sets held gems into a piece's holes and takes them out again. A piece never holds two gems of
// one type, and a gem needs an empty hole; both are refused here before anything is sent.
//
// It keeps the piece's id and the gem stacks' ids, and looks them up in the stores whenever it
// draws or acts; a piece that has gone closes it.
class EquipInlayUI : public PopUI {
 public:
  static constexpr int HOLES = 4;
  static constexpr int HOLE_TAG_STEP = 10;  // hole n's frame: n * 10
  static constexpr int HOLE_BUTTON_TAG = 30;
  static constexpr int HOLE_NAME_TAG = 10;
  static constexpr int HOLE_TEXT_TAG = 50;
  static constexpr int DISCHARGE_ALL_TAG = 50;
  static constexpr int CLOSE_TAG = 60;
  static constexpr int GEM_TAG_BASE = 1000;  // + index
  static constexpr int GEM_EFFECT = 2;
  static constexpr int INLAID_CODE = 8005;
  static constexpr int COLUMNS = 4;

  static EquipInlayUI* create(const EquipInfo* piece);
  bool init(const EquipInfo* piece);

  // The piece as the store has it now, or null.
  const EquipInfo* getPiece() const;
  long long getPieceId() const { return m_PieceId; }

  void refreshHole();
  void refreshGems();
  void reqInlayEquip(long long gemStackId);
  // Null takes every gem out.
  void reqInlayEquipDischarge(const HoleInfo* hole);

  // What a tap at `world` on the gem grid does.
  void tapAt(const platform::Vec2& world);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  const std::vector<int64_t>& getGemIds() const { return m_GemIds; }
  const std::vector<int32_t>& getInlaidTypes() const { return m_InlaidTypes; }
  platform::Node* getHoleFrame(int hole) const;
  platform::Node* getGemCell(int index) const;
  platform::ScrollView* getScrollView() const { return m_Scroll; }

 protected:
  platform::Size getSize() override { return platform::Size(660.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void refreshAll();
  bool typeInlaid(int configId) const;

  long long m_PieceId = 0;
  std::vector<int64_t> m_GemIds;
  std::vector<int32_t> m_InlaidTypes;
  platform::Node* m_HoleFrames[HOLES] = {};
  std::vector<platform::Node*> m_GemCells;  // children of the container
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_Container = nullptr;
  GridTap m_GridTap;
  // An inlay or a removal, waiting for its success (or the inlay's code) or its refusal.
  PendingRequest m_Change{this};
};
