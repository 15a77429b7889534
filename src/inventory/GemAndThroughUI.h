#pragma once

#include <memory>
#include <vector>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The gem-resonance (kind 1) and meridian-through (kind 2) bonus popup over a set of equipment.
// It keeps its own copies of the pieces it is given.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class GemAndThroughUI : public PopUI {
 public:
  static GemAndThroughUI* create(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value);
  bool init(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value);

  int getKind() const { return m_Kind; }
  int getValue() const { return m_Value; }
  const std::vector<std::unique_ptr<EquipInfo>>& getEquips() const { return m_Equips; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  int m_Kind = 0;
  int m_Value = 0;
  bool m_OtherPlayer = false;
  std::vector<std::unique_ptr<EquipInfo>> m_Equips;
};
