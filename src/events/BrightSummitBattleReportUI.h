#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/SummitMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

// The challenge log of the bright summit: the player's challenges, sweeps and chest openings
// as the server logs them, newest at the top, each with the level's name, the time and the
// rewards. The popup keeps its own copies of the entries.
class BrightSummitBattleReportUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 20;

  BrightSummitBattleReportUI() = default;
  static BrightSummitBattleReportUI* create();
  bool init() override;

  // Replaces the held entries by copies of `logs`, newest first.
  void setLogs(const std::vector<std::unique_ptr<GMDFightLogs>>& logs);
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // "%Y-%m-%d %H:%M:%S" in local time of milliseconds since 1970.
  static std::string timeText(int64_t milliseconds);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(579, 160); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Logs.size()); }

  void onEnter() override;

  const std::vector<std::unique_ptr<GMDFightLogs>>& getLogs() const { return m_Logs; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~BrightSummitBattleReportUI() override;
  platform::Size getSize() override { return platform::Size(663, 948); }
  platform::Node* getBackground() override;

 private:
  std::vector<std::unique_ptr<GMDFightLogs>> m_Logs;
  platform::TableView* m_Table = nullptr;
  PendingRequest m_Wait{this};
};
