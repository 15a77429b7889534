/*
 * Shows one kind of task as a table and lets the player claim finished ones. refresh takes the ids
 * from the store and reloads the table, which comes back through tableCellAtIndex to fillCell,
 * where each id is looked up again. A claim press sends a request and leaves the task's state
 * alone; the rows change when a task message arrives and the handlers set in onEnter call refresh.
 */
#include "hub/TaskDailyLayer.h"

#include <algorithm>
#include <string>

#include "core/GlobalData.h"
#include "uikit/PageHandlers.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/TaskMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// A missing row or column reads as 0. A task whose row has no "repeat" therefore counts as repeat
// 0 and lands on the growth page.
int intColumn(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->intValue() : 0;
}

std::string textColumn(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

// Task 11034 needs bit 0x20 of iosindex. The other four ids are hidden while Version_OpenTo is a
// multiple of ten: 20 hides them, 21 shows them.
bool hiddenByBuild(int id) {
  if (id == 11034 && (GlobalData::iosindex & 0x20) == 0) return true;
  const bool closedRelease = GlobalData::Version_OpenTo % 10 == 0;
  return closedRelease && (id == 11032 || id == 11038 || id == 11039 || id == 11040);
}

// Places `node` with its left middle at `point` and moves the point to its right end.
void placeAfter(Node* node, Vec2& point) {
  // A null node leaves the point where it is, so the next piece closes the gap.
  if (node == nullptr) return;
  node->setAnchorPoint(Vec2(0, 0.5f));
  node->setPosition(point);
  // The width is scaled because the content size ignores the node's own scale: 40 wide at scale
  // 0.5 moves the point by 20.
  point.x += node->getContentSize().width * node->getScaleX();
}

}  // namespace

// Constructor and destructor are defined here because the header only declares PageHandlers, and
// the unique_ptr member needs the full type to destroy it.
TaskDailyLayer::TaskDailyLayer() = default;

TaskDailyLayer::~TaskDailyLayer() {
  // The table can outlive this part of the object, since child nodes go with the base class; it
  // must not ask a dead source for cells.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

TaskDailyLayer* TaskDailyLayer::create(int repeat) { return createWithInit<TaskDailyLayer>(repeat); }

bool TaskDailyLayer::init(int repeat) {
  if (!TabLayer::init()) return false;
  m_Repeat = repeat;
  // The repeat value is part of the name, so the two pages register under different ones:
  // "updateTask1" and "updateTask0". onEnter uses m_Handlers without a check, so init must have
  // run first.
  m_Handlers = std::make_unique<PageHandlers>("updateTask" + std::to_string(repeat));
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight) - static_cast<float>(SceneTitleBar::Height) - 201.0f;
  setContentSize(Size(width, height));
  setPosition(Vec2(0, 110));
  // Vertical sizes scale with the page height. At a height of 989 the factor is 1, which gives a
  // board 870 high and a table 835 high.
  const float f = height / 989.0f;
  Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(650, 950.0f * f - 80.0f),
                                                  Vec2(0.5f, 0), Vec2(width / 2.0f, 38.0f * f), this);
  m_Table = TableView::create(this, Size(width, 940.0f * f - 105.0f));
  if (m_Table != nullptr) {
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    m_Table->setPosition(Vec2(17, 1));
    if (board != nullptr) {
      board->addChild(m_Table);
    } else {
      addChild(m_Table);
    }
  }
  refresh();
  return true;
}

std::vector<int> TaskDailyLayer::listTaskIds(int repeat) {
  std::vector<std::pair<int, int>> listed;  // state, id
  // A null predicate asks for every task in the store. The pointers are used only inside this
  // loop; what is kept is the state and the id.
  for (const TaskBean* task : TaskManager::getTasks(nullptr)) {
    Dictionary* row = TaskManager::getBaseData(task->taskId);
    if (row == nullptr || intColumn(row, "repeat") != repeat || hiddenByBuild(task->taskId)) continue;
    listed.emplace_back(task->state, task->taskId);
  }
  // The sort is stable, so tasks of equal state keep the store's order: ids 5, 6, 7, 8 with states
  // 0, 1, 0, 1 come out as 6, 8, 5, 7.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> ids;
  for (const auto& entry : listed) ids.push_back(entry.second);
  return ids;
}

void TaskDailyLayer::refresh() {
  // The ids are replaced before the reload, because the table reads both the row count and the
  // cells from them.
  m_TaskIds = listTaskIds(m_Repeat);
  if (m_Table != nullptr) m_Table->reloadData();
}

TableViewCell* TaskDailyLayer::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  fillCell(cell, idx);
  return cell;
}

