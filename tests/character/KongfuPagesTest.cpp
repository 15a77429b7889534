/*
 * Checks what the sect page and the jianghu page show and open for a given level, set of learned
 * kung-fu and self-created record. A test fills the stores first and then enters the scene,
 * because the page draws itself from them when it is built. Later changes reach the screen through
 * an answer, refresh() or the level-up hook in EquipManager, and some tests skip the redraw to see
 * how an icon copes with a changed store. Icons and name labels are found by the base id of a
 * kung-fu, whichever level of it is learned.
 */
#include <gtest/gtest.h>

#include "KongfuTestSupport.h"
#include "character/MartialKongUI.h"
#include "character/RiversKongUI.h"
#include "character/SelfKongfuCreate.h"
#include "character/SelfKongfuInfoOrDown.h"
#include "character/SelfKongfuUp.h"
#include "character/UsedSkillSprite.h"
#include "platform/labels/Label.h"
#include "uikit/SkillSprite.h"

namespace {

using kungfu_test::KongfuTest;

class KongfuPagesTest : public KongfuTest {
 protected:
  // Enters a fresh scene on each call, so a page pointer from an earlier call belongs to a scene
  // that has been replaced.
  MartialKongUI* martial() { return dynamic_cast<MartialKongUI*>(enterKongfu()->getCurrentPage()); }
  RiversKongUI* rivers() {
    KongfuScene* scene = enterKongfu();
    scene->SetTabIndex(1);
    return dynamic_cast<RiversKongUI*>(scene->getCurrentPage());
  }
  // The badge is a named child of the icon, so its presence is what counts as shown.
  static bool badged(SkillSprite* icon) { return icon->getChildByName(KongfuTabLayer::kUpgradeBadge) != nullptr; }
};

// The opening levels come from the strings in the fixture's SetUp. Kung-fu open at 1, 5, 10, 20,
// 30 and 40, so at level 3 the second waits for 5 and the sixth for 40. Slots open at 1, 10, 20
// and 30.
TEST_F(KongfuPagesTest, SectLabelsWaitForTheirLevelAndLockedSlotsNameTheirs) {
  setLevel(3);
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getSectLabel(101100)->getString(), "罗汉拳1级");
  EXPECT_EQ(page->getSectLabel(101200)->getString(), "5级后自动领悟");
  EXPECT_EQ(page->getSectLabel(101600)->getString(), "40级后自动领悟");
  EXPECT_EQ(page->getStateLabel(0)->getString(), "未放置");
  EXPECT_EQ(page->getStateLabel(1)->getString(), "10级开放");
  EXPECT_EQ(page->getStateLabel(3)->getString(), "30级开放");
  EXPECT_TRUE(page->isSlotOpen(0));
  EXPECT_FALSE(page->isSlotOpen(1));
}

TEST_F(KongfuPagesTest, TheUpgradeBadgeFollowsProficiencyAndTheManual) {
  struct Case {
    int32_t id;
    int32_t proficiency;
    bool manual;
    bool badge;
  };
  // 101107 goes by proficiency, with 800 enough and 799 one short. 101108 goes by the manual: 900
  // proficiency without it shows nothing, while 0 with it shows the badge. 101109 shows none even
  // with the manual.
  const Case cases[] = {
      {101107, 800, false, true},  {101107, 799, false, false}, {101108, 900, false, false},
      {101108, 0, true, true},     {101109, 0, true, false},
  };
  setLevel(50);
  for (const Case& c : cases) {
    // The manual flag is the last digit of the trace, so the two 101108 cases read 1011080 and
    // 1011081.
    SCOPED_TRACE(c.id * 10 + c.manual);
    PropsManager::Reset();
    if (c.manual) holdItem(5001, 3001);
    kungfuList({{c.id, c.proficiency, 1}});
    MartialKongUI* page = martial();
    ASSERT_NE(page, nullptr);
    // The learned id is 101107 to 101109, but the icon is still found under 101100.
    EXPECT_EQ(badged(page->getIcon(101100)), c.badge);
    switchScene();
  }
}

