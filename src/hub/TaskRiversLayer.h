#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/TabLayer.h"

class PageHandlers;

namespace platform {
class Dictionary;
class Label;
}  // namespace platform

// The jianghu page of the task scene: the store's jianghu tasks, finished ones first, each with
// its status, progress and reward, and a "查 看" button opening TaskRiverDetailsUI. With no task
// only the note "少侠，今日任务已了，明日请早！" shows.
//
// The page keeps task ids and looks each task up again when a row is drawn or pressed.
class TaskRiversLayer : public TabLayer, public platform::TableViewDataSource {
 public:
  static constexpr int VIEW_TAG_BASE = 100;
  static constexpr float CELL_WIDTH = 610.0f;
  static constexpr float CELL_HEIGHT = 211.0f;
  static constexpr int STATUS_ACTION_TAG = 77;

  TaskRiversLayer() = default;
  static TaskRiversLayer* create();
  bool init() override;

  // The ids listed, in row order: tasks with a row in the jianghu table, highest state first.
  static std::vector<int> listTaskIds();
  // The status texts of a state: the "step" + state text; for state 2 the "step2" text cut at
  // "|" with the empty pieces dropped.
  static std::vector<std::string> statusTexts(platform::Dictionary* row, int state);
  // Shows the first status text; with two or more for state 2 and a "time" above 0 the label
  // cycles through them, one every "time" seconds, for as long as it lives. A label already
  // cycling keeps its cycle when `restart` is false.
  static void showStatus(platform::Label* label, platform::Dictionary* row, int state, bool restart);
  // At most 20 characters, else the first 20 and "...".
  static std::string shortReward(const std::string& text);

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(CELL_WIDTH, CELL_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_TaskIds.size()); }

  const std::vector<int>& getTaskIds() const { return m_TaskIds; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Label* getEmptyNote() const { return m_EmptyNote; }

 protected:
  ~TaskRiversLayer() override;

 private:
  void fillCell(platform::TableViewCell* cell, ssize_t idx);

  std::vector<int> m_TaskIds;
  platform::TableView* m_Table = nullptr;
  platform::Label* m_EmptyNote = nullptr;
  std::unique_ptr<PageHandlers> m_Handlers;
};
