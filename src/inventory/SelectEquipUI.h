#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/widgets/TableView.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The shared picker in which the player ticks pieces of equipment. The opener chooses which
// pieces are offered, their order, how many may be ticked and whether worn pieces count; on
// confirm the picker fills `chosenIds` (in ticking order) and runs `onConfirm`. It never closes
// itself on confirm: the opener does.
//
// The list keeps piece ids and looks the pieces up when it draws or confirms: a piece that has
// gone since is left out.
class SelectEquipUI : public PopUI, public platform::TableViewDataSource {
 public:
  using Filter = std::function<bool(const EquipInfo*)>;
  using Order = std::function<bool(const EquipInfo*, const EquipInfo*)>;

  static constexpr int CLOSE_TAG = 10;
  static constexpr int CONFIRM_TAG = 20;
  static constexpr int TICK_TAG_BASE = 10000;  // + index in the list
  // The mode that leaves locked pieces out; the next list built resets it to 0.
  static constexpr int MODE_NO_LOCKED = 10;

  // Set by create (0) and create1; persists until then or until a list is built in mode 10.
  static int pickMode;

  // An empty `order` keeps the default: higher score first.
  static SelectEquipUI* create(Filter filter, std::vector<long long> presetIds, int maxCount, Order order, bool includeWorn);
  // Pieces whose "position" is `position`, or every piece for 0.
  static SelectEquipUI* create(int position, std::vector<long long> presetIds, int maxCount, Order order, bool includeWorn);
  static SelectEquipUI* create1(int mode, int position, std::vector<long long> presetIds, int maxCount, Order order,
                                bool includeWorn);
  bool init(Filter filter, std::vector<long long> presetIds, int maxCount, Order order, bool includeWorn);

  // Ticks or unticks `index` in `ticked` (ticking order) by the rule of `maxCount`: 1 moves the
  // tick, 2 or more refuses a tick beyond the limit, 0 or less has no limit.
  static void toggleTick(std::vector<int>& ticked, int index, int maxCount);

  void loadEquips();
  // Replaces the preset ids and redraws without ticking anew.
  void setSelectedEquitIDs(std::vector<long long> ids);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  // Once only: an answer and the close button may both ask.
  void closeLayer() override;
  bool isClosing() const { return m_Closing; }
  void onExit() override;

  // TableViewDataSource
  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_PieceIds.size()); }

  const std::vector<int64_t>& getPieceIds() const { return m_PieceIds; }
  const std::vector<int>& getTicked() const { return m_Ticked; }
  platform::ControlButton* getConfirmButton() const { return m_ConfirmButton; }
  platform::TableView* getTable() const { return m_Table; }

  std::vector<long long> chosenIds;
  std::function<void()> onConfirm;

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  bool m_Closing = false;
  EquipInfo* pieceAt(size_t index) const;
  // Rows read their tick from `m_TickedAt`, not by a search of `m_Ticked`.
  void markTicked();

  Filter m_Filter;
  Order m_Order;
  std::vector<long long> m_PresetIds;
  int m_MaxCount = 1;
  bool m_IncludeWorn = false;
  std::vector<int64_t> m_PieceIds;  // in list order
  std::vector<int> m_Ticked;        // indices into m_PieceIds, in ticking order
  std::vector<bool> m_TickedAt;     // by index into m_PieceIds: ticked or not
  platform::TableView* m_Table = nullptr;            // child
  platform::ControlButton* m_ConfirmButton = nullptr;  // child
};
