/*
 * Shows a long list through a few cells: those in the visible span sit in the container, while
 * cells that scroll out wait in a free list for the data source to take again. reloadData sums the
 * cell sizes into start positions, sizes the container from them and lays out the visible cells;
 * later scrolls run the same layout through didScroll. The free list holds a reference of its own
 * to each cell in it. Touches pass through the base view first, then become highlight and tap
 * calls to the delegate.
 */
#include "platform/widgets/TableView.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

void TableViewCell::describe(NodeDescription& out) const { out.add("idx", std::to_string(m_idx)); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
  auto* table = new (std::nothrow) TableView();
  if (table != nullptr && table->initWithViewSize(size, container)) {
    table->setDataSource(dataSource);
    table->setDirection(Direction::VERTICAL);
    table->autorelease();
    return table;
  }
  if (table != nullptr) table->release();
  return nullptr;
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
  if (!ScrollView::initWithViewSize(size, container)) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

TableView::~TableView() { dropFreeCells(); }

void TableView::dropFreeCells() {
  // Cells put aside are out of the tree: their actions and timers (a blinking badge) go with
  // the table, not with the process.
  std::vector<TableViewCell*> cells;
  // Emptying the list first makes a second call do nothing, which matters because cleanup and the
  // destructor both come here.
  cells.swap(m_free);
  for (TableViewCell* cell : cells) {
    cell->cleanup();
    cell->release();
  }
}

void TableView::cleanup() {
  dropFreeCells();
  ScrollView::cleanup();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  m_tableDelegate = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (m_fillOrder == order) return;
  m_fillOrder = order;
  if (!m_used.empty()) reloadData();
}

// The caller takes the cell out of m_used. The delegate hears first, while the cell is still in
// place, and retain must come before removeChild, which could otherwise drop the last reference.
void TableView::recycle(TableViewCell* cell) {
  if (m_tableDelegate != nullptr) m_tableDelegate->tableCellWillRecycle(this, cell);
  cell->retain();
  m_free.push_back(cell);
  // Without cleanup: a reused cell keeps its own actions and timers.
  getContainer()->removeChild(cell, false);
  cell->reset();
}

void TableView::reloadData() {
  for (TableViewCell* cell : std::vector<TableViewCell*>(m_used)) recycle(cell);
  m_used.clear();
  // A finger still down then lifts without a tap on a cell that may by now show another row.
  m_touchedCell.reset();
  updateCellPositions();
  updateContentSize();
  // Fewer rows may leave the offset past the new end: bring it back (bounce or not) so that
  // the rows show at once.
  const Vec2 settled = clampOffset(getContentOffset());
  // The flag holds back the layout that didScroll would start, so the rows are laid out once, at
  // the end.
  m_inLayout = true;
  if (!settled.equals(getContentOffset())) setContentOffset(settled);
  m_inLayout = false;
  layoutVisibleCells();
}

// Builds start positions plus a closing total: heights 50 and 30 give 0, 50, 80. Without a data
// source the list stays empty.
void TableView::updateCellPositions() {
  m_positions.clear();
  if (m_dataSource == nullptr) return;
  const ssize_t count = std::max<ssize_t>(0, m_dataSource->numberOfCellsInTableView(this));
  float at = 0.0f;
  m_positions.reserve(static_cast<size_t>(count) + 1);
  for (ssize_t i = 0; i < count; ++i) {
    m_positions.push_back(at);
    const Size size = m_dataSource->tableCellSizeForIndex(this, i);
    at += getDirection() == Direction::HORIZONTAL ? size.width : size.height;
  }
  m_positions.push_back(at);
}

void TableView::updateContentSize() {
  const Size view = getViewSize();
  const float total = m_positions.empty() ? 0.0f : m_positions.back();
  m_inLayout = true;
  if (getDirection() == Direction::HORIZONTAL) {
    setContainerSize(Size(std::max(total, 0.0f), view.height));
  } else {
    setContainerSize(Size(view.width, std::max(total, 0.0f)));
  }
  // Only the first sizing moves to the start of the list; later reloads keep the reader's place.
  if (!m_opened) {
    m_opened = true;
    if (getDirection() == Direction::HORIZONTAL) {
      setContentOffset(Vec2::ZERO);
    } else {
      setContentOffset(Vec2(0.0f, minContainerOffset().y));
    }
  }
  m_inLayout = false;
}

// The container's y runs up from its bottom, so top-down rows are flipped: with positions 0, 50,
// 80, row 0 gets 80 - 0 - 50 = 30 and row 1 gets 80 - 50 - 30 = 0.
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
  if (idx < 0 || static_cast<size_t>(idx) + 1 >= m_positions.size()) return Vec2::ZERO;
  const float start = m_positions[static_cast<size_t>(idx)];
  if (getDirection() == Direction::HORIZONTAL) return Vec2(start, 0.0f);
  if (m_fillOrder == VerticalFillOrder::TOP_DOWN) {
    const float height = m_positions[static_cast<size_t>(idx) + 1] - start;
    return Vec2(0.0f, getContainerSize().height - start - height);
  }
  return Vec2(0.0f, start);
}

ssize_t TableView::indexFromOffset(float along) const {
  // The cell whose span holds `along` (measured in fill order from the first cell).
  const ssize_t count = getCellCount();
  if (count == 0) return -1;
  // The closing total is left out of the search. With positions 0, 50, 80, a value of 49 gives
  // index 0, 50 gives 1, and 200 is held at 1.
  auto it = std::upper_bound(m_positions.begin(), m_positions.end() - 1, along);
  ssize_t idx = static_cast<ssize_t>(it - m_positions.begin()) - 1;
  return std::max<ssize_t>(0, std::min(idx, count - 1));
}

