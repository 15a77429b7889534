/*
 * Checks the attribute sheet at two levels: its static calculations with plain values, and the
 * opened popup through the labels found by page and tag. The opened sheet is fed by setting the
 * player first, after which its three pages show attribute values, derived shares, medicine counts
 * and pill counts. Page buttons and the help button are pressed through the harness, so a button
 * on a hidden page counts as not pressable.
 */
#include <gtest/gtest.h>

#include "CharacterViewsSupport.h"
#include "character/ActorNatureUI.h"
#include "hub/HelpUI.h"
#include "inventory/model/PropsManager.h"
#include "platform/labels/Label.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

std::vector<PropUseNum> records(const std::vector<std::pair<int32_t, int8_t>>& list) {
  std::vector<PropUseNum> out;
  for (const auto& [item, left] : list) {
    PropUseNum use;
    use.itemId = item;
    use.useCount = left;
    out.push_back(use);
  }
  return out;
}
// The result points into the list passed in, so that list must outlive it and must not grow
// meanwhile. The caller keeps its records in a named variable for this reason.
std::vector<const PropUseNum*> pointers(const std::vector<PropUseNum>& list) {
  std::vector<const PropUseNum*> out;
  for (const PropUseNum& use : list) out.push_back(&use);
  return out;
}

class ActorNatureUITest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    PropsManager::init();
  }
  // The scene is left before the props store is released, so no open sheet outlives the store. The
  // base class then releases the stores it set up itself, which keeps the teardown in reverse
  // order of SetUp.
  void TearDown() override {
    switchScene();
    PropsManager::Release();
    CharacterViewTest::TearDown();
  }

  // The player is set before the sheet is created, so its labels can be filled from that player.
  ActorNatureUI* open(const Player& p) {
    setPlayer(p);
    return ui.open(ActorNatureUI::create("btnEquipBtnBg.png", 0, 0));
  }
  static std::string text(ActorNatureUI* sheet, int page, int tag) {
    platform::Label* label = sheet->labelOn(page, tag);
    return label != nullptr ? label->getString() : "<none>";
  }
};

TEST_F(ActorNatureUITest, MedicineCountsShowUsesTakenOverTheVipLimit) {
  // Records hold the uses left, while the texts show the uses taken. With a limit of 5, a record
  // of 2 left for 20003 gives 5 - 2 = 3, hence "3/5". Tag 10 has 10 more uses than the limit: 9
  // left of 15 gives "6/15", so the 20013 record decides there and not the 4 left of 20011.
  // Without a record the count of uses taken is 0.
  const struct {
    int limit;
    std::vector<std::pair<int32_t, int8_t>> uses;
    std::map<int, std::string> texts;
  } cases[] = {
      {5, {}, {{10, "0/15"}, {30, "0/5"}, {40, "0/5"}, {70, "0/5"}, {80, "0/5"}}},
      {5, {{20003, 2}}, {{10, "0/15"}, {30, "0/5"}, {40, "3/5"}, {70, "0/5"}, {80, "0/5"}}},
      {5, {{20011, 4}, {20013, 9}}, {{10, "6/15"}, {30, "0/5"}, {40, "0/5"}, {70, "0/5"}, {80, "0/5"}}},
      {3, {{20001, 1}, {20002, 0}, {20004, 3}, {20100, 1}}, {{10, "0/13"}, {30, "3/3"}, {40, "0/3"}, {70, "0/3"}, {80, "2/3"}}},
      {0, {}, {{10, "0/10"}, {30, "0/0"}, {40, "0/0"}, {70, "0/0"}, {80, "0/0"}}},
  };
  for (const auto& c : cases) {
    const auto held = records(c.uses);
    EXPECT_EQ(ActorNatureUI::medicineTexts(c.limit, pointers(held)), c.texts) << c.limit << " " << c.uses.size();
  }
}

TEST_F(ActorNatureUITest, DerivedValuesAreTruncatedSharesOfTheBase) {
  // Shares are percentages and k counts from 1: 250 with k = 2 takes 12 percent, which is 30. A k
  // past the end of the list gives 0. Fractions are cut toward zero, so -251 gives -30.12 and then
  // -30. The last row needs a 64-bit product, as 5000000000 times 40 is far beyond 32 bits.
  const struct {
    int64_t base;
    std::vector<int> shares;
    int k;
    int64_t value;
  } cases[] = {{250, {30, 12, 7}, 1, 75},   {250, {30, 12, 7}, 2, 30},  {-250, {30, 12, 7}, 1, -75},
               {-251, {30, 12, 7}, 2, -30}, {250, {30, 12}, 3, 0},      {250, {}, 1, 0},
               {5000000000LL, {40, 0, 0}, 1, 2000000000LL}};
  for (const auto& c : cases) EXPECT_EQ(ActorNatureUI::derivedValue(c.base, c.shares, c.k), c.value) << c.base << " k" << c.k;
}

