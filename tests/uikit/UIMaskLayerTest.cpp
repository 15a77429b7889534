/*
 * Checks the dark layer behind popups: how it is created, faded in and out, and how it treats
 * touches. A mask is made for a parent node but joins it only in show, and after a fading close it
 * stays attached until the fade is over. Added straight to a node, it takes that node as its
 * parent and skips the fade. Touch tests go through a real popup, because the tap callbacks are
 * tied to one.
 */
#include <gtest/gtest.h>

#include "platform/engine/ActionInterval.h"
#include "support/UiHarness.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "uikit/PopUI.h"
#include "uikit/UIMaskLayer.h"

using namespace platform;
using testing_support::UiTest;

namespace {

class UIMaskLayerTest : public UiTest {};

TEST_F(UIMaskLayerTest, CreateReusesTheParentsMask) {
  Node* parent = Node::create();
  uiScene()->addChild(parent);
  UIMaskLayer* mask = UIMaskLayer::create(parent, true, 150, -1);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), nullptr) << "not attached before show";
  EXPECT_EQ(mask->getMaskZOrder(), -10) << "-1 keeps the default";
  mask->show(0.5f);
  // The other settings do not matter here: the parent already has a mask, and that one is
  // returned.
  EXPECT_EQ(UIMaskLayer::create(parent, false, 10, 3), mask);
}

TEST_F(UIMaskLayerTest, IsBlackWholeWindowAndFadesToItsOpacity) {
  Node* parent = Node::create();
  uiScene()->addChild(parent);
  UIMaskLayer* mask = UIMaskLayer::create(parent, false, 200, 5);
  EXPECT_EQ(mask->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(mask->getOpacity(), 0);
  EXPECT_EQ(mask->getContentSize(), Size(720, 1280));
  EXPECT_EQ(mask->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(mask->getTag(), UIMaskLayer::MASK_TAG);

  mask->show(1.0f);
  EXPECT_EQ(mask->getParent(), parent);
  EXPECT_EQ(mask->getLocalZOrder(), 5);
  // Halfway through the one-second fade the opacity lies between the ends; after 1.1 s it has
  // reached 200.
  engine.advance(0.5);
  EXPECT_GT(mask->getOpacity(), 0);
  EXPECT_LT(mask->getOpacity(), 200);
  engine.advance(0.6);
  EXPECT_EQ(mask->getOpacity(), 200);
  mask->show(1.0f);  // already shown
  // A second show starts no new fade.
  EXPECT_EQ(mask->getNumberOfRunningActions(), 0u);
}

TEST_F(UIMaskLayerTest, CloseFadesOutOrLeavesAtOnce) {
  Node* parent = Node::create();
  uiScene()->addChild(parent);
  UIMaskLayer* slow = UIMaskLayer::create(parent, false, 150, -1);
  slow->show(0.0f);
  engine.frame();
  // The reference keeps the mask alive once its parent lets go of it, so it can still be examined
  // after the removal.
  RefPtr<UIMaskLayer> hold(slow);
  slow->close(0.5f);
  EXPECT_TRUE(slow->isClosing());
  EXPECT_FALSE(slow->isShown());
  // 0.3 s into a fade of 0.5 s the mask is still attached; at 0.6 s it is gone.
  engine.advance(0.3);
  EXPECT_EQ(slow->getParent(), parent);
  engine.advance(0.3);
  EXPECT_EQ(slow->getParent(), nullptr);
  slow->close(0.5f);  // not shown: nothing
  EXPECT_EQ(slow->getNumberOfRunningActions(), 0u);

  UIMaskLayer* quick = UIMaskLayer::create(parent, false, 150, -1);
  quick->show(0.0f);
  RefPtr<UIMaskLayer> holdQuick(quick);
  // So short a fade is skipped: the mask has left its parent before any frame runs.
  quick->close(0.01f);
  EXPECT_EQ(quick->getParent(), nullptr);
}

TEST_F(UIMaskLayerTest, AddedDirectlyItTakesItsParentAndJumpsToItsOpacity) {
  // The newbie guide's way: no callbacks, added by the overlay itself.
  UIMaskLayer* mask = UIMaskLayer::create(nullptr, true, 120, -1);
  uiScene()->addChild(mask);
  EXPECT_TRUE(mask->isShown());
  EXPECT_EQ(mask->getParentNode(), uiScene());
  EXPECT_EQ(mask->getOpacity(), 120);
  // It swallows, but without a popup parent no tap callback is asked for.
  int below = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) { ++below; return true; };
  // The listener counts the taps that get past the mask, so 0 means that the mask kept the tap.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  engine.tap(100, 100);
  EXPECT_EQ(below, 0);
}

// The least a popup needs, a size, to give the mask a popup parent.
class PlainPopup : public PopUI {
 public:
  static PlainPopup* create() { return createWithInit<PlainPopup>(); }
  Size getSize() override { return Size(200, 200); }
};

TEST_F(UIMaskLayerTest, ATouchThatMovedFivePointsIsNoTap) {
  struct Case {
    Vec2 to;
    bool tap;
  };
  // The straight-line distance decides: 4.9 is still a tap and 5 is not. (103, 104) moves 3 and 4,
  // which makes 5, so measuring each axis alone would wrongly pass it.
  const Case cases[] = {{Vec2(100, 100), true}, {Vec2(104.9f, 100), true}, {Vec2(105, 100), false},
                        {Vec2(103, 104), false}, {Vec2(100, 300), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y);
    PlainPopup* popup = ui.open(PlainPopup::create());
    int began = 0;
    int ended = 0;
    popup->getMask()->setOnTapBegan([&](Touch*, Event*) { ++began; });
    popup->getMask()->setOnTapEnded([&](Touch*, Event*) { ++ended; });
    engine.drag(Vec2(100, 100), c.to, 4);
    // The beginning is reported even when the touch turns into a drag; only the end is held back.
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, c.tap ? 1 : 0);
    popup->closeLayer();
    ui.settle();
  }
}

}  // namespace
