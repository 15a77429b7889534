/*
 * Opens the suit popup over a suit table of known shape and walks it with its two arrow buttons,
 * checking the level, the page, the title and the cards shown. The fixture's constructor writes
 * the table before SetUp runs, and open() sets the player before it creates the popup, because the
 * popup takes its starting level from the player. With three suits to a page, the group sizes
 * decide how often an arrow turns a page before it changes the level.
 */
#include <gtest/gtest.h>

#include "WorkshopsSupport.h"
#include "inventory/SuitShowUI.h"
#include "platform/labels/Label.h"

namespace {

using testing_support::UiHarness;
using workshops_test::Table;
using workshops_test::WorkshopTest;

// Level 30: suits 1001 to 1004; level 45: 1010 to 1016 (seven); level 130: 1089. Suit 1020 on
// level 35 has only a third part.
class SuitShowUITest : public WorkshopTest {
 protected:
  SuitShowUITest() {
    Table suits;
    // A row key is the suit id times 100 plus the part number, so part 2 of suit 1010 is row
    // 101002.
    auto suit = [&suits](int s, int level, std::vector<int> parts) {
      for (int k : parts) {
        suits[s * 100 + k] = {{"name", "套" + std::to_string(s)}, {"partname", "件" + std::to_string(k)},
                              {"describe", "效果" + std::to_string(k)}, {"level", std::to_string(level)}};
      }
    };
    // Four suits at three to a page make two pages on level 30.
    for (int s = 1001; s <= 1004; ++s) suit(s, 30, {1, 2, 3, 4, 5});
    for (int s = 1010; s <= 1016; ++s) suit(s, 45, {1, 2});
    suit(1020, 35, {3});
    suit(1089, 130, {1});
    writeTable("Config/SuitConfig.xml", suits);
  }
  SuitShowUI* open(int playerLevel) {
    setPlayer(playerLevel);
    return ui.open(SuitShowUI::create());
  }
  static std::string title(SuitShowUI* popup) { return popup->getTitleLabel()->getString(); }
};

TEST(SuitShowStart, ThePlayerLevelComesDownToAMultipleOfFiveAndAtLeastThirty) {
  // 47 comes down to 45, and 12 would come down to 10 but is raised to 30. 200 stays as it is, so
  // no upper limit applies here.
  const std::pair<int, int> cases[] = {{47, 45}, {12, 30}, {45, 45}, {30, 30}, {34, 30}, {0, 30}, {131, 130}, {200, 200}};
  for (const auto& [player, level] : cases) EXPECT_EQ(SuitShowUI::startLevel(player), level) << player;
}

TEST_F(SuitShowUITest, SevenSuitsMakeThreePagesAndTheArrowsWalkPagesThenLevels) {
  SuitShowUI* popup = open(47);
  EXPECT_EQ(popup->getLevel(), 45);
  EXPECT_EQ(popup->getPageCount(), 3);
  // The page number is in the title only when a level has more than one page; levels 50 and 130
  // below show the bare level.
  EXPECT_EQ(title(popup), "45级套装(1)");
  EXPECT_EQ(popup->getHolder()->getChildrenCount(), 3u);
  EXPECT_TRUE(UiHarness::showsText(popup, "套1010  套1010效果"));
  EXPECT_TRUE(UiHarness::showsText(popup, "套1010·件2"));
  ASSERT_TRUE(press(popup, SuitShowUI::FORWARD_TAG));
  ASSERT_TRUE(press(popup, SuitShowUI::FORWARD_TAG));
  EXPECT_EQ(title(popup), "45级套装(3)");
  ASSERT_EQ(popup->getHolder()->getChildrenCount(), 1u);
  EXPECT_EQ(popup->getHolder()->getChildren().front()->getPosition(), platform::Vec2(345, 680));
  ASSERT_TRUE(press(popup, SuitShowUI::FORWARD_TAG));
  // Forward from the last page goes up five levels and back to page 1. Level 50 has no suits, yet
  // it is shown empty rather than skipped.
  EXPECT_EQ(popup->getLevel(), 50);
  EXPECT_EQ(popup->getPage(), 1);
  EXPECT_EQ(title(popup), "50级套装");
  EXPECT_EQ(popup->getHolder()->getChildrenCount(), 0u);
  ASSERT_TRUE(press(popup, SuitShowUI::FORWARD_TAG));
  EXPECT_EQ(popup->getLevel(), 55);
  ASSERT_TRUE(press(popup, SuitShowUI::BACK_TAG));
  ASSERT_TRUE(press(popup, SuitShowUI::BACK_TAG));
  // Going back to level 45 lands on its first page, not on the third one it was left from.
  EXPECT_EQ(popup->getLevel(), 45);
  EXPECT_EQ(popup->getPage(), 1);
}

TEST_F(SuitShowUITest, TheEndsOfTheRangeStayPut) {
  SuitShowUI* low = open(12);
  EXPECT_EQ(low->getSuits(), (std::vector<int>{1001, 1002, 1003, 1004}));
  ASSERT_TRUE(press(low, SuitShowUI::BACK_TAG));
  EXPECT_EQ(low->getLevel(), 30);
  EXPECT_EQ(low->getPage(), 1);
  ASSERT_TRUE(press(low, SuitShowUI::FORWARD_TAG));
  EXPECT_EQ(title(low), "30级套装(2)");
  ASSERT_TRUE(press(low, SuitShowUI::BACK_TAG));
  EXPECT_EQ(low->getPage(), 1);
  EXPECT_EQ(low->getLevel(), 30);
  low->closeLayer();
  ui.settle();

  SuitShowUI* high = open(130);
  EXPECT_EQ(title(high), "130级套装");
  ASSERT_TRUE(press(high, SuitShowUI::FORWARD_TAG));
  EXPECT_EQ(high->getLevel(), 130);
  // Three steps of five from 130 make 115; the empty levels in between count as steps.
  ASSERT_TRUE(press(high, SuitShowUI::BACK_TAG));
  ASSERT_TRUE(press(high, SuitShowUI::BACK_TAG));
  ASSERT_TRUE(press(high, SuitShowUI::BACK_TAG));
  EXPECT_EQ(high->getLevel(), 115);
}

TEST_F(SuitShowUITest, ASuitWithoutItsFirstPartTakesItsHeadingFromThePartItHas) {
  SuitShowUI* popup = open(35);
  EXPECT_EQ(popup->getSuits(), (std::vector<int>{1020}));
  EXPECT_TRUE(UiHarness::showsText(popup, "套1020  套1020效果"));
  EXPECT_TRUE(UiHarness::showsText(popup, "效果3"));
}

}  // namespace
