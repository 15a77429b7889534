#pragma once

#include <memory>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The artifact-enchant popup of one piece. It keeps its own copy of the piece.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class ArtifactEnchantUI : public PopUI {
 public:
  static ArtifactEnchantUI* create(const EquipInfo* piece);
  bool init(const EquipInfo* piece);

  const EquipInfo* getPiece() const { return m_Piece.get(); }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<EquipInfo> m_Piece;
};
