/*
 * Builds the popup once in init and redraws it as the task store changes. A button press sends a
 * request through sendAwaiting, whose answer ends in onAnswer, while store messages arrive
 * separately through onRiverMessage. The two can come in either order, so m_Request, m_RequestOp,
 * m_WasHeld and m_FollowUp together decide whether a store message may redraw or close the popup.
 * Pressing the follow-up button moves m_ShownId along the chain and draws the same popup again.
 */
#include "hub/TaskRiverDetailsUI.h"

#include <memory>
#include <string>

#include "hub/model/TaskManager.h"
#include "hub/TaskRiversLayer.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/TaskMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr float kBoardWidth = 621.0f;
constexpr float kBoardHeight = 634.0f;
const float kPlaces[3] = {115.0f, 257.0f, 395.0f};
constexpr float kPlaceY = 58.0f;
const Color4B kTextBrown(118, 55, 21, 255);
const Color4B kCaptionBlue(55, 60, 178, 255);

std::string textColumn(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

// A missing row or column reads as 0; for "pid" that means the chain has no follow-up.
int intColumn(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->intValue() : 0;
}

// A point given from the inner board's left and down from its top.
Vec2 fromTop(float x, float y) { return Vec2(x, kBoardHeight - y); }

Label* boxLabel(Node* board, float x, float y, float height) {
  Label* label = Label::createWithSystemFont("", "fonts/SIMLI.TTF", 24);
  if (label == nullptr) return nullptr;
  label->setTextColor(kTextBrown);
  label->setAnchorPoint(Vec2(0, 1));
  label->setDimensions(kBoardWidth - 53.0f, height);
  label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
  label->setPosition(fromTop(x, y));
  board->addChild(label);
  return label;
}


}  // namespace

TaskRiverDetailsUI* TaskRiverDetailsUI::create(TaskJiangHuBean* task) { return createWithInit<TaskRiverDetailsUI>(task); }

Node* TaskRiverDetailsUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* TaskRiverDetailsUI::getTitle() { return Sprite::createWithSpriteFrameName("imgTaskRiverText.png"); }

// Turns a tag back into its slot: 300 gives 300 / 100 - 1 = 2, the claim button. A tag such as
// 350, or one outside 100 to 400, gives null, as does a button that could not be created.
ControlButton* TaskRiverDetailsUI::getButton(int tag) const {
  const int index = tag / 100 - 1;
  return index >= 0 && index < 4 && tag % 100 == 0 ? m_Buttons[static_cast<size_t>(index)] : nullptr;
}

bool TaskRiverDetailsUI::init(TaskJiangHuBean* task) {
  if (task == nullptr) return false;
  // Only the id is kept, and later draws look the record up by it, so the popup does not depend on
  // how long `task` lives.
  m_ShownId = task->taskId;
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);

  m_Board = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(kBoardWidth, kBoardHeight), Vec2(0.5f, 0.5f),
                                      Vec2(m_Size.width / 2.0f, 461), nullptr);
  // A plain node of the same size and place stands in when there is no sprite, so the labels below
  // still have a parent.
  if (m_Board == nullptr) m_Board = NodeTool::addNode(Size(kBoardWidth, kBoardHeight), Vec2(0.5f, 0.5f), Vec2(m_Size.width / 2.0f, 461), nullptr);
  addChild(m_Board, true);

  m_Title = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(159, 31, 36, 255), 42, Vec2(0.5f, 1), fromTop(kBoardWidth / 2.0f, 12), m_Board);
  m_Description = boxLabel(m_Board, 34, 71, 160);
  NodeTool::addLabel(NodeTool::kTitleFont, "任务目标", kCaptionBlue, 36, Vec2(0, 1), fromTop(14, 248), m_Board);
  m_Target = boxLabel(m_Board, 34, 297, 109);
  NodeTool::addLabel(NodeTool::kTitleFont, "奖励", kCaptionBlue, 36, Vec2(0, 1), fromTop(14, 392), m_Board);
  m_Reward = boxLabel(m_Board, 34, 439, 70);
  NodeTool::addLabel(NodeTool::kTitleFont, "状态", kCaptionBlue, 36, Vec2(0, 0.5f), fromTop(20, 548), m_Board);
  m_Status = NodeTool::addLabel(NodeTool::kSystemFont, "", kTextBrown, 26, Vec2(0, 0.5f), fromTop(107, 548), m_Board);
  NodeTool::addLabel(NodeTool::kTitleFont, "进度", kCaptionBlue, 36, Vec2(0, 0.5f), fromTop(20, 589), m_Board);
  m_Progress = NodeTool::addLabel(NodeTool::kSystemFont, "", kTextBrown, 26, Vec2(0, 0.5f), fromTop(107, 589), m_Board);

  // The order must match the tags: slot i gets tag (i + 1) * 100, so the first caption belongs to
  // ABANDON_TAG and the last to NEXT_TAG.
  const char* captions[4] = {"放 弃", "开始任务", "领取奖励", "后续任务"};
  for (size_t i = 0; i < 4; ++i) {
    ControlButton* button = createCaptionButton(
        "btnBackgroundBlue.png", captions[i], 30, Size(163, 53), Color4B(0, 7, 106, 255), static_cast<int>(i + 1) * 100, this,
        [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, 2);
    if (button == nullptr) continue;
    // The three places are measured on the popup's own board, under the inner one.
    button->setPosition(Vec2(kPlaces[1], kPlaceY));
    button->setVisible(false);
    addChild(button, true);
    m_Buttons[i] = button;
  }

  // The follow-up id comes from the base table, not from the task record, so it stays known after
  // a claim removes the record.
  m_NextId = intColumn(TaskManager::getRiversBaseData(m_ShownId), "pid");
  fillTexts();
  refresh(false);
  return true;
}

