/*
 * Drives three popups of the meridian page: the qi injection, the dantian quench and the rank-up.
 * Tests fill the player, meridian, item and activity stores through the fixture, open a popup that
 * draws from them, then press its buttons and read labels, tips and captured requests. Server
 * answers arrive in two parts: a data message changes the store, and a success code makes the
 * popup redraw or close. Many tests rely on that order to prove which of the two the popup reacts
 * to. Table-driven tests close the popup and switch the scene after each row, so that rows do not
 * affect each other.
 */
#include <gtest/gtest.h>

#include "MeridianTestSupport.h"
#include "character/BellyQuenchingUI.h"
#include "character/ExpAllotUI.h"
#include "character/MeridianUpUI.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "protocol/ChatMessages.h"

namespace {

using meridian_test::MeridianTest;
using testing_support::UiHarness;

class MeridianPopupsTest : public MeridianTest {
 protected:
  static std::string text(platform::Label* label) { return label != nullptr ? label->getString() : "<none>"; }
  // Sends one attribute change through the dispatcher. For attribute 103 the value is added to
  // what the player holds: 30 followed by 7 gives 37.
  static void attribute(int16_t id, int64_t value) {
    auto message = std::make_unique<ResAttbuteMessage>();
    message->attrId = id;
    message->value = value;
    deliver(std::move(message));
  }
};

// ---- True-qi injection ----------------------------------------------------------------------

TEST_F(MeridianPopupsTest, TheInjectionTakesTheQiTheLevelStillNeedsPricedInSilver) {
  // The qi taken is what the level still lacks, capped by what is held and never below zero, at 10
  // silver each: 100 - 40 = 60 qi for 600. Short silver lowers only the payment. With 95 silver
  // the qi stays 20 and the pay is 90, the whole tens in 95.
  const struct {
    int64_t air, filled, held, silver, qi, pay;
  } cases[] = {
      {100, 40, 500, 10000, 60, 600},  // more held than needed
      {100, 40, 20, 10000, 20, 200},   // less held than needed
      {100, 40, 20, 95, 20, 90},       // silver short: whole tens of it
      {100, 100, 20, 10000, 0, 0},     // a full level
      {100, 130, 20, 10000, 0, 0},     // overfilled
      {0, 0, 20, 10000, 0, 0},         // a level that needs nothing
  };
  for (const auto& c : cases) {
    const ExpAllotUI::Cost cost = ExpAllotUI::injectionCost(c.air, c.filled, c.held, c.silver);
    EXPECT_EQ(cost.qi, c.qi) << c.air << "/" << c.filled << "/" << c.held << "/" << c.silver;
    EXPECT_EQ(cost.silver, c.pay) << c.air << "/" << c.filled << "/" << c.held << "/" << c.silver;
  }
  // 40 of 100 fills 40 percent. A level that needs 0 gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(ExpAllotUI::fillPercent(40, 100), 40.0f);
  EXPECT_FLOAT_EQ(ExpAllotUI::fillPercent(10, 0), 0.0f);
}

TEST_F(MeridianPopupsTest, TheInjectionPopupShowsTheLevelTheBarAndTheCost) {
  // Attribute 103 is the qi held. The level lacks 60 but only 30 is there, hence the cost of 30 qi
  // and 300 silver checked below.
  setMoney(10000, 0, {{103, 30}});
  meridians({{2, 1, 3, 40, 5}});
  ExpAllotUI* popup = ui.open(ExpAllotUI::create(2));
  ASSERT_NE(popup, nullptr);
  engine.advance(0.4);
  EXPECT_EQ(text(popup->getLabel(26)), "当前等级  1");
  EXPECT_EQ(text(popup->getLabel(28)), "下一等级  2");
  EXPECT_EQ(text(popup->getLabel(27)), "体质：+5");
  EXPECT_EQ(text(popup->getLabel(29)), "体质：+10");
  EXPECT_EQ(text(popup->getLabel(30)), "拥有真气：30");
  EXPECT_EQ(text(popup->getLabel(31)), "40/100");
  EXPECT_EQ(text(popup->getLabel(35)), "消耗真气：30");
  EXPECT_EQ(text(popup->getLabel(37)), "x300");
  ASSERT_NE(popup->getFillBar(), nullptr);
  EXPECT_FLOAT_EQ(popup->getFillBar()->getPercentage(), 40.0f);

  // The store answers in place; a success redraws from it, an attribute other than 103 does not.
  meridians({{2, 2, 3, 0, 10}});
  // The store already holds level 2 here, so a label still reading level 1 proves that attribute
  // 104 caused no redraw.
  attribute(104, 2);
  EXPECT_EQ(text(popup->getLabel(26)), "当前等级  1");
  // The success code redraws labels and bar from the store and marks the popup as changed, which
  // its opener learns on closing.
  deliverSuccess(65);
  EXPECT_EQ(text(popup->getLabel(26)), "当前等级  2");
  EXPECT_EQ(text(popup->getLabel(31)), "0/300");
  EXPECT_FLOAT_EQ(popup->getFillBar()->getPercentage(), 0.0f);
  EXPECT_TRUE(popup->isChanged());
  attribute(103, 7);  // a change, added to what is held
  EXPECT_EQ(text(popup->getLabel(30)), "拥有真气：37");
}

TEST_F(MeridianPopupsTest, ALevelThatNeedsNoQiShowsAnEmptyBar) {
  setMoney(10000, 0, {{103, 30}});
  // Level 5 needs no qi while the record holds 10. The text shows both numbers as they are, while
  // the bar and the cost stay at 0 although 30 qi is held.
  meridians({{1, 5, 1, 10, 0}});
  ExpAllotUI* popup = ui.open(ExpAllotUI::create(1));
  ASSERT_NE(popup, nullptr);
  engine.advance(0.4);
  EXPECT_EQ(text(popup->getLabel(31)), "10/0");
  EXPECT_FLOAT_EQ(popup->getFillBar()->getPercentage(), 0.0f);
  EXPECT_EQ(text(popup->getLabel(35)), "消耗真气：0");
}

TEST_F(MeridianPopupsTest, TheInjectionButtonChecksSilverThenQi) {
  // The first row has qi but one silver less than a single qi costs, so silver is what stops it.
  // The second has just enough silver and no qi. The third passes both checks with the same 10
  // silver.
  const struct {
    int32_t silver;
    int64_t qi;
    const char* tip;
  } cases[] = {{9, 50, "银两不足"}, {10, 0, "当前真气值为0"}, {10, 50, nullptr}};
  for (const auto& c : cases) {
    // A new link for each row, so the requests read below belong to that row alone.
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    setMoney(c.silver, 0, {{103, c.qi}});
    meridians({{3, 1, 1, 0, 0}});
    ExpAllotUI* popup = ui.open(ExpAllotUI::create(3));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui.pressButton(popup, ExpAllotUI::INJECT_TAG));
    const auto sent = requests<ReqInjectZhenQiMessage>(link);
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip)) << c.tip;
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->meridian, 3);
    }
    // The popup has to be gone and the scene replaced before the next row opens its own.
    popup->closeLayer();
    ui.settle();
    switchScene();
  }
}

