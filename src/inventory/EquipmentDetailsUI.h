#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/widgets/TableView.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// One piece of equipment in full: icon, slot, attribute box with gems, dark-gold and suit panels,
// and the operations that fit where the piece lies: the workshops, lock and unlock for a backpack
// piece, take off and a list of same-slot backpack pieces to wear instead for a worn piece.
//
// An own piece is kept by its id and looked up in EquipManager whenever it is drawn or acted on;
// when it has gone the popup closes. Another player's piece and a preview are copies of their own.
// The close callback reports a change after a wear, a take-off or a workshop's change.
class EquipmentDetailsUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 90;
  static constexpr int ICON_BOX_TAG = 100;
  static constexpr int STRENGTHEN_TAG = 10;
  static constexpr int BAPTIZE_TAG = 20;
  static constexpr int TAKE_OFF_TAG = 30;
  static constexpr int ENCHANT_TAG = 40;
  static constexpr int INLAY_TAG = 50;
  static constexpr int LOCK_TAG = 60;
  static constexpr int SUIT_TRANSFER_TAG = 70;
  static constexpr int COLLAPSE_TAG = 80;
  static constexpr int REPLACE_TAG_BASE = 10000;  // + place in the replacement list
  static constexpr int LOCK_CODE = 45;
  static constexpr float WIDTH = 670.0f;
  static constexpr float FULL_HEIGHT = 1030.0f;

  // `slot` is the worn position (0 for none). Null without a piece.
  static EquipmentDetailsUI* create(const EquipInfo* piece, bool fromBackpack, bool preview, int slot, bool otherPlayer);
  // The other-player view's form: (piece, true, false, slot, otherPlayer).
  static EquipmentDetailsUI* create(const EquipInfo* piece, int slot, bool otherPlayer);
  bool init(const EquipInfo* piece, bool fromBackpack, bool preview, int slot, bool otherPlayer);

  // The board's height for what the piece has and where it was opened from.
  static float popupHeight(bool hasAnjin, bool isSuit, bool fromBackpack, bool preview, bool otherPlayer);
  // The replacement table's height for an own worn piece; 0 when it is hidden.
  static float tableHeight(bool hasAnjin, bool isSuit, bool expanded);

  void onEnter() override;
  void onExit() override;
  // Once only: a handler and the close button may both ask.
  void closeLayer() override;

  // Redraws what the workshops change; closes the popup when the piece has gone.
  void refresh();
  // Fills the replacement list (own worn pieces only) and reloads the table.
  void loadEquips();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // TableViewDataSource
  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_CandidateIds.size()); }

  // The piece as it is now: the copy, or the store's record (null when it has gone).
  const EquipInfo* getPiece() const;
  int getSlot() const { return m_Slot; }
  bool isExpanded() const { return m_Expanded; }
  bool isChanged() const { return m_ClosedByAction; }
  const std::vector<int64_t>& getCandidateIds() const { return m_CandidateIds; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Node* getAnjinPanel() const { return m_AnjinPanel; }
  platform::Node* getSuitPanel() const { return m_SuitPanel; }

 protected:
  ~EquipmentDetailsUI() override;
  platform::Size getSize() override { return m_BoardSize; }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  EquipInfo* piece() const;
  bool ownWorn() const { return !m_FromBackpack && !m_Preview && !m_OtherPlayer; }
  void buildButtons(EquipInfo* equip, float y);
  void placePanels();
  void openWorkshop(int tag);
  void takeOff();
  void wearCandidate(int place);
  void onLockResult(int32_t code, bool success);
  void finishWithChange();

  std::unique_ptr<EquipInfo> m_Copy;  // another player's piece or a preview
  int64_t m_PieceId = 0;
  bool m_FromBackpack = false;
  bool m_Preview = false;
  int m_Slot = 0;
  bool m_OtherPlayer = false;
  bool m_HasAnjin = false;
  bool m_IsSuit = false;
  bool m_Expanded = true;
  bool m_Closing = false;
  // The spinner of the lock and of wearing a candidate.
  PendingRequest m_Wait{this};
  platform::Size m_BoardSize;
  std::vector<int64_t> m_CandidateIds;  // in list order
  std::map<int, int64_t> m_PlaceIds;    // place in the list -> piece id
  platform::Node* m_Inner = nullptr;       // child
  platform::Node* m_NatureBox = nullptr;   // child
  platform::Node* m_AnjinPanel = nullptr;  // child
  platform::Node* m_SuitPanel = nullptr;   // child
  platform::TableView* m_Table = nullptr;  // child
  platform::ControlButton* m_CollapseButton = nullptr;
  float m_PanelTop = 0.0f;
};
