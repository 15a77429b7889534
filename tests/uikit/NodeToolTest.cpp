/*
 * Checks the small NodeTool builders that make labels, pictures, coloured layers and buttons, add
 * them to a parent if one is given and hand them back. The fixture turns on placeholder frames, so
 * a picture name resolves without real artwork; the test for missing pictures turns them off
 * again. Two geometry checks cover the four mirrored corner pieces, and a last one covers the
 * index rule for lists shown newest or last item first.
 */
#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstddef>

#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "support/WidgetHarness.h"
#include "uikit/NodeTool.h"

namespace {

using platform::Color3B;
using platform::Color4B;
using platform::Rect;
using platform::Size;
using platform::Vec2;

class NodeToolTest : public testing_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The cache is a singleton, so this switch outlives the test unless TearDown turns it off
    // again; left on, it would hide missing frames from later tests.
    platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  }
  void TearDown() override {
    platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
    WidgetTest::TearDown();
  }
};

TEST_F(NodeToolTest, LabelKindPicksTheFontAndTheColourIsTheTextColour) {
  struct Case {
    int kind;
    const char* font;
    bool ttf;
  };
  // Kind 1 takes the system font, while 2 and 0 both take the TTF file. The two families are
  // created in different ways, hence the separate isTTF check.
  for (const Case& c : {Case{1, "DroidSansFallback", false}, Case{2, "fonts/SIMLI.TTF", true},
                        Case{0, "fonts/SIMLI.TTF", true}}) {
    SCOPED_TRACE(c.kind);
    platform::Label* label = NodeTool::addLabel(c.kind, "帮派", Color4B(76, 27, 18, 255), 22, Vec2(0.0f, 0.5f),
                                                Vec2(20.0f, 350.0f), scene());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), scene());
    EXPECT_EQ(label->getFontName(), c.font);
    EXPECT_EQ(label->isTTF(), c.ttf);
    EXPECT_EQ(label->getFontSize(), 22.0f);
    EXPECT_EQ(label->getTextColor(), Color4B(76, 27, 18, 255));
    // No fixed dimensions: the label grows with its text and does not wrap.
    EXPECT_EQ(label->getDimensions(), Size::ZERO);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(label->getPosition(), Vec2(20.0f, 350.0f));
  }
}

TEST_F(NodeToolTest, BuildersWithoutParentStayDetached) {
  // A null parent is allowed: the node is still built with its size, anchor and position, and
  // adding it to a tree is left to the caller.
  platform::Label* label = NodeTool::addLabel(1, "x", Color4B::WHITE, 20, Vec2::ZERO, Vec2::ZERO, nullptr);
  platform::Sprite* sprite = NodeTool::addSprite("a.png", Vec2::ZERO, Vec2::ZERO, nullptr);
  platform::Node* node = NodeTool::addNode(Size(10.0f, 20.0f), Vec2(0.5f, 0.5f), Vec2(3.0f, 4.0f), nullptr);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(label->getParent(), nullptr);
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(node->getContentSize(), Size(10.0f, 20.0f));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(node->getPosition(), Vec2(3.0f, 4.0f));
}

TEST_F(NodeToolTest, PicturesTakeFrameSizeAnchorAndPosition) {
  platform::Sprite* sprite = NodeTool::addSprite("imgEquipLock.png", Vec2(0.0f, 0.0f), Vec2(46.0f, 200.0f), scene());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFrameName(), "imgEquipLock.png");
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(sprite->getParent(), scene());

  platform::Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg43.png", Rect(30, 30, 1, 1), Size(417.0f, 380.0f),
                                                            Vec2(0.5f, 1.0f), Vec2(360.0f, 900.0f), scene());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getFrameName(), "imgBg43.png");
  // The cap insets must survive the resize to 417 by 380, since they say which part of the frame
  // stretches and which keeps its size.
  EXPECT_EQ(frame->getCapInsets(), Rect(30, 30, 1, 1));
  EXPECT_EQ(frame->getContentSize(), Size(417.0f, 380.0f));
  EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 1.0f));
  EXPECT_EQ(frame->getPosition(), Vec2(360.0f, 900.0f));

  platform::LayerColor* layer =
      NodeTool::addLayerColor(Color4B(0, 0, 0, 120), 576.0f, 180.0f, Vec2(10.0f, 20.0f), scene());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getColor4B(), Color4B(0, 0, 0, 120));
  EXPECT_EQ(layer->getContentSize(), Size(576.0f, 180.0f));
  EXPECT_EQ(layer->getPosition(), Vec2(10.0f, 20.0f));
  EXPECT_EQ(layer->getParent(), scene());
}

