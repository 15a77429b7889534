/*
 * Runs the daily quiz popup one question at a time. init builds the fixed frame and calls refresh,
 * which shows the current question and starts a one-second countdown; a press, a timeout or giveUp
 * sends an answer, and the server's success or failure message leads through showResult and
 * nextQuestion back to refresh, or closes the popup when no questions are left. m_Answered records
 * that the current question has had its answer sent, and leaving the popup while it is false sends
 * 0, the give-up answer. m_Locked only blocks presses. The delayed steps run under named keys so
 * that onExit can cancel them.
 */
#include "hub/AnswerUI.h"

#include <algorithm>
#include <string>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const char* const kSheets[2][2] = {{"Images/Images41.plist", "Images/Images41.pvr.ccz"},
                                   {"Images/Images45.plist", "Images/Images45.pvr.ccz"}};
const char* const kTickKey = "tickDown";
const char* const kGiveUpKey = "giveUp";
const char* const kNextKey = "nextQuestion";
const char* const kChoicePictures[4] = {"confirmA.png", "confirmB.png", "confirmC.png", "confirmD.png"};
constexpr short kQuestionId = 95;
constexpr short kQuestionsLeft = 96;
const Color4B kTeal(73, 213, 204, 255);
constexpr int kResultActionTag = 60;

// A missing row or key gives an empty string, so an unknown question shows blank text instead of
// failing.
std::string column(Dictionary* row, const std::string& key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

std::string countdownText(int seconds) { return std::to_string(seconds) + "秒内作答"; }

// Accepts null so that the result of a label or sprite factory can be passed straight in.
void fadeIn(Node* node, float seconds) {
  if (node == nullptr) return;
  node->setOpacity(0);
  node->runAction(FadeIn::create(seconds));
}

}  // namespace

AnswerUI* AnswerUI::create() { return createWithInit<AnswerUI>(); }

AnswerUI::~AnswerUI() = default;

Node* AnswerUI::getBackground() {
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("confirmBox.png", Rect(59, 90, 1, 1));
  if (board == nullptr) return nullptr;
  board->setContentSize(getSize());
  const Size window = Director::getInstance()->getWinSize();
  board->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

void AnswerUI::addColorLayer(const Color4B& colour, const Vec2& position, const Size& size) {
  LayerColor* layer = LayerColor::create(colour, size.width, size.height);
  if (layer == nullptr) return;
  layer->setPosition(position);
  addChild(layer, true);
  layer->setLocalZOrder(-1);
}

bool AnswerUI::init() {
  // Sprites here are created by frame name, so the sheets must be in the cache before the first
  // one is made, including the board from getBackground.
  for (const auto& sheet : kSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);
  if (!PopUI::init()) return false;
  addColorLayer(Color4B(96, 47, 7, 230), Vec2(0, 0), Size(650, 765));
  if (Sprite* title = NodeTool::addSprite("confirmTitle.png", Vec2(0.5f, 0.5f), Vec2(325, 770), nullptr)) addChild(title, true);
  if (Sprite* line = NodeTool::addSprite("underline.png", Vec2(0.5f, 0.5f), Vec2(325, 495), nullptr)) {
    line->setScaleX(110.0f);
    addChild(line, true);
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1.0f, 1.0f)) {
    close->setPosition(Vec2(613, 738));
    addChild(close, true);
  }
  if (Label* note = NodeTool::addLabel(NodeTool::kSystemFont, "*答题过程中关闭界面视为放弃此题*", kTeal, 22, Vec2(0, 0.5f), Vec2(60, 475), nullptr)) {
    addChild(note, true);
  }
  m_Content = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(m_Content, true);
  for (int i = 0; i < 4; ++i) {
    // Tags run from CHOICE_TAG_BASE + 1 to + 4, so the tag minus the base is the answer number
    // sent, leaving 0 free to mean giving up. The buttons sit at y 430, 330, 230 and 130, the same
    // rows AddChoice uses.
    ControlButton* choice = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(52, 50), true,
                                                CHOICE_TAG_BASE + 1 + i, 1.0f, 1.0f);
    if (choice == nullptr) continue;
    choice->setPosition(Vec2(570, 430.0f - 100.0f * static_cast<float>(i)));
    addChild(choice, true);
    m_Choices[static_cast<size_t>(i)] = choice;
  }
  m_Countdown = NodeTool::addLabel(NodeTool::kSystemFont, "", kTeal, 32, Vec2(1, 0.5f), Vec2(570, 40), nullptr);
  if (m_Countdown != nullptr) addChild(m_Countdown, true);
  // Must be cleared before refresh, which locks the question when it finds this set.
  m_Answered = false;
  refresh();
  return true;
}

