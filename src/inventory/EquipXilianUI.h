#pragma once

#include <memory>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The strengthening popup of one piece. It keeps its own copy of the piece, which the
// equipment scene renews when the server updates it.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class EquipXilianUI : public PopUI {
 public:
  static EquipXilianUI* create(const EquipInfo* piece, int mode);
  bool init(const EquipInfo* piece, int mode);

  // Takes the server's new state of the piece shown; another piece is ignored.
  void updateEquip(const EquipInfo* piece);

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  int getMode() const { return m_Mode; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<EquipInfo> m_Piece;
  int m_Mode = 0;
};