TEST_F(KongfuPagesTest, TheSelfCreatedLabelAndButtonsFollowLevelSwitchAndRecord) {
  setLevel(30);
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  // Below level 50 the label names the level needed, and create and forget answer with a tip
  // instead of a popup.
  EXPECT_EQ(page->getSelfLabel()->getString(), "50级可以创建武功");
  ui.pressButton(page, MartialKongUI::CREATE_TAG);
  EXPECT_TRUE(tipShown("需要达到50级才能创建武功"));
  ui.pressButton(page, MartialKongUI::FORGET_TAG);
  EXPECT_TRUE(tipShown("请先创建武功"));
  EXPECT_EQ(ui.findPopup<PopUI>(), nullptr);

  setLevel(50);
  // Level 50 with no record changes the label from the level needed to the request to create one.
  page = martial();
  EXPECT_EQ(page->getSelfLabel()->getString(), "请先创建武功");
  ui.pressButton(page, MartialKongUI::CREATE_TAG);
  engine.advance(0.15);
  ASSERT_NE(ui.findPopup<SelfKongfuCreate>(), nullptr);
  // Leaves the scene while the create popup is still up, so the next part starts without it.
  switchScene();

  // The last digits of the id carry the level counted from 0, so 131002 reads as level 3.
  selfCreated({{131002, "无名掌"}});
  page = martial();
  EXPECT_EQ(page->getSelfLabel()->getString(), "无名掌3级");
  ui.pressButton(page, MartialKongUI::CREATE_TAG);
  EXPECT_TRUE(tipShown("已经创建了武功了"));
  ui.pressButton(page, MartialKongUI::FORGET_TAG);
  engine.advance(0.15);
  auto* forget = ui.findPopup<SelfKongfuInfoOrDown>();
  ASSERT_NE(forget, nullptr);
  EXPECT_EQ(forget->getOpenType(), SelfKongfuInfoOrDown::FORGET);
  forget->closeLayer();  // the placeholder has no close button yet
  ui.settle();
  ui.pressButton(page, MartialKongUI::COMPREHEND_TAG);
  engine.advance(0.15);
  EXPECT_NE(ui.findPopup<SelfKongfuUp>(), nullptr);
}

TEST_F(KongfuPagesTest, WithTheSwitchOffEveryButtonTipsAndTheLabelSaysSo) {
  // With this value the feature counts as off, although level 60 and an existing record would both
  // allow the buttons.
  GlobalData::Version_OpenTo = 11;
  setLevel(60);
  selfCreated({{131000, "无名掌"}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  for (int tag : {MartialKongUI::CREATE_TAG, MartialKongUI::FORGET_TAG, MartialKongUI::COMPREHEND_TAG}) {
    ui.pressButton(page, tag);
  }
  EXPECT_EQ(ui.findPopup<PopUI>(), nullptr);
  EXPECT_TRUE(tipShown("暂未开放 敬请期待"));
  // Without a record and below level 50 the label would otherwise name the level needed; the
  // switched-off text goes before it.
  selfCreated({});
  setLevel(30);
  page->refresh();
  EXPECT_EQ(page->getSelfLabel()->getString(), "暂未开放 敬请期待");
}

TEST_F(KongfuPagesTest, AWornSelfCreatedKungfuShowsItsNameAndATapOpensItsDetail) {
  setLevel(50);
  selfCreated({{131000, "无名掌"}});
  // The learned list is empty: wearing a self-created kung-fu takes its own record and the id in
  // the slot.
  kungfuList({}, {131000, 0, 0, 0});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  // The slot shows the bare name, without the level that the self-created label adds.
  EXPECT_EQ(page->getStateLabel(0)->getString(), "无名掌");
  SkillSprite* self = page->getIcon(MartialKongUI::SELF_KEY);
  EXPECT_TRUE(self->m_IsUsed);
  engine.tap(worldOf(self));
  engine.advance(0.15);
  auto* detail = ui.findPopup<SelfKongfuInfoOrDown>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getOpenType(), SelfKongfuInfoOrDown::DETAIL);
  detail->closeLayer();
  ui.settle();

  // The record went and nothing redrew: the icon knows only its id.
  selfCreated({});
  // The tap looks the record up again, finds none and tips as the forget button does.
  engine.tap(worldOf(self));
  EXPECT_TRUE(tipShown("请先创建武功"));
}

TEST_F(KongfuPagesTest, TheLevelUpHookRedrawsThePageUntilItLeaves) {
  setLevel(3);
  KongfuScene* scene = enterKongfu();
  auto* page = dynamic_cast<MartialKongUI*>(scene->getCurrentPage());
  // The hook is set while the sect page is on screen. Asserting it first also protects the direct
  // call below, since an empty hook can't be called.
  ASSERT_TRUE(EquipManager::refreshTipMartialKongfu);
  // Level 10 opens slot 1, so its label changes from the level needed to 未放置 once the hook runs.
  setLevel(10);
  EquipManager::refreshTipMartialKongfu();
  EXPECT_EQ(page->getStateLabel(1)->getString(), "未放置");
  scene->SetTabIndex(1);
  // Changing tabs clears the leaving page's hook and sets the arriving one's. A hook left behind
  // would call into a page that is gone.
  EXPECT_FALSE(EquipManager::refreshTipMartialKongfu);
  EXPECT_TRUE(EquipManager::refreshTipRiversKongfu);
  scene->SetTabIndex(0);
  EXPECT_FALSE(EquipManager::refreshTipRiversKongfu);
}

TEST_F(KongfuPagesTest, IconsLookTheirRecordUpByIdEachTime) {
  setLevel(20);
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  SkillSprite* icon = page->getIcon(101100);
  ASSERT_NE(icon->getSkillInfo(), nullptr);
  // The list is replaced and nothing redraws: the icon reads the new record, not the freed one.
  kungfuList({{101100, 50, 1}});
  ASSERT_NE(icon->getSkillInfo(), nullptr);
  EXPECT_EQ(icon->getSkillInfo()->proficiency, 50);
  // The new level 101101 takes the place of 101100 in the store. The icon still holds the old id,
  // so it finds nothing until a redraw and callers have to expect null.
  upKungfu(101101, 0, 1);
  EXPECT_EQ(icon->getSkillInfo(), nullptr);
}

TEST_F(KongfuPagesTest, AnActorWithoutSkillOpenRowOrKungfuRowsGetsOpenSlotsAndEmptyNames) {
  character_test::Player p;
  p.level = 1;
  // The fixture fills the skill-open row for actor type 1 alone. At level 1 a row would keep slots
  // 1 to 3 closed; without one they count as open.
  p.actorType = 7;
  setPlayer(p);
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < KongfuTabLayer::SLOTS; ++i) EXPECT_EQ(page->getStateLabel(i)->getString(), "未放置");
  EXPECT_EQ(page->getSectLabel(MartialKongUI::sectBaseId(7, 0))->getString(), "");
}

