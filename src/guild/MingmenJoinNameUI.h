#pragma once

#include <string>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

class Message;

// The guild's members with their sign-up for today's famous-sect battle, as GangManager holds
// them, in the server's order from the top; redrawn on every new list while open.
class MingmenJoinNameUI : public PopUI, public platform::TableViewDataSource {
 public:
  static MingmenJoinNameUI* create();
  bool init() override;
  void onEnter() override;
  void refresh();

  // Only a sign-up byte of 1 counts as signed up, for the totals and the rows alike.
  static bool signedUp(int8_t byte) { return byte == 1; }

  platform::Size tableCellSizeForIndex(platform::TableView*, ssize_t) override { return platform::Size(587.0f, 64.0f); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

  platform::TableView* table() const { return m_Table; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }

 private:
  platform::TableView* m_Table = nullptr;      // child
  platform::Label* m_Signed = nullptr;         // child
  platform::Label* m_Unsigned = nullptr;       // child
  platform::Node* m_Content = nullptr;         // child
};
