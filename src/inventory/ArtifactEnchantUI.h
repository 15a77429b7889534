#pragma once

#include <memory>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The artifact-enchant popup of one piece: the player picks a charm grade and spends one charm
// to raise the artifact attribute; the server rolls the gain and answers with the piece. It keeps
// its own copy of the piece and takes only that piece's answers.
class ArtifactEnchantUI : public PopUI {
 public:
  static constexpr int OWN_CLOSE_TAG = 110;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int ENCHANT_TAG = 100;
  static constexpr int FIRST_CHARM = 21100;
  static constexpr int MAX_ENCHANTS = 5;

  static ArtifactEnchantUI* create(const EquipInfo* piece);
  bool init(const EquipInfo* piece);

  // The name of an artifact attribute id, empty for an unknown one.
  static std::string attributeName(int id);
  // Charm prop of a grade 1 to 3.
  static int charmId(int grade) { return FIRST_CHARM + grade - 1; }

  // Tag 10, 20 or 30 picks that grade.
  void getSelectImg(int tag);
  void refresh();
  void execDinHua(int propId);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void closeLayer() override;

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  int getGrade() const { return m_Grade; }
  int getLastValue() const { return m_LastValue; }
  int getRemaining() const { return MAX_ENCHANTS - m_Piece->enchantCount; }
  platform::Label* getRangeLabel() const { return m_Range; }
  platform::Label* getCurrentLabel() const { return m_Current; }
  platform::Label* getRemainingLabel() const { return m_Remaining; }
  platform::Label* getCharmLabel(int grade) const { return grade >= 1 && grade <= 3 ? m_Charms[grade - 1] : nullptr; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 685.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void onEnchanted(const EquipInfo* piece);
  int type2() const;

  std::unique_ptr<EquipInfo> m_Piece;
  int m_Grade = 0;
  int m_LastValue = 0;
  // The enchanting waits for its piece's update or its refusal; no spinner, as before.
  PendingRequest m_Enchant{this, false};
  bool m_Closing = false;
  platform::Node* m_Ticks[3] = {nullptr, nullptr, nullptr};
  platform::Label* m_Charms[3] = {nullptr, nullptr, nullptr};
  platform::Label* m_Range = nullptr;
  platform::Label* m_Current = nullptr;
  platform::Label* m_Remaining = nullptr;
  platform::Node* m_Icon = nullptr;
};