TEST_F(KongfuPagesTest, TheJianghuListTakesTheActorsKungfuOncePerBaseBySection) {
  // The list is worked out from the actor type alone, so no player, page or scene is set up here.
  const auto sections = RiversKongUI::listedKungfu(1);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].baseIds, (std::vector<int>{120100, 120300}));
  EXPECT_EQ(sections[1].baseIds, (std::vector<int>{120400}));
  EXPECT_EQ(sections[2].baseIds, (std::vector<int>{120500}));
  // 120100 is listed for both actor types, 120300 just for type 1 and 120200 just for type 2.
  EXPECT_EQ(RiversKongUI::listedKungfu(2)[0].baseIds, (std::vector<int>{120100, 120200}));
}

TEST_F(KongfuPagesTest, LearnedJianghuKungfuLightUpWithTheirLevelName) {
  setLevel(15);
  // 120101 is level 2 of base 120100, learned and worn in the first passive slot. The four zeros
  // before it leave the sect slots empty.
  kungfuList({{120101, 200, 2}}, {0, 0, 0, 0}, {120101, 0, 0, 0});
  RiversKongUI* page = rivers();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->getIcon(120100)->getNeedStudy());
  EXPECT_TRUE(page->getIcon(120100)->m_IsUsed);
  EXPECT_TRUE(badged(page->getIcon(120100)));
  EXPECT_EQ(page->getNameLabel(120100)->getString(), "刀法2级");
  // 120300 isn't in the answer, so its icon stays dimmed and asks to be studied.
  EXPECT_TRUE(page->getIcon(120300)->getNeedStudy());
  EXPECT_EQ(page->getIcon(120300)->getOpacity(), SkillSprite::STUDY_OPACITY);
  EXPECT_EQ(page->getStateLabel(0)->getString(), "刀法");
  EXPECT_EQ(page->getStateLabel(1)->getString(), "未放置") << "level 15 opens the second";
  EXPECT_EQ(page->getStateLabel(2)->getString(), "25级开启");
}

}  // namespace
