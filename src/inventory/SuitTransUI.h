#pragma once

#include <memory>

#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Node;
}

// Moves the suit attribute of one piece to a backpack piece of the same kind without one, for
// 50,000 silver. It keeps its own copy of the source piece and the target's id.
class SuitTransUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 20;
  static constexpr int TRANSFER_TAG = 30;
  static constexpr int PICK_TAG = 40;
  static constexpr int PICTURE_TAG = 10;
  static constexpr int PRICE = 50000;
  static constexpr int SUCCESS_KIND = 57;

  static SuitTransUI* create(const EquipInfo* piece);
  bool init(const EquipInfo* piece);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void closeLayer() override;

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  // 0 while none is chosen.
  long long getTargetId() const { return m_TargetId; }

 protected:
  platform::Size getSize() override { return platform::Size(667.0f, 740.0f); }

 private:
  void pickTarget();
  void transfer();

  std::unique_ptr<EquipInfo> m_Piece;
  long long m_TargetId = 0;
  bool m_Closing = false;
  platform::ControlButton* m_TargetBox = nullptr;
};