TEST_F(ActorNatureUITest, TheSheetShowsValuesSharesAndPercentagesFromTheAttributes) {
  Player p;
  p.level = 33;
  p.attributes = {{2, 9900}, {5, 250}, {6, -250}, {8, 40}, {9, 3200}, {22, 15}, {26, 7}, {38, 11}, {114, 15}, {115, 15}};
  ActorNatureUI* sheet = open(p);
  ASSERT_NE(sheet, nullptr);
  // A value's tag is this base plus the attribute id, while a derived share uses id * 100 + k, so
  // 502 is the second share of attribute 5.
  const int V = ActorNatureUI::VALUE_TAG_BASE;
  EXPECT_EQ(text(sheet, 1, V + 2), "9900");
  EXPECT_EQ(text(sheet, 1, V + 5), "250");
  EXPECT_EQ(text(sheet, 1, 501), "75");
  EXPECT_EQ(text(sheet, 1, 502), "30");
  EXPECT_EQ(text(sheet, 1, 601), "-100");
  // The third share of -250 is 3 percent, which is -7.5 and is cut to -7 rather than rounded down
  // to -8.
  EXPECT_EQ(text(sheet, 1, 603), "-7");
  // No table entry for 耐力: its shares read as 0.
  EXPECT_EQ(text(sheet, 1, 801), "0");
  EXPECT_EQ(text(sheet, 1, V + 9), "3200");
  EXPECT_EQ(text(sheet, 1, V + 22), "15%");
  EXPECT_EQ(text(sheet, 2, V + 26), "7%");
  EXPECT_EQ(text(sheet, 2, V + 38), "11");
  EXPECT_EQ(text(sheet, 2, V + 114), "15");
  EXPECT_EQ(text(sheet, 2, V + 115), "15%");
  // Attributes the player does not have leave their labels empty.
  EXPECT_EQ(text(sheet, 1, V + 7), "");
  EXPECT_EQ(text(sheet, 1, 701), "");
  EXPECT_EQ(text(sheet, 1, V + 13), "");

  // The bracket follows the last share of its row.
  platform::Node* end = sheet->getPage(1)->getChildByName("txt_ActorPowerEnd");
  platform::Label* last = sheet->labelOn(1, 502);
  ASSERT_NE(end, nullptr);
  EXPECT_FLOAT_EQ(end->getPosition().x, last->getPosition().x + last->getContentSize().width);
  EXPECT_TRUE(UiHarness::showsText(sheet, "33级 江小鱼"));
  EXPECT_TRUE(UiHarness::showsText(sheet, "[少林]"));
}

TEST_F(ActorNatureUITest, PillsCountTheirFirstRecordAndAddUpTheirEffect) {
  setVipMedicine(2, 5);
  Player p;
  p.vip = 2;
  // Pill 21138 allows 10 uses and has 4 left in its first record, so 6 are taken; the later record
  // with 1 left would give 9. All 8 uses of 21140 are still left, so it adds nothing to the effect
  // totals.
  p.uses = {{21138, 4}, {21140, 8}, {21138, 1}, {20003, 2}};
  ActorNatureUI* sheet = open(p);
  EXPECT_EQ(text(sheet, 3, 21138), "6/10");  // the first record only
  EXPECT_EQ(text(sheet, 3, 21139), "0/10");
  EXPECT_EQ(text(sheet, 3, 21140), "0/8");
  EXPECT_EQ(text(sheet, 3, 21141), "0/6");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(text(sheet, 3, 1000 + k), "30");  // 5 × 6
  EXPECT_EQ(text(sheet, 2, 40), "3/5");
  EXPECT_EQ(text(sheet, 2, 10), "0/15");
}

TEST_F(ActorNatureUITest, TheArrowsTurnThePages) {
  ActorNatureUI* sheet = open(Player{});
  // Collects every visible page, so a page that stayed on behind the new one would fail the
  // comparison too.
  auto shown = [sheet] {
    std::vector<int> pages;
    for (int page = 1; page <= 3; ++page) {
      if (sheet->getPage(page)->isVisible()) pages.push_back(page);
    }
    return pages;
  };
  EXPECT_EQ(shown(), std::vector<int>{1});
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::NEXT1_TAG));
  EXPECT_EQ(shown(), std::vector<int>{2});
  // The first page's arrow went away with its page, so a second press finds nothing to act on.
  ASSERT_FALSE(ui.pressButton(sheet, ActorNatureUI::NEXT1_TAG));
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::NEXT2_TAG));
  EXPECT_EQ(shown(), std::vector<int>{3});
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::PREV3_TAG));
  EXPECT_EQ(shown(), std::vector<int>{2});
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::PREV2_TAG));
  EXPECT_EQ(shown(), std::vector<int>{1});
}

TEST_F(ActorNatureUITest, TheSecondPagesHelpButtonOpensHelpPageSeven) {
  ActorNatureUI* sheet = open(Player{});
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::NEXT1_TAG));
  ASSERT_TRUE(ui.pressButton(sheet, ActorNatureUI::HELP_TAG));
  // The popup is looked up after a short advance, once the tap has had time to open it.
  engine.advance(0.15);
  HelpUI* help = testing_support::UiHarness::findPopup<HelpUI>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getPage(), 7);
}

}  // namespace
