#pragma once

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

// The overview of the formation arts: where the art books come from, and every art of the art
// table with its main-attribute effect, the last table row first. Reads the table only.
class BrightSummitQMDJOverview : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 10;
  static constexpr int SHUT_TAG = 40;

  BrightSummitQMDJOverview() = default;
  static BrightSummitQMDJOverview* create();
  bool init() override;

  void refresh() {}
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~BrightSummitQMDJOverview() override;
  platform::Size getSize() override { return platform::Size(663, 978); }
  platform::Node* getBackground() override;

 private:
  platform::TableView* m_Table = nullptr;
};