TEST_F(MeridianPopupsTest, WithoutARecordOnlyTheBoardAndItsCloseButtonShow) {
  // No meridian answer was delivered, so there is no record of type 4. The popup must still open,
  // and its getters return null for what was not built.
  ExpAllotUI* popup = ui.open(ExpAllotUI::create(4));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLabel(26), nullptr);
  EXPECT_EQ(popup->getFillBar(), nullptr);
  ASSERT_TRUE(ui.pressButton(popup, ExpAllotUI::CLOSE_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<ExpAllotUI>(), nullptr);
}

TEST_F(MeridianPopupsTest, RankPicturesSpellTheRank) {
  // Ranks up to 10 have a picture of their own. Above that the tens digit, a ten and the units
  // digit are strung together, so 15 is 1, 10, 5. A zero unit is left out, so 20 is 2, 10. The
  // closing jie.png follows in each case.
  const struct {
    int rank;
    std::vector<std::string> pictures;
  } cases[] = {{3, {"jie3.png", "jie.png"}},
               {10, {"jie10.png", "jie.png"}},
               {11, {"jie1.png", "jie10.png", "jie1.png", "jie.png"}},
               {15, {"jie1.png", "jie10.png", "jie5.png", "jie.png"}},
               {20, {"jie2.png", "jie10.png", "jie.png"}}};
  for (const auto& c : cases) EXPECT_EQ(ExpAllotUI::rankPictures(c.rank), c.pictures) << c.rank;
}

