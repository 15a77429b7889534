/*
 * Covers the meridian page inside the kung-fu scene: its numerals, the rows it fills from the
 * stores, and the popups its buttons open. The page draws when it is entered, so stores are filled
 * beforehand, and a later change of a record shows only after a refresh. A popup brings that
 * refresh about on closing only when it reports a change, which the last tests prove by altering
 * the store while a popup is open.
 */
#include <gtest/gtest.h>

#include "MeridianTestSupport.h"
#include "character/BellyQuenchingUI.h"
#include "character/ExpAllotUI.h"
#include "character/MeridianHelpUI.h"
#include "character/MeridianUI.h"
#include "character/MeridianUpUI.h"
#include "platform/labels/Label.h"

namespace {

using meridian_test::MeridianTest;
using testing_support::UiHarness;

class MeridianUITest : public MeridianTest {
 protected:
  // Enters the scene and returns its current page, or null when that is not the meridian page. The
  // scene owns the page, so the pointer must not be used after a scene switch.
  MeridianUI* page() {
    KongfuScene* scene = enterKongfu(true);
    return dynamic_cast<MeridianUI*>(scene->getCurrentPage());
  }
  static std::string text(platform::Label* label) { return label != nullptr ? label->getString() : "<none>"; }
};

TEST_F(MeridianUITest, RanksReadAsChineseNumerals) {
  // The tens digit, 十 and the units digit are joined, so 11 reads 一十一, while 10 alone is 十.
  // Anything below 1 reads 零. For 105 the tens count is 10, which has no single digit and adds
  // nothing, leaving 十五. The single-digit function gives text for 1 to 9 only.
  const struct {
    int n;
    const char* jie;
    const char* digit;
  } cases[] = {{-3, "零", ""},  {0, "零", ""},    {1, "一", "一"},       {9, "九", "九"},   {10, "十", ""},
               {11, "一十一", ""}, {15, "一十五", ""}, {20, "二十", ""}, {37, "三十七", ""}, {105, "十五", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(MeridianUI::getJieStr(c.n), c.jie) << c.n;
    EXPECT_EQ(MeridianUI::getStrnum(c.n), c.digit) << c.n;
  }
}

TEST_F(MeridianUITest, AFreshPageShowsZerosAndTheDantianFromTheStores) {
  // Attribute 103 is the qi held and 104 the dantian level, whose row supplies the limit of 500.
  setMoney(1000, 0, {{103, 120}, {104, 1}});
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(text(ui->getQiLabel()), "120/500");
  const char* lines[] = {"力量+0", "体质+0", "耐力+0", "智力+0"};
  for (int type = 1; type <= 4; ++type) {
    EXPECT_EQ(ui->getLevelText(type), "");
    EXPECT_EQ(text(ui->getRankLabel(type)), "");
    EXPECT_EQ(text(ui->getPanelRankLabel(type)), "");
    EXPECT_EQ(text(ui->getPercentLabel(type)), "0%");
    EXPECT_EQ(text(ui->getAttributeLabel(type)), lines[type - 1]);
  }
  EXPECT_TRUE(UiHarness::showsText(ui, "点选经脉注入真气后可提升经脉等级，当前经脉可提升等级上限：30级"));
}

TEST_F(MeridianUITest, ADantianLevelWithoutARowHoldsNothing) {
  // No row exists for dantian level 9, so the limit falls back to 0 while the qi held is still
  // shown.
  setMoney(1000, 0, {{103, 120}, {104, 9}});
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(text(ui->getQiLabel()), "120/0");
}

TEST_F(MeridianUITest, RecordsFillTheirRowsFromTheHighestTypeDownToTheFirstMissing) {
  // Level 2 has a row, level 7 has none; ranks 10 and 11 have rows, rank 0 has per 0.
  meridians({{4, 2, 11, 0, 40}, {3, 7, 10, 0, 35}, {1, 2, 0, 0, 10}});
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->getLevelText(4), "2");
  EXPECT_EQ(text(ui->getRankLabel(4)), "品阶：一十一");
  EXPECT_EQ(text(ui->getPanelRankLabel(4)), "一十一阶");
  EXPECT_EQ(text(ui->getPercentLabel(4)), "70%");
  EXPECT_EQ(text(ui->getAttributeLabel(4)), "智力+40");
  EXPECT_EQ(ui->getLevelText(3), "7");
  EXPECT_EQ(text(ui->getRankLabel(3)), "品阶：一");
  EXPECT_EQ(text(ui->getPanelRankLabel(3)), "十阶");
  EXPECT_EQ(text(ui->getAttributeLabel(3)), "耐力+35");
  // 冲脉 has no record: it and 任脉 after it keep their first texts.
  EXPECT_EQ(ui->getLevelText(2), "");
  EXPECT_EQ(ui->getLevelText(1), "");
  EXPECT_EQ(text(ui->getAttributeLabel(1)), "力量+0");

  // An answer adds to the records already held: type 1 from the first answer is still there. With
  // type 2 present the gap is closed, and the refresh now gets down to type 1 as well.
  meridians({{2, 1, 0, 0, 5}});
  ui->refresh();
  EXPECT_EQ(text(ui->getRankLabel(2)), "品阶：零");
  EXPECT_EQ(text(ui->getPanelRankLabel(2)), "零阶");
  EXPECT_EQ(text(ui->getRankLabel(1)), "品阶：零");
  EXPECT_EQ(text(ui->getAttributeLabel(1)), "力量+10");
}

TEST_F(MeridianUITest, EachButtonOpensItsPopup) {
  meridians({{1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}, {3, 1, 1, 0, 0}, {4, 1, 1, 0, 0}});
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  for (int type = 1; type <= 4; ++type) {
    // The local ui is the page and hides the fixture's harness of the same name, which is why the
    // harness is reached through this.
    ASSERT_TRUE(this->ui.pressButton(ui, MeridianUI::LEVEL_TAG + type));
    engine.advance(0.15);
    auto* popup = UiHarness::findPopup<ExpAllotUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), type);
    popup->closeLayer();
    this->ui.settle();
  }
  const struct {
    int tag;
    // Plain function pointers let one table hold checks for different popup classes; the lambdas
    // capture nothing, so they convert.
    bool (*open)();
  } doors[] = {{MeridianUI::DANTIAN_TAG, [] { return UiHarness::findPopup<BellyQuenchingUI>() != nullptr; }},
               {MeridianUI::QUENCH_TAG, [] { return UiHarness::findPopup<BellyQuenchingUI>() != nullptr; }},
               {MeridianUI::RANK_UP_TAG, [] { return UiHarness::findPopup<MeridianUpUI>() != nullptr; }},
               {MeridianUI::HELP_TAG, [] { return UiHarness::findPopup<MeridianHelpUI>() != nullptr; }}};
  for (const auto& door : doors) {
    ASSERT_TRUE(this->ui.pressButton(ui, door.tag));
    engine.advance(0.15);
    EXPECT_TRUE(door.open()) << door.tag;
    ASSERT_NE(UiHarness::topPopup(), nullptr);
    // Two of the buttons open the same popup class. If the first stayed open, the check for the
    // second would pass without its button doing anything.
    UiHarness::topPopup()->closeLayer();
    this->ui.settle();
  }
}

