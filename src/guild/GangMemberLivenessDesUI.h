#pragma once

#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

// The guild's liveness titles, smallest first: each with the liveness it needs (the previous
// title's "lively") and the contribution it rewards.
class GangMemberLivenessDesUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int HELP_TAG = 20;
  static constexpr int HELP_PAGE = 21;

  static GangMemberLivenessDesUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The three texts of the title row `fromTop`: title, liveness needed, contribution rewarded.
  static std::vector<std::string> rowTexts(size_t fromTop);

  platform::TableView* getTable() const { return m_Table; }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(687.0f, 836.0f); }

 private:
  platform::TableView* m_Table = nullptr;  // child
};
