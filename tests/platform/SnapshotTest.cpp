/*
 * Draws small scenes into an image and checks single pixels, or counts of coloured pixels, at
 * positions given in scene coordinates. The fixture writes a sprite sheet into a temporary folder
 * and registers its frames; a test then places nodes, takes a picture with shot() and compares.
 * Scene y runs upwards while image rows run down from the top, so positions are converted by the
 * image itself. Unpainted areas read as opaque black, which is why ink means any pixel that isn't
 * black.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"
#include "platform/files/FileUtils.h"
#include "platform/labels/Label.h"
#include "platform/labels/RichText.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/render/SnapshotRecorder.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ScrollView.h"
#include "support/TempDir.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;
using testing_support::TempDir;
using testing_support::writeFixtureFile;

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// Frames of the test sheet (128 x 64): "quad.png" and its copy stored turned in the sheet,
// "quadR.png", both 20 x 20 with a blue top-left, a red bottom-left and a green right half; and
// solid 16 x 16 squares.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>quad.png</key><dict>
      <key>frame</key><string>{{0,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string></dict>
    <key>quadR.png</key><dict>
      <key>frame</key><string>{{32,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{20,20}</string></dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{64,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>green.png</key><dict>
      <key>frame</key><string>{{64,16},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>blue.png</key><dict>
      <key>frame</key><string>{{80,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>white.png</key><dict>
      <key>frame</key><string>{{80,16},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";

// Packs a colour as alpha, red, green, blue from the highest byte down, so kRed becomes
// 0xFFFF0000. The casts come before the shifts because 255 shifted by 24 doesn't fit a signed int.
uint32_t word(const Color4B& c) {
  return (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
         (static_cast<uint32_t>(c.g) << 8) | c.b;
}

// Paints the picture that kSheet describes; the rectangles here and the frames there must change
// together. It returns void because ASSERT_TRUE can only be used in such a function.
void writeSheetPicture(const std::string& path) {
  SnapshotImage sheet(128, 64, Rect(0, 0, 128, 64));
  auto fill = [&sheet](int x0, int y0, int w, int h, const Color4B& c) {
    for (int y = y0; y < y0 + h; ++y) {
      // The pixels lie row by row, so the 128 must equal the sheet's width: (32, 10) is entry
      // 1312.
      for (int x = x0; x < x0 + w; ++x) sheet.pixels()[static_cast<size_t>(y * 128 + x)] = word(c);
    }
  };
  // quad.png as it shows (rows from the top).
  fill(0, 0, 10, 10, kBlue);
  // Rows count downwards here, so the red at row 10 is the quad's bottom left.
  fill(0, 10, 10, 10, kRed);
  fill(10, 0, 10, 20, kGreen);
  // quadR.png turned a quarter: the picture's columns run down the sheet, its top at the right.
  fill(42, 0, 10, 10, kBlue);
  // Picture pixel (x, y) lands at sheet (32 + 19 - y, x). The red bottom left, x 0 to 9 and y 10
  // to 19, therefore fills columns 32 to 41 of rows 0 to 9.
  fill(32, 0, 10, 10, kRed);
  fill(32, 10, 20, 10, kGreen);
  fill(64, 0, 16, 16, kRed);
  fill(64, 16, 16, 16, kGreen);
  fill(80, 0, 16, 16, kBlue);
  fill(80, 16, 16, 16, Color4B(255, 255, 255, 255));
  ASSERT_TRUE(sheet.writePng(path));
}

// The tolerance applies to each channel by itself and absorbs rounding in blending: an expected
// (128, 0, 0, 255) accepts red from 125 to 131 and green up to 3.
bool near(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

std::string show(const Color4B& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// A macro, so that a failure is reported at the test's own line. The arguments are evaluated once
// for the check and again for the message if it fails, so passing shot() directly draws again on a
// failure.
#define EXPECT_PIXEL(image, point, colour)                                                  \
  EXPECT_TRUE(near((image).pixelAt(point), colour))                                         \
      << "at (" << (point).x << "," << (point).y << ") got " << show((image).pixelAt(point)) \
      << " want " << show(colour)

// The node's rectangle on screen.
Rect worldRect(const Node* node) {
  // The content size is unscaled; the node's and its parents' scale and position come in through
  // the transform. A 16 x 16 frame at scale 10 gives a 160 x 160 rectangle.
  return node->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, node->getContentSize()));
}

// Both counts are kept because a test may need to show that something was drawn and also that
// nothing leaked out of its box.
struct InkCount {
  int inside = 0;
  int outside = 0;
};

// Pixels that differ from the black background, inside `box` (widened by a pixel for
// antialiasing) and outside it; `matches` narrows what counts as ink.
InkCount countInk(const SnapshotImage& image, const Rect& box,
                  const std::function<bool(const Color4B&)>& matches = nullptr) {
  InkCount count;
  const int left = image.columnOf(box.getMinX()) - 1;
  const int right = image.columnOf(box.getMaxX()) + 1;
  // Rows run from the top, so the box's highest y gives its first row.
  const int top = image.rowOf(box.getMaxY()) - 1;
  const int bottom = image.rowOf(box.getMinY()) + 1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color4B c = image.pixel(x, y);
      // Alpha plays no part. Pure black is skipped before the matcher is asked, so a matcher for
      // dark ink counts near-black pixels but not (0, 0, 0).
      if (c.r + c.g + c.b == 0) continue;
      // An empty matcher lets all remaining pixels count.
      if (matches && !matches(c)) continue;
      const bool in = x >= left && x <= right && y >= top && y <= bottom;
      ++(in ? count.inside : count.outside);
    }
  }
  return count;
}

// Fixture with a sprite sheet on disk, its frames registered, and a renderer for the scene that
// the base class provides. layer() and sprite() add nodes to that scene; shot() draws it.
class SnapshotTest : public testing_support::WidgetTest {
 protected:
  // The font helpers' fonts stay loaded across the suite.
  static void TearDownTestSuite() { releaseSnapshotFonts(); }

  void SetUp() override {
    WidgetTest::SetUp();
    writeFixtureFile(dir.file("ui/sheet.plist"), kSheet);
    writeSheetPicture(dir.file("ui/sheet.png"));
    // The search path must be in place before the frames are loaded, since the plist is asked for
    // by a relative name, and both sheet files must already be written.
    FileUtils::getInstance()->setSearchPaths({dir.path()});
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/sheet.plist"));
  }
  void TearDown() override {
    // FileUtils is shared between tests, so the path into this test's folder is dropped here.
    FileUtils::getInstance()->setSearchPaths({});
    WidgetTest::TearDown();
  }

  // (x, y) is the lower left corner as long as the caller leaves the anchor alone. Without a
  // parent the layer goes straight into the scene.
  LayerColor* layer(const Color4B& color, float x, float y, float w, float h, Node* parent = nullptr) {
    LayerColor* node = LayerColor::create(color, w, h);
    node->setPosition(x, y);
    (parent != nullptr ? parent : scene())->addChild(node);
    return node;
  }

  // (x, y) is the sprite's centre. At the usual scale of 4 a 20 x 20 frame covers 80 x 80, which
  // leaves room to probe its parts away from blurred edges.
  Sprite* sprite(const std::string& frame, float x, float y, float scale = 4.0f) {
    Sprite* node = Sprite::createWithSpriteFrameName(frame);
    // EXPECT rather than ASSERT, as gtest's fatal checks can't be used in a function that returns
    // a value.
    EXPECT_NE(node, nullptr) << frame;
    if (node == nullptr) return nullptr;
    node->setPosition(x, y);
    node->setScale(scale);
    scene()->addChild(node);
    return node;
  }

  // Draws the scene as it stands without moving time on; a test that needs time to pass advances
  // the engine first.
  SnapshotImage shot() { return renderer.renderRunningScene(); }

  TempDir dir;
  SnapshotRenderer renderer;
};

TEST_F(SnapshotTest, DrawsTheVisibleAreaInZOrderWithoutHiddenNodes) {
  // Three different channel values, so that swapped channels would show.
  layer(Color4B(200, 40, 10, 255), 100, 200, 200, 100);
  LayerColor* hidden = layer(kBlue, 400, 200, 100, 100);
  hidden->setVisible(false);
  LayerColor* hiddenParent = layer(kBlue, 400, 400, 100, 100);
  layer(kGreen, 0, 0, 50, 50, hiddenParent);
  hiddenParent->setVisible(false);
  // Later z on top; a child below z 0 goes under its parent.
  LayerColor* under = layer(kRed, 100, 600, 100, 100);
  LayerColor* over = layer(kGreen, 150, 600, 100, 100);
  // The z values reverse the order of adding: where the two overlap, x 150 to 200, the red layer
  // added first must win.
  under->setLocalZOrder(2);
  over->setLocalZOrder(1);
  // White, so that the child's colour cascades unchanged.
  LayerColor* parent = layer(Color4B(255, 255, 255, 255), 100, 900, 100, 100);
  LayerColor* below = LayerColor::create(kRed, 100, 100);
  // The child spans x 150 to 250 and its parent 100 to 200, so x = 175 shows the parent's white on
  // top and x = 225 the child's red sticking out.
  below->setPosition(50, 0);
  parent->addChild(below, -1);

  const SnapshotImage image = shot();
  ASSERT_EQ(image.width(), 720);
  ASSERT_EQ(image.height(), 1280);
  EXPECT_PIXEL(image, Vec2(200, 250), Color4B(200, 40, 10, 255));
  EXPECT_PIXEL(image, Vec2(99, 250), kBlack);
  EXPECT_PIXEL(image, Vec2(450, 250), kBlack);
  EXPECT_PIXEL(image, Vec2(450, 450), kBlack);
  // This point lies in the green child of the hidden parent: hiding a node hides its children too.
  EXPECT_PIXEL(image, Vec2(420, 420), kBlack);
  EXPECT_PIXEL(image, Vec2(175, 650), kRed);
  EXPECT_PIXEL(image, Vec2(225, 650), kGreen);
  EXPECT_PIXEL(image, Vec2(175, 950), Color4B(255, 255, 255, 255));
  EXPECT_PIXEL(image, Vec2(225, 950), kRed);
}

TEST_F(SnapshotTest, AppliesPositionAnchorScaleMirroringAndRotation) {
  // Each outside point is chosen close to the layer, in several cases where it would show if the
  // change were not applied.
  struct Case {
    const char* name;
    std::function<void(Node*)> setUp;
    Vec2 inside;
    Vec2 outside;
  };
  // A 100 x 40 layer placed at (360, 640).
  const Case cases[] = {
      {"anchor middle", [](Node* n) { n->setAnchorPoint(Vec2(0.5f, 0.5f)); }, Vec2(315, 625), Vec2(415, 640)},
      {"scale 2 about the anchor",
       [](Node* n) {
         // 200 x 80 about (360, 640) spans x 260 to 460 and y 600 to 680, so the inside point sits
         // 5 from the corner and the outside one 25 above the top edge.
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setScale(2.0f);
       },
       Vec2(265, 675), Vec2(365, 705)},
      {"mirrored", [](Node* n) { n->setScaleX(-1.0f); }, Vec2(300, 660), Vec2(400, 660)},
      {"rotated 90 clockwise", [](Node* n) { n->setRotation(90.0f); }, Vec2(380, 560), Vec2(420, 660)},
  };
  // Turned clockwise about its lower left corner, the layer hangs down from (360, 640): x 360 to
  // 400, y 540 to 640. The outside point (420, 660) is where it lay before turning.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's layer would otherwise still be in the picture.
    scene()->removeAllChildren();
    LayerColor* node = layer(kGreen, 360, 640, 100, 40);
    c.setUp(node);
    const SnapshotImage image = shot();
    EXPECT_PIXEL(image, c.inside, kGreen);
    EXPECT_PIXEL(image, c.outside, kBlack);
  }
}

TEST_F(SnapshotTest, ANodeScaledToNothingHidesItselfAndNothingDrawnAfterIt) {
  // A box that has shrunk away (a scale-to-0 action) with a child, and a layer drawn after it.
  LayerColor* shrunk = layer(kRed, 100, 100, 200, 100);
  layer(kBlue, 10, 10, 50, 50, shrunk);
  // Scaling to zero leaves a transform without an inverse, which a cairo context answers with a
  // lasting error that stops later drawing. The green layer added last shows that drawing goes on.
  shrunk->setScale(0.0f);
  LayerColor* flat = layer(kRed, 400, 100, 200, 100);
  // One flat axis is enough to make the transform impossible to invert.
  flat->setScaleY(0.0f);
  layer(kGreen, 100, 600, 200, 100);

  const SnapshotImage image = shot();
  EXPECT_PIXEL(image, Vec2(200, 150), kBlack);
  EXPECT_PIXEL(image, Vec2(500, 150), kBlack);
  EXPECT_PIXEL(image, Vec2(200, 650), kGreen);
}

TEST_F(SnapshotTest, CascadesOpacityAndColour) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  // Opacity and tint multiply into the child's white: 255 x 128 / 255 gives 128 in red, and the
  // tint removes green and blue. The image stays opaque, since the result lies over a solid
  // background.
  parent->setOpacity(128);
  parent->setColor(Color3B(255, 0, 0));
  layer(Color4B(255, 255, 255, 255), 100, 100, 100, 100, parent);
  Node* plain = Node::create();
  // With cascading off, the opacity of 0 set below stays with this node and its blue child is
  // drawn in full.
  plain->setCascadeOpacityEnabled(false);
  scene()->addChild(plain);
  plain->setOpacity(0);
  layer(kBlue, 300, 100, 100, 100, plain);

  const SnapshotImage image = shot();
  EXPECT_PIXEL(image, Vec2(150, 150), Color4B(128, 0, 0, 255));
  EXPECT_PIXEL(image, Vec2(350, 150), kBlue);
}

TEST_F(SnapshotTest, ClippingNodesAndScrollViewsHideWhatLiesOutside) {
  // A stencil square of 100 at (100, 100) over a content square of 300.
  auto clipped = [this](bool inverted, float threshold) {
    // The lambda runs twice in one test, so each run starts from an empty scene.
    scene()->removeAllChildren();
    LayerColor* stencil = LayerColor::create(kRed, 100, 100);
    stencil->setPosition(100, 100);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->setAlphaThreshold(threshold);
    scene()->addChild(clip);
    // Content covers 50 to 350 and the stencil 100 to 200 both ways: (150, 150) lies in both,
    // (250, 250) and (60, 60) in the content alone. Green at (150, 150) also shows that the
    // stencil's own red isn't drawn.
    layer(kGreen, 50, 50, 300, 300, clip);
    return shot();
  };
  {
    const SnapshotImage image = clipped(false, 1.0f);
    EXPECT_PIXEL(image, Vec2(150, 150), kGreen);
    EXPECT_PIXEL(image, Vec2(250, 250), kBlack);
    EXPECT_PIXEL(image, Vec2(60, 60), kBlack);
  }
  {
    // Inverting swaps the result: the stencil now cuts a hole in the content.
    const SnapshotImage image = clipped(true, 0.5f);
    EXPECT_PIXEL(image, Vec2(150, 150), kBlack);
    EXPECT_PIXEL(image, Vec2(250, 250), kGreen);
  }

  scene()->removeAllChildren();
  ScrollView* view = ScrollView::create(Size(200, 200));
  view->setPosition(400, 400);
  view->setContainerSize(Size(200, 600));
  layer(kBlue, 0, 0, 200, 600, view);
  scene()->addChild(view);
  // At offset zero the container's lower edge meets the view's, so the blue content reaches from y
  // 400 to 1000 while the view ends at 600.
  view->setContentOffset(Vec2(0, 0));
  SnapshotImage image = shot();
  EXPECT_PIXEL(image, Vec2(500, 500), kBlue);
  EXPECT_PIXEL(image, Vec2(500, 650), kBlack);
  // The same point at y = 650, black a moment ago, must show the content once clipping is off.
  view->setClippingToBounds(false);
  image = shot();
  EXPECT_PIXEL(image, Vec2(500, 650), kBlue);
}

TEST_F(SnapshotTest, AListShowsEveryRowItsViewShowsWhateverLiesOutside) {
  // A view of 200 x 200 at (400, 400) over a column of 1,000 rows of 20, scrolled to row 500.
  ScrollView* view = ScrollView::create(Size(200, 200));
  view->setPosition(400, 400);
  view->setContainerSize(Size(200, 20000));
  // Row n starts at y = 20n in the container; even rows are red and odd ones green.
  for (int row = 0; row < 1000; ++row) layer(row % 2 == 0 ? kRed : kGreen, 0, 20.0f * row, 200, 20, view->getContainer());
  scene()->addChild(view);
  // A container y appears on screen at 400 + y - 10000, so row 500 fills 400 to 420, row 501 the
  // next 20, and row 509 ends at the view's top, 600.
  view->setContentOffset(Vec2(0, -10000));
  // A node far outside with a child placed back into view, a size-less draw node inside, and a
  // row that straddles the view's top edge.
  Node* far = Node::create();
  far->setPosition(0, 50000);
  view->getContainer()->addChild(far);
  // The offsets cancel out: 50000 + 10000 - 50000 puts the child at container y 10000, on screen
  // at x 550 to 600 and y 400 to 420. Skipping a parent because its own position is out of view
  // would lose it.
  layer(kBlue, 150, 10000 - 50000, 50, 20, far);
  DrawNode* dot = DrawNode::create();
  // Appears at (500, 550). Having no size, the node can't be judged by its content box.
  dot->drawDot(Vec2(100, 10150), 5, Color4F(1, 1, 1, 1));
  view->getContainer()->addChild(dot);
  // On screen this row runs from y 590 to 610, across the view's edge at 600, and only from x 400
  // to 500.
  layer(kBlue, 0, 10190, 100, 20, view->getContainer());
  // A second view nested inside the first shows through both.
  ScrollView* inner = ScrollView::create(Size(100, 40));
  inner->setPosition(0, 10100);
  inner->setContainerSize(Size(100, 400));
  for (int row = 0; row < 10; ++row) layer(row % 2 == 0 ? kBlue : kRed, 0, 40.0f * row, 100, 40, inner->getContainer());
  // The inner view appears at y 500 to 540, and moving its content down by one row of 40 puts the
  // red row 1 there.
  inner->setContentOffset(Vec2(0, -40));
  view->getContainer()->addChild(inner);

  const SnapshotImage image = shot();
  EXPECT_PIXEL(image, Vec2(450, 405), kRed);    // row 500
  EXPECT_PIXEL(image, Vec2(450, 425), kGreen);  // row 501
  // The sum is (575, 410), inside the child of the far node.
  EXPECT_PIXEL(image, Vec2(175, 0) + Vec2(400, 410), kBlue);
  EXPECT_PIXEL(image, Vec2(500, 550), Color4B(255, 255, 255, 255));
  EXPECT_PIXEL(image, Vec2(450, 595), kBlue);   // the straddling row's part inside
  EXPECT_PIXEL(image, Vec2(450, 520), kRed);    // the inner view's second row
  // x = 550 lies beyond the straddling row's width of 100, so the list's own row is seen here.
  EXPECT_PIXEL(image, Vec2(550, 595), kGreen);  // row 509
  EXPECT_PIXEL(image, Vec2(450, 605), kBlack);  // above the view
}

TEST_F(SnapshotTest, SpritesShowTheirFramePictureTurnedFlippedAndTinted) {
  // Scaled by 4: 80 x 80 on screen, centred on their position.
  sprite("quad.png", 100, 100);
  // The turned frame must look exactly like the upright one, hence the shared checks in the loop
  // below.
  sprite("quadR.png", 300, 100);
  sprite("quad.png", 500, 100)->setFlippedX(true);
  sprite("white.png", 100, 300)->setColor(Color3B(0, 255, 0));
  sprite("red.png", 300, 300)->setOpacity(128);

  const SnapshotImage image = shot();
  // 20 from the centre is the middle of each quarter of the 80 x 80 picture, and 45 is just past
  // its edge at 40.
  for (float x : {100.0f, 300.0f}) {
    SCOPED_TRACE(x);
    EXPECT_PIXEL(image, Vec2(x - 20, 120), kBlue);
    EXPECT_PIXEL(image, Vec2(x - 20, 80), kRed);
    EXPECT_PIXEL(image, Vec2(x + 20, 120), kGreen);
    EXPECT_PIXEL(image, Vec2(x + 20, 80), kGreen);
    EXPECT_PIXEL(image, Vec2(x + 45, 100), kBlack);
  }
  // Flipping swaps left and right, so blue moves to the right of the centre at x = 500.
  EXPECT_PIXEL(image, Vec2(520, 120), kBlue);
  EXPECT_PIXEL(image, Vec2(480, 120), kGreen);
  // Tinting multiplies, so white takes the tint's colour itself; the half opaque red next to it
  // falls to 128 over black.
  EXPECT_PIXEL(image, Vec2(100, 300), kGreen);
  EXPECT_PIXEL(image, Vec2(300, 300), Color4B(128, 0, 0, 255));
}

TEST_F(SnapshotTest, MissingPicturesDrawAsOutlinedPlaceholders) {
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  // The size is set before the sprite asks for its frame. 160 x 60 centred on (360, 640) covers x
  // 280 to 440 and y 610 to 670.
  SpriteFrameCache::getInstance()->setPlaceholderFrameSize(Size(160, 60));
  Sprite* missing = sprite("imgPopupBoard.png", 360, 640, 1.0f);
  ASSERT_TRUE(missing->getSpriteFrame()->isPlaceholder());

  const SnapshotImage image = shot();
  // Half a unit inside the left edge, so this reads the outline; the fill is read near the lower
  // left corner, away from the name.
  const Color4B edge = image.pixelAt(Vec2(280.5f, 640));
  EXPECT_GT(edge.r, 150) << show(edge);
  const Color4B fill = image.pixelAt(Vec2(290, 615));
  EXPECT_GT(fill.r, 20) << show(fill);
  EXPECT_LT(fill.r, 100) << show(fill);
  EXPECT_PIXEL(image, Vec2(278, 640), kBlack);
  // The name is written inside the box, and nothing of it leaks out.
  const InkCount ink = countInk(image, worldRect(missing));
  EXPECT_EQ(ink.outside, 0);
  // A strip through the box's centre, well clear of the outline, so bright pixels found in it come
  // from the name.
  const Rect middle(300, 630, 120, 20);
  EXPECT_GT(countInk(image, middle, [](const Color4B& c) { return c.r > 150; }).inside, 20);
}

TEST_F(SnapshotTest, AWhitePlaceholderStillShowsOnAWhiteBackdrop) {
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  SpriteFrameCache::getInstance()->setPlaceholderFrameSize(Size(160, 60));
  layer(Color4B(255, 255, 255, 255), 0, 0, 720, 1280);
  Sprite* missing = sprite("stt1.png", 360, 640, 1.0f);
  ASSERT_TRUE(missing->getSpriteFrame()->isPlaceholder());

  const SnapshotImage image = shot();
  // The white backdrop counts as ink too, so the matcher narrows the count to dark pixels.
  const InkCount dark = countInk(image, worldRect(missing), [](const Color4B& c) { return c.r < 100; });
  EXPECT_GT(dark.inside, 100);  // the band inside the outline, and the name's shade
  EXPECT_EQ(dark.outside, 0);
}

TEST_F(SnapshotTest, PlaceholdersStandForWhatTheScreenAsksOfThem) {
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  // Red has unequal channels, so wherever it shows through a placeholder the grey test below
  // fails.
  layer(kRed, 0, 0, 720, 1280);
  // A background hanging from the scene's corner covers the scene.
  Sprite* background = Sprite::createWithSpriteFrameName("imgMainSceneBG02.png");
  ASSERT_TRUE(background->getSpriteFrame()->isPlaceholder());
  background->setAnchorPoint(Vec2(0, 0));
  scene()->addChild(background);
  // A board at its set size hides what lies below it.
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("imgPopupBoard2.png", Rect(40, 45, 1, 1));
  ASSERT_NE(board, nullptr);
  board->setContentSize(Size(400, 300));
  board->setPosition(360, 400);
  Label* below = Label::createWithSystemFont("下面", "", 40);
  below->setPosition(360, 400);
  // Added before the board and with the same z, so the board is drawn over it.
  scene()->addChild(below);
  scene()->addChild(board);
  // A long name is wrapped onto two lines rather than cut.
  Sprite* icon = sprite("btnGoodsEquipment.png", 360, 1000, 1.0f);
  ASSERT_NE(icon, nullptr);

  const SnapshotImage image = shot();
  const auto grey = [](const Color4B& c) { return c.r == c.g && c.g == c.b; };
  // Near the scene's upper right corner, far from where the background is anchored.
  const Color4B covered = image.pixelAt(Vec2(650, 1200));
  EXPECT_TRUE(grey(covered)) << show(covered);
  const Rect boardRect = worldRect(board);
  // Drawn in by 2 on all sides, so that the pixel countInk adds still falls within the board.
  const Rect inner(boardRect.getMinX() + 2, boardRect.getMinY() + 2, boardRect.size.width - 4, boardRect.size.height - 4);
  EXPECT_EQ(countInk(image, inner, [&](const Color4B& c) { return !grey(c); }).inside, 0);
  const auto bright = [](const Color4B& c) { return c.r > 150; };
  // The two strips lie on either side of the icon's centre at y = 1000, with a gap from 994 to
  // 1006 between them, so a single centred line could hardly fill both.
  EXPECT_GT(countInk(image, Rect(332, 1006, 56, 10), bright).inside, 10);  // the upper line
  EXPECT_GT(countInk(image, Rect(332, 984, 56, 10), bright).inside, 10);   // the lower line
}

TEST_F(SnapshotTest, ALineEndingsCarriageReturnTakesNoRoom) {
  Label* plain = Label::createWithSystemFont("上面一行\n\t下面", "", 24, Size(300, 175));
  plain->setPosition(360, 285);
  scene()->addChild(plain);
  // Taken from the same label before its string changes, so that the line ending is the one
  // difference and the pixels can be compared exactly.
  const SnapshotImage expected = shot();
  plain->setString("上面一行\r\n\t下面");
  EXPECT_EQ(shot().pixels(), expected.pixels());
}

TEST_F(SnapshotTest, OpenMessageBoxesDrawOverTheSceneUntilCleared) {
  layer(kRed, 0, 0, 720, 1280);
  // The boxes are handed to the renderer rather than added as nodes; the scene itself holds
  // nothing but the red layer.
  renderer.setMessageBoxes({{"连接服务器失败", ""}});
  const SnapshotImage open = shot();
  // Red drops from 255 to 128, about half, while the box's face in the next check isn't dimmed.
  EXPECT_PIXEL(open, Vec2(20, 20), Color4B(128, 0, 0, 255));  // the screen dimmed around the box
  EXPECT_PIXEL(open, Vec2(100, 600), Color4B(247, 247, 247, 255));
  // The text stands in the box's upper part.
  EXPECT_GT(countInk(open, Rect(80, 640, 560, 40), [](const Color4B& c) { return c.r < 100; }).inside, 50);

  renderer.setMessageBoxes({});
  // The spot that showed the box's face is plain red again, neither covered nor dimmed.
  EXPECT_PIXEL(shot(), Vec2(100, 600), kRed);
}

TEST_F(SnapshotTest, Scale9StretchesItsPictureAndGreysInTheGreyState) {
  Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName("quad.png", Rect(4, 4, 12, 12));
  ASSERT_NE(normal, nullptr);
  // The 12 pixels between the caps stretch to 192 across and 92 down. The picture's colour changes
  // at its middle, 10, which lands at 4 + 6 x 16 = 100, the middle of the stretched width; the
  // same holds for the height.
  normal->setPreferredSize(Size(200, 100));
  normal->setPosition(200, 200);
  scene()->addChild(normal);
  Scale9Sprite* grey = Scale9Sprite::createWithSpriteFrameName("red.png");
  ASSERT_NE(grey, nullptr);
  grey->setPreferredSize(Size(100, 100));
  grey->setPosition(500, 200);
  grey->setState(Scale9Sprite::State::GRAY);
  scene()->addChild(grey);

  const SnapshotImage image = shot();
  // The corner caps keep their 4 pixels; the middle stretches (blue left top, green right).
  EXPECT_PIXEL(image, Vec2(102, 248), kBlue);
  EXPECT_PIXEL(image, Vec2(150, 240), kBlue);
  EXPECT_PIXEL(image, Vec2(150, 160), kRed);
  EXPECT_PIXEL(image, Vec2(260, 200), kGreen);
  EXPECT_PIXEL(image, Vec2(298, 152), kGreen);
  EXPECT_PIXEL(image, Vec2(302, 200), kBlack);
  const Color4B g = image.pixelAt(Vec2(500, 200));
  // Equal channels show that the red was turned to grey, and the lower bound that it wasn't simply
  // painted black.
  EXPECT_GT(g.r, 50) << show(g);
  EXPECT_EQ(g.r, g.g) << show(g);
  EXPECT_EQ(g.g, g.b) << show(g);
}

TEST_F(SnapshotTest, LabelInkStaysInsideItsBoxWithAlignmentWrappingAndColour) {
  Label* plain = Label::createWithSystemFont("Hello, world", "Helvetica", 30);
  plain->setPosition(360, 1100);
  scene()->addChild(plain);
  Label* right = Label::createWithSystemFont("Right", "Arial", 24, Size(400, 60), TextHAlignment::RIGHT);
  right->setPosition(360, 950);
  right->setTextColor(Color4B(255, 0, 0, 255));
  scene()->addChild(right);
  Label* wrapped = Label::createWithSystemFont("one two three four five six seven", "", 24, Size(150, 0));
  wrapped->setPosition(360, 700);
  wrapped->enableOutline(Color4B(0, 0, 255, 255), 2);
  scene()->addChild(wrapped);
  // The check on the lines below the first needs wrapping to have taken place.
  ASSERT_GT(wrapped->getStringNumLines(), 2);

  for (const Label* label : {plain, right, wrapped}) {
    SCOPED_TRACE(label->getString());
    const Rect box = worldRect(label);
    // Draws this label by itself, so the other labels' ink can't be counted as lying outside its
    // box.
    const InkCount ink = countInk(renderer.render(label), box);
    EXPECT_GT(ink.inside, 50);
    EXPECT_EQ(ink.outside, 0) << "box " << box.getMinX() << "," << box.getMinY() << " " << box.size.width
                              << "x" << box.size.height;
  }
  const SnapshotImage image = shot();
  // Right-aligned red text: red ink in the right half of its box only.
  const Rect box = worldRect(right);
  const Rect leftHalf(box.origin, Size(box.size.width / 2, box.size.height));
  auto red = [](const Color4B& c) { return c.r > 150 && c.g < 40 && c.b < 40; };
  EXPECT_GT(countInk(image, box, red).inside, 50);
  // No matcher here: ink of whatever colour in the left half would mean the text isn't aligned to
  // the right.
  EXPECT_EQ(countInk(image, leftHalf).inside, 0);
  // Wrapped lines fill more than one line's height; the outline shows blue round the white.
  const Rect wrappedBox = worldRect(wrapped);
  const Rect firstLine(wrappedBox.getMinX(), wrappedBox.getMaxY() - 28.8f, wrappedBox.size.width, 28.8f);
  // Starts 30 below the top, 1.2 lower than where the first strip ends, which makes up for the
  // pixel countInk adds.
  const Rect below(wrappedBox.getMinX(), wrappedBox.getMinY(), wrappedBox.size.width, wrappedBox.size.height - 30.0f);
  EXPECT_GT(countInk(image, firstLine).inside, 30);
  EXPECT_GT(countInk(image, below).inside, 30);
  // Low red keeps the white letters out, as they are bright in blue as well.
  EXPECT_GT(countInk(image, wrappedBox, [](const Color4B& c) { return c.b > 150 && c.r < 60; }).inside, 30);
}

TEST_F(SnapshotTest, ChineseTextDrawsWithCjkGlyphs) {
  const std::string text = "江湖侠客，欢迎回来";
  // The requested family is replaced by an installed one. A machine without that font fails here
  // rather than in the ink counts further down.
  EXPECT_EQ(snapshotResolvedFontFamily("DroidSansFallback"), "WenQuanYi Micro Hei");
  EXPECT_EQ(snapshotUnknownGlyphCount(text, "DroidSansFallback", 28), 0);
  EXPECT_EQ(snapshotUnknownGlyphCount(text, "fonts/game.ttf", 28), 0);
  // The check does see a character no font has.
  EXPECT_GT(snapshotUnknownGlyphCount("\xF4\x8F\xBF\xBD", "", 28), 0);

  Label* label = Label::createWithTTF(text, "fonts/game.ttf", 28);
  label->setPosition(360, 640);
  scene()->addChild(label);
  const InkCount ink = countInk(renderer.render(label), worldRect(label));
  EXPECT_EQ(ink.outside, 0);
  // Ink of real glyphs; that none of them is the missing-glyph box the counts above show.
  EXPECT_GT(ink.inside, 9 * 100);
}

TEST_F(SnapshotTest, APictureLetsGoOfItsFontsAndTheNextDrawsTheSame) {
  Label* label = Label::createWithTTF("江湖侠客 Hello", "fonts/game.ttf", 28);
  label->setPosition(360, 640);
  // A squeezed line is a size of its own to the glyph caches.
  label->setScaleX(0.7f);
  scene()->addChild(label);
  const SnapshotImage first = shot();
  // The fonts the next picture loads go with it: nothing of a screen's text outlives its picture.
  // Pango's font-loading thread may hold the map a moment longer, and lets go of it there.
  // Static: a map freed after a failed wait still finds its flag.
  static std::atomic<bool> fontsFreed;
  static std::atomic<bool> heldFontsFreed;
  // Static flags keep their value when the test is repeated in the same process, so they are
  // cleared before use.
  fontsFreed = false;
  heldFontsFreed = false;
  // It captures nothing and so converts to the plain function pointer GLib expects; the flag to
  // set arrives as the user data.
  const GWeakNotify noteFreed = [](gpointer freed, GObject*) { static_cast<std::atomic<bool>*>(freed)->store(true); };
  GObject* fonts = G_OBJECT(pango_cairo_font_map_get_default());
  // A weak reference doesn't keep the font map alive, it only reports its end. It is set before
  // the second picture so that it watches the map that picture draws with.
  g_object_weak_ref(fonts, noteFreed, &fontsFreed);
  const SnapshotImage second = shot();
  const auto waitFor = [](const std::atomic<bool>& freed) {
    // Polls every 10 ms for at most 5 s, so a map that is never freed fails the test instead of
    // hanging it.
    for (int waited = 0; !freed.load() && waited < 500; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return freed.load();
  };
  EXPECT_TRUE(waitFor(fontsFreed));
  ASSERT_EQ(first.width(), second.width());
  ASSERT_EQ(first.height(), second.height());
  EXPECT_TRUE(first.pixels() == second.pixels());
  // Two empty pictures would be equal as well; this shows that the text was really drawn.
  EXPECT_GT(countInk(second, worldRect(label)).inside, 9 * 100);

  // Held elsewhere when the picture ends (as pango's thread may), the fonts go when that lets go.
  GObject* held = G_OBJECT(g_object_ref(pango_cairo_font_map_get_default()));
  g_object_weak_ref(held, noteFreed, &heldFontsFreed);
  const SnapshotImage third = shot();
  // Checked before the unref: the picture has ended, but the extra reference must still keep the
  // map alive.
  EXPECT_FALSE(heldFontsFreed.load());
  g_object_unref(held);
  EXPECT_TRUE(waitFor(heldFontsFreed));
  EXPECT_TRUE(first.pixels() == third.pixels());
}

TEST_F(SnapshotTest, RichTextRunsKeepTheirOwnColours) {
  RichText* rich = RichText::create();
  rich->ignoreContentAdaptWithSize(true);
  rich->pushBackElement(RichElementText::create(1, Color3B(200, 100, 50), 255, "金币", "", 30));
  rich->pushBackElement(RichElementText::create(2, Color3B(0, 200, 0), 255, "银两", "", 30));
  rich->setPosition(200, 640);
  scene()->addChild(rich);

  const SnapshotImage image = shot();
  const Rect box = worldRect(rich);
  // Both runs have two characters of the same size, so the box's middle is the border between
  // them.
  const Rect first(box.origin, Size(box.size.width / 2, box.size.height));
  // A few pixels off the middle, clear of the first run's last glyph.
  const Rect second(box.getMidX() + 3, box.getMinY(), box.size.width / 2 - 3, box.size.height);
  // The run's colour itself, not the colour twice over.
  auto orange = [](const Color4B& c) { return c.r >= 190 && c.g >= 90 && c.g <= 110; };
  auto green = [](const Color4B& c) { return c.g >= 190 && c.r < 20; };
  EXPECT_GT(countInk(image, first, orange).inside, 20);
  // Shows that the first colour doesn't spill into the second run.
  EXPECT_EQ(countInk(image, second, orange).inside, 0);
  EXPECT_GT(countInk(image, second, green).inside, 20);
  EXPECT_EQ(countInk(image, box).outside, 0);
}

TEST_F(SnapshotTest, WidgetsDrawTheirCurrentState) {
  Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName("red.png");
  ControlButton* button = ControlButton::create(Label::createWithSystemFont("OK", "", 24), normal);
  button->setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrameName("green.png"),
                                      Control::State::HIGH_LIGHTED);
  button->setAdjustBackgroundImage(false);
  button->setPreferredSize(Size(200, 80));
  button->setPosition(360, 1000);
  scene()->addChild(button);

  EditBox* box = EditBox::create(Size(300, 60), Scale9Sprite::createWithSpriteFrameName("blue.png"));
  ASSERT_NE(box, nullptr);
  box->setPlaceHolder("Name");
  box->setPosition(360, 700);
  scene()->addChild(box);

  Sprite* barPicture = Sprite::createWithSpriteFrameName("white.png");
  ProgressTimer* bar = ProgressTimer::create(barPicture);
  bar->setType(ProgressTimer::Type::BAR);
  // With the midpoint at the left edge and change along x alone, the bar grows from left to right
  // at full height.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  // The bar is 160 wide on screen, so half of it ends at the centre and the probes 40 to either
  // side fall in the filled and the empty part.
  bar->setPercentage(50);
  bar->setScale(10.0f);
  bar->setPosition(200, 300);
  scene()->addChild(bar);
  ProgressTimer* radial = ProgressTimer::create(Sprite::createWithSpriteFrameName("white.png"));
  // No type is set here, so the default applies: a radial sweep, whose quarter fills the upper
  // right and leaves the other quarters empty.
  radial->setPercentage(25);
  radial->setScale(10.0f);
  radial->setPosition(520, 300);
  scene()->addChild(radial);

  DrawNode* line = DrawNode::create();
  // A radius of 5 covers y 495 to 505, so the probe at 510 must miss it.
  line->drawSegment(Vec2(100, 500), Vec2(300, 500), 5, Color4F(1, 1, 0, 1));
  scene()->addChild(line);

  const Rect background = worldRect(button->getBackgroundSprite());
  // Near the background's upper left corner, away from the title, so it reads the background's
  // colour. The same point is used again after highlighting.
  const Vec2 buttonCorner(background.getMinX() + 20, background.getMaxY() - 10);
  const Rect field = worldRect(box);
  const Rect barBox = worldRect(bar);
  const Rect radialBox = worldRect(radial);
  const Vec2 barMid(barBox.getMidX(), barBox.getMidY());
  const Vec2 radialMid(radialBox.getMidX(), radialBox.getMidY());

  SnapshotImage image = shot();
  EXPECT_PIXEL(image, buttonCorner, kRed);
  // The background is red, so pixels high in green and blue belong to the title's white letters.
  EXPECT_GT(countInk(image, worldRect(button->getTitleLabel()),
                     [](const Color4B& c) { return c.g > 150 && c.b > 150; }).inside, 20);
  // Grey placeholder text over the blue field.
  EXPECT_GT(countInk(image, worldRect(box->getLabel()),
                     [](const Color4B& c) { return c.r > 60 && std::abs(c.r - c.g) < 8; }).inside, 20);
  EXPECT_PIXEL(image, Vec2(field.getMinX() + 3, field.getMinY() + 3), kBlue);
  // Half a bar from the left; a quarter sweep from twelve o'clock, clockwise.
  EXPECT_PIXEL(image, barMid + Vec2(-40, 0), Color4B(255, 255, 255, 255));
  EXPECT_PIXEL(image, barMid + Vec2(40, 0), kBlack);
  EXPECT_PIXEL(image, radialMid + Vec2(40, 40), Color4B(255, 255, 255, 255));
  EXPECT_PIXEL(image, radialMid + Vec2(-40, 40), kBlack);
  EXPECT_PIXEL(image, radialMid + Vec2(40, -40), kBlack);
  EXPECT_PIXEL(image, Vec2(200, 500), Color4B(255, 255, 0, 255));
  EXPECT_PIXEL(image, Vec2(200, 510), kBlack);

  // The same widgets change state with no time passing between; the next picture must show the
  // other background, the typed text in place of the placeholder, and its new colour.
  button->setHighlighted(true);
  box->setFontColor(Color3B(255, 0, 0));
  box->setText("Li Bai");
  image = shot();
  EXPECT_PIXEL(image, buttonCorner, kGreen);
  EXPECT_GT(countInk(image, worldRect(box->getLabel()), [](const Color4B& c) { return c.r > 150 && c.g < 40; })
                .inside,
            20);
}

TEST_F(SnapshotTest, TransitionsShowBothScenesAtTheirProgress) {
  layer(kRed, 0, 0, 720, 1280);
  Scene* next = Scene::create();
  LayerColor* green = LayerColor::create(kGreen, 720, 1280);
  next->addChild(green);
  Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, next));
  engine.advance(0.5);
  // Halfway through, the running scene is still the transition itself, so the picture below is
  // taken with both scenes present.
  ASSERT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
  const Color4B mixed = shot().pixelAt(Vec2(360, 640));
  // Loose bounds: it matters that both colours are in the mix, not their exact shares.
  EXPECT_GT(mixed.r, 30) << show(mixed);
  EXPECT_GT(mixed.g, 90) << show(mixed);
  // 1.1 s in all is past the transition's 1 s, so the new scene stands alone.
  engine.advance(0.6);
  EXPECT_PIXEL(shot(), Vec2(360, 640), kGreen);
}

TEST_F(SnapshotTest, RecorderWritesEachSceneOnceItFinishedEnteringAndOneAtStop) {
  TempDir out;
  // Pictures go to their own temporary folder, apart from the fixture's sheet files.
  SnapshotRecorder recorder(out.path() + "shots");
  layer(kRed, 0, 0, 100, 100);
  EXPECT_TRUE(recorder.afterFrame());
  // afterFrame returns true when it wrote a picture, and a scene that already has one isn't taken
  // again.
  EXPECT_FALSE(recorder.afterFrame());

  Scene* hub = Scene::create();
  hub->setName("Hub Scene");
  Director::getInstance()->replaceScene(TransitionFade::create(0.5f, hub));
  for (int frame = 0; frame < 20; ++frame) {
    engine.frame();
    // While the fade runs no frame may be recorded, neither of the old scene nor of the new.
    EXPECT_FALSE(recorder.afterFrame()) << frame;
  }
  engine.advance(0.5);
  EXPECT_TRUE(recorder.afterFrame());
  // Stopping writes one more picture of the scene on show, even though it already has one.
  EXPECT_TRUE(recorder.finish());

  // Fatal, because the lines below index the list.
  ASSERT_EQ(recorder.files().size(), 3u);
  EXPECT_EQ(recorder.files()[0], out.path() + "shots/001-Scene.png");
  // A number in order of writing, then the scene's name with its space replaced by an underscore;
  // the first scene was given no name here and is filed as Scene.
  EXPECT_EQ(recorder.files()[1], out.path() + "shots/002-Hub_Scene.png");
  EXPECT_EQ(recorder.files()[2], out.path() + "shots/003-Hub_Scene-stop.png");
  for (const std::string& file : recorder.files()) {
    // Binary mode, since the signature contains line ending bytes that a text stream may
    // translate.
    std::ifstream in(file, std::ios::binary);
    std::string signature(8, '\0');
    in.read(&signature[0], 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << file;
  }
  // A folder that doesn't exist makes the write report failure through its result.
  EXPECT_FALSE(renderer.renderRunningSceneToFile(out.path() + "no/such/folder/x.png"));
}

}  // namespace
