#include <gtest/gtest.h>

#include "LoginScreensFixture.h"
#include "app/CopyrightUI.h"
#include "platform/device/AudioPlayer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "support/NodeFinder.h"
#include "uikit/SoundHelper.h"

using platform::Vec2;

namespace {

class CopyrightUITest : public app_test::LoginScreensTest {
 protected:
  CopyrightUI* openCopyright() { return ui.open(CopyrightUI::create()); }

  // A child's position from the board's bottom-left corner.
  static Vec2 onBoard(CopyrightUI* popup, platform::Node* child) {
    // Both values must be in the same coordinate space, so this suits direct children of the
    // popup. With a board origin of (125, 400), a child at (360, 450) gives (235, 50).
    const platform::Rect board = popup->getBoundBox();
    return child->getPosition() - board.origin;
  }
};

TEST_F(CopyrightUITest, TheBoardCarriesTitlePictureAndCloseButton) {
  CopyrightUI* popup = openCopyright();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getBoardSize(), platform::Size(470.0f, 480.0f));
  EXPECT_EQ(popup->getBackgroundNode()->getPosition(), Vec2(360.0f, 640.0f));

  auto* close = dynamic_cast<platform::ControlButton*>(popup->getChildByTag(CopyrightUI::CLOSE_TAG));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getPreferredSize(), platform::Size(164.0f, 60.0f));
  EXPECT_EQ(onBoard(popup, close), Vec2(235.0f, 50.0f));
  EXPECT_EQ(close->getLocalZOrder(), 1);

  platform::Label* title = nullptr;
  // Without a match title stays null, and the assertion after the loop stops the test before the
  // pointer is used.
  for (auto* label : testing_support::findAllByType<platform::Label>(popup)) {
    if (label->getString() == "版权信息") title = label;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTextColor(), platform::Color4B(163, 46, 0, 255));
  EXPECT_EQ(onBoard(popup, title), Vec2(235.0f, 440.0f));
  // The popup base's own close button stays hidden.
  EXPECT_FALSE(popup->getCloseButton()->isVisible());

  platform::Sprite* picture = nullptr;
  for (auto* sprite : testing_support::findAllByType<platform::Sprite>(popup)) {
    // The picture is recognised by its corner anchor together with its offset, since a position
    // alone says nothing about which point of the sprite lies there.
    if (sprite->getAnchorPoint() == Vec2(0.0f, 0.0f) && onBoard(popup, sprite) == Vec2(33.0f, 94.0f)) picture = sprite;
  }
  EXPECT_NE(picture, nullptr);
}

TEST_F(CopyrightUITest, TheCloseButtonClosesWithTheClickSoundAndTheSheetGoes) {
  // The sheet itself is not among the fixtures: its texture stands in.
  platform::TextureCache::getInstance()->addImage(CopyrightUI::SHEET_TEXTURE);
  CopyrightUI* popup = openCopyright();
  ASSERT_NE(popup, nullptr);
  // The texture has to be cached before the close; otherwise its absence afterwards would prove
  // nothing.
  ASSERT_NE(platform::TextureCache::getInstance()->getTextureForKey(CopyrightUI::SHEET_TEXTURE), nullptr);
  // Sounds played while opening are dropped, so entry 0 below is the first one after the press.
  platform::AudioPlayer::getInstance()->clearCalls();
  ASSERT_TRUE(ui.pressButton(popup, CopyrightUI::CLOSE_TAG));
  ui.settle();
  EXPECT_EQ(PopUI::getPopUI<CopyrightUI*>(), nullptr);
  ASSERT_FALSE(platform::AudioPlayer::getInstance()->calls().empty());
  EXPECT_EQ(platform::AudioPlayer::getInstance()->calls()[0].name, "playEffect");
  EXPECT_EQ(platform::TextureCache::getInstance()->getTextureForKey(CopyrightUI::SHEET_TEXTURE), nullptr);

  // Opened again, it builds the same board.
  CopyrightUI* again = openCopyright();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->getChildByTag(CopyrightUI::CLOSE_TAG), nullptr);
}

TEST_F(CopyrightUITest, ATapOutsideTheBoardCloses) {
  CopyrightUI* popup = openCopyright();
  ASSERT_NE(popup, nullptr);
  ui.tapOutsideBoard(popup);
  ui.settle();
  EXPECT_EQ(PopUI::getPopUI<CopyrightUI*>(), nullptr);
}

}  // namespace