void TaskDailyLayer::fillCell(TableViewCell* cell, ssize_t idx) {
  if (idx < 0 || idx >= static_cast<ssize_t>(m_TaskIds.size())) return;
  const int id = m_TaskIds[static_cast<size_t>(idx)];
  const TaskBean* task = TaskManager::getTask(id);
  Dictionary* row = TaskManager::getBaseData(id);
  // A task may have left the store since the ids were listed; its row is then drawn blank until
  // the next refresh.
  if (task == nullptr || row == nullptr) return;
  const bool claimable = task->state == 1;

  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg27.png", Rect(20, 55, 5, 5), Size(616, 138), Vec2(0, 0), Vec2(0, 8), cell)) {
    // Rows that cannot be claimed get a frame at about 70 percent opacity, 178 of 255.
    frame->setOpacity(claimable ? 255 : 178);
  }
  NodeTool::addSprite(std::to_string(intColumn(row, "picture")) + ".png", Vec2(0.5f, 0.5f), Vec2(74, 80), cell);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, textColumn(row, "price"), Color4B(255, 255, 255, 255), 26,
                                        Vec2(0, 0.5f), Vec2(156, 108), cell)) {
    title->enableOutline(Color4B(35, 35, 35, 255), 3);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, textColumn(row, "description"), Color4B(59, 16, 9, 255), 22, Vec2(0, 0),
                     Vec2(156, 52), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, "奖励：", Color4B(210, 2, 2, 255), 22, Vec2(0, 0.5f), Vec2(156, 31), cell);

  // The rewards run from the caption's place, each after the one before.
  Vec2 point(156, 31);
  const Color4B red(255, 0, 0, 255);
  // Adds icon, "×" and number in a line, each call moving the shared point on. A zero or missing
  // amount adds nothing and takes no room.
  const auto amount = [&](const char* icon, const char* column) {
    if (intColumn(row, column) <= 0) return;
    placeAfter(NodeTool::addSprite(icon, Vec2(0, 0.5f), point, cell), point);
    placeAfter(NodeTool::addLabel(NodeTool::kSystemFont, "×", red, 20, Vec2(0, 0.5f), point, cell), point);
    placeAfter(NodeTool::addLabel(NodeTool::kSystemFont, textColumn(row, column), red, 20, Vec2(0, 0.5f), point, cell), point);
  };
  amount("imgMainSceneGoldIngot.png", "dollar");
  amount("imgMainSceneSilverIngot.png", "money");
  const int item = intColumn(row, "item");
  if (item > 0) {
    // An item id with no row in the props table is left out altogether, gap included.
    if (Dictionary* prop = PropsManager::getBaseData(item)) {
      point.x += 20.0f;
      Label* name = NodeTool::addLabel(NodeTool::kSystemFont, textColumn(prop, "name"), Color4B(255, 255, 155, 255), 20,
                                       Vec2(0, 0.5f), point, cell);
      if (name != nullptr) name->enableOutline(Color4B(254, 43, 43, 255), 2);
      placeAfter(name, point);
      placeAfter(NodeTool::addLabel(NodeTool::kSystemFont, "×1", red, 20, Vec2(0, 0.5f), point, cell), point);
    }
  }

  if (claimable) {
    // The tag carries the row, not the task id: row 3 gets 103, and onBtnTouch subtracts the base
    // to find its place in m_TaskIds.
    ControlButton* claim = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this,
                                               [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                               Size(128, 44), true, CLAIM_TAG_BASE + static_cast<int>(idx), 1.0f, 1.0f);
    if (claim != nullptr) {
      claim->setTitleForState("领 取", Control::State::NORMAL);
      claim->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
      claim->setTitleTTFSizeForState(26, Control::State::NORMAL);
      if (Label* caption = claim->getTitleLabel()) caption->enableOutline(Color4B(23, 57, 125, 255), 3);
      claim->setPosition(Vec2(515, 108));
      cell->addChild(claim);
    }
  } else {
    NodeTool::addLabel(NodeTool::kSystemFont, "0/1", Color4B(255, 255, 255, 255), 26, Vec2(0.5f, 0.5f), Vec2(515, 108), cell);
  }
}

void TaskDailyLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr || button->getTag() < CLAIM_TAG_BASE) return;
  const size_t position = static_cast<size_t>(button->getTag() - CLAIM_TAG_BASE);
  // The list may have become shorter since the button was drawn, so the position is checked before
  // it is used.
  if (position >= m_TaskIds.size()) return;
  // The row was drawn from an id; the store must still hold that task for the claim to mean it.
  const int id = m_TaskIds[position];
  if (TaskManager::getTask(id) == nullptr) {
    refresh();
    return;
  }
  auto request = std::make_unique<ReqFinishMessage>();
  request->taskId = id;
  // The request takes only the id, and the row keeps its button until a task message brings the
  // new state.
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

void TaskDailyLayer::onEnter() {
  TabLayer::onEnter();
  // The message itself is ignored and the rows are read from the store, so the store has to take
  // in a message before this handler runs. While the page is not active the old ids stay.
  const auto redraw = [this](Message*) {
    if (isActivited()) refresh();
  };
  m_Handlers->add(ResUpTasksMessage::_ID, redraw);
  m_Handlers->add(ResAllTasksMessage::_ID, redraw);
}

void TaskDailyLayer::onExit() {
  // The handlers hold a plain pointer to this page, so they are removed on leaving; onEnter adds
  // them again.
  m_Handlers->removeAll();
  TabLayer::onExit();
}
