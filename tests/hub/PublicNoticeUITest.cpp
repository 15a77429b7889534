/*
 * Checks that the notice popup opens on the first line of its text, long or short, and stands on
 * its own copy of the notice. A notice is built in the test, handed over by pointer and read back
 * from the popup's label. Positions are compared in screen coordinates, and each round closes its
 * popup before the next one opens, so that a lookup by type finds no leftover.
 */
#include <gtest/gtest.h>

#include <string>

#include "hub/PublicNoticeUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "support/UiHarness.h"

namespace {

using testing_support::UiHarness;

class PublicNoticeUITest : public testing_support::UiTest {
 protected:
  static std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + "\n";
    return text;
  }
  // The top of the text and the top of the page, on the screen.
  static float textTop(PublicNoticeUI* popup) {
    platform::Label* text = popup->getTextLabel();
    // The y axis grows upward, so the label's top edge lies at its content height and not at 0.
    return text->convertToWorldSpace(platform::Vec2(0, text->getContentSize().height)).y;
  }
  static float pageTop(PublicNoticeUI* popup) { return popup->getScrollView()->getViewRect().getMaxY(); }
};

TEST_F(PublicNoticeUITest, ThePageOpensOnTheFirstLineOfTheText) {
  const struct {
    const char* name;
    std::string text;
    bool scrolls;
  } cases[] = {
      {"long", repeated("少侠请注意：本服将于每周二早上六点维护两个小时。", 40), true},
      {"short", "欢迎来到开发服！", false},
  };
  for (const auto& c : cases) {
    NoticeInfo notice;
    notice.title = "开服公告";
    notice.content = c.text;
    PublicNoticeUI* popup = ui.open(PublicNoticeUI::create(&notice));
    ASSERT_NE(popup, nullptr) << c.name;
    // This proves the case itself: forty lines must overflow the page and one short line must fit.
    EXPECT_EQ(popup->getTextLabel()->getContentSize().height > PublicNoticeUI::PAGE_HEIGHT, c.scrolls) << c.name;
    EXPECT_FLOAT_EQ(textTop(popup), pageTop(popup)) << c.name;
    EXPECT_TRUE(UiHarness::showsText(popup, c.text)) << c.name;
    EXPECT_TRUE(UiHarness::showsText(popup, "开服公告")) << c.name;
    ASSERT_TRUE(ui.pressButton(popup, PublicNoticeUI::CLOSE_TAG)) << c.name;
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<PublicNoticeUI>(), nullptr) << c.name;
  }
}

TEST_F(PublicNoticeUITest, ThePopupKeepsItsOwnCopyOfTheNotice) {
  auto notice = std::make_unique<NoticeInfo>();
  notice->title = "停服公告";
  notice->content = "今晚维护。";
  PublicNoticeUI* popup = ui.open(PublicNoticeUI::create(notice.get()));
  ASSERT_NE(popup, nullptr);
  // Freed before the popup is read, so a popup that kept only the pointer would read dead memory
  // below.
  notice.reset();
  EXPECT_EQ(popup->getNotice().title, "停服公告");
  EXPECT_EQ(popup->getTextLabel()->getString(), "今晚维护。");
}

}  // namespace