// ---- Dantian quench ---------------------------------------------------------------------------

TEST_F(MeridianPopupsTest, TheQuenchCostsEightyPercentWhileItsActivityRuns) {
  // At dantian level 1 the price is 25, and 25 * 0.8 = 20 with the activity on. The gold amounts
  // sit at the price and one below it, so the limit is inclusive and the press is judged by the
  // price on display.
  const struct {
    int dantian;
    bool activity;
    int32_t gold;
    const char* price;
    bool sends;
  } cases[] = {{1, true, 20, "20", true},  {1, true, 19, "20", false}, {1, false, 24, "25", false},
               {1, false, 25, "25", true}, {2, true, 5, "5", true},     {2, true, 4, "5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dantian) + (c.activity ? " on " : " off ") + std::to_string(c.gold));
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    // Without the reset, the activity started by an earlier row would still discount the rows that
    // expect the full 25.
    ActivityManager::Reset();
    if (c.activity) runActivity(BellyQuenchingUI::DISCOUNT_ACTIVITY);
    setMoney(1000, c.gold, {{104, c.dantian}});
    BellyQuenchingUI* popup = ui.open(BellyQuenchingUI::create());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getPriceLabel()), c.price);
    EXPECT_EQ(popup->getActivityLabel()->isVisible(), c.activity);
    EXPECT_EQ(text(popup->getCurrentLabel()), c.dantian == 1 ? "500" : "900");
    EXPECT_EQ(text(popup->getNextLabel()), c.dantian == 1 ? "900" : "1500");
    ASSERT_TRUE(ui.pressButton(popup, BellyQuenchingUI::QUENCH_TAG));
    EXPECT_EQ(requests<ReqUpDanTianMessage>(link).size(), c.sends ? 1u : 0u);
    // Tip and request exclude each other: the shortage tip shows exactly when nothing was sent.
    EXPECT_EQ(tipShown("元宝不足"), !c.sends);
    popup->closeLayer();
    ui.settle();
    switchScene();
  }
}

TEST_F(MeridianPopupsTest, TheTopDantianLevelHasNoNextStep) {
  testing_support::CapturedLink link;
  // Level 3 is the last one in the table. With 500 gold at hand, the refusal can only come from
  // the level.
  setMoney(1000, 500, {{104, 3}});
  BellyQuenchingUI* popup = ui.open(BellyQuenchingUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(popup->getCurrentLabel()), "1500");
  EXPECT_EQ(text(popup->getNextLabel()), "");
  EXPECT_EQ(text(popup->getPriceLabel()), "");
  ASSERT_TRUE(ui.pressButton(popup, BellyQuenchingUI::QUENCH_TAG));
  EXPECT_TRUE(tipShown("已经达到最高等级"));
  EXPECT_TRUE(requests<ReqUpDanTianMessage>(link).empty());
}

TEST_F(MeridianPopupsTest, TwoQuickPressesSendOneQuenchAndSuccessClosesChanged) {
  testing_support::CapturedLink link;
  setMoney(1000, 500, {{104, 1}});
  BellyQuenchingUI* popup = ui.open(BellyQuenchingUI::create());
  ASSERT_NE(popup, nullptr);
  std::vector<bool> closes;
  popup->m_CloseCallback = [&closes](bool changed) { closes.push_back(changed); };
  ASSERT_TRUE(ui.pressButton(popup, BellyQuenchingUI::QUENCH_TAG));
  // The result is not asserted, because the button may refuse the second press. What matters is
  // that only one request went out.
  ui.pressButton(popup, BellyQuenchingUI::QUENCH_TAG);
  EXPECT_EQ(requests<ReqUpDanTianMessage>(link).size(), 1u);
  engine.advance(0.6);
  // Code 60 belongs to another request and must leave this popup open. The second 61 shows that
  // the callback fires once, even when the success is repeated.
  deliverSuccess(60);
  EXPECT_TRUE(closes.empty());
  deliverSuccess(61);
  deliverSuccess(61);
  EXPECT_EQ(closes, std::vector<bool>{true});
}

