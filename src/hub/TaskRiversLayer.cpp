/*
 * Lists the store's jianghu tasks in a table and opens the details of a pressed one. Each refresh
 * rebuilds m_TaskIds first and then reloads the table, which calls back for a row count and cells
 * that depend on that vector. A row's button carries its index in its tag, and onBtnTouch turns
 * that back into an id. showStatus is static and needs no page, so the details popup uses it for
 * its own label.
 */
#include "hub/TaskRiversLayer.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "uikit/PageHandlers.h"
#include "hub/model/TaskManager.h"
#include "hub/TaskRiverDetailsUI.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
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

std::string textColumn(Dictionary* row, const std::string& key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

int intColumn(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->intValue() : 0;
}

const Color4B kCaptionRed(210, 2, 2, 255);
const Color4B kBrown(59, 16, 9, 255);

}  // namespace

TaskRiversLayer::~TaskRiversLayer() {
  // Another owner may keep the table alive past this page; without a data source it cannot call
  // back into a destroyed object.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

TaskRiversLayer* TaskRiversLayer::create() { return createWithInit<TaskRiversLayer>(); }

bool TaskRiversLayer::init() {
  if (!TabLayer::init()) return false;
  // Made here because onEnter and onExit use it without a null check.
  m_Handlers = std::make_unique<PageHandlers>("RiverTasksMsg");
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight) - static_cast<float>(SceneTitleBar::Height) - 201.0f;
  setContentSize(Size(width, height));
  setPosition(Vec2(0, 110));
  // Scales the layout to the free height: at a page height of 989, f is 1, the board is 950 - 80 =
  // 870 high and the table 940 - 105 = 835.
  const float f = height / 989.0f;
  const Size boardSize(650, 950.0f * f - 80.0f);
  Node* board = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), boardSize, Vec2(0.5f, 0), Vec2(width / 2.0f, 38.0f * f), this);
  if (board == nullptr) board = this;
  m_Table = TableView::create(this, Size(width, 940.0f * f - 105.0f));
  if (m_Table != nullptr) {
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    m_Table->setPosition(Vec2(17, 1));
    board->addChild(m_Table);
  }
  m_EmptyNote = NodeTool::addLabel(NodeTool::kTitleFont, "少侠，今日任务已了，明日请早！", Color4B(236, 236, 217, 255), 36,
                                   Vec2(0.5f, 0), Vec2(boardSize.width / 2.0f, boardSize.height - 265.0f), board);
  if (m_EmptyNote != nullptr) m_EmptyNote->enableOutline(Color4B(79, 1, 35, 255), 2);
  refresh();
  return true;
}

