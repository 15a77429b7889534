/*
 * Opens small popups on a test scene in a 720 x 1280 window, sends touches and lets engine time
 * pass, then checks PopUI's stacking, layout, closing and message handlers. Closing has two
 * stages: the mask and the close callback are dealt with at once, while the popup itself leaves
 * the scene after a short delay. Tests therefore call settle() or advance the engine before they
 * look at the parent, and hold a RefPtr where they read a popup after its removal. The last tests
 * cover handlers, which must leave the receiver they were registered on and must not touch one
 * that may be gone.
 */
#include <gtest/gtest.h>

#include "net/MessageReciver.h"
#include "platform/engine/Director.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ByteBuf.h"
#include "protocol/Message.h"
#include "support/UiHarness.h"
#include "uikit/PopUI.h"
#include "uikit/UIMaskLayer.h"

using namespace platform;
using testing_support::UiTest;
using testing_support::UiTestScene;

namespace {

// A 400 x 300 board centred on the 720 x 1280 window: x 160..560, y 490..790.
class BoardPopup : public PopUI {
 public:
  static BoardPopup* create() { return createWithInit<BoardPopup>(); }

  Size getSize() override { return Size(400, 300); }

  // These helpers and the using declarations below open up PopUI's inner state, so that tests can
  // set the switches directly.
  void showCloseButton() { m_CloseButton->setVisible(true); }
  void setCloseButtonCloses(bool closes) { m_CloseButtonCloses = closes; }
  void setClosedByAction(bool byAction) { m_ClosedByAction = byAction; }
  using PopUI::registerMsgHandle;
  using PopUI::uniqueKey;
};

// A distinct type below BoardPopup, which lets a search by type pass over a plain BoardPopup lying
// on top.
class OtherPopup : public BoardPopup {
 public:
  static OtherPopup* create() { return createWithInit<OtherPopup>(); }
};

// Carries no payload. The tests hand it straight to a receiver's recv, so the read and write
// methods are there just to complete the Message interface.
class ProbeMessage : public Message {
 public:
  static constexpr int32_t kId = 999001;
  int read_from(ByteBuf&) override { return 1; }
  int write_to(ByteBuf&) override { return 1; }
  int32_t getId() const override { return kId; }
  const char* getName() const override { return "ProbeMessage"; }
};

class PopUITest : public UiTest {};

// The first popup gets 200 and the following ones go 100 above the highest tag in use. Tag and
// z-order are the same number, so the newest popup is drawn on top.
TEST_F(PopUITest, PopupsStackAboveEachOtherWithZEqualToTag) {
  BoardPopup* first = ui.open(BoardPopup::create());
  BoardPopup* second = ui.open(BoardPopup::create());
  BoardPopup* third = ui.open(BoardPopup::create());
  EXPECT_EQ(first->getTag(), 200);
  EXPECT_EQ(first->getLocalZOrder(), 200);
  EXPECT_EQ(second->getTag(), 300);
  EXPECT_EQ(second->getLocalZOrder(), 300);
  EXPECT_EQ(third->getTag(), 400);
  EXPECT_EQ(third->getLocalZOrder(), 400);
  EXPECT_EQ(PopUI::getPopUI<PopUI*>(), third);

  // The next one goes above the highest tag, not above the count.
  third->setTag(700);
  // 700 + 100 = 800. Going by the number of open popups would have given 500.
  EXPECT_EQ(ui.open(BoardPopup::create())->getTag(), 800);
}

// The second popup lies above at 300. Calling show() on the lower one must neither raise it nor
// start its pop animation again, hence no running actions and a scale of 1.
TEST_F(PopUITest, ShowingAShownPopupChangesNothing) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  ui.open(BoardPopup::create());
  EXPECT_EQ(popup->show(), popup);
  EXPECT_EQ(popup->getTag(), 200);
  EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
}

