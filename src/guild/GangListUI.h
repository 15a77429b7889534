#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

class Message;
struct GangList;

// The list of every guild of the server (level, name, members, fame) with the way into one of
// them: founding a guild, joining by name or number, the guild-war ranking, a refresh, and the
// card of any other guild. It owns copies of the rows of the last list the server sent.
class GangListUI : public PopUI, public platform::TableViewDataSource {
 public:
  GangListUI();
  ~GangListUI() override;

  static constexpr int CREATE_TAG = 10;
  static constexpr int JOIN_TAG = 20;
  static constexpr int RANKING_TAG = 30;
  static constexpr int REFRESH_TAG = 40;
  static constexpr int VIEW_TAG_BASE = 10000;
  static constexpr int MIN_ROWS = 20;

  static GangListUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

  platform::TableView* getTable() const { return m_Table; }
  size_t getGangCount() const { return m_Gangs.size(); }
  // The row shown at `fromTop` (0 the top row) as its table index.
  ssize_t indexOfRow(size_t fromTop) const;

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 960.0f); }

 private:
  ssize_t numberOfCellsInTableViewConst() const {
    return static_cast<ssize_t>(std::max<size_t>(m_Gangs.size(), MIN_ROWS));
  }
  void onList(Message* message);
  void openRanking();

  std::vector<std::unique_ptr<GangList>> m_Gangs;
  platform::TableView* m_Table = nullptr;  // child
};