// ---- Meridian rank-up -------------------------------------------------------------------------

TEST_F(MeridianPopupsTest, RankNamesRunFromTheFirstToTheFifteenth) {
  const char* names[] = {"一阶", "二阶", "三阶", "四阶", "五阶", "六阶", "七阶", "八阶",
                         "九阶", "十阶", "十一阶", "十二阶", "十三阶", "十四阶", "十五阶"};
  for (int rank = 1; rank <= 15; ++rank) EXPECT_EQ(SkillManager::getMeridianRankName(rank), names[rank - 1]) << rank;
  // Ranks outside 1 to 15 fall back to the last name on both sides, so 0 reads like 16.
  EXPECT_EQ(SkillManager::getMeridianRankName(0), "十五阶");
  EXPECT_EQ(SkillManager::getMeridianRankName(16), "十五阶");
}

TEST_F(MeridianPopupsTest, TheRankUpShowsTheStepOfTheChosenMeridian) {
  // One meridian at the first rank, one just below the top and one at the top, so choosing between
  // them covers a normal step, the last step and no step.
  meridians({{1, 3, 1, 0, 0}, {2, 3, 14, 0, 0}, {3, 3, 15, 0, 0}});
  MeridianUpUI* popup = ui.open(MeridianUpUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getSelected(), 1);
  EXPECT_EQ(text(popup->getLabel(101)), "一阶");
  EXPECT_EQ(text(popup->getLabel(102)), "品质力量加成5%");
  EXPECT_EQ(text(popup->getLabel(103)), "二阶");
  EXPECT_EQ(text(popup->getLabel(104)), "品质力量加成10%");
  EXPECT_EQ(text(popup->getLabel(111)), "十五阶");
  EXPECT_EQ(text(popup->getLabel(112)), "品质力量加成150%");
  EXPECT_EQ(text(popup->getLabel(105)), "1阶进阶成功率高");
  // 20 of the material are needed and none is held. Each missing one costs 10 gold, hence the 200
  // in the replacement text.
  EXPECT_EQ(text(popup->getLabel(109)), "0/20");
  EXPECT_EQ(text(popup->getLabel(52)), "材料不足用200元宝替代");
  EXPECT_EQ(text(popup->getLabel(110)), "x10000");
  EXPECT_TRUE(UiHarness::showsText(popup, "经脉丹"));

  // A tap on the third slot's picture picks 带脉, at the top rank.
  engine.tap(testing_support::WidgetHarness::centreOf(popup->getSlot(3)->getChildByTag(1)));
  EXPECT_EQ(popup->getSelected(), 3);
  EXPECT_EQ(text(popup->getLabel(101)), "十五阶");
  EXPECT_EQ(text(popup->getLabel(102)), "品质耐力加成150%");
  // At the top rank there is no next step, so the labels describing it are emptied, not left with
  // the texts of the meridian chosen before.
  for (int tag : {103, 104, 105, 106}) EXPECT_EQ(text(popup->getLabel(tag)), "") << tag;

  // A drag of 10 points or more picks nothing.
  const platform::Vec2 second = testing_support::WidgetHarness::centreOf(popup->getSlot(2)->getChildByTag(1));
  engine.drag(second, second + platform::Vec2(0, 12));
  EXPECT_EQ(popup->getSelected(), 3);
  engine.tap(second);
  EXPECT_EQ(popup->getSelected(), 2);
  // The second meridian is at rank 14, so its next rank is the fifteenth.
  EXPECT_EQ(text(popup->getLabel(103)), "十五阶");
}