TEST_F(NodeToolTest, MissingPicturesGiveNullAndAddNothing) {
  // Undoes the fixture's setting so that "absent.png" really has no frame. The second switch-off
  // in TearDown does no harm.
  platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
  const size_t before = scene()->getChildrenCount();
  EXPECT_EQ(NodeTool::addSprite("absent.png", Vec2::ZERO, Vec2::ZERO, scene()), nullptr);
  EXPECT_EQ(NodeTool::addScale9Sprite("absent.png", Rect::ZERO, Size(10, 10), Vec2::ZERO, Vec2::ZERO, scene()),
            nullptr);
  EXPECT_EQ(NodeTool::addBtn(nullptr, "absent.png", Size(10, 10), Vec2::ZERO, Vec2::ZERO, scene()), nullptr);
  // Returns nothing, so the child count compared below is the only sign that it added no piece.
  // The same count shows that the builders above left no half-made node behind.
  NodeTool::addFourFlower("absent.png", Rect::ZERO, 100, 0, 0, 100, scene(), Color3B::WHITE);
  EXPECT_EQ(scene()->getChildrenCount(), before);
}

TEST_F(NodeToolTest, ButtonTakesCaptionAndFixedSizeAndPresses) {
  platform::Label* caption = platform::Label::createWithTTF("确认", "fonts/SIMLI.TTF", 28.0f);
  platform::ControlButton* button = NodeTool::addBtn(caption, "jmUpBtn01.png", Size(153.0f, 52.0f),
                                                     Vec2(0.5f, 0.5f), Vec2(360.0f, 640.0f), scene());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getCurrentTitle(), "确认");
  // The button uses the very label it was given, not a copy of its text, so the font set on the
  // caption is kept.
  EXPECT_EQ(button->getTitleLabel(), caption);
  EXPECT_EQ(button->getBackgroundSprite()->getFrameName(), "jmUpBtn01.png");
  EXPECT_EQ(button->getContentSize(), Size(153.0f, 52.0f));
  int presses = 0;
  button->addTargetWithActionForControlEvents(
      nullptr, [&presses](platform::Ref*, platform::Control::EventType) { ++presses; },
      platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_TRUE(widgets.press(button));
  EXPECT_EQ(presses, 1);

  platform::ControlButton* bare =
      NodeTool::addBtn(nullptr, "imgBtnClose1.png", Size(80.0f, 80.0f), Vec2(0.5f, 0.5f), Vec2::ZERO, nullptr);
  ASSERT_NE(bare, nullptr);
  // A null caption is accepted and gives an empty title; the size still comes from the argument.
  EXPECT_EQ(bare->getCurrentTitle(), "");
  EXPECT_EQ(bare->getContentSize(), Size(80.0f, 80.0f));
}