TEST_F(PopUITest, PopsInAndOutAroundItsScale) {
  BoardPopup* popup = BoardPopup::create();
  popup->setScale(0.8f);
  // The mask is a child of the popup and shrinks with it, so it carries the inverse scale: 1 / 0.8
  // = 1.25, and 0.8 x 1.25 = 1 on screen.
  EXPECT_FLOAT_EQ(popup->getMask()->getScaleX(), 1.25f);
  popup->show();
  engine.advance(0.05);
  // The pop overshoots to 1.1 times the popup's own scale: 0.8 x 1.1 = 0.88 after 0.05 seconds. By
  // 0.15 seconds it is back at 0.8, not at 1.
  EXPECT_NEAR(popup->getScaleX(), 0.88f, 0.01f);
  engine.advance(0.1);
  EXPECT_FLOAT_EQ(popup->getScaleX(), 0.8f);

  // The mask still covers the window exactly, and the board stays centred.
  const Rect mask = popup->getMask()->getNodeToWorldTransform().applyToRect(
      Rect(Vec2::ZERO, popup->getMask()->getContentSize()));
  EXPECT_NEAR(mask.getMinX(), 0.0f, 0.01f);
  EXPECT_NEAR(mask.getMinY(), 0.0f, 0.01f);
  EXPECT_NEAR(mask.getMaxX(), 720.0f, 0.01f);
  EXPECT_NEAR(mask.getMaxY(), 1280.0f, 0.01f);
  const Vec2 boardCentre = testing_support::WidgetHarness::centreOf(popup->getBackgroundNode());
  EXPECT_NEAR(boardCentre.x, 360.0f, 0.01f);
  EXPECT_NEAR(boardCentre.y, 640.0f, 0.01f);
}

TEST_F(PopUITest, BuildsBoardMaskAndHiddenCloseButton) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  EXPECT_EQ(popup->getContentSize(), Size(400, 300));
  auto* board = dynamic_cast<Scale9Sprite*>(popup->getBackgroundNode());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getFrameName(), "imgPopupBoard.png");
  EXPECT_EQ(board->getCapInsets(), Rect(22, 88, 3, 3));
  // Centred in the window: (720 - 400) / 2 = 160 and (1280 - 300) / 2 = 490.
  EXPECT_EQ(popup->getBoundBox(), Rect(160, 490, 400, 300));
  // No title: the plate is not used.
  EXPECT_EQ(popup->getTitleBgNode(), nullptr);

  UIMaskLayer* mask = popup->getMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), popup);
  EXPECT_EQ(mask->getTag(), UIMaskLayer::MASK_TAG);
  // The negative z-order puts the mask behind the popup's other content, while the close button at
  // 10000 stays in front of it.
  EXPECT_EQ(mask->getLocalZOrder(), -10);
  EXPECT_EQ(mask->getColor(), Color3B(0, 0, 0));
  // The opacity is read after half a second, by which time it must have reached 150.
  engine.advance(0.5);
  EXPECT_EQ(mask->getOpacity(), 150);

  ControlButton* close = popup->getCloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getTag(), -1);
  EXPECT_EQ(close->getLocalZOrder(), 10000);
  EXPECT_FALSE(close->isVisible());
  EXPECT_EQ(close->getBackgroundSprite()->getFrameName(), "ssBtn.png");
  // Inside the board's top-right corner (placeholder frames are 64 x 64).
  EXPECT_EQ(close->getPosition(), Vec2(560 - 32, 790 - 32));
}

TEST_F(PopUITest, TitleSitsOnItsPlateAtTheTopOfTheBoard) {
  class TitledPopup : public BoardPopup {
   public:
    static TitledPopup* create() { return createWithInit<TitledPopup>(); }
    Node* getTitle() override { return Sprite::createWithSpriteFrameName("titleText.png"); }
  };
  TitledPopup* popup = ui.open(TitledPopup::create());
  Node* plate = popup->getTitleBgNode();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->getParent(), popup);
  // Centred on the window's x of 360, and 16 points below the board's top edge at 790.
  EXPECT_EQ(plate->getPosition(), Vec2(360, 790 - 16));
  ASSERT_NE(popup->getTitleNode(), nullptr);
  EXPECT_EQ(popup->getTitleNode()->getParent(), plate);
  // Relative to the plate, whose placeholder frame is 64 x 64: the middle is (32, 32), and the
  // title sits 8 points below it.
  EXPECT_EQ(popup->getTitleNode()->getPosition(), Vec2(32, 32 - 8));
}