TEST_F(MeridianPopupsTest, TheRankUpRefusesInOrderAndSendsTheGoldFlag) {
  // Checks run from the top rank to silver, then to material or gold. With 5 of 20 held and the
  // box ticked, 15 are missing at 10 gold each: 149 is refused and 150 is enough. With 25 held,
  // nothing is missing and no gold is needed, whether or not the box is ticked.
  const struct {
    int8_t grade;
    int32_t silver;
    int32_t gold;
    int32_t material;
    bool useGold;
    const char* tip;
  } cases[] = {
      {15, 99999, 9999, 50, false, "该经脉已经升满了！"},
      {1, 9999, 9999, 50, false, "银两不足"},
      {1, 10000, 9999, 5, false, "道具数量不足"},
      {1, 10000, 149, 5, true, "元宝不足"},
      {1, 10000, 150, 5, true, nullptr},
      {1, 10000, 0, 0, true, "元宝不足"},
      {1, 10000, 0, 25, true, nullptr},
      {1, 10000, 0, 20, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.grade) + "/" + std::to_string(c.silver) + "/" + std::to_string(c.gold) + "/" +
                 std::to_string(c.material) + (c.useGold ? " gold" : ""));
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    // Items stay in the store between rows, so material from an earlier row would add to this one.
    PropsManager::Reset();
    if (c.material > 0) hold(9001, 21201, c.material);
    setMoney(c.silver, c.gold);
    meridians({{1, 3, c.grade, 0, 0}});
    MeridianUpUI* popup = ui.open(MeridianUpUI::create());
    ASSERT_NE(popup, nullptr);
    // A new popup starts with the box clear, so one press ticks it.
    if (c.useGold) {
      ASSERT_TRUE(ui.pressButton(popup, MeridianUpUI::CHECK_TAG));
    }
    ASSERT_TRUE(ui.pressButton(popup, MeridianUpUI::RANK_UP_TAG));
    const auto sent = requests<ReqUpPinJieMessage>(link);
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->meridian, 1);
      // The flag repeats the box, not the need: with 25 held and the box ticked it is still 1.
      EXPECT_EQ(sent[0]->useGold, c.useGold ? 1 : 0);
    }
    popup->closeLayer();
    ui.settle();
    switchScene();
  }
}

TEST_F(MeridianPopupsTest, TheCheckBoxTicksAndUnticksAndASuccessRedrawsInPlace) {
  hold(9001, 21201, 25);
  meridians({{1, 3, 1, 0, 0}});
  MeridianUpUI* popup = ui.open(MeridianUpUI::create());
  ASSERT_NE(popup, nullptr);
  // 25 held covers the 20 needed, so replacing the shortage costs 0.
  EXPECT_EQ(text(popup->getLabel(52)), "材料不足用0元宝替代");
  ASSERT_TRUE(ui.pressButton(popup, MeridianUpUI::CHECK_TAG));
  EXPECT_TRUE(popup->usesGold());
  // The tick is a child with tag 5 that is added and removed with each press, not shown and
  // hidden.
  EXPECT_NE(popup->getCheckBox()->getChildByTag(5), nullptr);
  ASSERT_TRUE(ui.pressButton(popup, MeridianUpUI::CHECK_TAG));
  EXPECT_FALSE(popup->usesGold());
  EXPECT_EQ(popup->getCheckBox()->getChildByTag(5), nullptr);

  // The store moves to rank 2 first. Code 61, which closes the quench popup, must not redraw this
  // one; code 60 does.
  meridians({{1, 3, 2, 0, 0}});
  deliverSuccess(61);
  EXPECT_EQ(text(popup->getLabel(101)), "一阶");
  deliverSuccess(60);
  EXPECT_EQ(text(popup->getLabel(101)), "二阶");
  EXPECT_TRUE(popup->isChanged());
  // Unlike the quench popup, this one stays open after its success, so the player can go on.
  EXPECT_TRUE(popup->isShowing());
}

}  // namespace
