#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class EventListenerTouchOneByOne;
}

// The titles popup of the my-info box: the title table in three tabs (martial titles, VIP
// titles, special honours), each row telling whether the player has the title. Special honours
// the player owns carry a check box that wears the title or takes it off; only one can be worn.
// Timed honours show their hours left and are listed only while some remain.
//
// The rows are copied from the title table when a tab is drawn; what is owned or worn is asked of
// the title store on every draw.
class PlayerTitleUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int TAB_TAG_BASE = 10;  // holders 10, 20, 30
  static constexpr int CHECK_TAG_BASE = 1000;
  static constexpr float CELL_WIDTH = 560.0f;
  static constexpr float CELL_HEIGHT = 135.0f;
  // A touch that moves this far or more is a drag, not a tab tap.
  static constexpr float TAP_SLOP = 10.0f;

  struct Row {
    int id = 0;
    int type = 0;
    int work = 0;
    std::string name;
    std::string heading;
    std::string description;
  };

  static PlayerTitleUI* create();
  bool init() override;

  // Draws the tab holders for the current tab.
  void refreshBtn();
  // Lists the current tab's rows again and reloads the table.
  void refresh();
  void selectTab(int tab);

  void onEnter() override;
  void onExit() override;

  // Whether a special honour is listed (switches and the actor type as given).
  static bool keepsSpecialRow(const Row& row, int hoursLeft, int actorType, uint8_t iosindex, int32_t versionOpenTo);

  // TableViewDataSource
  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(CELL_WIDTH, CELL_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Rows.size()); }

  int getTab() const { return m_Tab; }
  bool isWearing() const { return m_Wearing; }
  const std::vector<Row>& getRows() const { return m_Rows; }
  int getLowestVipTitle() const { return m_LowestVip; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Node* getTabHolder(int tab) const;

 protected:
  ~PlayerTitleUI() override;
  platform::Size getSize() override { return platform::Size(660.0f, 960.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void fillCell(platform::TableViewCell* cell, const Row& row);
  void onCheck(platform::Ref* sender, platform::Control::EventType event);
  void onTabTouchEnded(platform::Touch* touch);
  int hoursLeft(int id) const;

  int m_Tab = 0;
  bool m_Wearing = false;
  std::vector<Row> m_Rows;
  int m_LowestVip = 0;
  std::map<int32_t, int32_t> m_TimedHours;
  PendingRequest m_TimedRequest{this};
  float m_MoveX = 0.0f;
  float m_MoveY = 0.0f;
  platform::TableView* m_Table = nullptr;  // child
  platform::Node* m_TabHolders[3] = {nullptr, nullptr, nullptr};  // children
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;  // held by the dispatcher
};
