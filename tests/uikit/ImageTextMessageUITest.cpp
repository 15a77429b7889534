/*
 * Checks the notice that shows a picture beside a text: the frames, sizes and positions of its
 * parts, and how it closes. The tests show a notice, let it settle, then either measure its nodes
 * or touch it and look for it among the open popups.
 */
#include <gtest/gtest.h>

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "uikit/ImageTextMessageUI.h"

namespace {

using platform::Size;
using platform::Vec2;

class ImageTextMessageUITest : public testing_support::DialogTest {};

TEST_F(ImageTextMessageUITest, ShowsIconTextAndFixedTitle) {
  ImageTextMessageUI* notice = ImageTextMessageUI::Show("提示", "prop_1001.png", "一颗能回复气血的丹药。");
  ASSERT_NE(notice, nullptr);
  settle();
  EXPECT_EQ(notice->getTag(), 200);
  EXPECT_EQ(notice->getTitleText(), "提示");

  auto* board = dynamic_cast<platform::Scale9Sprite*>(notice->getBackgroundNode());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getFrameName(), "imgPopupBoard2.png");
  EXPECT_EQ(board->getCapInsets(), platform::Rect(40, 45, 1, 1));
  EXPECT_EQ(board->getContentSize(), Size(658.0f, 600.0f));
  // The middle of the 720 by 1280 test screen.
  EXPECT_EQ(board->getPosition(), Vec2(360.0f, 640.0f));
  // What appears as the title is a picture with a fixed frame, whereas the string given to Show is
  // read back through getTitleText() above.
  auto* title = dynamic_cast<platform::Sprite*>(notice->getTitleNode());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getFrameName(), "imgTishiTitlte.png");
  EXPECT_EQ(dynamic_cast<platform::Sprite*>(notice->getTitleBgNode())->getFrameName(), "imgPopTitleBg.png");

  auto* icon = dynamic_cast<platform::Scale9Sprite*>(testing_support::findByName(notice, "Icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getFrameName(), "prop_1001.png");
  EXPECT_EQ(icon->getContentSize(), Size(92.0f, 92.0f));
  EXPECT_EQ(icon->getScale(), 0.8f);
  EXPECT_EQ(icon->getPosition().x, 75.0f);
  // The panel behind the icon is reached as its parent, and the text label is then searched for
  // inside that panel.
  platform::Node* inner = icon->getParent();
  ASSERT_NE(inner, nullptr);
  // Works out to 548 by 266.
  EXPECT_EQ(inner->getContentSize(), Size(658.0f - 80.0f - 30.0f, 306.0f - 40.0f));

  platform::Label* text = nullptr;
  for (platform::Label* label : testing_support::findAllByType<platform::Label>(inner)) {
    if (label->getString() == "一颗能回复气血的丹药。") text = label;
  }
  ASSERT_NE(text, nullptr);
  // The text box is 420 high and the panel 266, so the centred vertical alignment checked below
  // matters: text aligned to the top would start well above the panel's middle.
  EXPECT_EQ(text->getDimensions(), Size(380.0f, 420.0f));
  EXPECT_EQ(text->getTextColor(), platform::Color4B(140, 85, 50, 255));
  EXPECT_EQ(text->getVerticalAlignment(), platform::TextVAlignment::CENTER);
  EXPECT_EQ(text->getPosition(), Vec2(165.0f, inner->getContentSize().height / 2.0f));

  platform::ControlButton* confirm = button(notice, ImageTextMessageUI::CONFIRM_TAG);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getCurrentTitle(), "确  认");
  EXPECT_EQ(confirm->getContentSize(), Size(190.0f, 70.0f));
  // Measured from the board's lower left corner. 329 is half of 658, which puts the button on the
  // board's vertical centre line.
  EXPECT_EQ(confirm->getPosition() - notice->getBoundBox().origin, Vec2(329.0f, 90.0f));
}

TEST_F(ImageTextMessageUITest, CloseButtonShowsOutsideTheCorner) {
  ImageTextMessageUI* notice = ImageTextMessageUI::Show("提示", "prop_1001.png", "说明");
  settle();
  platform::ControlButton* close = notice->getCloseButton();
  ASSERT_TRUE(close->isVisible());
  EXPECT_EQ(close->getBackgroundSprite()->getFrameName(), "imgBtnClose1.png");
  const Size size = close->getContentSize();
  const Vec2 corner = notice->getBoundBox().origin + Vec2(658.0f, 600.0f);
  // The button is tucked into the corner and then pushed 20 units out both ways. With a size of 60
  // its centre would be 10 inside the corner and its outer edge 20 beyond it.
  EXPECT_EQ(close->getPosition(), corner - Vec2(size.width / 2.0f, size.height / 2.0f) + Vec2(20.0f, 20.0f));
  ASSERT_TRUE(widgets.press(close));
  // Closing takes a popup off the scene a moment later, not at once, so time must pass before the
  // list is read.
  engine.advance(0.2);
  EXPECT_TRUE(popups<ImageTextMessageUI>().empty());
}

TEST_F(ImageTextMessageUITest, OnlyTheButtonCloses) {
  ImageTextMessageUI* notice = ImageTextMessageUI::Show("提示", "prop_1001.png", "说明");
  settle();
  engine.tap(Vec2(10.0f, 10.0f));  // on the mask, outside the board
  engine.advance(0.3);
  // The wait above is longer than a closing popup needs to vanish, so finding one shows that the
  // tap had no effect. It also guarantees that the notice is still alive for the press that
  // follows.
  ASSERT_EQ(popups<ImageTextMessageUI>().size(), 1u);
  ASSERT_TRUE(pressButton(notice, ImageTextMessageUI::CONFIRM_TAG));
  engine.advance(0.2);
  EXPECT_TRUE(popups<ImageTextMessageUI>().empty());
}

}  // namespace