void TableView::layoutVisibleCells() {
  if (m_dataSource == nullptr || m_inLayout) return;
  const ssize_t count = getCellCount();
  if (count == 0) return;
  const Size view = getViewSize();
  const Vec2 offset = getContentOffset();
  // The visible span of the container along the scroll axis, in fill order.
  float from = 0.0f;
  float to = 0.0f;
  if (getDirection() == Direction::HORIZONTAL) {
    from = -offset.x;
    to = from + view.width;
  } else {
    // Example: a container 300 high in a view 100 high at offset -200 has bottom 200 and top 300,
    // so the top-down span is 0 to 100. With rows of 50 that shows rows 0 and 1.
    const float bottom = -offset.y;
    const float top = bottom + view.height;
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN) {
      const float h = getContainerSize().height;
      from = h - top;
      to = h - bottom;
    } else {
      from = bottom;
      to = top;
    }
  }
  const ssize_t first = indexFromOffset(std::max(0.0f, from));
  // A cell that only touches the far edge is not shown.
  ssize_t last = indexFromOffset(std::max(0.0f, to - 0.001f));
  // The content is pulled wholly out of view: the empty range recycles each used cell and creates
  // none.
  if (to <= 0.0f || from >= m_positions.back()) last = first - 1;

  // Recycling comes before filling so that the data source can dequeue these cells in the same
  // pass. The copy is needed because the loop erases from m_used.
  for (TableViewCell* cell : std::vector<TableViewCell*>(m_used)) {
    if (cell->getIdx() < first || cell->getIdx() > last) {
      m_used.erase(std::find(m_used.begin(), m_used.end(), cell));
      recycle(cell);
    }
  }
  for (ssize_t i = first; i <= last; ++i) {
    if (cellAtIndex(i) == nullptr) updateCellAtIndex(i);
  }
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  for (TableViewCell* cell : m_used) {
    if (cell->getIdx() == idx) return cell;
  }
  return nullptr;
}

TableViewCell* TableView::dequeueCell() {
  if (m_free.empty()) return nullptr;
  TableViewCell* cell = m_free.front();
  m_free.erase(m_free.begin());
  cell->autorelease();  // hands our reference to the caller, as create would
  return cell;
}

void TableView::updateCellAtIndex(ssize_t idx) {
  if (m_dataSource == nullptr || idx < 0 || idx >= getCellCount()) return;
  if (TableViewCell* old = cellAtIndex(idx)) {
    m_used.erase(std::find(m_used.begin(), m_used.end(), old));
    recycle(old);
  }
  TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
  // The row stays blank and, while in view, is asked for again at the next layout, since
  // cellAtIndex still finds nothing.
  if (cell == nullptr) {
    log("TableView: the data source gave no cell for index %zd", idx);
    return;
  }
  cell->setIdx(idx);
  cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  cell->setPosition(offsetFromIndex(idx));
  if (cell->getParent() != getContainer()) {
    if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(false);
    getContainer()->addChild(cell);
  }
  // The free list may still hold it when the source returned a dequeued cell twice.
  auto freed = std::find(m_free.begin(), m_free.end(), cell);
  if (freed != m_free.end()) {
    // Left in the list, a shown cell could be dequeued for another row; release gives back the
    // reference recycle took.
    m_free.erase(freed);
    cell->release();
  }
  m_used.push_back(cell);
}

void TableView::didScroll() {
  // Layout goes first so that the delegate sees the cells for the new offset.
  layoutVisibleCells();
  ScrollView::didScroll();
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& worldPoint) const {
  for (TableViewCell* cell : m_used) {
    const Vec2 local = cell->convertToNodeSpace(worldPoint);
    if (m_dataSource == nullptr) break;
    const Size size = m_dataSource->tableCellSizeForIndex(const_cast<TableView*>(this), cell->getIdx());
    if (Rect(Vec2::ZERO, size).containsPoint(local)) return cell;
  }
  return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  m_touchedCell = cellAtWorldPoint(touch->getLocation());
  if (m_touchedCell && m_tableDelegate != nullptr) {
    m_tableDelegate->tableCellHighlight(this, m_touchedCell.get());
  }
  return true;
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  const bool tapped = !isTouchMoved();
  // Keeps the cell alive through the calls below, as m_touchedCell is cleared and the delegate may
  // reload the table.
  RefPtr<TableViewCell> held = m_touchedCell;
  TableViewCell* cell = held.get();
  m_touchedCell.reset();
  ScrollView::onTouchEnded(touch, event);
  if (cell == nullptr || m_tableDelegate == nullptr) return;
  m_tableDelegate->tableCellUnhighlight(this, cell);
  // The cell may have been recycled while the finger moved.
  if (tapped && cell->getParent() == getContainer() && cellAtWorldPoint(touch->getLocation()) == cell) {
    m_tableDelegate->tableCellTouched(this, cell);
  }
}

// Also reached from interceptTouchEnded, when a button on the cell keeps the touch: the highlight
// ends and no tap is reported.
void TableView::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<TableViewCell> held = m_touchedCell;
  TableViewCell* cell = held.get();
  m_touchedCell.reset();
  ScrollView::onTouchCancelled(touch, event);
  if (cell != nullptr && m_tableDelegate != nullptr) m_tableDelegate->tableCellUnhighlight(this, cell);
}

void TableView::describe(NodeDescription& out) const {
  out.add("cells", std::to_string(getCellCount()));
  out.add("fill", m_fillOrder == VerticalFillOrder::TOP_DOWN ? "topDown" : "bottomUp");
  ScrollView::describe(out);
}

}  // namespace platform
