#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "protocol/ArenaMessages.h"
#include "uikit/PopUI.h"

// The challenge log of the solo contest (kind 1) or the sect contest (kind 2): who challenged
// the player, when, and how it ended, newest first. The popup takes its own copies of the log's
// records when it is built, so logs that change while it is open neither show nor disturb it.
class ContentFightLogUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int LEAST_ROWS = 8;
  static constexpr float ROW_WIDTH = 586.0f;
  static constexpr float ROW_HEIGHT = 94.0f;

  static ContentFightLogUI* create(int kind);
  bool init(int kind);

  // The local time of a log's milliseconds as "%Y-%m-%d %H:%M:%S".
  static std::string formatTime(int64_t milliseconds);
  // The three texts of a row: time, event, outcome.
  static std::vector<std::string> lineTexts(const AreaFightLog& log);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(ROW_WIDTH, ROW_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override;

  int getKind() const { return m_Kind; }
  const std::vector<std::unique_ptr<AreaFightLog>>& getLogs() const { return m_Logs; }
  platform::TableView* getTable() const { return m_Table; }

  ContentFightLogUI() = default;

 protected:
  ~ContentFightLogUI() override;
  platform::Size getSize() override { return platform::Size(670, 950); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Kind = 1;
  std::vector<std::unique_ptr<AreaFightLog>> m_Logs;  // newest first
  platform::TableView* m_Table = nullptr;            // child
};
