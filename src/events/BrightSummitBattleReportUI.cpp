/*
 * Shows a scrolling list of log entries that are fetched anew each time the popup comes on screen.
 * onEnter registers the answer handler and then sends the request; the answer passes through
 * setLogs, which fills m_Logs, and refresh, which makes the table read it. The table pulls its
 * rows back out of this class through the data source methods, so m_Logs must not change without a
 * reload after it. Until the first answer the list is empty.
 */
#include "events/BrightSummitBattleReportUI.h"

#include <algorithm>
#include <ctime>

#include "core/ConfigTable.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"

using namespace platform;

BrightSummitBattleReportUI* BrightSummitBattleReportUI::create() { return createWithInit<BrightSummitBattleReportUI>(); }

BrightSummitBattleReportUI::~BrightSummitBattleReportUI() {
  // The table holds a plain pointer to this object as its data source. This body runs before the
  // base class lets go of its children, so the table is cut off while both still exist.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* BrightSummitBattleReportUI::getBackground() { return summit::popupBoard("imgPopupBoard1.png", 663, 948); }

std::string BrightSummitBattleReportUI::timeText(int64_t milliseconds) {
  // Whole seconds only: 1500 ms becomes second 1. A failed conversion or format gives an empty
  // string, which leaves the row's time blank.
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::string();
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return std::string();
  return text;
}

bool BrightSummitBattleReportUI::init() {
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  summit::addPictureTitle(this, "imgLogTitle.png", 20);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  summit::addCloseButton(this, CLOSE_TAG, handler);
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg32.png", Rect(19, 18, 1, 1), Size(599, 794), Vec2(0, 0), Vec2((w - 599) / 2, 58), nullptr)) {
    addChild(frame, true);
    // The 579 x 774 view at (10, 10) leaves a margin of 10 on each side of the 599 x 794 frame. At
    // 160 per cell, nearly five rows show at once.
    m_Table = TableView::create(this, Size(579, 774));
    if (m_Table != nullptr) {
      m_Table->setDirection(ScrollView::Direction::VERTICAL);
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
      m_Table->setPosition(Vec2(10, 10));
      frame->addChild(m_Table);
      m_Table->reloadData();
    }
  }
  return true;
}

void BrightSummitBattleReportUI::setLogs(const std::vector<std::unique_ptr<GMDFightLogs>>& logs) {
  m_Logs.clear();
  for (const auto& entry : logs) {
    // Null entries are dropped here, which the sort below and tableCellAtIndex rely on: both
    // dereference every element unchecked.
    if (entry != nullptr) m_Logs.push_back(entry->clone());
  }
  // Entries with equal times may end up in either order, since std::sort is not stable.
  std::sort(m_Logs.begin(), m_Logs.end(), [](const auto& a, const auto& b) { return a->time > b->time; });
}

void BrightSummitBattleReportUI::refresh() {
  if (m_Table == nullptr) return;
  m_Table->reloadData();
  // The newest entry is the top row: the list opens on it.
  m_Table->setContentOffset(m_Table->minContainerOffset());
}

TableViewCell* BrightSummitBattleReportUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // With bottom-up filling the highest cell index is the top row, while m_Logs has its newest
  // entry at 0, so the index is turned round.
  const ssize_t index = NodeTool::lastFirstIndex(m_Logs.size(), idx);
  if (index < 0) return cell;
  const GMDFightLogs& entry = *m_Logs[static_cast<size_t>(index)];
  // The panel is 150 high and starts at y 10, which leaves a gap of 10 between neighbouring
  // 160-high cells.
  NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), Size(579, 150), Vec2(0, 0), Vec2(0, 10), cell);
  const Color4B light(255, 248, 226, 255);
  NodeTool::addLabel(NodeTool::kTitleFont, configText(summit::levelRow(entry.levelId), "scean"), light, 36, Vec2(0, 0.5f), Vec2(20, 130), cell);
  if (Label* time = NodeTool::addLabel(NodeTool::kSystemFont, timeText(entry.time), light, 22, Vec2(1, 0.5f), Vec2(529, 124), cell)) {
    time->setHorizontalAlignment(TextHAlignment::RIGHT);
  }
  if (Label* rewards = NodeTool::addLabel(NodeTool::kSystemFont, summit::rewardText(entry.exp, entry.zhenqi, entry.gold, entry.silver, entry.goods),
                                          Color4B(130, 77, 54, 255), 22, Vec2(0, 1), Vec2(30, 100), cell)) {
    rewards->setDimensions(480, 100);
  }
  return cell;
}

void BrightSummitBattleReportUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (NodeTool::pressedTag(sender, event, nullptr, 0) == CLOSE_TAG) closeLayer();
}

void BrightSummitBattleReportUI::onEnter() {
  PopUI::onEnter();
  // Registered before the request goes out, so the handler is in place when the answer comes. An
  // answer of another type is ignored and the held entries stay.
  registerMsgHandle(MessageHandle(ResCustomsLogsMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResCustomsLogsMessage*>(message);
                                    if (answer == nullptr) return;
                                    setLogs(answer->logs);
                                    refresh();
                                  },
                                  uniqueKey("onBrightLogMessage")));
  m_Wait.send(std::make_unique<ReqCustomsLogsMessage>(), AwaitedAnswer().answer(ResCustomsLogsMessage::_ID));
}
