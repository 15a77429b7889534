#pragma once

#include <memory>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The details of one piece of equipment in a slot, the player's own or another player's. It
// keeps its own copy of the piece.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class EquipmentDetailsUI : public PopUI {
 public:
  static EquipmentDetailsUI* create(const EquipInfo* piece, int slot, bool otherPlayer);
  bool init(const EquipInfo* piece, int slot, bool otherPlayer);

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  int getSlot() const { return m_Slot; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<EquipInfo> m_Piece;
  int m_Slot = 0;
  bool m_OtherPlayer = false;
};
