/*
 * Drives the quiz popup through player attributes, button presses, engine time and server
 * messages, then checks the texts shown and the answers sent. Attribute 95 selects the question
 * row and 96 holds how many questions are left; openQuiz sets both before it creates the popup. A
 * question runs for 20 seconds and, if nothing was chosen, gives itself up one second later by
 * sending answer 0. After a verdict the next question is read from the same attributes, so the
 * tests update them before they call verdict. The advance calls add up, and many checks depend on
 * the running total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "SentRequests.h"
#include "hub/ActivitiesUI.h"
#include "hub/AnswerUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using hub_test::HubTest;
using testing_support::UiHarness;

class AnswerUITest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    GlobalData* data = GlobalData::getInstance();
    platform::Dictionary* table = platform::Dictionary::create();
    // The texts carry their own ids, so choice 3 of question 7 reads 选项73 and a mix-up between
    // rows would be visible. Rows are keyed by the id as a string.
    for (int id : {7, 8}) {
      platform::Dictionary* row = platform::Dictionary::create();
      row->setObject(platform::String::create("问题" + std::to_string(id)), "task");
      for (int choice = 1; choice <= 4; ++choice) {
        row->setObject(platform::String::create("选项" + std::to_string(id) + std::to_string(choice)), "answer" + std::to_string(choice));
      }
      table->setObject(row, std::to_string(id));
    }
    // GlobalData owns one reference to its table: the old table gives its reference back, and the
    // new one is retained so that it outlives this function.
    if (data->m_AnswerConfig != nullptr) data->m_AnswerConfig->release();
    data->m_AnswerConfig = table;
    table->retain();
  }
  // The number shown is 11 minus the questions left: 10 left shows question 1, 4 left shows
  // question 7 and 1 left shows question 10.
  AnswerUI* openQuiz(int64_t question, int64_t left) {
    PlayerManager::setAttribute(95, question);
    PlayerManager::setAttribute(96, left);
    return ui.open(AnswerUI::create());
  }
  // Returns the answers in the order they were sent. 0 is a give-up, 1 to 4 are choices.
  static std::vector<int> answers(testing_support::CapturedLink& link) {
    std::vector<int> out;
    for (const auto& request : hub_test::sentOf<ReqCommitAnswerMessage>(link)) out.push_back(request->answer);
    return out;
  }
  // M is ResSucceedMessage for a right answer and ResFailureMessage for a wrong one. The quiz
  // reacts only when the tag is OP_ANSWER.
  template <typename M>
  static void verdict(int tag = AnswerUI::OP_ANSWER) {
    auto message = std::make_unique<M>();
    message->tag = tag;
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
};

TEST_F(AnswerUITest, TheQuestionItsNumberAndItsChoicesShow) {
  AnswerUI* quiz = openQuiz(7, 10);
  ASSERT_NE(quiz, nullptr);
  engine.advance(1.0);
  EXPECT_EQ(AnswerUI::m_AnswerUI, quiz);
  EXPECT_TRUE(UiHarness::showsText(quiz, "第1题 : 问题7"));
  EXPECT_TRUE(UiHarness::showsText(quiz, "剩余10题"));
  for (const char* choice : {"选项71", "选项72", "选项73", "选项74"}) EXPECT_TRUE(UiHarness::showsText(quiz, choice)) << choice;

  // A question without a row shows no texts, and its choices still press.
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* unknown = openQuiz(99, 4);
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::showsText(unknown, "第7题 : "));
  EXPECT_TRUE(ui.pressButton(unknown, AnswerUI::CHOICE_TAG_BASE + 2));
  EXPECT_EQ(answers(link), std::vector<int>{2});
}

TEST_F(AnswerUITest, AChoiceIsSentOnceAndTicked) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 10);
  engine.advance(1.0);
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 3));
  // The result of this second press is not checked; what counts is that only the 3 was sent.
  ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 1);
  EXPECT_EQ(answers(link), std::vector<int>{3});
  EXPECT_TRUE(quiz->isAnswered());
  EXPECT_FALSE(quiz->getCountdown()->isVisible());
  std::vector<platform::Vec2> ticks;
  for (platform::Node* child : quiz->getContent()->getChildren()) {
    auto* sprite = dynamic_cast<platform::Sprite*>(child);
    if (sprite != nullptr && sprite->getFrameName() == "imgHook03.png") ticks.push_back(child->getPosition());
  }
  // Exactly one tick may exist, so a tick for the second press would fail here too.
  EXPECT_EQ(ticks, std::vector<platform::Vec2>{platform::Vec2(570, 230)});
  // Closing after the answer gives nothing up.
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CLOSE_TAG));
  ui.settle();
  // Closing an unanswered question sends 0, so a close that missed the earlier answer would add a
  // 0 to this list.
  EXPECT_EQ(answers(link), std::vector<int>{3});
  EXPECT_EQ(AnswerUI::m_AnswerUI, nullptr);
}

TEST_F(AnswerUITest, TheCountdownRunsOutAndGivesUpOnceEvenWhenClosedAfterwards) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 10);
  EXPECT_EQ(quiz->getCountdown()->getString(), "20秒内作答");
  // The extra 0.05 seconds carries the clock safely past the fifth tick, leaving 20 - 5 = 15.
  engine.advance(5.05);
  EXPECT_EQ(quiz->getCountdown()->getString(), "15秒内作答");
  // At 20.05 seconds the time is up but nothing has been sent: the give-up waits one more second,
  // in which the player can still close the quiz.
  engine.advance(15.0);
  EXPECT_EQ(quiz->getSeconds(), 0);
  EXPECT_EQ(quiz->getCountdown()->getString(), "时间已过，自动跳转到下一题");
  EXPECT_FALSE(quiz->isAnswered());
  EXPECT_TRUE(answers(link).empty());
  testing_support::LogCapture log;
  engine.advance(1.0);
  EXPECT_EQ(answers(link), std::vector<int>{0});
  EXPECT_TRUE(log.contains("Ans  0"));
  EXPECT_TRUE(quiz->isAnswered());

  // The server's verdict on a given-up question shows nothing; the next question follows.
  PlayerManager::setAttribute(95, 8);
  PlayerManager::setAttribute(96, 9);
  verdict<ResFailureMessage>();
  // A verdict text would be visible by now, as the verdict test shows with the same 0.6 seconds.
  engine.advance(0.6);
  EXPECT_FALSE(UiHarness::showsText(quiz, "你答错了"));
  engine.advance(1.0);
  EXPECT_EQ(quiz->getCountdown()->getString(), "等待下一题！");
  // The answered flag is already cleared while the waiting text shows, before question 8 appears.
  EXPECT_FALSE(quiz->isAnswered());
  engine.advance(1.6);
  EXPECT_TRUE(UiHarness::showsText(quiz, "第2题 : 问题8"));
  EXPECT_EQ(quiz->getCountdown()->getString(), "20秒内作答");

  // Closed during its give-up second, the next question is given up once, by the close.
  engine.advance(20.0);
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CLOSE_TAG));
  ui.settle();
  // Runs past the moment the pending give-up was due. The list then holds one 0 from the timeout
  // of question 7 and one from closing question 8, with no third from the timer.
  engine.advance(1.5);
  EXPECT_EQ(answers(link), (std::vector<int>{0, 0}));
}

// The shell gives the open question up when the application comes back to the foreground.
TEST_F(AnswerUITest, AQuestionTheShellGaveUpTakesNoOtherAnswer) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 10);
  engine.advance(3.05);
  quiz->giveUp();
  EXPECT_EQ(answers(link), std::vector<int>{0});
  EXPECT_TRUE(quiz->isLocked());
  // Neither a choice, the countdown nor the close sends anything more for it.
  ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 2);
  // 22 seconds is more than the 20 of the countdown plus the give-up second, so a countdown still
  // running would have changed the text and sent another 0.
  engine.advance(22.0);
  EXPECT_NE(quiz->getCountdown()->getString(), "时间已过，自动跳转到下一题");
  quiz->giveUp();
  EXPECT_EQ(answers(link), std::vector<int>{0});
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CLOSE_TAG));
  ui.settle();
  EXPECT_EQ(answers(link), std::vector<int>{0});
}

TEST_F(AnswerUITest, AGiveUpWithinTheTimedOutSecondGoesOutOnce) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 10);
  engine.advance(20.05);
  ASSERT_EQ(quiz->getCountdown()->getString(), "时间已过，自动跳转到下一题");
  quiz->giveUp();
  // The manual give-up came at 20.05 seconds; this passes 21, when the timer's own give-up would
  // have gone out.
  engine.advance(1.5);
  EXPECT_EQ(answers(link), std::vector<int>{0});
}

TEST_F(AnswerUITest, AQuestionGivenUpBeforeItShowsComesUpLocked) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 10);
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 1));
  PlayerManager::setAttribute(95, 8);
  PlayerManager::setAttribute(96, 9);
  verdict<ResSucceedMessage>();
  engine.advance(1.6);
  ASSERT_EQ(quiz->getCountdown()->getString(), "等待下一题！");
  // Question 7 is already answered with 1, so this give-up counts for question 8 and must still
  // hold once that question shows.
  quiz->giveUp();  // the next question, while it waits to be shown
  engine.advance(1.6);
  ASSERT_TRUE(UiHarness::showsText(quiz, "第2题 : 问题8"));
  EXPECT_TRUE(quiz->isLocked());
  ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 2);
  engine.advance(22.0);
  EXPECT_EQ(answers(link), (std::vector<int>{1, 0}));
}

TEST_F(AnswerUITest, VerdictsShowAndTheLastQuestionClosesTheQuiz) {
  const struct {
    bool right;
    const char* result;
    const char* farewell;
  } cases[] = {{true, "恭喜答对！你真聪明，么么哒~", "答题已经结束，请明天再来"}, {false, "你答错了", "答题已完成"}};
  // Both verdicts are tried on a last question; the result text and the closing tip differ between
  // right and wrong.
  for (const auto& c : cases) {
    AnswerUI* quiz = openQuiz(7, 1);
    engine.advance(1.0);
    ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 1));
    verdict<ResSucceedMessage>(AnswerUI::OP_ANSWER + 1);  // not the quiz's
    EXPECT_FALSE(UiHarness::showsText(quiz, c.result));
    // With no question left when the verdict arrives, the quiz closes after showing the result
    // instead of waiting for another question.
    PlayerManager::setAttribute(96, 0);
    if (c.right) {
      verdict<ResSucceedMessage>();
    } else {
      verdict<ResFailureMessage>();
    }
    engine.advance(0.6);
    EXPECT_TRUE(UiHarness::showsText(quiz, c.result)) << c.result;
    engine.advance(1.0);
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<AnswerUI>(), nullptr);
    EXPECT_EQ(UiHarness::tipTexts().back(), c.farewell);
  }
}

TEST_F(AnswerUITest, TheChoicesStayOffFromTheAnswerUntilTheNextQuestionShows) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  AnswerUI* quiz = openQuiz(7, 2);
  engine.advance(1.0);
  // Looks the buttons up anew at each call; a missing button reads as off, so four true values
  // also prove that all four exist.
  auto choicesOn = [quiz] {
    std::vector<bool> on;
    for (int i = 1; i <= 4; ++i) {
      auto* choice = dynamic_cast<platform::ControlButton*>(testing_support::findByTag(quiz, AnswerUI::CHOICE_TAG_BASE + i));
      on.push_back(choice != nullptr && choice->isEnabled());
    }
    return on;
  };
  ASSERT_EQ(choicesOn(), std::vector<bool>(4, true));
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 1));
  EXPECT_EQ(choicesOn(), std::vector<bool>(4, false)) << "a press now would be lost";
  // The verdict comes late; the next question waits for it and then shows for 1.5 s.
  engine.advance(1.5);
  EXPECT_EQ(choicesOn(), std::vector<bool>(4, false));
  PlayerManager::setAttribute(95, 8);
  PlayerManager::setAttribute(96, 1);
  verdict<ResSucceedMessage>();
  // Two seconds after the verdict the quiz is still in its waiting phase; the further 1.2 seconds
  // below bring it to 3.2, when question 8 is up.
  engine.advance(2.0);
  EXPECT_EQ(choicesOn(), std::vector<bool>(4, false));
  engine.advance(1.2);
  EXPECT_TRUE(UiHarness::showsText(quiz, "第10题 : 问题8"));
  EXPECT_EQ(choicesOn(), std::vector<bool>(4, true));
  ASSERT_TRUE(ui.pressButton(quiz, AnswerUI::CHOICE_TAG_BASE + 2));
  EXPECT_EQ(answers(link), (std::vector<int>{1, 2}));
}

TEST_F(AnswerUITest, TheQuizPageOfTheActivityWindowOpensTheQuizWhileQuestionsAreLeft) {
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(hub_test::activity(10011));
  hub_test::answerList(std::move(list));
  ActivitiesUI* window = ui.open(ActivitiesUI::create(1, 10011));
  // The store keeps its list when an empty one arrives, so this answers the window without
  // removing activity 10011.
  hub_test::answerList({});
  engine.advance(0.12);
  PlayerManager::setAttribute(95, 7);
  // With no questions left, the button must give the tip and open no popup; the same press with 10
  // left opens the quiz.
  PlayerManager::setAttribute(96, 0);
  ASSERT_TRUE(ui.pressButton(window, ActivitiesUI::QUIZ_TAG));
  EXPECT_EQ(UiHarness::findPopup<AnswerUI>(), nullptr);
  EXPECT_EQ(UiHarness::tipTexts().back(), "答题已经结束，请明天再来");
  PlayerManager::setAttribute(96, 10);
  ASSERT_TRUE(ui.pressButton(window, ActivitiesUI::QUIZ_TAG));
  EXPECT_NE(UiHarness::findPopup<AnswerUI>(), nullptr);
}

}  // namespace