TEST_F(PopUITest, RelativeChildrenArePlacedFromTheBoardCorner) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  Node* child = Node::create();
  child->setPosition(Vec2(10, 20));
  popup->addChild(child, true);
  // The board's corner is at (160, 490), so (10, 20) becomes (170, 510). With the flag set to
  // false, as further down, the position is taken as it is.
  EXPECT_EQ(child->getPosition(), Vec2(170, 510));
  popup->setChildPos(child, Vec2(0, 0), true);
  EXPECT_EQ(child->getPosition(), Vec2(160, 490));
  popup->setChildPos(child, Vec2(5, 5), false);
  EXPECT_EQ(child->getPosition(), Vec2(5, 5));

  popup->setBackgroundSize(Size(100, 100));
  EXPECT_EQ(popup->getBackgroundNode()->getContentSize(), Size(100, 100));
  // Resizing the background changes the drawn node alone; the board size keeps coming from
  // getSize().
  EXPECT_EQ(popup->getBoardSize(), Size(400, 300));
}

TEST_F(PopUITest, TapsCloseByTheTwoSwitches) {
  struct Case {
    bool blankClose;
    bool formClose;
    bool onBoard;
    bool closes;
  };
  // The blank switch decides for taps outside the board and the form switch for taps on it. With
  // blank on and form off, an outside tap closes and a tap on the board does not; with blank off
  // and form on it is the other way round.
  const Case cases[] = {
      {true, false, false, true},   {true, false, true, false},  {false, false, false, false},
      {false, true, true, true},    {true, true, true, true},    {false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blank " << c.blankClose << " form " << c.formClose << " on board "
                                    << c.onBoard);
    BoardPopup* popup = ui.open(BoardPopup::create());
    // Keeps the popup alive after removal, so that getParent() can be read.
    RefPtr<BoardPopup> hold(popup);
    popup->setPressBlankClose(c.blankClose);
    popup->setPressFormClose(c.formClose);
    if (c.onBoard) {
      ui.tapOnBoard(popup);
    } else {
      ui.tapOutsideBoard(popup);
    }
    ui.settle();
    EXPECT_EQ(popup->getParent() == nullptr, c.closes);
    // A case that leaves its popup open has to close it here, or it would lie under the popup of
    // the next case.
    if (popup->getParent() != nullptr) {
      popup->closeLayer();
      ui.settle();
    }
  }
}

TEST_F(PopUITest, ADragIsNoTapAndKeepsThePopupOpenUntilTheReset) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  engine.drag(Vec2(10, 10), Vec2(10, 15), 5);  // 5 points: a drag
  // The dragged touch is still counted after it lifts. The tap that follows is therefore not seen
  // as the last finger leaving, and the popup stays.
  EXPECT_EQ(popup->getTouchCount(), 1);
  ui.tapOutsideBoard(popup);
  ui.settle();
  EXPECT_NE(popup->getParent(), nullptr) << "the dragged touch still counts until the reset";

  engine.advance(2.0);  // the periodic reset
  EXPECT_EQ(popup->getTouchCount(), 0);
  RefPtr<BoardPopup> hold(popup);
  // The square root of 3 x 3 + 3 x 3 is about 4.24, so the limit between tap and drag lies above
  // that and at most at 5.
  engine.drag(Vec2(10, 10), Vec2(13, 13), 5);  // about 4.2 points: still a tap
  ui.settle();
  EXPECT_EQ(popup->getParent(), nullptr);
}