// A negative place hides the button; otherwise place must be 0 to 2 (left, middle, right), as it
// indexes kPlaces without a check.
void TaskRiverDetailsUI::placeButton(int tag, int place) {
  ControlButton* button = getButton(tag);
  if (button == nullptr) return;
  if (place < 0) {
    button->setVisible(false);
    return;
  }
  setChildPos(button, Vec2(kPlaces[place], kPlaceY), true);
  button->setVisible(true);
}

void TaskRiverDetailsUI::fillTexts() {
  Dictionary* row = TaskManager::getRiversBaseData(m_ShownId);
  if (m_Title != nullptr) m_Title->setString(textColumn(row, "taskname"));
  if (m_Description != nullptr) m_Description->setString(textColumn(row, "description"));
  if (m_Target != nullptr) m_Target->setString(textColumn(row, "targetdes"));
  if (m_Reward != nullptr) m_Reward->setString(textColumn(row, "rewarddes"));
}

// Takes the task's record afresh, hides the four buttons and then shows those that suit the state.
// A task missing from the store counts as state 0 with progress 0%.
void TaskRiverDetailsUI::refresh(bool fill) {
  const TaskJiangHuBean* task = TaskManager::getRiverTask(m_ShownId);
  // onRiverMessage compares its next look with this one, so a follow-up task that was not yet in
  // the store does not close the popup.
  m_WasHeld = task != nullptr;
  const int state = task != nullptr ? task->state : 0;
  Dictionary* row = TaskManager::getRiversBaseData(m_ShownId);
  if (fill) fillTexts();
  if (m_Progress != nullptr) m_Progress->setString(std::to_string(task != nullptr ? task->progress : 0) + "%");
  // Passing `fill` as the restart flag lets an ordinary redraw leave a running text cycle alone,
  // while a change of task replaces the old task's texts.
  TaskRiversLayer::showStatus(m_Status, row, state, fill);
  placeButton(NEXT_TAG, -1);
  placeButton(CLAIM_TAG, -1);
  placeButton(START_TAG, -1);
  placeButton(ABANDON_TAG, -1);
  // A newly chosen task offers abandon and start whatever its state. Otherwise state 3 offers the
  // claim, and states other than 0 and 3 offer abandon in the middle.
  if (state == 0 || fill) {
    placeButton(ABANDON_TAG, 0);
    placeButton(START_TAG, 2);
  } else if (state == 3) {
    placeButton(CLAIM_TAG, 1);
  } else {
    placeButton(ABANDON_TAG, 1);
  }
}

void TaskRiverDetailsUI::showNextTask() {
  if (TaskManager::getRiversBaseData(m_ShownId) == nullptr) return;
  if (m_NextId <= 0) {
    closeLayer();
    return;
  }
  // Until the follow-up button is pressed, this stops store messages from redrawing, which would
  // bring the state's own buttons back.
  m_FollowUp = true;
  placeButton(ABANDON_TAG, -1);
  placeButton(START_TAG, -1);
  placeButton(CLAIM_TAG, -1);
  placeButton(NEXT_TAG, 1);
}

void TaskRiverDetailsUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  if (button->getTag() == CLOSE_BUTTON_TAG) {
    PopUI::onBtnTouch(sender, event);
    return;
  }
  // A short pause against double presses; the action dies with the button.
  button->setEnabled(false);
  button->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([button] { button->setEnabled(true); })));
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case ABANDON_TAG: {
      const int id = m_ShownId;
      // The dialog may outlive this popup: then the abandon goes without a wait.
      MessageUI::Show("确认放弃当前任务吗？", "确定", MESSAGEUI_OK_CANCEL, [id, self = RefPtr<TaskRiverDetailsUI>(this)](int code, int) {
        // Code 1 alone goes on to send. `self` holds a reference, so the popup can still be asked
        // for its state here after it was closed.
        if (code != 1) return;
        auto request = std::make_unique<ReqStartOrEndTaskJiangHuMessage>();
        request->taskId = id;
        request->op = 0;
        if (self->isClosing() || self->getParent() == nullptr) {
          PendingRequest::sendWithoutWait(std::move(request));
        } else {
          self->sendAwaiting(std::move(request), OP_ABANDON);
        }
      });
      break;
    }
    case START_TAG: {
      auto request = std::make_unique<ReqStartOrEndTaskJiangHuMessage>();
      request->taskId = m_ShownId;
      request->op = 1;
      sendAwaiting(std::move(request), OP_START);
      break;
    }
    case CLAIM_TAG: {
      const TaskJiangHuBean* task = TaskManager::getRiverTask(m_ShownId);
      // The store may have dropped the task since the buttons were drawn; then no claim is sent.
      if (task == nullptr) break;
      auto request = std::make_unique<ReqFinish_JiangHuMessage>();
      request->taskId = task->taskId;
      sendAwaiting(std::move(request), OP_CLAIM);
      break;
    }
    case NEXT_TAG:
      if (m_NextId <= 0) {
        MessageTip::ShowNotice("没有后续任务了！");
        break;
      }
      // The order matters: the next id must be read for the new task. If task 5 has pid 6, this
      // shows 6 and then reads 6's own pid. Clearing m_FollowUp lets store messages redraw again.
      m_ShownId = m_NextId;
      m_NextId = intColumn(TaskManager::getRiversBaseData(m_ShownId), "pid");
      m_FollowUp = false;
      refresh(true);
      break;
    default:
      break;
  }
}

// One number serves as both the success and the failure operation. An outcome that is neither an
// answer nor a ResFailureMessage gives no notice and leaves the popup as it is.
void TaskRiverDetailsUI::sendAwaiting(std::unique_ptr<Message> request, int op) {
  const bool sent = m_Request.send(std::move(request), AwaitedAnswer().success(op).failure(op),
                 [this, op](PendingRequest::Outcome outcome, Message* answer) {
                   if (outcome == PendingRequest::Outcome::Answered) {
                     onAnswer(op, true);
                   } else if (dynamic_cast<ResFailureMessage*>(answer) != nullptr) {
                     onAnswer(op, false);
                   }
                 });
  // Recorded only when send reports true, so a failed send does not relabel a claim that is still
  // pending.
  if (sent) m_RequestOp = op;
}

void TaskRiverDetailsUI::onRiverMessage(bool update, int op) {
  const bool held = TaskManager::getRiverTask(m_ShownId) != nullptr;
  // A claimed task leaves the store before or after its success: the chain goes on from it.
  if (m_FollowUp || (m_Request.isPending() && m_RequestOp == OP_CLAIM)) {
    // Noting the loss here means that a later message does not take it for a fresh removal and
    // close the popup, for instance after a failed claim.
    m_WasHeld = held;
    return;
  }
  // Nor does an abandon's removal close the popup before the abandon's own answer.
  if (m_WasHeld && !held && !m_Request.isPending()) {
    closeLayer();
    return;
  }
  // This comes after the closing test, so an op 2 update still closes an idle popup whose task has
  // just gone; otherwise it causes no redraw.
  if (update && op == 2) return;
  refresh(false);
}

// A claim's success hands over to showNextTask, and its failure changes nothing. A start or
// abandon closes the popup on success and leaves it open on failure.
void TaskRiverDetailsUI::onAnswer(int op, bool succeeded) {
  if (op == OP_CLAIM) {
    if (succeeded) {
      MessageTip::ShowNotice("领取奖励成功");
      showNextTask();
    }
    return;
  }
  if (!succeeded) {
    MessageTip::ShowNotice(op == OP_START ? "开始任务失败" : "放弃任务失败");
    return;
  }
  MessageTip::ShowNotice(op == OP_START ? "成功开始任务" : "成功放弃任务");
  closeLayer();
}

void TaskRiverDetailsUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResAllTasks_JiangHuMessage::_ID, [this](Message*) { onRiverMessage(false, 0); },
                                  uniqueKey("allRiverTasksMsgInDetails")));
  registerMsgHandle(MessageHandle(ResUpTasks_JiangHuMessage::_ID, [this](Message* message) {
    auto* up = dynamic_cast<ResUpTasks_JiangHuMessage*>(message);
    onRiverMessage(true, up != nullptr ? up->op : 0);
  }, uniqueKey("updateRiverTasksMsgInDetails")));
}
