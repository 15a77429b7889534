#pragma once

#include <memory>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Dictionary;
class Label;
class Sprite;
}  // namespace platform

// The strengthening popup of one piece: the next step's chance and gain, its cost, and the luck
// charms (prop 20015, 10 points each) the player adds. The server rolls the step and answers with
// the piece; the popup keeps its own copy, which the equipment scene renews through updateEquip.
class EquipXilianUI : public PopUI {
 public:
  static constexpr int STRENGTHEN_TAG = 1000;
  static constexpr int PLUS_TAG = 100;
  static constexpr int MINUS_TAG = 200;
  static constexpr int CLOSE_TAG = 6;
  static constexpr int HELP_TAG = 5;
  static constexpr int LUCK_CHARM = 20015;
  static constexpr int CHARM_PERCENT = 10;
  static constexpr float REENABLE_SECONDS = 5.0f;

  static EquipXilianUI* create(const EquipInfo* piece, int mode);
  bool init(const EquipInfo* piece, int mode);

  // Counts the charms held again (the choice no more than that) and rewrites the texts that
  // depend on the count and the choice.
  void refresh();
  // The server's new state of a piece. Another piece is ignored; the own piece's answer to a
  // strengthen tap is handled once, whichever of this and the popup's own handler sees it first.
  void updateEquip(const EquipInfo* piece);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  // Once only: the close button and the success dialog may both ask.
  void closeLayer() override;

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  int getMode() const { return m_Mode; }
  int getOwned() const { return m_Owned; }
  int getChosen() const { return m_Chosen; }
  // Base chance plus the chosen charms; nothing clamps it.
  int getRate() const { return m_BaseChance + CHARM_PERCENT * m_Chosen; }
  // No row for the next step: the piece is at the top level.
  bool isTopLevel() const { return m_Top; }
  platform::ControlButton* getStrengthenButton() const { return m_Button; }
  platform::Label* getRateLabel() const { return m_RateLabel; }

 protected:
  platform::Size getSize() override { return platform::Size(610.0f, 1130.0f); }

 private:
  void strengthen();
  void onAnswer(const EquipInfo* piece);
  void setButtonEnabled(bool enabled);

  std::unique_ptr<EquipInfo> m_Piece;
  int m_Mode = 0;
  int m_BaseChance = 0;
  int m_Owned = 0;
  int m_Chosen = 0;
  int m_AddValue = 0;
  bool m_Top = false;
  bool m_Closing = false;
  // The level when the last tap was sent; -1 when no answer is awaited.
  int m_LevelAtTap = -1;
  platform::ControlButton* m_Button = nullptr;
  platform::Label* m_RateLabel = nullptr;
  platform::Label* m_StripLabel = nullptr;
  platform::Label* m_HintLabel = nullptr;
  platform::Label* m_ScoreLabel = nullptr;
  platform::Label* m_CountLabel = nullptr;
  platform::Label* m_EffectLabel = nullptr;
  platform::Label* m_OwnedLabel = nullptr;
  platform::Sprite* m_CharmPicture = nullptr;
  PendingRequest m_Strengthen{this, false};
};
