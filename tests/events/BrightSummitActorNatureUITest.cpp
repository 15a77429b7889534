/*
 * Checks how the attribute sheet turns server messages into label text. The tests deliver property
 * and power messages first and open the sheet afterwards, so its labels are built from totals
 * already stored. A share table written during set-up supplies the percentages behind the
 * bracketed bonuses, which are derived from those totals. Labels are looked up by page and numeric
 * tag, so the tags used here must agree with the sheet's own numbering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SummitTestSupport.h"
#include "events/BrightSummitActorNatureUI.h"
#include "platform/labels/Label.h"

namespace {

using summit_test::SummitTest;

// The bonus is share times value divided by 100: 40 and 250 give 10000 / 100 = 100. With 300 and
// 2000000000 the quotient is 6000000000, too large for 32 bits, so the result stops at 2147483647.
TEST(BrightSummitDerivedBonusTest, TheProductIsTakenInSixtyFourBitsBeforeNarrowing) {
  const struct {
    int32_t share, value, bonus;
  } cases[] = {
      {40, 250, 100},
      {10, 250, 25},
      {30, -5, -1},                    // truncated towards zero
      {0, 999, 0},
      {100, 2147483647, 2147483647},   // 32-bit products would wrap here
      {50, 2147483647, 1073741823},
      {300, 2000000000, 2147483647},   // held to the 32-bit range
      {300, -2000000000, -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(BrightSummitActorNatureUI::derivedBonus(c.share, c.value), c.bonus) << c.share << " " << c.value;
}

class BrightSummitActorNatureUITest : public SummitTest {
 protected:
  void SetUp() override {
    SummitTest::SetUp();
    // Each key is a property id and its array holds the percentages for that row's brackets. Key 7
    // has two entries instead of three on purpose, to exercise a row of the wrong length.
    writeConfig("ActorNatureAdditionConfig.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                "<key>5</key><array><string>40</string><string>10</string><string>0</string></array>"
                "<key>6</key><array><string>30</string><string>30</string><string>30</string></array>"
                "<key>7</key><array><string>50</string><string>20</string></array>"
                "</dict></plist>");
  }
  // Sends the totals as one property message and the power as a second, in the order given, so a
  // repeated id reaches the store twice.
  static void attributes(const std::vector<std::pair<int32_t, int32_t>>& values, int32_t power) {
    auto message = std::make_unique<ResZhenFaAllPropertyMessage>();
    for (const auto& v : values) {
      auto p = std::make_unique<ZhenFaSingleProperty>();
      p->propertyId = v.first;
      p->value = v.second;
      message->properties.push_back(std::move(p));
    }
    deliver(std::move(message));
    auto force = std::make_unique<ResZhenFaForceMessage>();
    force->power = power;
    deliver(std::move(force));
  }
  // Returns a marker text when the tag has no label, so a wrong tag fails as a plain string
  // mismatch instead of a null access.
  static std::string valueOf(BrightSummitActorNatureUI* sheet, platform::Node* page, int tag) {
    platform::Label* label = sheet->labelOn(page, tag);
    return label != nullptr ? label->getString() : "(none)";
  }
};

TEST_F(BrightSummitActorNatureUITest, TheSheetShowsTheTotalsAndTheBonusesDerivedFromThem) {
  PlayerManager::setAttribute(2, 50000);
  attributes({{5, 250}, {6, -5}, {7, 90}, {114, 12}, {115, 12}, {22, 7}, {13, 300}, {13, 320}}, 1234);
  auto* sheet = ui.open(BrightSummitActorNatureUI::create("btnEquipBtnBg.png", 670, 1070));
  ASSERT_NE(sheet, nullptr);
  platform::Node* a = sheet->getPageA();
  platform::Node* b = sheet->getPageB();
  EXPECT_EQ(sheet->getPowerLabel()->getString(), "1234");
  // The combined figure is the player's own 50000 plus the 1234 sent as power.
  EXPECT_EQ(sheet->getCombinedLabel()->getString(), "51234");
  EXPECT_EQ(sheet->getOwnLabel()->getString(), "50000");

  // Tag 10000 + id holds a total, and id * 100 + n holds its nth bracket: 501 is 40 percent of
  // 250, which is 100, and 502 is 10 percent, which is 25.
  EXPECT_EQ(valueOf(sheet, a, 10005), "250");
  EXPECT_EQ(valueOf(sheet, a, 501), "100");
  EXPECT_EQ(valueOf(sheet, a, 502), "25");
  // 30 percent of -5 is -1.5, cut towards zero to -1 in each of the three brackets.
  for (int tag : {601, 602, 603}) EXPECT_EQ(valueOf(sheet, a, tag), "-1") << tag;
  // Row 7 holds two numbers: its brackets stay at 0.
  EXPECT_EQ(valueOf(sheet, a, 10007), "90");
  for (int tag : {701, 702, 703}) EXPECT_EQ(valueOf(sheet, a, tag), "0") << tag;
  EXPECT_EQ(valueOf(sheet, b, 10114), "12");
  // Properties 114 and 115 carry the same value, so only the property id can decide that the
  // second is shown as a percentage.
  EXPECT_EQ(valueOf(sheet, b, 10115), "12%");
  EXPECT_EQ(valueOf(sheet, a, 10022), "7%");
  EXPECT_EQ(valueOf(sheet, a, 10013), "320");  // listed twice: the later value
  // Property 14 was not sent, so its label reads 0 and is not left empty; property 78 below does
  // the same with its percent sign.
  EXPECT_EQ(valueOf(sheet, a, 10014), "0");
  EXPECT_EQ(valueOf(sheet, b, 10078), "0%");

  // The closing bracket follows the last value.
  platform::Label* last = sheet->labelOn(a, 502);
  platform::Node* end = a->getChildByName("txt_ActorPowerEnd");
  ASSERT_NE(end, nullptr);
  EXPECT_FLOAT_EQ(end->getPositionX(), last->getPositionX() + last->getContentSize().width);
}

TEST_F(BrightSummitActorNatureUITest, ThePageButtonsSwitchPagesAndKeepTheValues) {
  attributes({{115, 12}}, 0);
  auto* sheet = ui.open(BrightSummitActorNatureUI::create("btnEquipBtnBg.png", 670, 1070));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->getPageA()->isVisible());
  EXPECT_FALSE(sheet->getPageB()->isVisible());
  ASSERT_TRUE(ui.pressButton(sheet, BrightSummitActorNatureUI::NEXT_TAG));
  EXPECT_FALSE(sheet->getPageA()->isVisible());
  EXPECT_TRUE(sheet->getPageB()->isVisible());
  EXPECT_TRUE(testing_support::UiHarness::showsText(sheet, "12%"));
  ASSERT_TRUE(ui.pressButton(sheet, BrightSummitActorNatureUI::PREV_TAG));
  EXPECT_TRUE(sheet->getPageA()->isVisible());
  // Read after going back to the first page: a hidden page keeps its labels and their text.
  EXPECT_EQ(valueOf(sheet, sheet->getPageB(), 10115), "12%");
}

}  // namespace
