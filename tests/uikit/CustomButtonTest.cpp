/*
 * Sends presses, moves, releases and cancels to a CustomButton and checks its scale and click
 * count, then its label handling and the control buttons built by createControlButton. The touch
 * tests share placeButton(), which puts a 64 by 64 picture on the running scene and counts
 * callbacks in the fixture.
 */
#include <gtest/gtest.h>

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "support/UiHarness.h"
#include "uikit/CustomButton.h"

using namespace platform;
using testing_support::UiTest;

namespace {

class CustomButtonTest : public UiTest {
 protected:
  CustomButton* placeButton() {
    // Relies on the placeholder frames that the base fixture turns on: without a frame for this
    // name the result would be null and the next line would crash.
    CustomButton* button = CustomButton::createWithSprite("btnHome.png", Vec2(0.5f, 0.5f));
    button->setPosition(Vec2(300, 300));  // picture 268..332 both ways
    button->m_Callback = [this]() { ++clicks; };
    uiScene()->addChild(button);
    return button;
  }
  int clicks = 0;
};

TEST_F(CustomButtonTest, ShrinksWhilePressedAndActsOnRelease) {
  CustomButton* button = placeButton();
  engine.press(Vec2(300, 300));
  engine.advance(0.15);
  // The scale is read after 0.15 s, once the shrink has reached its end. The count must still be 0
  // here because the action belongs to the release.
  EXPECT_FLOAT_EQ(button->getScaleX(), 0.9f);
  EXPECT_EQ(clicks, 0);
  engine.release();
  EXPECT_EQ(clicks, 1);
  engine.advance(0.15);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  EXPECT_TRUE(ui.press(button));
  EXPECT_EQ(clicks, 2);
}

TEST_F(CustomButtonTest, ReleasedOutsideOrCancelledItOnlyGrowsBack) {
  CustomButton* button = placeButton();
  engine.press(Vec2(300, 300));
  // The picture ends at x = 332, so the finger is 68 units past its edge when it lifts.
  engine.move(Vec2(400, 300));
  engine.release();
  engine.advance(0.15);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);

  engine.press(Vec2(300, 300));
  engine.advance(0.15);
  engine.cancel();
  engine.advance(0.15);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);

  engine.tap(Vec2(200, 200));  // not on the picture
  EXPECT_EQ(clicks, 0);
}

TEST_F(CustomButtonTest, ADisabledButtonNeitherShrinksNorActs) {
  CustomButton* button = placeButton();
  button->m_Enabled = false;
  engine.press(Vec2(300, 300));
  engine.advance(0.15);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  engine.release();
  EXPECT_EQ(clicks, 0);
}

TEST_F(CustomButtonTest, SetLabelReplacesThePicturesChildren) {
  CustomButton* button = placeButton();
  // A plain child goes in first, so the count of 1 below proves that setLabel removed it and did
  // not just add the label.
  button->getSprite()->addChild(Node::create());
  Label* label = Label::createWithSystemFont("首页", "DroidSansFallback", 20);
  button->setLabel(label);
  ASSERT_EQ(button->getSprite()->getChildrenCount(), 1u);
  EXPECT_EQ(label->getParent(), button->getSprite());
  // The middle of the 64 by 64 picture, in the picture's own coordinates.
  EXPECT_EQ(label->getPosition(), Vec2(32, 32));
  button->setLabel(nullptr);
  EXPECT_EQ(button->getSprite()->getChildrenCount(), 0u);
}

TEST_F(CustomButtonTest, MissingPictureGivesNoButton) {
  // While placeholders are on, a frame exists even for an unknown name, so they are turned off to
  // make the picture really missing. The next SetUp turns them on again.
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
  EXPECT_EQ(CustomButton::createWithSprite("missing.png", Vec2(0, 0)), nullptr);
}

TEST_F(CustomButtonTest, CreateControlButtonBuildsOnlyTheStatesGiven) {
  int pressed = 0;
  ControlButton* only = createControlButton("btnOk.png", nullptr, nullptr, nullptr,
                                            [&](Ref*, Control::EventType) { ++pressed; }, Size(), true, 7, 1.0f, 1.0f);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->getTag(), 7);
  EXPECT_TRUE(only->getZoomOnTouchDown());
  EXPECT_FALSE(only->doesAdjustBackgroundImage());
  Scale9Sprite* normal = only->getBackgroundSpriteForState(Control::State::NORMAL);
  // States without a picture of their own hand back the very same sprite as the normal state, not
  // a copy.
  EXPECT_EQ(only->getBackgroundSpriteForState(Control::State::HIGH_LIGHTED), normal);
  EXPECT_EQ(only->getBackgroundSpriteForState(Control::State::DISABLED), normal);
  // An empty size leaves the picture at its natural 64 by 64; the second button passes 200 by 80
  // and gets that instead.
  EXPECT_EQ(normal->getContentSize(), Size(64, 64));

  ControlButton* full = createControlButton("btnOk.png", "btnOkDown.png", "btnOkGrey.png", nullptr, nullptr,
                                            Size(200, 80), false, 8, 1.5f, 0.5f);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getBackgroundSpriteForState(Control::State::HIGH_LIGHTED)->getFrameName(), "btnOkDown.png");
  Scale9Sprite* grey = full->getBackgroundSpriteForState(Control::State::DISABLED);
  EXPECT_EQ(grey->getFrameName(), "btnOkGrey.png");
  EXPECT_EQ(grey->getContentSize(), Size(200, 80));
  // The two factors differ so that swapped axes would be noticed. They act on the sprite's scale
  // and leave its content size at 200 by 80.
  EXPECT_FLOAT_EQ(grey->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(grey->getScaleY(), 0.5f);

  only->setPosition(Vec2(100, 100));
  // The button has to be on the running scene before it can claim a touch.
  uiScene()->addChild(only);
  ASSERT_TRUE(ui.widgets().press(only));
  EXPECT_EQ(pressed, 1);
}

}  // namespace
