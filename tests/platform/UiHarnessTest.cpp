#include <gtest/gtest.h>

#include <string>

#include "platform/labels/Label.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ScrollView.h"
#include "support/UiHarness.h"
#include "uikit/PopUI.h"

using namespace platform;
using testing_support::UiHarness;
using testing_support::UiTest;

namespace {

// A 400 x 300 board centred on the 720 x 1280 window.
class BoardPopup : public PopUI {
 public:
  static BoardPopup* create() { return createWithInit<BoardPopup>(); }
  Size getSize() override { return Size(400, 300); }
};

class UiHarnessTest : public UiTest {
 protected:
  Label* addLabel(Node* parent, const std::string& text, const Vec2& at) {
    Label* label = Label::createWithSystemFont(text, "", 20);
    label->setPosition(at);
    parent->addChild(label);
    return label;
  }
};

// showsText answers what a player sees, not what the tree holds.
TEST_F(UiHarnessTest, ShowsTextOnlyWhatAPlayerCanSee) {
  Node* root = Node::create();
  uiScene()->addChild(root);
  addLabel(root, "plain", Vec2(360, 640));
  addLabel(root, "hidden", Vec2(360, 600))->setVisible(false);
  addLabel(root, "transparent", Vec2(360, 560))->setOpacity(0);
  Node* faded = Node::create();
  faded->setOpacity(0);  // cascades to its children
  root->addChild(faded);
  addLabel(faded, "under a faded parent", Vec2(360, 520));

  // A list showing container y 0..400: one row inside, one scrolled away, one cut by the edge.
  ScrollView* list = ScrollView::create(Size(560, 400));
  list->setDirection(ScrollView::Direction::VERTICAL);
  list->setContainerSize(Size(560, 1400));
  list->setPosition(80, 100);
  root->addChild(list);
  list->setContentOffset(Vec2(0, 0));
  addLabel(list->getContainer(), "row in view", Vec2(280, 200));
  addLabel(list->getContainer(), "row scrolled away", Vec2(280, 1000));
  addLabel(list->getContainer(), "row cut by the edge", Vec2(280, 405));  // 393..417 high

  Label* detached = Label::createWithSystemFont("not on the scene", "", 20);
  detached->retain();

  const struct {
    const char* text;
    bool shown;
  } cases[] = {
      {"plain", true},
      {"hidden", false},
      {"transparent", false},
      {"under a faded parent", false},
      {"row in view", true},
      {"row scrolled away", false},
      {"row cut by the edge", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UiHarness::showsText(root, c.text), c.shown) << c.text;
  EXPECT_FALSE(UiHarness::showsText(detached, "not on the scene"));

  // Scrolling the row into view shows it.
  list->setContentOffset(Vec2(0, -800));
  EXPECT_TRUE(UiHarness::showsText(root, "row scrolled away"));
  EXPECT_FALSE(UiHarness::showsText(root, "row in view"));
  detached->release();
}

// A popup's mask takes every touch under it: a box below cannot be tapped open until it closes.
TEST_F(UiHarnessTest, TypeIntoRefusesABoxUnderAPopup) {
  EditBox* below = EditBox::create(Size(300, 50), "imgHookBox03.png");
  ASSERT_NE(below, nullptr);
  below->setPosition(360, 300);
  uiScene()->addChild(below);

  BoardPopup* popup = BoardPopup::create();
  ASSERT_NE(popup, nullptr);
  popup->setPressBlankClose(false);
  ui.open(popup);
  EXPECT_FALSE(ui.widgets().typeInto(below, "hello"));
  EXPECT_FALSE(below->isEditing());
  EXPECT_EQ(below->getText(), "");
  EXPECT_EQ(UiHarness::popups().size(), 1u);

  // A box on the popup's own board takes the typing.
  EditBox* onBoard = EditBox::create(Size(300, 50), "imgHookBox03.png");
  onBoard->setPosition(200, 150);
  popup->addChild(onBoard, true);
  EXPECT_TRUE(ui.widgets().typeInto(onBoard, "on board"));
  EXPECT_EQ(onBoard->getText(), "on board");

  popup->closeLayer();
  ui.settle();
  ASSERT_TRUE(UiHarness::popups().empty());
  EXPECT_TRUE(ui.widgets().typeInto(below, "hello"));
  EXPECT_EQ(below->getText(), "hello");

  // A popup closed by a tap beside its board: the tap that closes it opens nothing below.
  ui.open(BoardPopup::create());
  EXPECT_FALSE(ui.widgets().typeInto(below, " again"));
  ui.settle();
  EXPECT_TRUE(UiHarness::popups().empty());
  EXPECT_EQ(below->getText(), "hello");
}

}  // namespace
