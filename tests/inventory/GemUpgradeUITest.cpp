/*
 * Tests the gem upgrade popup: what an upgrade costs, when a press sends a request, how long it
 * waits for an answer and how it moves on to the next level. Tests put a player and stacks into
 * the stores, open the popup on stack kGem and press buttons by tag, checking labels and the
 * ReqUseGoodsMessage list. Two separate locks matter here: a short pause on the pressed button,
 * and a wait for the answer that covers both upgrade buttons. Tests about one of them have to let
 * the other run out or keep it in mind.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "inventory/GemChangeUI.h"
#include "inventory/GemUpgradeUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "support/NodeFinder.h"

namespace {

using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

constexpr int64_t kGem = 3001;
constexpr int64_t kMaterial = 3002;

class GemUpgradeUITest : public PropsScreenTest {
 protected:
  void SetUp() override {
    PropsScreenTest::SetUp();
    givePlayer(Player{});
  }
  // The shown stack holds a single gem. Material must come from other stacks, which the tests add
  // before opening.
  GemUpgradeUI* open(int configId, int8_t luck = 0) {
    giveStack(kGem, configId, 1, luck);
    return ui.open(GemUpgradeUI::create(PropsManager::getItemInfo(kGem)));
  }
  static std::string label(GemUpgradeUI* popup, int tag) {
    auto* shown = dynamic_cast<platform::Label*>(popup->getPanel()->getChildByTag(tag));
    return shown != nullptr ? shown->getString() : "<none>";
  }
  // A missing label counts as not visible.
  static bool labelVisible(GemUpgradeUI* popup, int tag) {
    platform::Node* shown = popup->getPanel()->getChildByTag(tag);
    return shown != nullptr && shown->isVisible();
  }
  bool press(GemUpgradeUI* popup, int tag) {
    const bool pressed = ui.pressButton(popup, tag);
    engine.advance(0.05);
    return pressed;
  }
};

// Material 21300, three needed, 5000 silver; missing material costs 10 ingots each.
TEST_F(GemUpgradeUITest, MissingMaterialCostsGoldOnlyWhenTheBoxIsTicked) {
  // With one of three held, two are missing and cost 2 * 10 = 20 ingots. That price is shown even
  // without the tick, but 500 ingots are then of no use and the press is refused. With the tick,
  // 19 ingots are one too few. Once three are held the price is 0, and silver decides: 4999 is
  // refused and exactly 5000 is enough.
  const struct {
    int material, gold, silver;
    bool tick;
    int64_t goldShown;
    bool sends;
  } cases[] = {
      {1, 500, 9000, false, 20, false}, {1, 500, 9000, true, 20, true}, {1, 19, 9000, true, 20, false},
      {3, 0, 9000, false, 0, true},     {3, 0, 4999, false, 0, false},  {4, 0, 5000, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.material) + " " + std::to_string(c.gold) + " " + std::to_string(c.silver) + (c.tick ? " ticked" : ""));
    Player p;
    p.gold = c.gold;
    p.silver = c.silver;
    givePlayer(p);
    giveStack(kMaterial, 21300, c.material);
    GemUpgradeUI* popup = open(10326);
    if (c.tick) {
      ASSERT_TRUE(press(popup, GemUpgradeUI::CHECKBOX_TAG));
    }
    EXPECT_EQ(popup->getGold(), c.goldShown);
    EXPECT_EQ(label(popup, GemUpgradeUI::GOLD_TAG), "材料不足用" + std::to_string(c.goldShown) + "元宝代替");
    EXPECT_EQ(label(popup, GemUpgradeUI::MATERIAL_TAG), "宝石精华×3");
    // Sent messages add up over the cases, so each one compares with the count taken just before
    // its own press.
    const size_t before = sent<ReqUseGoodsMessage>().size();
    ASSERT_TRUE(press(popup, GemUpgradeUI::UPGRADE_TAG));
    auto requests = sent<ReqUseGoodsMessage>();
    if (c.sends) {
      ASSERT_EQ(requests.size(), before + 1);
      EXPECT_EQ(requests.back()->itemId, kGem);
      EXPECT_EQ(requests.back()->option, c.tick ? 1 : 0);
      EXPECT_EQ(requests.back()->oneKey, 0);
    } else {
      EXPECT_EQ(requests.size(), before);
      EXPECT_TRUE(tipShown("材料不足或银两不足,无法升级"));
    }
    popup->closeLayer();
    ui.settle();
    engine.advance(2.0);
  }
}

TEST_F(GemUpgradeUITest, TheOwnStackCountsAsOneMaterialAndOneKeySaysSo) {
  giveStack(4000, 10306, 2);  // the material is the gem itself
  GemUpgradeUI* popup = open(10306);
  // The first stack of 10306 in store order holds 2; the shown gem adds one.
  EXPECT_TRUE(popup->canUpgrade());
  // Two from stack 4000 and the shown gem make the three needed, so no ingots are asked for.
  EXPECT_EQ(popup->getGold(), 0);
  ASSERT_TRUE(press(popup, GemUpgradeUI::ONE_KEY_TAG));
  auto requests = sent<ReqUseGoodsMessage>();
  ASSERT_EQ(requests.size(), 1u);
  // The same message serves both buttons; the ordinary upgrade sends oneKey 0.
  EXPECT_EQ(requests[0]->oneKey, 1);
}

TEST_F(GemUpgradeUITest, TheHighestGemShowsItselfTwiceAndRefuses) {
  GemUpgradeUI* popup = open(10307, 3);
  EXPECT_TRUE(popup->isHighest());
  EXPECT_FALSE(labelVisible(popup, GemUpgradeUI::NEXT_NAME_TAG));
  // The button can still be pressed at the top level; the refusal is a tip and no request.
  ASSERT_TRUE(press(popup, GemUpgradeUI::UPGRADE_TAG));
  EXPECT_TRUE(tipShown("该宝石已到最高等级"));
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());
  // Its row names no full mark: the bar stays empty instead of dividing by zero.
  EXPECT_EQ(label(popup, GemUpgradeUI::LUCK_TAG), "3/0");
  EXPECT_FLOAT_EQ(popup->getLuckPercent(), 0.0f);
}

TEST_F(GemUpgradeUITest, TheLuckBarFillsByTheFullMark) {
  GemUpgradeUI* popup = open(10306, 5);
  EXPECT_EQ(label(popup, GemUpgradeUI::LUCK_TAG), "5/10");
  // Luck 5 of a full mark of 10 is 50 percent.
  EXPECT_FLOAT_EQ(popup->getLuckPercent(), 50.0f);
}

// The wait for an answer ends on either result code, on the answer or its failure, or when the
// spinner would have given up; until then a second press sends nothing and says nothing.
TEST_F(GemUpgradeUITest, TheWaitEndsOnEveryAnswerAndOnItsTimeOut) {
  enum Ender { Success, Failed, Answer, AnswerFailed, TimeOut };
  for (Ender ender : {Success, Failed, Answer, AnswerFailed, TimeOut}) {
    SCOPED_TRACE(static_cast<int>(ender));
    // Five gems of material are enough for the first press to be sent, so that a wait begins.
    giveStack(4000, 10306, 5);
    GemUpgradeUI* popup = open(10306);
    ASSERT_TRUE(press(popup, GemUpgradeUI::UPGRADE_TAG));
    const size_t first = sent<ReqUseGoodsMessage>().size();
    // Lets the button's own pause run out first. The second press is then taken by the button, and
    // it is the wait that keeps it from sending.
    engine.advance(GemUpgradeUI::PRESS_PAUSE);
    ASSERT_TRUE(press(popup, GemUpgradeUI::UPGRADE_TAG));
    EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), first);
    EXPECT_FALSE(tipShown("材料不足或银两不足,无法升级"));
    // Another answer of the same classes is not this one's.
    deliverSuccess(63);
    deliverFailure(63);
    // Checked before the switch, so that the end of the wait below can be put down to the one
    // event under test.
    EXPECT_TRUE(popup->isWaiting());
    switch (ender) {
      case Success: deliverCode(GemUpgradeUI::SUCCESS_CODE); break;
      case Failed: deliverCode(GemUpgradeUI::FAILED_CODE); break;
      case Answer: deliverSuccess(GemUpgradeUI::ANSWER_CODE); break;
      case AnswerFailed: deliverFailure(GemUpgradeUI::ANSWER_CODE); break;
      // The wait began at the first press, so this step alone carries it past WAIT_SECONDS.
      case TimeOut: engine.advance(GemUpgradeUI::WAIT_SECONDS + 0.1); break;
    }
    EXPECT_FALSE(popup->isWaiting());
    popup->closeLayer();
    ui.settle();
  }
}

// Whatever a press does, its button takes no second press for 0.8 s.
TEST_F(GemUpgradeUITest, EveryPressHoldsItsButtonForEightTenthsOfASecond) {
  giveStack(4000, 10306, 5);
  GemUpgradeUI* popup = open(10306);
  for (int tag : {GemUpgradeUI::UPGRADE_TAG, GemUpgradeUI::ONE_KEY_TAG, GemUpgradeUI::CHECKBOX_TAG}) {
    SCOPED_TRACE(tag);
    // The button itself is needed, and not just its tag, because isEnabled is read during and
    // after the pause.
    platform::ControlButton* button = nullptr;
    for (auto* each : testing_support::findAllByType<platform::ControlButton>(popup)) {
      if (each->getTag() == tag) button = each;
    }
    ASSERT_NE(button, nullptr);
    // Calls the harness directly, as the fixture's press would add 0.05 s. The checks then fall at
    // 0.7 s, while the button is held, and at 0.9 s, when it is free again.
    ASSERT_TRUE(ui.pressButton(popup, tag));
    engine.advance(GemUpgradeUI::PRESS_PAUSE - 0.1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(ui.pressButton(popup, tag));
    engine.advance(0.2);
    EXPECT_TRUE(button->isEnabled());
  }
  // The first upgrade press was sent; the one-key press met the wait and sent nothing.
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 1u);
}

// The success and the new gem's record come in either order: the popup walks on once both are in.
TEST_F(GemUpgradeUITest, ASuccessWalksToTheNextLevelWhicheverOfItAndTheRecordComesFirst) {
  for (const bool recordFirst : {true, false}) {
    SCOPED_TRACE(recordFirst ? "record first" : "success first");
    giveStack(4000, 10306, 5);
    GemUpgradeUI* popup = open(10306);
    // Forgets sounds played up to here, including those of the first pass, so the list below holds
    // just what the success sets off.
    platform::AudioPlayer::getInstance()->clearCalls();
    if (recordFirst) giveStack(4001, 10316, 1);
    deliverCode(GemUpgradeUI::SUCCESS_CODE);
    if (!recordFirst) {
      EXPECT_TRUE(effects().empty());
      // With the success alone there is no stack to move to: the popup stays on 10306 and plays
      // nothing until 4001 arrives.
      EXPECT_EQ(popup->getConfigId(), 10306);
      giveStack(4001, 10316, 1);
    }
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/successMusic.mp3"}));
    EXPECT_EQ(popup->getStackId(), 4001);
    EXPECT_EQ(popup->getConfigId(), 10316);
    EXPECT_EQ(label(popup, GemUpgradeUI::NAME_TAG), "宝石10316");
    // Later records walk it no further.
    giveStack(4002, 10326, 1);
    // One success is good for one step. The 10326 record would be the next level, but it comes
    // without a success of its own.
    EXPECT_EQ(popup->getConfigId(), 10316);
    popup->closeLayer();
    ui.settle();
    // Both new stacks are removed before the second pass. If 4001 stayed, the next level's gem
    // would be in the store from the start, and the order of arrival could not be tested.
    auto gone = std::make_unique<ResDelGoodsMessage>();
    gone->kind = 2;
    gone->ids = {4001, 4002};
    deliver(std::move(gone));
  }
}

TEST_F(GemUpgradeUITest, AGoneStackClosesThePopupAndConversionTakesItsPlace) {
  GemUpgradeUI* popup = open(10306);
  ASSERT_TRUE(press(popup, GemUpgradeUI::CHANGE_TAG));
  ui.settle();
  auto* change = UiHarness::findPopup<GemChangeUI>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->getStackId(), kGem);
  EXPECT_EQ(UiHarness::findPopup<GemUpgradeUI>(), nullptr);
  change->closeLayer();
  ui.settle();

  // Opening gives stack kGem afresh, so the second half does not depend on what the conversion
  // popup did.
  popup = open(10306);
  auto gone = std::make_unique<ResDelGoodsMessage>();
  gone->kind = 2;
  gone->ids = {kGem};
  deliver(std::move(gone));
  // The failure code arrives when the stack is already gone, so the popup must handle it without
  // its record and be closed afterwards.
  deliverCode(GemUpgradeUI::FAILED_CODE);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<GemUpgradeUI>(), nullptr);
}

}  // namespace
