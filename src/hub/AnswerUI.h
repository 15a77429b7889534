#pragma once

#include <array>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

namespace platform {
class Dictionary;
class Label;
}  // namespace platform

// The daily quiz: the question named by attribute 95 from the quiz table, four choices A to D and
// 20 seconds to answer; the server judges (operation 43) and the popup moves on until attribute
// 96, the questions left, reaches 0. A question not answered when the time runs out is given up
// with the answer 0 one second later; closing the popup before answering gives it up too.
//
// While on screen the popup is the open quiz (m_AnswerUI), so that the shell, coming back from
// the background, gives up a question left unanswered.
class AnswerUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 10002;
  static constexpr int CHOICE_TAG_BASE = 400;  // 401 A ... 404 D
  static constexpr int SECONDS = 20;
  static constexpr int OP_ANSWER = 43;

  // The quiz on screen: set as it comes on screen, cleared as it leaves; not owned.
  static AnswerUI* m_AnswerUI;

  AnswerUI() = default;
  static AnswerUI* create();
  bool init() override;

  // Shows the current question.
  void refresh();
  void AddChoice(int index);
  // The one-second countdown step.
  void tickDown(float dt);
  void showResult(bool right);
  void addColorLayer(const platform::Color4B& colour, const platform::Vec2& position, const platform::Size& size);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // Gives the current question up with the answer 0, as the shell does when the application comes
  // back to the foreground: once, and the question then takes no choice, countdown or close
  // answer of its own.
  void giveUp();

  void onEnter() override;
  void onExit() override;

  // Whether an answer or the give-up of the current question has gone out.
  bool isAnswered() const { return m_Answered; }
  bool isLocked() const { return m_Locked; }
  int getSeconds() const { return m_Seconds; }
  platform::Label* getCountdown() const { return m_Countdown; }
  platform::Node* getContent() const { return m_Content; }

 protected:
  ~AnswerUI() override;
  platform::Size getSize() override { return platform::Size(650, 770); }
  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  void sendAnswer(int answer);
  // Locks the current question: no choice, no countdown.
  void lock();
  // Locks the current question and sends `answer` for it.
  void commit(int answer);
  void nextQuestion(bool right);
  void setChoicesEnabled(bool enabled);

  bool m_Answered = false;
  bool m_Locked = false;
  bool m_TimedOut = false;
  int m_Seconds = SECONDS;
  platform::Dictionary* m_Question = nullptr;  // a row of the quiz table, which lives for the run
  platform::Label* m_Countdown = nullptr;
  platform::Node* m_Content = nullptr;
  std::array<platform::ControlButton*, 4> m_Choices{};
};
