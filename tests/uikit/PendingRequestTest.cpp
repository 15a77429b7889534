/*
 * Starts waits with PendingRequest::send, feeds answers by hand through MessageHandleManager, and
 * checks which message ends which wait and with what outcome. A test calls connect() before it
 * sends, because a send is refused while no link is captured. The result is then read from three
 * places that must agree: the callback, isPending() and the WaitProgress spinner. Waits are
 * tracked together in RequestTracker, so TearDown resets it between tests. The later tests put the
 * same request into a popup and a scene, to see who still gets an answer after a close or a scene
 * change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "net/MessageHandleManager.h"
#include "net/MessageReciver.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/UiHarness.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"
#include "uikit/WaitProgress.h"

using namespace platform;
using testing_support::CapturedLink;
using Outcome = PendingRequest::Outcome;

namespace {

// The spinner object can exist while hidden: after a wait it may still be there in state WPNormal.
// A null instance and that state both count as not shown.
bool spinnerShown() {
  WaitProgress* spinner = WaitProgress::getInstance();
  return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
}

void deliver(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
void deliverSuccess(int32_t tag) {
  auto message = std::make_unique<ResSucceedMessage>();
  message->tag = tag;
  deliver(std::move(message));
}
void deliverFailure(int32_t tag) {
  auto message = std::make_unique<ResFailureMessage>();
  message->tag = tag;
  deliver(std::move(message));
}
void deliverCode(int32_t code) {
  auto message = std::make_unique<ResMsgCodeMessage>();
  message->code = code;
  deliver(std::move(message));
}

std::unique_ptr<Message> request() { return std::make_unique<ReqSellEquipMessage>(); }

// A popup whose one button sends a request waiting for success 5 and closes on the answer.
class SendingPopup : public PopUI {
 public:
  static constexpr int SEND_TAG = 7;
  static SendingPopup* create() { return createWithInit<SendingPopup>(); }

  bool init() override {
    if (!PopUI::init()) return false;
    auto* button = ControlButton::create(Scale9Sprite::createWithSpriteFrameName("btn.png"));
    button->setPreferredSize(Size(120, 60));
    button->setTag(SEND_TAG);
    button->setPosition(Vec2(200, 150));
    button->addTargetWithActionForControlEvents(
        this, [this](Ref*, Control::EventType) {
          // Counted before the send, so a tap that reaches the button shows up even when the
          // request itself is turned down.
          ++presses;
          m_Buy.send(request(), AwaitedAnswer().success(5), [this](Outcome o, Message*) {
            outcomes.push_back(o);
            closeLayer();
          });
        },
        Control::EventType::TOUCH_UP_INSIDE);
    // The true flag places the button from the board's corner, so (200, 150) is the middle of the
    // 400 x 300 board.
    addChild(button, true);
    // Listens for the same message id that ends m_Buy's wait. The counter tells whether the popup
    // still hears that message once the wait's callback has closed it.
    registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message*) { ++heard; }, uniqueKey("heard")));
    return true;
  }
  Size getSize() override { return Size(400, 300); }

  int presses = 0;
  int heard = 0;
  std::vector<Outcome> outcomes;
  // As the last member it is destroyed first, while the outcomes vector that its callback writes
  // to still exists.
  PendingRequest m_Buy{this};
};

// Asks for its data in init, as a scene that draws what the answer brings.
class AskingScene : public SceneBase {
 public:
  static AskingScene* create() { return createWithInit<AskingScene>(); }
  bool init() override {
    if (!SceneBase::init()) return false;
    // Hands over handler and request together: the handler is in place before the request goes
    // out, and the request is held back until the scene is on screen.
    listenThenAsk(MessageHandle(ResSucceedMessage::_ID, [this](Message*) { ++answers; }, "AskingScene.answer"),
                  std::make_unique<ReqSellEquipMessage>());
    return true;
  }
  void redrawFromStores() override { ++redraws; }
  int answers = 0;
  int redraws = 0;
};

class PendingRequestTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PlayerManager::init();
    ResPlayerInfoMessage login;
    login.player = std::make_unique<PlayerInfo>();
    login.player->playerId = 7001;
    PlayerManager::updatePlayerData(&login);
  }
  // The tracker outlives a single test, so leftover waits are dropped first, before the player
  // data and the UI go.
  void TearDown() override {
    RequestTracker::reset();
    PlayerManager::Release();
    UiTest::TearDown();
  }
  // Needs connect() first, as m_link is null until then. Other message types on the link are not
  // counted.
  size_t sentCount() {
    size_t count = 0;
    for (int32_t id : m_link->flush()) count += id == ReqSellEquipMessage::_ID ? 1 : 0;
    return count;
  }
  void connect() { m_link = std::make_unique<CapturedLink>(); }

  std::unique_ptr<CapturedLink> m_link;
};

// connect() is left out on purpose, so send returns false. The success delivered afterwards would
// run the callback if the refused send had left a wait behind.
TEST_F(PendingRequestTest, ALinkThatRefusesTheSendShowsAndChangesNothing) {
  PendingRequest wait;
  bool ran = false;
  EXPECT_FALSE(wait.send(request(), AwaitedAnswer().success(5), [&ran](Outcome, Message*) { ran = true; }));
  EXPECT_FALSE(wait.isPending());
  EXPECT_FALSE(spinnerShown());
  deliverSuccess(5);
  EXPECT_FALSE(ran);
}

TEST_F(PendingRequestTest, OnlyItsOwnAnswerOrARefusalEndsTheWait) {
  connect();
  // Each case first delivers a near miss and then the real end. Success 6 leaves a wait for
  // success 5 alone, and code 3001 is ignored while code 1002 refuses. Failure 5 was named by the
  // request, yet it is still reported as Refused.
  const struct {
    const char* what;
    std::function<void()> other;  // must not end the wait
    std::function<void()> end;
    Outcome outcome;
  } cases[] = {
      {"own success tag", [] { deliverSuccess(6); }, [] { deliverSuccess(5); }, Outcome::Answered},
      {"a result code", [] { deliverCode(3001); }, [] { deliverCode(1002); }, Outcome::Refused},
      {"own failure tag", [] { deliverFailure(6); }, [] { deliverFailure(5); }, Outcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PendingRequest wait;
    std::vector<Outcome> seen;
    ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5).failure(5),
                          [&seen](Outcome o, Message*) { seen.push_back(o); }));
    EXPECT_TRUE(wait.isPending());
    EXPECT_TRUE(spinnerShown());
    c.other();
    EXPECT_TRUE(wait.isPending());
    EXPECT_TRUE(seen.empty());
    c.end();
    EXPECT_FALSE(wait.isPending());
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(seen, std::vector<Outcome>{c.outcome});
    // The same ending message comes again: the callback must not run a second time.
    c.end();
    EXPECT_EQ(seen.size(), 1u);
  }
}

// Code 10301 goes to second, which named it, although first is older: "second+". Nobody named
// 1001, so it refuses the oldest wait left: "first-". Success 5 was awaited by both first and
// third, but first is gone by then: "third+".
TEST_F(PendingRequestTest, ARefusingCodeEndsTheOldestWaitAndAnOwnCodeItsOwner) {
  connect();
  PendingRequest first, second, third;
  std::vector<std::string> seen;
  auto note = [&seen](const char* who) {
    return [&seen, who](Outcome o, Message*) { seen.push_back(std::string(who) + (o == Outcome::Answered ? "+" : "-")); };
  };
  ASSERT_TRUE(first.send(request(), AwaitedAnswer().success(5), note("first")));
  ASSERT_TRUE(second.send(request(), AwaitedAnswer().code(10301), note("second")));
  ASSERT_TRUE(third.send(request(), AwaitedAnswer().success(5), note("third")));
  deliverCode(10301);
  deliverCode(1001);
  // One spinner serves the three waits and has to stay while third is still out.
  EXPECT_TRUE(spinnerShown());
  deliverSuccess(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"second+", "first-", "third+"}));
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(sentCount(), 3u);
}

TEST_F(PendingRequestTest, ASecondSendWhileWaitingIsNotSentAndTheSpinnerTimeOutEndsTheWait) {
  connect();
  PendingRequest wait;
  // Stays empty until the callback runs, which keeps "not called" apart from every outcome.
  std::optional<Outcome> seen;
  ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5), [&seen](Outcome o, Message*) { seen = o; }));
  EXPECT_FALSE(wait.send(request(), AwaitedAnswer().success(5)));
  EXPECT_EQ(sentCount(), 1u);
  engine.advance(WaitProgress::TIMEOUT_SECONDS + 0.5);
  EXPECT_EQ(seen, Outcome::TimedOut);
  EXPECT_FALSE(wait.isPending());
  // After a time-out the same object is free to send again.
  EXPECT_TRUE(wait.send(request(), AwaitedAnswer().success(5)));
}

// The third argument of send is the screen's callback, left empty here; the fourth is the lasting
// effect. The inner scope destroys the PendingRequest before the answer comes, so just the lasting
// effect can report it, and the second success must find nothing to run.
TEST_F(PendingRequestTest, ALastingEffectRunsOnceForItsOwnAnswerAfterItsScreenIsGone) {
  connect();
  std::vector<Outcome> reports;
  {
    PendingRequest wait;
    ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5), {},
                          [&reports](Outcome o, Message*) { reports.push_back(o); }));
  }
  EXPECT_TRUE(spinnerShown());
  deliverSuccess(5);
  deliverSuccess(5);
  EXPECT_EQ(reports, std::vector<Outcome>{Outcome::Answered});
  EXPECT_FALSE(spinnerShown());

  // Without a lasting effect, a screen that goes stops the wait and takes its spinner along.
  {
    PendingRequest wait;
    ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5)));
  }
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(RequestTracker::waitingCount(), 0u);
}

// The answer runs the wait's callback, which closes the popup in the middle of the delivery. The
// popup pointer stays usable for the checks because removal comes after a delay.
TEST_F(PendingRequestTest, AClosingPopupTakesNoSecondTapAndHearsNoMoreAnswers) {
  connect();
  SendingPopup* popup = ui.open(SendingPopup::create());
  ASSERT_TRUE(ui.pressButton(popup, SendingPopup::SEND_TAG));
  deliverSuccess(5);
  EXPECT_EQ(popup->outcomes.size(), 1u);
  EXPECT_TRUE(popup->isClosing());
  EXPECT_EQ(popup->heard, 0);  // its own handler went with the close

  // A second tap inside the removal delay does not reach the button.
  ui.pressButton(popup, SendingPopup::SEND_TAG);
  EXPECT_EQ(popup->presses, 1);
  EXPECT_EQ(sentCount(), 1u);
  ui.settle();
  EXPECT_EQ(testing_support::UiHarness::findPopup<SendingPopup>(), nullptr);
}

TEST_F(PendingRequestTest, AnAnswerToAPopupThatStartedClosingEndsTheSpinnerOnly) {
  connect();
  SendingPopup* popup = ui.open(SendingPopup::create());
  ASSERT_TRUE(ui.pressButton(popup, SendingPopup::SEND_TAG));
  // The extra reference keeps the popup valid for the checks below, whatever closeLayer and the
  // answer do to it.
  popup->retain();
  popup->closeLayer();
  deliverSuccess(5);
  EXPECT_TRUE(popup->outcomes.empty());
  EXPECT_FALSE(spinnerShown());
  popup->release();
  ui.settle();
}

TEST_F(PendingRequestTest, ASceneAsksOnlyOnceItListensOnScreenAndRedrawsOnArrival) {
  connect();
  RefPtr<AskingScene> scene(AskingScene::create());
  EXPECT_EQ(sentCount(), 0u);
  Director::getInstance()->replaceScene(TransitionFade::create(0.15f, scene.get()));
  // Long enough for the 0.15 second fade to finish, so that the scene has become the current
  // receiver.
  engine.advance(0.5);
  ASSERT_EQ(MessageReciver::Reciver, scene.get());
  EXPECT_EQ(sentCount(), 1u);
  EXPECT_EQ(scene->redraws, 1);
  // The handler is registered by message id and not by tag, so success 1 counts as well as any
  // other.
  deliverSuccess(1);
  EXPECT_EQ(scene->answers, 1);
}

// lastingOnScene ties the effect to the scene instead of the PendingRequest. In the first block
// the wait is destroyed and the effect still runs; in the second the scene is switched before the
// answer, so the counter stays at 1.
TEST_F(PendingRequestTest, AnEffectLivingOnTheSceneOutlivesThePopupButNotTheScene) {
  connect();
  int switches = 0;
  auto effect = [&switches](SceneBase&, Outcome o, Message*) { switches += o == Outcome::Answered ? 1 : 0; };
  {
    PendingRequest wait;
    ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5), {}, SceneBase::lastingOnScene(effect)));
  }
  deliverSuccess(5);
  EXPECT_EQ(switches, 1);

  {
    PendingRequest wait;
    ASSERT_TRUE(wait.send(request(), AwaitedAnswer().success(5), {}, SceneBase::lastingOnScene(effect)));
  }
  switchScene();
  engine.advance(0.1);
  deliverSuccess(5);
  EXPECT_EQ(switches, 1);
}

}  // namespace
