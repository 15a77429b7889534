#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/widgets/ScrollView.h"

namespace platform {

class TableView;

// One row of a table view; the data source makes it or takes it back from dequeueCell().
class TableViewCell : public Node {
 public:
  PLATFORM_CREATE_FUNC(TableViewCell)
  ssize_t getIdx() const { return m_idx; }
  void setIdx(ssize_t idx) { m_idx = idx; }
  // Called when the cell is put aside for reuse.
  virtual void reset() { m_idx = -1; }
  void describe(NodeDescription& out) const override;

  TableViewCell() = default;

 private:
  ssize_t m_idx = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // The size of the cell at `idx`; by default cellSizeForTable.
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
    (void)idx;
    return cellSizeForTable(table);
  }
  virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
  // The cell for `idx`: a dequeued one filled again, or a new one (autoreleased).
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A tap (a touch that did not drag) on a cell.
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView*, TableViewCell*) {}
  virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
  virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view of rows asked from a data source. Only the cells that the view shows exist;
// cells that scroll out are kept for reuse (dequeueCell). Vertically, the default fill order is
// bottom-up (index 0 at the bottom of the container); top-down puts index 0 at the top. The first
// reloadData opens scrolled to the top (vertical) or the left (horizontal); later reloads keep
// the offset, brought back into range when the content shrank, and lay the shown cells out at
// once. Cells put aside for reuse are cleaned up (actions and timers stopped) with the table.
// Dump: cells (the count of live cells) and the table's scroll state.
class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
  bool initWithViewSize(const Size& size, Node* container) override;

  void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
  TableViewDataSource* getDataSource() const { return m_dataSource; }
  // The delegate also hears the scroll view's calls.
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getDelegate() const { return m_tableDelegate; }

  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

  void reloadData();
  // The live cell at `idx`, or null when it is not shown.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  // A cell put aside for reuse, or null.
  TableViewCell* dequeueCell();
  // Asks the data source for the cell at `idx` again (when it is shown).
  void updateCellAtIndex(ssize_t idx);

  // Where cell `idx` sits in the container (its bottom-left corner).
  Vec2 offsetFromIndex(ssize_t idx) const;
  ssize_t getCellCount() const { return static_cast<ssize_t>(m_positions.empty() ? 0 : m_positions.size() - 1); }
  const std::vector<TableViewCell*>& getCellsUsed() const { return m_used; }
  size_t getFreeCellCount() const { return m_free.size(); }

  void describe(NodeDescription& out) const override;
  void cleanup() override;

  TableView() = default;

 protected:
  ~TableView() override;
  void didScroll() override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 private:
  void updateCellPositions();
  void updateContentSize();
  void layoutVisibleCells();
  ssize_t indexFromOffset(float along) const;
  void recycle(TableViewCell* cell);
  void dropFreeCells();
  TableViewCell* cellAtWorldPoint(const Vec2& worldPoint) const;

  TableViewDataSource* m_dataSource = nullptr;
  TableViewDelegate* m_tableDelegate = nullptr;
  VerticalFillOrder m_fillOrder = VerticalFillOrder::BOTTOM_UP;
  std::vector<float> m_positions;  // start of each cell along the scroll axis, plus the end
  std::vector<TableViewCell*> m_used;  // children of the container, by index
  std::vector<TableViewCell*> m_free;  // retained, out of the tree
  RefPtr<TableViewCell> m_touchedCell;  // held: it may be recycled while the finger is down
  bool m_opened = false;
  bool m_inLayout = false;
};

}  // namespace platform