// The sort is stable, so tasks of equal state keep the store's order: ids 5, 7, 2 with states 0,
// 3, 0 give 7, 5, 2. Tasks without a base row are left out, since fillCell would draw nothing for
// them.
std::vector<int> TaskRiversLayer::listTaskIds() {
  std::vector<std::pair<int, int>> listed;  // state, id
  for (const TaskJiangHuBean* task : TaskManager::getRiverTasks(nullptr)) {
    if (TaskManager::getRiversBaseData(task->taskId) == nullptr) continue;
    listed.emplace_back(task->state, task->taskId);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> ids;
  for (const auto& entry : listed) ids.push_back(entry.second);
  return ids;
}

// For states other than 2 the result has exactly one entry, perhaps empty. State 2 turns "a||b"
// into "a" and "b", and an empty text into an empty list, so a caller must not take a first entry
// for granted.
std::vector<std::string> TaskRiversLayer::statusTexts(Dictionary* row, int state) {
  const std::string text = textColumn(row, "step" + std::to_string(state));
  if (state != 2) return {text};
  std::vector<std::string> pieces;
  for (std::string& piece : Tool::splistStr(text, "|")) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

void TaskRiversLayer::showStatus(Label* label, Dictionary* row, int state, bool restart) {
  if (label == nullptr) return;
  const std::vector<std::string> texts = statusTexts(row, state);
  const int seconds = intColumn(row, "time");
  // Without a time above 0 the texts would change with no pause between them.
  const bool cycles = state == 2 && texts.size() >= 2 && seconds > 0;
  const bool running = label->getActionByTag(STATUS_ACTION_TAG) != nullptr;
  // Leaving early keeps the current text and its remaining time. The old cycle's texts stay too,
  // so a label that is given another row needs `restart`.
  if (cycles && running && !restart) return;
  // Stopped before the text is set: a cycle left running would overwrite it, for example after the
  // state moved from 2 to 3.
  label->stopActionByTag(STATUS_ACTION_TAG);
  label->setString(texts.empty() ? std::string() : texts.front());
  if (!cycles) return;
  std::vector<FiniteTimeAction*> steps;
  for (const std::string& text : texts) {
    // The raw label pointer holds because the action runs on that label and ends with it. Texts
    // "a" and "b" with a time of 3 show for 3 seconds each, and the cycle repeats after 6.
    steps.push_back(CallFunc::create([label, text] { label->setString(text); }));
    steps.push_back(DelayTime::create(static_cast<float>(seconds)));
  }
  Action* cycle = RepeatForever::create(Sequence::createWithVector(steps));
  cycle->setTag(STATUS_ACTION_TAG);
  label->runAction(cycle);
}

// Counts characters, not bytes, so the cut does not split a multi-byte Chinese character. A text
// of 20 stays as it is; one of 21 becomes its first 20 and the dots.
std::string TaskRiversLayer::shortReward(const std::string& text) {
  std::vector<std::string> characters;
  Tool::utf8_to_charset(text, characters);
  if (characters.size() <= 20) return text;
  std::string cut;
  for (size_t i = 0; i < 20; ++i) cut += characters[i];
  return cut + "...";
}

void TaskRiversLayer::refresh() {
  m_TaskIds = listTaskIds();
  const bool empty = m_TaskIds.empty();
  if (m_EmptyNote != nullptr) m_EmptyNote->setVisible(empty);
  if (m_Table == nullptr) return;
  m_Table->setVisible(!empty);
  if (!empty) m_Table->reloadData();
}

TableViewCell* TaskRiversLayer::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A cell is returned even if fillCell draws nothing, so a row whose task has left the store does
  // not stop the table from loading.
  TableViewCell* cell = NodeTool::clearedCell(table);
  fillCell(cell, idx);
  return cell;
}

void TaskRiversLayer::fillCell(TableViewCell* cell, ssize_t idx) {
  if (idx < 0 || idx >= static_cast<ssize_t>(m_TaskIds.size())) return;
  const TaskJiangHuBean* task = TaskManager::getRiverTask(m_TaskIds[static_cast<size_t>(idx)]);
  Dictionary* row = task != nullptr ? TaskManager::getRiversBaseData(task->taskId) : nullptr;
  if (row == nullptr) return;

  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg27.png", Rect(20, 55, 5, 5), Size(616, 201), Vec2(0, 0), Vec2(0, 8), cell);
  if (frame != nullptr) frame->setOpacity(task->state > 0 ? 255 : 178);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, textColumn(row, "taskname"), Color4B(255, 255, 255, 255), 26,
                                        Vec2(0, 0.5f), Vec2(156, 174), cell)) {
    title->enableOutline(Color4B(35, 35, 35, 255), 3);
  }
  // The tag ties the button to its row: index 3 gets 103, and onBtnTouch takes the 100 off again.
  ControlButton* view = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this,
                                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                            Size(125, 47), true, VIEW_TAG_BASE + static_cast<int>(idx), 1.0f, 1.0f);
  if (view != nullptr) {
    view->setTitleForState("查 看", Control::State::NORMAL);
    view->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
    view->setTitleTTFSizeForState(26, Control::State::NORMAL);
    if (Label* caption = view->getTitleLabel()) caption->enableOutline(Color4B(23, 57, 125, 255), 3);
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(Vec2(458, 150));
    cell->addChild(view);
  }
  NodeTool::addSprite(std::to_string(intColumn(row, "picture")) + ".png", Vec2(0.5f, 0.5f), Vec2(74, 201.0f / 2.0f), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, "状态：", kCaptionRed, 22, Vec2(0, 0), Vec2(156, 109), cell);
  Label* status = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 20, Vec2(0, 0), Vec2(221, 109), cell);
  showStatus(status, row, task->state, true);
  NodeTool::addLabel(NodeTool::kSystemFont, "进度：", kCaptionRed, 22, Vec2(0, 0), Vec2(156, 72), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(task->progress) + "%", kBrown, 20, Vec2(0, 0), Vec2(221, 72), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, "奖励：", kCaptionRed, 22, Vec2(0, 1), Vec2(156, 50), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, shortReward(textColumn(row, "rewarddes")), kBrown, 20, Vec2(0, 1), Vec2(221, 50), cell);
}

void TaskRiversLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  auto* button = dynamic_cast<Node*>(sender);
  // A tag below VIEW_TAG_BASE would become a huge number in the unsigned cast below.
  if (button == nullptr || button->getTag() < VIEW_TAG_BASE) return;
  const size_t position = static_cast<size_t>(button->getTag() - VIEW_TAG_BASE);
  if (position >= m_TaskIds.size()) return;
  TaskJiangHuBean* task = TaskManager::getRiverTask(m_TaskIds[position]);
  // The store lost the task after the row was drawn, so the list is rebuilt instead of opening a
  // popup.
  if (task == nullptr) {
    refresh();
    return;
  }
  if (TaskRiverDetailsUI* details = TaskRiverDetailsUI::create(task)) details->show();
}

void TaskRiversLayer::onEnter() {
  TabLayer::onEnter();
  // Either message triggers a full rebuild, because a changed state can also move a row. Adding on
  // enter and removing on exit keeps the page from reacting while it is off the scene.
  m_Handlers->add(ResAllTasks_JiangHuMessage::_ID, [this](Message*) { refresh(); });
  m_Handlers->add(ResUpTasks_JiangHuMessage::_ID, [this](Message*) { refresh(); });
}

void TaskRiversLayer::onExit() {
  m_Handlers->removeAll();
  TabLayer::onExit();
}
