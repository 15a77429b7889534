#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

class Message;
struct InviteTeamInfoBean;

// The team-seeking list: the players who published a request to join a team, the strongest at
// the top, each head opening that player's profile (the running scene handles the answer); a
// player without a team can publish one. It owns copies of the last list.
class RequestTeamUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int REFRESH_TAG = 20;
  static constexpr int PUBLISH_TAG = 30;
  static constexpr int HEAD_TAG_BASE = 1000;
  static constexpr float REFRESH_SECONDS = 1.0f;

  RequestTeamUI();
  static RequestTeamUI* create();
  bool init() override;

  void refreshData();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The seekers' player ids in list order, the greatest fight power first.
  std::vector<int64_t> getShownIds() const;
  platform::TableView* getTable() const { return m_Table; }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  ~RequestTeamUI() override;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(658.0f, 960.0f); }

 private:
  void onList(Message* message);

  platform::TableView* m_Table = nullptr;  // child
  std::vector<std::unique_ptr<InviteTeamInfoBean>> m_Seekers;
};
