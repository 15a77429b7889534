/*
 * Exercises the rule that picks what an upgrade press does, then the popup that applies it. The
 * rule is a static function tested with plain numbers, without a popup or a store. The popup tests
 * put a record in the kung-fu store, open the popup on it, press its button and look at the tip
 * shown, the request sent or the flag given to the close callback. The record has to be in the
 * store before the popup opens, since the popup is created from the pointer the store returns.
 */
#include <gtest/gtest.h>

#include "KongfuTestSupport.h"
#include "character/KongfuUpgradeUI.h"
#include "platform/labels/Label.h"

namespace {

using kungfu_test::KongfuTest;
using Step = KongfuUpgradeUI::Step;

// Each row fails one check while the earlier ones pass, which pins their order. 799 of 800
// proficiency is refused even with 999999 silver, and a manual in the bag does not make up for
// 3999 of 4000 silver. For 101109 the last level is reported only when the proficiency check has
// passed: 0 of 1 gives LowProficiency, 0 of 0 gives FullLevel.
TEST(KongfuUpgradeStepTest, ChecksProficiencySilverLevelThenTheManual) {
  struct Case {
    int32_t id, proficiency, needProficiency;
    int64_t silver;
    int32_t needSilver;
    bool manual;
    Step step;
  };
  const Case cases[] = {
      {101107, 800, 800, 4000, 4000, false, Step::Upgrade},
      {101107, 799, 800, 999999, 4000, false, Step::LowProficiency},
      {101107, 800, 800, 3999, 4000, true, Step::LowSilver},
      {101108, 900, 900, 4500, 4500, false, Step::NoManual},
      {101108, 900, 900, 4500, 4500, true, Step::UseManual},
      {101109, 0, 0, 0, 0, true, Step::FullLevel},
      {101109, 0, 1, 0, 0, true, Step::LowProficiency},
      // A manual in the bag is used at any level below the last.
      {101100, 100, 100, 500, 500, true, Step::UseManual},
  };
  for (const Case& c : cases) {
    // The trace carries only the id, which several rows share, so the expected step in the failure
    // message tells them apart.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(KongfuUpgradeUI::upgradeStep(c.id, c.proficiency, c.needProficiency, c.silver, c.needSilver, c.manual), c.step);
  }
}

class KongfuUpgradeUITest : public KongfuTest {
 protected:
  // Returns null when the store has no record of the id. The callback captures the fixture and
  // notes the flag of each close, so a test can check both how often the popup closed and whether
  // it reported a change.
  KongfuUpgradeUI* openUpgrade(int32_t id) {
    KungfuInfo* info = SkillManager::getKungFuInfo(id);
    if (info == nullptr) return nullptr;
    KongfuUpgradeUI* popup = ui.open(KongfuUpgradeUI::create(info, KongfuUpgradeUI::MODE_UPGRADE));
    if (popup != nullptr) popup->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return popup;
  }
  // Replaces the whole player with a default one that has only its silver set.
  void setSilver(int32_t silver) {
    character_test::Player p;
    p.silver = silver;
    setPlayer(p);
  }
  std::vector<bool> closes;
};

TEST_F(KongfuUpgradeUITest, EnoughProficiencyAndSilverSendsTheRiseAndShowsTheSilverCost) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  setSilver(4000);
  // 800 is exactly what the eighth level needs and 4000 exactly its price, so both limits are
  // inclusive.
  kungfuList({{101107, 800, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101107);
  ASSERT_NE(popup, nullptr);
  // The last digit of the id counts levels from 0: 101107 is shown as level 8, and 101100 as level
  // 1.
  EXPECT_EQ(popup->getLevelLabel()->getString(), "8/10");
  EXPECT_EQ(popup->getProficiencyLabel()->getString(), "800/800");
  EXPECT_EQ(testing_support::UiHarness::texts(popup->getCostNode()), (std::vector<std::string>{"×4000"}));
  EXPECT_TRUE(testing_support::UiHarness::showsText(popup, "罗汉拳"));
  ASSERT_TRUE(ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG));
  const auto rises = requests<ReqUpKungfuLvMessage>(link);
  ASSERT_EQ(rises.size(), 1u);
  EXPECT_EQ(rises[0]->kungfuId, 101107);

  // The store replaces the record by the next level before the popup closes, changed.
  upKungfu(101108, 0, 1);
  ui.settle();
  EXPECT_EQ(closes, (std::vector<bool>{true}));
  EXPECT_EQ(ui.findPopup<KongfuUpgradeUI>(), nullptr);
}

TEST_F(KongfuUpgradeUITest, TheNinthLevelNeedsTheManualAndUsesIt) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  setSilver(10000);
  kungfuList({{101108, 900, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101108);
  ASSERT_NE(popup, nullptr);
  // The cost of this level is listed as the manual alone, with no silver line.
  EXPECT_EQ(testing_support::UiHarness::texts(popup->getCostNode()), (std::vector<std::string>{"十重秘籍×1"}));
  ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG);
  EXPECT_TRUE(tipShown("缺少十重武功秘籍,升级失败"));
  EXPECT_TRUE(requests<ReqUpKungfuLvMessage>(link).empty());

  // The request must carry the object id 88001, not the configuration id 3001.
  holdItem(88001, 3001);
  engine.advance(0.6);  // the button comes back
  ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG);
  const auto uses = requests<ReqUseGoodsMessage>(link);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0]->itemId, 88001);
  EXPECT_EQ(uses[0]->option, 1);
  EXPECT_EQ(uses[0]->count, 0);
}