// Both touches start outside the board. Lifting the first leaves one still down, so the popup
// waits for the second.
TEST_F(PopUITest, TwoFingersCloseOnlyWhenTheLastLifts) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  RefPtr<BoardPopup> hold(popup);
  engine.press(Vec2(10, 10), 0);
  engine.press(Vec2(20, 10), 1);
  engine.release(0);
  ui.settle();
  EXPECT_NE(popup->getParent(), nullptr);
  engine.release(1);
  ui.settle();
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopUITest, TheMaskSwallowsTouchesMeantForTheSceneBelow) {
  int pressed = 0;
  ControlButton* below = ControlButton::create("below", "DroidSansFallback", 30);
  // (50, 50) lies outside the board, which starts at x 160, so nothing but the mask covers this
  // button.
  below->setPosition(Vec2(50, 50));
  below->addTargetWithActionForControlEvents(nullptr, [&](Ref*, Control::EventType) { ++pressed; },
                                             Control::EventType::TOUCH_UP_INSIDE);
  uiScene()->addChild(below);
  BoardPopup* popup = ui.open(BoardPopup::create());
  // Keeps the press from closing the popup, so the mask stays in place throughout.
  popup->setPressBlankClose(false);
  ui.widgets().press(below);
  EXPECT_EQ(pressed, 0);
}

TEST_F(PopUITest, CloseButtonClosesOnlyWhenShownAndAllowed) {
  BoardPopup* popup = ui.open(BoardPopup::create());
  RefPtr<BoardPopup> hold(popup);
  EXPECT_FALSE(ui.pressClose(popup)) << "hidden";

  popup->showCloseButton();
  popup->setCloseButtonCloses(false);
  // The press does reach the visible button and reports true; the switch just stops it from
  // closing the popup.
  EXPECT_TRUE(ui.pressClose(popup));
  ui.settle();
  EXPECT_NE(popup->getParent(), nullptr);

  popup->setCloseButtonCloses(true);
  EXPECT_TRUE(ui.pressClose(popup));
  ui.settle();
  EXPECT_EQ(popup->getParent(), nullptr);
}

// The callback runs inside closeLayer() and receives the m_ClosedByAction value set before.
// Removal falls between 0.05 and 0.15 seconds after the close, and until then the popup still
// counts as showing.
TEST_F(PopUITest, ClosingDropsTheMaskAtOnceAndThePopupAfterADelay) {
  for (bool byAction : {false, true}) {
    BoardPopup* popup = ui.open(BoardPopup::create());
    RefPtr<BoardPopup> hold(popup);
    std::vector<bool> calls;
    popup->m_CloseCallback = [&](bool closedByAction) { calls.push_back(closedByAction); };
    popup->setClosedByAction(byAction);
    UIMaskLayer* mask = popup->getMask();
    popup->closeLayer();
    EXPECT_EQ(popup->getMask(), nullptr);
    EXPECT_EQ(popup->getChildByTag(UIMaskLayer::MASK_TAG), nullptr);
    (void)mask;
    EXPECT_EQ(calls, std::vector<bool>{byAction});
    engine.advance(0.05);
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(popup->isShowing());
    engine.advance(0.1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(popup->isShowing());
  }
}

TEST_F(PopUITest, GetPopUIFindsTheTopmostOfAType) {
  EXPECT_EQ(PopUI::getPopUI<PopUI*>(), nullptr);
  OtherPopup* other = ui.open(OtherPopup::create());
  BoardPopup* board = ui.open(BoardPopup::create());
  EXPECT_EQ(PopUI::getPopUI<PopUI*>(), board);
  EXPECT_EQ(PopUI::getPopUI<OtherPopup*>(), other);
  // Listed from bottom to top: other has tag 200 and board 300.
  EXPECT_EQ(testing_support::UiHarness::popups(), (std::vector<PopUI*>{other, board}));
}

TEST_F(PopUITest, HandlersLeaveWithThePopupFromTheReceiverTheyJoined) {
  UiTestScene* sceneA = uiScene();
  BoardPopup* popup = ui.open(BoardPopup::create());
  int calls = 0;
  popup->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++calls; }, popup->uniqueKey("Probe")));
  ProbeMessage probe;
  // Delivered to the scene directly, which leaves the current receiver out of the check.
  sceneA->recv(&probe);
  EXPECT_EQ(calls, 1);

  // Another receiver becomes current while the popup is still open on scene A.
  RefPtr<UiTestScene> sceneB(UiTestScene::create());
  int otherCalls = 0;
  sceneB->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++otherCalls; }, popup->uniqueKey("Probe")));
  // From here on the current receiver is not the one the popup registered on. The popup has to
  // remember scene A; cleaning up whatever is current would take scene B's entry, which has the
  // same key.
  MessageReciver::Reciver = sceneB.get();

  popup->closeLayer();
  ui.settle();
  sceneA->recv(&probe);
  EXPECT_EQ(calls, 1) << "removed from scene A";
  sceneB->recv(&probe);
  EXPECT_EQ(otherCalls, 1) << "scene B's entry is not the popup's to remove";
  // The current receiver is a static, so it is put back before sceneB goes away.
  MessageReciver::Reciver = sceneA;
}

