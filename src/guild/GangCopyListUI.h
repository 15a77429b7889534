#pragma once

#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;

// The guild copies: today's and tomorrow's copy and those already passed, the description of the
// selected one, the leaders' choice of tomorrow's copy, and the way into a copy. Rows follow the
// copy ids that the table holds from 400001 on, in order.
class GangCopyListUI : public PopUI, public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int HELP_TAG = 20;
  static constexpr int CANCEL_TAG = 30;
  static constexpr int ENTER_TAG = 40;
  static constexpr int TOMORROW_TAG = 50;
  static constexpr int FIRST_COPY = 400001;
  static constexpr int COPY_RANGE = 1000;
  static constexpr int NONE = -1;

  static GangCopyListUI* create();
  bool init() override;
  void onEnter() override;

  void refreshData();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The copy ids of the table from FIRST_COPY on, ascending.
  static std::vector<int> copyIds();
  // The refusal of choosing the copy at `index` of `ids` for tomorrow, "" when it may be sent.
  static std::string tomorrowRefusal(const std::vector<int>& ids, int index);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(591.0f, 158.0f); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Ids.size()); }
  void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;

  const std::vector<int>& ids() const { return m_Ids; }
  int selected() const { return m_Selected; }
  platform::TableView* table() const { return m_Table; }
  std::string description() const;

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }

 private:
  void select(int index);
  void chooseTomorrow();

  std::vector<int> m_Ids;
  int m_Selected = NONE;  // index into m_Ids
  bool m_ChosenByPlayer = false;
  platform::TableView* m_Table = nullptr;        // child
  platform::Label* m_Description = nullptr;      // child
  platform::Node* m_Content = nullptr;           // child
  PendingRequest m_MapRequest{this};
};
