#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}
struct MailBean;

// The mailbox popup: asks the server for the mails, lists those of the mail store ordered by
// their date text (the greatest at the top), and claims, deletes or answers one mail, or claims
// or deletes them all. The status line counts the mails that wait to be claimed.
//
// It keeps the mail ids of the last redraw, never the store's records, and looks each mail up
// again when it draws a row or acts on a press.
class MailboxUI : public PopUI, public platform::TableViewDataSource {
 public:
  MailboxUI() = default;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int DELETE_TAG_BASE = 1000;
  static constexpr int CLAIM_TAG_BASE = 2000;
  static constexpr int REPLY_TAG_BASE = 3000;
  static constexpr int CLAIM_ALL_TAG = 10;
  static constexpr int DELETE_ALL_TAG = 20;
  static constexpr float CELL_WIDTH = 600.0f;

  static MailboxUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The ids of the mails in list order (row 0, the bottom row, first): by date text as bytes,
  // smallest first, equal dates in store order.
  static std::vector<int64_t> orderedMailIds(const std::vector<MailBean*>& mails);
  // The same order as places in `mails` (null mails left out).
  static std::vector<size_t> dateOrder(const std::vector<MailBean*>& mails);
  // The height of a mail's row: 170, plus 170, 70 or 125 by the kinds of its attachments.
  static float cellHeight(const MailBean* mail);
  // The name of an attachment kind 1 to 9, "" for any other kind.
  static std::string kindName(int kind);

  const std::vector<int64_t>& getMailIds() const { return m_MailIds; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Label* getStatusLabel() const { return m_Status; }

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  ~MailboxUI() override = default;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(680.0f, 1000.0f); }

 private:
  const MailBean* mailAt(ssize_t index) const;
  void addAttachments(platform::Node* cell, const MailBean* mail, float height);

  platform::TableView* m_Table = nullptr;  // child
  platform::Label* m_Status = nullptr;     // child
  // Per row, in list order: the mail's id, its place in the store and its row height, taken at
  // the last redraw. Rows are sized from the heights and filled by place, without a search.
  std::vector<int64_t> m_MailIds;
  std::vector<size_t> m_Places;
  std::vector<float> m_Heights;
};