// Scene and popup both register for the same message without naming a key. Removing the popup's
// handler must not take the scene's along, so the popup's needs a key of its own.
TEST_F(PopUITest, KeylessHandlersGetTheirOwnKeyAndSparesTheScenesOwn) {
  UiTestScene* scene = uiScene();
  int sceneCalls = 0;
  scene->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++sceneCalls; }));
  BoardPopup* popup = ui.open(BoardPopup::create());
  popup->registerMsgHandle(MessageHandle(ProbeMessage::kId, [](Message*) {}));
  popup->closeLayer();
  ui.settle();
  ProbeMessage probe;
  scene->recv(&probe);
  EXPECT_EQ(sceneCalls, 1);
}

// A receiver that is no scene: the popup can only know it alive while it is current.
class PlainReceiver final : public GameMsgRecver {
 public:
  // Empty on purpose: the handlers registered on the receiver are still run by recv, as the last
  // test shows.
  void onReciveMsg(Message*) override {}
};

TEST_F(PopUITest, AReceiverThatDiedFirstIsLeftAlone) {
  ProbeMessage probe;
  // A scene that left the screen but still lives loses the popup's entry.
  {
    RefPtr<UiTestScene> kept(uiScene());
    int calls = 0;
    // This popup is never shown, so the RefPtr and the autorelease pool hold it alone. Clearing
    // one and letting a frame pass destroys it, and its handlers are taken off without any
    // closeLayer().
    RefPtr<BoardPopup> popup(BoardPopup::create());
    popup->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++calls; }, popup->uniqueKey("Probe")));
    switchScene();
    engine.frame();
    popup = nullptr;
    engine.frame();  // the autorelease pool lets go too
    kept->recv(&probe);
    EXPECT_EQ(calls, 0) << "a living scene is cleaned even when it is no longer current";
  }
  // A plain receiver that is no longer current may be gone: it is not touched.
  {
    PlainReceiver plain;
    GameMsgRecver* const current = MessageReciver::Reciver;
    MessageReciver::Reciver = &plain;
    int calls = 0;
    RefPtr<BoardPopup> popup(BoardPopup::create());
    popup->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++calls; }, popup->uniqueKey("Probe")));
    // The plain receiver stops being current before the popup dies, which is the state in which
    // the popup can't tell whether it still exists.
    MessageReciver::Reciver = current;
    popup = nullptr;
    engine.frame();
    // The handler is still registered although its popup is gone. It may run because it captures
    // nothing but the local counter.
    plain.recv(&probe);
    EXPECT_EQ(calls, 1) << "left alone";
  }
  // The scene the popup registered on is destroyed first; a scene that comes later with an entry
  // under the same key keeps it, and the dead one is not touched (the address sanitizer sees that).
  {
    RefPtr<BoardPopup> popup(BoardPopup::create());
    popup->registerMsgHandle(MessageHandle(ProbeMessage::kId, [](Message*) {}, popup->uniqueKey("Probe")));
    // No RefPtr holds the old scene here, unlike in the first block, so the switch destroys it
    // while the popup still has an entry there.
    UiTestScene* next = switchScene();
    engine.frame();
    int nextCalls = 0;
    next->registerMsgHandle(MessageHandle(ProbeMessage::kId, [&](Message*) { ++nextCalls; }, popup->uniqueKey("Probe")));
    popup = nullptr;
    engine.frame();
    next->recv(&probe);
    EXPECT_EQ(nextCalls, 1);
  }
}

}  // namespace
