#pragma once

#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

// The lucky wheel's rank rewards: the first four tier texts of activity 10013, the last first,
// each "rank;title;reward" in a row, and a button to the points ranking. The texts are copied
// when the popup is built.
class SprintTurnDayunRankUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int RANKING_TAG = 30;

  SprintTurnDayunRankUI() = default;
  static SprintTurnDayunRankUI* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The three fields of a row text cut at ";" (empty pieces dropped; missing ones empty).
  static std::vector<std::string> rowFields(const std::string& text);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(600, 120); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Rows.size()); }

  const std::vector<std::string>& getRows() const { return m_Rows; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~SprintTurnDayunRankUI() override;
  platform::Size getSize() override { return platform::Size(688, 887); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override;
  platform::Node* getTitle() override;

 private:
  std::vector<std::string> m_Rows;
  platform::TableView* m_Table = nullptr;
};