// The four pieces grow inwards from the corners and overlap across the middle lines.
TEST_F(NodeToolTest, FourFlowerMirrorsThePiecesIntoTheFrame) {
  platform::Node* parent = platform::Node::create();
  scene()->addChild(parent);
  const Color3B tint(200, 180, 120);
  // The numbers are the top, the bottom, the left and the right edge, in that order: 500, 100, 50,
  // 650.
  NodeTool::addFourFlower("equipFlower.png", Rect(10, 10, 2, 2), 500, 100, 50, 650, parent, tint);
  ASSERT_EQ(parent->getChildrenCount(), 4u);
  // w = 600 / 2 + 2, h = 400 / 2 + 2.
  struct Expected {
    Vec2 position;
    float scaleX, scaleY;
    Rect box;
  };
  // All pieces keep the anchor at their top left, so a negative scale flips a piece about its
  // corner. At x 650 with scale -1 the width of 302 reaches back to 348, while the left piece ends
  // at 50 + 302 = 352. The 2 added to each half thus gives an overlap of 4, across and down alike.
  const Expected expected[] = {
      {Vec2(50, 500), 1, 1, Rect(50, 298, 302, 202)},
      {Vec2(650, 500), -1, 1, Rect(348, 298, 302, 202)},
      {Vec2(50, 100), 1, -1, Rect(50, 100, 302, 202)},
      {Vec2(650, 100), -1, -1, Rect(348, 100, 302, 202)},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The children are compared by index, so the order in which the pieces are added matters: top
    // left, top right, bottom left, bottom right.
    auto* piece = dynamic_cast<platform::Scale9Sprite*>(parent->getChildren()[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getFrameName(), "equipFlower.png");
    EXPECT_EQ(piece->getCapInsets(), Rect(10, 10, 2, 2));
    EXPECT_EQ(piece->getContentSize(), Size(302.0f, 202.0f));
    EXPECT_EQ(piece->getAnchorPoint(), Vec2(0.0f, 1.0f));
    EXPECT_EQ(piece->getPosition(), expected[i].position);
    EXPECT_EQ(piece->getScaleX(), expected[i].scaleX);
    EXPECT_EQ(piece->getScaleY(), expected[i].scaleY);
    EXPECT_EQ(piece->getColor(), tint);
    EXPECT_TRUE(piece->getBoundingBox().equals(expected[i].box));
  }
}

TEST_F(NodeToolTest, FourFlowerHalvesOddSpansDownward) {
  platform::Node* parent = platform::Node::create();
  NodeTool::addFourFlower("equipFlower.png", Rect::ZERO, 301, 0, 0, 101, parent, Color3B::WHITE);
  ASSERT_EQ(parent->getChildrenCount(), 4u);
  // Whole-number halves: 101 / 2 = 50 and 301 / 2 = 150, then 2 more each, giving 52 by 152. The
  // overlap makes up for the lost half unit.
  EXPECT_EQ(parent->getChildren()[0]->getContentSize(), Size(52.0f, 152.0f));
  NodeTool::addFourFlower("equipFlower.png", Rect::ZERO, 100, 0, 0, 100, nullptr, Color3B::WHITE);  // no parent: no-op
}

// Row and index are signed because -1 is a valid input here and also the answer for a refused row;
// the count cannot be negative.
struct ReversedRow {
  size_t count;
  ssize_t row;
  ssize_t index;
};

// Tables ask only for rows they hold, so the rows outside the list are seen nowhere but here.
TEST(NodeToolLastFirstIndexTest, CountsFromTheLastItemAndRefusesRowsOutsideTheList) {
  // For 3 items the index is 3 - 1 - row, so row 0 gives 2 and row 2 gives 0. Row 3 is one past
  // the end, and row -1 would compute to 3, outside the list, so both must give -1. An empty list
  // has no valid row, not even 0.
  const ReversedRow cases[] = {{3, 0, 2}, {3, 1, 1}, {3, 2, 0}, {1, 0, 0}, {3, 3, -1}, {3, -1, -1}, {0, 0, -1}};
  for (const ReversedRow& c : cases) {
    EXPECT_EQ(NodeTool::lastFirstIndex(c.count, c.row), c.index) << "count " << c.count << ", row " << c.row;
  }
}

}  // namespace
