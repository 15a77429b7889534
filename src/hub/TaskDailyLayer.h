#pragma once

#include <memory>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/TabLayer.h"

class PageHandlers;

// The daily (repeat 1) or growth (repeat 0) page of the task scene: the store's tasks of that
// kind, claimable ones first, each with its rewards and a claim button or "0/1".
//
// The page keeps task ids and looks every task up in the store when a row is drawn or pressed, so
// a list the store has replaced never shows through; both the full list and the updates redraw it.
class TaskDailyLayer : public TabLayer, public platform::TableViewDataSource {
 public:
  TaskDailyLayer();
  static constexpr int CLAIM_TAG_BASE = 100;
  static constexpr float CELL_WIDTH = 610.0f;
  static constexpr float CELL_HEIGHT = 154.0f;

  // Null when building fails.
  static TaskDailyLayer* create(int repeat);
  bool init(int repeat);

  // The ids listed for a repeat value, in row order: tasks with a table row of that "repeat",
  // hidden ones left out by the build's switches, highest state first.
  static std::vector<int> listTaskIds(int repeat);

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // TableViewDataSource
  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(CELL_WIDTH, CELL_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_TaskIds.size()); }

  int getRepeat() const { return m_Repeat; }
  const std::vector<int>& getTaskIds() const { return m_TaskIds; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~TaskDailyLayer() override;

 private:
  void fillCell(platform::TableViewCell* cell, ssize_t idx);

  int m_Repeat = 1;
  std::vector<int> m_TaskIds;
  platform::TableView* m_Table = nullptr;  // in the board
  std::unique_ptr<PageHandlers> m_Handlers;
};
