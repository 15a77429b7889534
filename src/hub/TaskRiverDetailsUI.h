#pragma once

#include <array>
#include <memory>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct TaskJiangHuBean;

namespace platform {
class Dictionary;
class Label;
}  // namespace platform

// The details of one jianghu task: its texts, status and progress, and the buttons that start,
// abandon or hand it in, then move on to the follow-up task of its chain.
//
// The popup keeps the shown task's id and takes the record from the store again on every jianghu
// message and draw; a task the store does not hold is drawn as not started. When the store drops
// the task it showed, the popup closes, unless it waits for the answer to its own start, abandon
// or claim: that answer decides (a claim's chain goes on).
class TaskRiverDetailsUI : public PopUI {
 public:
  static constexpr int ABANDON_TAG = 100;
  static constexpr int START_TAG = 200;
  static constexpr int CLAIM_TAG = 300;
  static constexpr int NEXT_TAG = 400;
  // Operations named by the success and failure answers.
  static constexpr int OP_CLAIM = 92;
  static constexpr int OP_START = 93;
  static constexpr int OP_ABANDON = 94;

  TaskRiverDetailsUI() = default;
  // Null without a task or when building fails.
  static TaskRiverDetailsUI* create(TaskJiangHuBean* task);
  bool init(TaskJiangHuBean* task);

  // Redraws status, progress and buttons; with `fill` also the texts of a newly chosen task.
  void refresh(bool fill);
  // After a successful claim: closes at a chain's end, else only the follow-up button shows.
  void showNextTask();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

  int getShownId() const { return m_ShownId; }
  int getNextId() const { return m_NextId; }
  platform::ControlButton* getButton(int tag) const;

 protected:
  platform::Size getSize() override { return platform::Size(673, 882); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void fillTexts();
  void placeButton(int tag, int place);
  void onRiverMessage(bool update, int op);
  void onAnswer(int op, bool succeeded);
  // Sends a start, abandon or claim that the success or failure with `op` answers.
  void sendAwaiting(std::unique_ptr<Message> request, int op);

  int m_ShownId = 0;
  int m_NextId = 0;
  bool m_WasHeld = false;      // the store held the shown task at the last look
  PendingRequest m_Request{this};  // the start, abandon or claim
  int m_RequestOp = 0;             // which of them it sent last
  bool m_FollowUp = false;     // only the follow-up button shows
  platform::Node* m_Board = nullptr;
  platform::Label* m_Title = nullptr;
  platform::Label* m_Description = nullptr;
  platform::Label* m_Target = nullptr;
  platform::Label* m_Reward = nullptr;
  platform::Label* m_Status = nullptr;
  platform::Label* m_Progress = nullptr;
  std::array<platform::ControlButton*, 4> m_Buttons{};
};