TEST_F(MeridianUITest, OnlyAnInjectionThatSucceededRedrawsThePageOnClosing) {
  meridians({{1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}, {3, 1, 1, 0, 0}, {4, 1, 1, 0, 0}});
  setMoney(1000, 0, {{103, 50}, {104, 1}});
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(this->ui.pressButton(ui, MeridianUI::LEVEL_TAG + 1));
  engine.advance(0.15);
  meridians({{1, 2, 1, 0, 5}});  // the record changes in place
  ASSERT_TRUE(this->ui.pressButton(UiHarness::topPopup(), ExpAllotUI::CLOSE_TAG));
  this->ui.settle();
  // The store holds level 2 by now, so the old text proves that closing without a success does not
  // redraw.
  EXPECT_EQ(ui->getLevelText(1), "1");

  ASSERT_TRUE(this->ui.pressButton(ui, MeridianUI::LEVEL_TAG + 1));
  engine.advance(0.15);
  // The success marks the popup as changed, and closing it then makes the page read the level 2
  // record that was already waiting.
  deliverSuccess(59);
  ASSERT_TRUE(this->ui.pressButton(UiHarness::topPopup(), ExpAllotUI::CLOSE_TAG));
  this->ui.settle();
  EXPECT_EQ(ui->getLevelText(1), "2");
  EXPECT_EQ(text(ui->getAttributeLabel(1)), "力量+5");
}

TEST_F(MeridianUITest, TheHelpPopupExplainsInFourParagraphsAndClosesWithoutARedraw) {
  MeridianUI* ui = page();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(this->ui.pressButton(ui, MeridianUI::HELP_TAG));
  engine.advance(0.15);
  auto* help = UiHarness::findPopup<MeridianHelpUI>();
  ASSERT_NE(help, nullptr);
  for (const char* line : {"1.", "2.", "3.", "4.", "经脉系统可以大幅度提升力量、体质、耐力、智力四种属性",
                           "玩家的真气储备在丹田内，当真气达到丹田上限后，不再获得真气，可通过淬炼丹田提升丹田的真气上限"}) {
    EXPECT_TRUE(UiHarness::showsText(help, line)) << line;
  }
  // A record arriving while the help is open would appear if closing it redrew the page. The text
  // stays empty.
  meridians({{4, 3, 1, 0, 0}});
  ASSERT_TRUE(this->ui.pressClose(help));
  this->ui.settle();
  EXPECT_EQ(ui->getLevelText(4), "");
}

}  // namespace