TEST_F(KongfuUpgradeUITest, AtTheLastLevelTheCostIsEmptyAndThePressRefused) {
  setSilver(10000);
  // The last level needs no proficiency, so a record with 0 gets past that check and reaches the
  // full-level refusal.
  kungfuList({{101109, 0, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101109);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::texts(popup->getCostNode()).empty());
  ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG);
  EXPECT_TRUE(tipShown("武功已满级,升级失败"));
}

TEST_F(KongfuUpgradeUITest, AnySuccessClosesItChanged) {
  kungfuList({{101100, 0, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101100);
  ASSERT_NE(popup, nullptr);
  ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG);
  EXPECT_TRUE(tipShown("熟练度不够,升级失败"));
  // The refused press sent nothing, yet a success answer still closes the popup: it does not ask
  // which request the answer belongs to.
  deliverSuccess(12);
  upKungfu(101101, 0, 1);  // a second answer for the same rise closes nothing more
  ui.settle();
  EXPECT_EQ(closes, (std::vector<bool>{true}));
}

TEST_F(KongfuUpgradeUITest, EffectsOfKungfuHeldAreLit) {
  kungfuList({{101100, 0, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101100);
  ASSERT_NE(popup, nullptr);
  // A reference into the popup, so the checks after refresh look at its current labels and not at
  // a copy taken before.
  const auto& lines = popup->getEffectLabels();
  ASSERT_EQ(lines.size(), 2u) << "the 0 entry is skipped";
  EXPECT_EQ(lines[0]->getString(), "+攻击提高%s");
  EXPECT_EQ(lines[0]->getTextColor(), KongfuUpgradeUI::ACTIVE_EFFECT);
  EXPECT_EQ(lines[1]->getTextColor(), KongfuUpgradeUI::INACTIVE_EFFECT);
  kungfuList({{101100, 0, 1}, {120100, 0, 2}});
  popup->refresh();
  EXPECT_EQ(lines[1]->getTextColor(), KongfuUpgradeUI::ACTIVE_EFFECT);
}

TEST_F(KongfuUpgradeUITest, DetailModeOwnsItsRecordAndShowsNoRise) {
  auto record = info(101100, 0, 0);
  KongfuUpgradeUI* popup = ui.open(KongfuUpgradeUI::create(record.get(), KongfuUpgradeUI::MODE_DETAIL));
  ASSERT_NE(popup, nullptr);
  record.reset();  // the opener's temporary record goes
  // Refreshing after the record is freed would read dead memory if the popup had kept the caller's
  // pointer.
  popup->refresh();
  ASSERT_NE(popup->getRecord(), nullptr);
  EXPECT_EQ(popup->getRecord()->kungfuId, 101100);
  // In detail mode the level label and cost node are not built at all, so callers have to expect
  // null from both getters.
  EXPECT_EQ(popup->getLevelLabel(), nullptr);
  EXPECT_EQ(popup->getCostNode(), nullptr);
  EXPECT_FALSE(testing_support::UiHarness::showsText(popup, "等级："));
  EXPECT_TRUE(testing_support::UiHarness::showsText(popup, "罗汉拳"));
  EXPECT_EQ(popup->getEffectLabels()[0]->getTextColor(), KongfuUpgradeUI::INACTIVE_EFFECT);
  ASSERT_TRUE(ui.pressButton(popup, KongfuUpgradeUI::BACK_TAG));
  ui.settle();
  EXPECT_EQ(ui.findPopup<KongfuUpgradeUI>(), nullptr);
}

TEST_F(KongfuUpgradeUITest, AnUpgradeRecordGoneFromTheStoreIsNotRead) {
  kungfuList({{101100, 100, 1}});
  KongfuUpgradeUI* popup = openUpgrade(101100);
  ASSERT_NE(popup, nullptr);
  // An empty answer drops the record the popup was opened on. Refresh and press must both cope
  // with that, and the level label keeps the last text it was given.
  kungfuList({});
  popup->refresh();
  ui.pressButton(popup, KongfuUpgradeUI::UPGRADE_TAG);
  EXPECT_EQ(popup->getRecord(), nullptr);
  EXPECT_EQ(popup->getLevelLabel()->getString(), "1/10");
}

}  // namespace