void AnswerUI::setChoicesEnabled(bool enabled) {
  for (ControlButton* choice : m_Choices) {
    if (choice != nullptr) choice->setEnabled(enabled);
  }
}

void AnswerUI::refresh() {
  if (m_Countdown != nullptr) {
    m_Countdown->setVisible(true);
    m_Countdown->setString(countdownText(SECONDS));
    fadeIn(m_Countdown, 0.8f);
  }
  m_Locked = false;
  m_Seconds = SECONDS;
  setChoicesEnabled(true);
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kTickKey);

  // The question, its choices, the tick mark and the verdict label all live in m_Content, so this
  // clears everything belonging to the previous question. The choice buttons are children of the
  // popup and are reused.
  if (m_Content != nullptr) m_Content->removeAllChildren();
  Dictionary* table = GlobalData::getInstance()->m_AnswerConfig;
  const int64_t id = PlayerManager::getAttribute(kQuestionId);
  m_Question = table != nullptr ? table->dictionaryForKey(std::to_string(id)) : nullptr;
  const int64_t left = PlayerManager::getAttribute(kQuestionsLeft);
  // Counts up from the number left, on the basis of ten questions: 10 left shows question 1, 3
  // left shows question 8.
  const std::string number = "第" + std::to_string(11 - left) + "题 : ";
  if (Label* question = NodeTool::addLabel(NodeTool::kSystemFont, number + column(m_Question, "task"), Color4B(255, 255, 255, 255),
                                           32, Vec2(0, 1), Vec2(60, 665), m_Content)) {
    question->setMaxLineWidth(530);
    fadeIn(question, 1.0f);
  }
  platform::log("answer  %s", number.c_str());
  NodeTool::addLabel(NodeTool::kSystemFont, "剩余" + std::to_string(left) + "题", kTeal, 32, Vec2(0, 0.5f), Vec2(65, 522), m_Content);
  for (int i = 0; i < 4; ++i) AddChoice(i);
  // Given up while it waited to be shown: it takes no answer, and its verdict moves on.
  if (m_Answered) lock();
}

void AnswerUI::AddChoice(int index) {
  if (index < 0 || index > 3 || m_Content == nullptr) return;
  const float y = 430.0f - 100.0f * static_cast<float>(index);
  fadeIn(NodeTool::addSprite(kChoicePictures[index], Vec2(0, 0.5f), Vec2(60, y), m_Content), 1.0f);
  fadeIn(NodeTool::addLabel(NodeTool::kSystemFont, column(m_Question, "answer" + std::to_string(index + 1)),
                            Color4B(255, 255, 255, 255), 32, Vec2(0, 0.5f), Vec2(130, y), m_Content),
         1.0f);
}

// Every answer goes out through here, whether chosen, timed out or given up, so m_Answered cannot
// miss one.
void AnswerUI::sendAnswer(int answer) {
  auto request = std::make_unique<ReqCommitAnswerMessage>();
  request->answer = static_cast<int8_t>(answer);
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
  m_Answered = true;
}

void AnswerUI::tickDown(float) {
  m_Seconds = std::max(0, m_Seconds - 1);
  if (m_Seconds > 0) {
    if (m_Countdown != nullptr) m_Countdown->setString(countdownText(m_Seconds));
    return;
  }
  // Tells showResult to skip the verdict label, since the player chose nothing.
  m_TimedOut = true;
  setChoicesEnabled(false);
  if (m_Countdown != nullptr) {
    m_Countdown->setString("时间已过，自动跳转到下一题");
    fadeIn(m_Countdown, 0.8f);
  }
  // The spinner stays up until nextQuestion closes the popup or its delayed step shows the next
  // question; onExit also closes it.
  WaitProgress::Show();
  unschedule(kTickKey);
  // The one-second delay leaves the time-out text readable before 0 is sent. The answer may
  // already have gone out in that second through giveUp, hence the check inside.
  scheduleOnce([this](float) {
    // The give-up counts as this question's answer: a close from now on gives up nothing more.
    if (m_Answered) return;
    sendAnswer(0);
    platform::log("Ans  %d", 0);
  }, 1.0f, kGiveUpKey);
}

