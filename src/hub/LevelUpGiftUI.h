#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Dictionary.h"
#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

// The level-gift popup of the hub's top strip: one row per gift tier (5, 10, 15, ...) with its
// silver, gold and two items, and on the right "等级不足", "已领取" or a claim button (tag =
// tier + 1000). A claim sends ReqDrawLvGiftMessage; either answer redraws from the player's
// claimed list and marks the popup changed, so the hub's close callback recomputes its glow.
//
// The rows are copied from the gift table once, the claimed list on every answer: nothing here
// points into a store.
class LevelUpGiftUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int CLAIM_TAG_BASE = 1000;
  static constexpr float CELL_WIDTH = 664.0f;
  static constexpr float CELL_HEIGHT = 130.0f;

  // Silver, gold, item 1, item 2 of one tier.
  using Row = std::array<int, 4>;

  static LevelUpGiftUI* create();
  bool init() override;

  // Copies the player's claimed tiers again and redraws the rows.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // The gift table's rows "5", "10", ... in tier order, up to the first tier without a row.
  static std::vector<Row> readRows(platform::Dictionary* table);
  // The gold picture by amount.
  static std::string goldIcon(int gold);

  // TableViewDataSource
  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(CELL_WIDTH, CELL_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Rows.size()); }

  const std::vector<Row>& getRows() const { return m_Rows; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~LevelUpGiftUI() override;
  platform::Size getSize() override { return platform::Size(690.0f, 980.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  void fillCell(platform::TableViewCell* cell, int tier, const Row& row);
  void onAnswer();

  std::vector<Row> m_Rows;
  std::vector<int16_t> m_Claimed;
  platform::TableView* m_Table = nullptr;  // child
  platform::ControlButton* m_CloseBtn = nullptr;  // child
};