// Called when the server's verdict arrives. The label takes 2 seconds to fade in, hold and fade
// out, while refresh clears it no sooner than 3 seconds after the verdict (1.5 here and 1.5 in
// nextQuestion), so it finishes when another question follows.
void AnswerUI::showResult(bool right) {
  if (m_TimedOut) {
    m_TimedOut = false;
  } else if (m_Content != nullptr) {
    Label* result = NodeTool::addLabel(NodeTool::kSystemFont, right ? "恭喜答对！你真聪明，么么哒~" : "你答错了", Color4B(248, 243, 4, 255),
                                       32, Vec2(0, 0.5f), Vec2(60, 40), m_Content);
    if (result != nullptr) {
      result->setOpacity(0);
      Action* show = Sequence::create(FadeIn::create(0.5f), DelayTime::create(1.0f), FadeOut::create(0.5f));
      show->setTag(kResultActionTag);
      result->runAction(show);
    }
  }
  scheduleOnce([this, right](float) { nextQuestion(right); }, 1.5f, kNextKey);
}

void AnswerUI::nextQuestion(bool right) {
  // Returns with m_Answered still set, so closing after the last question does not send an extra
  // 0.
  if (PlayerManager::getAttribute(kQuestionsLeft) <= 0) {
    WaitProgress::Close();
    closeLayer();
    MessageTip::Show(right ? "答题已经结束，请明天再来" : "答题已完成", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  WaitProgress::Show();
  // Cleared at the start of the pause, not in refresh, so leaving during these 1.5 seconds already
  // gives up the coming question.
  m_Answered = false;
  if (m_Countdown != nullptr) {
    m_Countdown->setVisible(true);
    m_Countdown->setString("等待下一题！");
    fadeIn(m_Countdown, 0.5f);
  }
  // Shares its key with the step scheduled by showResult, so one unschedule in onExit covers both
  // waits.
  scheduleOnce([this](float) {
    WaitProgress::Close();
    refresh();
  }, 1.5f, kNextKey);
}

void AnswerUI::lock() {
  m_Locked = true;
  // A locked question takes no press until the next one shows: its choices say so.
  setChoicesEnabled(false);
  if (m_Countdown != nullptr) m_Countdown->setVisible(false);
  unschedule(kTickKey);
}

// Locks before sending, so the countdown cannot run out and a second press cannot count for a
// question already answered.
void AnswerUI::commit(int answer) {
  lock();
  sendAnswer(answer);
}

// Does nothing once an answer has been sent. Otherwise it cancels a pending timed-out give-up and
// sends 0 at once.
void AnswerUI::giveUp() {
  if (m_Answered) return;
  unschedule(kGiveUpKey);
  commit(0);
  platform::log("Ans  %d", 0);
}

void AnswerUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  if (tag == CLOSE_BUTTON_TAG) {
    PopUI::onBtnTouch(sender, event);
    return;
  }
  SoundHelper::playBtnEffect();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  // Only the four choice tags pass, and only while the question is unlocked. The third button, for
  // instance, has tag base + 3, sends 3 and gets its mark at y 430 - 100 * 2 = 230.
  if (tag <= CHOICE_TAG_BASE || tag > CHOICE_TAG_BASE + 4 || m_Locked) return;
  commit(tag - CHOICE_TAG_BASE);
  NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(570, 430.0f - 100.0f * static_cast<float>(tag - CHOICE_TAG_BASE - 1)), m_Content);
}

AnswerUI* AnswerUI::m_AnswerUI = nullptr;

void AnswerUI::onEnter() {
  PopUI::onEnter();
  m_AnswerUI = this;
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* answer = dynamic_cast<ResSucceedMessage*>(message);
    // The success and failure messages carry the tag of the operation they answer, so those for
    // other requests are ignored.
    if (answer != nullptr && answer->tag == OP_ANSWER) showResult(true);
  }, uniqueKey("onQASuccessed")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message* message) {
    auto* answer = dynamic_cast<ResFailureMessage*>(message);
    if (answer != nullptr && answer->tag == OP_ANSWER) showResult(false);
  }, uniqueKey("onQAFailed")));
}

void AnswerUI::onExit() {
  // The scheduled steps capture this popup and would touch its nodes or send an answer, so all
  // three are cancelled before leaving.
  unschedule(kTickKey);
  unschedule(kGiveUpKey);
  unschedule(kNextKey);
  // The spinner stood for this quiz's own waits.
  WaitProgress::Close();
  PopUI::onExit();
  // Leaving with the question open, including during the pause before the next one, counts as
  // giving it up.
  if (!m_Answered) {
    sendAnswer(0);
    platform::log("Ans  %d", 0);
  }
  // Cleared only if it still points here, so another AnswerUI that has entered since keeps its
  // registration.
  if (m_AnswerUI == this) m_AnswerUI = nullptr;
  for (const auto& sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(sheet[1]);
}
