/*
 * Exercises the kung-fu scene around its pages: changing tabs, the level needed for the meridian
 * tab, the full-dantian badge and the redraw after a kung-fu list answer. Tabs are pressed through
 * the bar's own buttons, so a refusal has to leave both the page and the bar's index as they were.
 * The scene reads the player when it is created, so level and attributes are set before entering.
 */
#include <gtest/gtest.h>

#include "KongfuTestSupport.h"
#include "character/HeartMethodUI.h"
#include "character/MartialKongUI.h"
#include "character/MeridianUI.h"
#include "character/RiversKongUI.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "platform/labels/Label.h"
#include "uikit/SkillSprite.h"
#include "uikit/TabUIBar.h"

namespace {

using kungfu_test::KongfuTest;

class KongfuSceneTest : public KongfuTest {
 protected:
  template <typename Page>
  static Page* page(KongfuScene* scene) {
    // Null means that another kind of page is on screen, so the call doubles as the check of which
    // tab is open.
    return dynamic_cast<Page*>(scene->getCurrentPage());
  }
  static platform::Node* badge(KongfuScene* scene) {
    // The badge hangs on the tab's button and not on the page, so it can be read from whichever
    // tab is open.
    return scene->getTabBar()->getButton(KongfuScene::MERIDIAN_TAB)->getChildByTag(KongfuScene::BADGE_TAG);
  }
  // Bar buttons are tagged from a base upwards: tab 3 is BUTTON_TAG_BASE + 3.
  bool pressTab(KongfuScene* scene, int index) { return ui.pressButton(scene->getTabBar(), TabUIBar::BUTTON_TAG_BASE + index); }
};

TEST_F(KongfuSceneTest, OpensOnTheSectPageAndBuildsEachTabsPageAnew) {
  // Level 30 is above the 25 that the meridian tab needs, so the four tabs can be opened in turn.
  setLevel(30);
  KongfuScene* scene = enterKongfu();
  MartialKongUI* martial = page<MartialKongUI>(scene);
  ASSERT_NE(martial, nullptr);
  platform::RefPtr<MartialKongUI> keep(martial);  // read after it leaves
  EXPECT_EQ(scene->getTabBar()->getTitles(), (std::vector<std::string>{"门派武学", "江湖武学", "基本心法", "奇经八脉"}));

  ASSERT_TRUE(pressTab(scene, 1));
  EXPECT_NE(page<RiversKongUI>(scene), nullptr);
  EXPECT_EQ(martial->getParent(), nullptr) << "the old page leaves at once";
  ASSERT_TRUE(pressTab(scene, 2));
  EXPECT_NE(page<HeartMethodUI>(scene), nullptr);
  ASSERT_TRUE(pressTab(scene, 3));
  EXPECT_NE(page<MeridianUI>(scene), nullptr);
  ASSERT_TRUE(pressTab(scene, 0));
  EXPECT_NE(page<MartialKongUI>(scene), nullptr);
}

TEST_F(KongfuSceneTest, TheMeridianTabOpensAtItsFeatureLevel) {
  struct Case {
    int level;
    bool opens;
  };
  // 24 and 25 are the two sides of the limit, which is itself enough to open the tab.
  for (const Case c : {Case{24, false}, Case{25, true}}) {
    SCOPED_TRACE(c.level);
    setLevel(c.level);
    KongfuScene* scene = enterKongfu();
    TabLayer* before = scene->getCurrentPage();
    pressTab(scene, 3);
    if (c.opens) {
      EXPECT_NE(page<MeridianUI>(scene), nullptr);
      EXPECT_EQ(scene->getTabBar()->getCurrentIndex(), 3);
    } else {
      // The same page object must remain: a refused press may not rebuild the first tab.
      EXPECT_EQ(scene->getCurrentPage(), before);
      EXPECT_EQ(scene->getTabBar()->getCurrentIndex(), 0);
      EXPECT_TRUE(tipShown("25级开放"));
    }
    switchScene();
  }
}

TEST_F(KongfuSceneTest, AskedForMeridiansBelowTheirLevelItTipsAndOpensOnTheFirstTab) {
  setLevel(10);
  // The tip goes on the scene being left.
  KongfuScene* scene = KongfuScene::create(true);
  EXPECT_TRUE(tipShown("25级开放"));
  platform::Director::getInstance()->replaceScene(scene);
  engine.advance(0.1);
  EXPECT_NE(page<MartialKongUI>(scene), nullptr);
  // The flag keeps what was asked for, even though the scene fell back to the first tab.
  EXPECT_TRUE(scene->opensFourthTab());

  setLevel(30);
  scene = enterKongfu(true);
  EXPECT_NE(page<MeridianUI>(scene), nullptr);
}

TEST_F(KongfuSceneTest, WithoutAMeridianFeatureRowTheTabStaysClosed) {
  setLevel(99);
  // Level 99 would pass a level check, so a refusal here comes from the missing row.
  GlobalData::getInstance()->m_FeatureConfig->removeObjectForKey("11");
  KongfuScene* scene = enterKongfu();
  TabLayer* before = scene->getCurrentPage();
  pressTab(scene, 3);
  EXPECT_EQ(scene->getCurrentPage(), before);
  EXPECT_EQ(scene->getTabBar()->getCurrentIndex(), 0);
}

TEST_F(KongfuSceneTest, TheMeridianTabCarriesABadgeWhileTheDantianIsFull) {
  // Dantian level 1 holds 500 true qi.
  setLevel(30, {{104, 1}, {103, 499}});
  KongfuScene* scene = enterKongfu();
  EXPECT_EQ(badge(scene), nullptr);

  setLevel(30, {{104, 1}, {103, 500}});
  scene = enterKongfu();
  ASSERT_NE(badge(scene), nullptr);
  size_t badges = 0;
  // Counted by hand because getChildByTag() returns one child and would hide a second badge.
  for (platform::Node* child : scene->getTabBar()->getButton(3)->getChildren()) badges += child->getTag() == KongfuScene::BADGE_TAG;
  EXPECT_EQ(badges, 1u);

  deliverSuccess(58);
  EXPECT_NE(badge(scene), nullptr) << "another success code leaves it";
  // The test leaves the true qi at 500, so it is the answer's code that takes the badge away.
  deliverSuccess(KongfuScene::TRUE_QI_CODE);
  EXPECT_EQ(badge(scene), nullptr);
}

TEST_F(KongfuSceneTest, AMissingDantianRowShowsNoBadge) {
  // Level 7 has no row. If a missing capacity were read as 0, 0 true qi would count as full and
  // show the badge.
  setLevel(30, {{104, 7}, {103, 0}});
  KongfuScene* scene = enterKongfu();
  EXPECT_EQ(badge(scene), nullptr);
}

TEST_F(KongfuSceneTest, TheKungfuListAnswerRedrawsThePageOnScreen) {
  setLevel(30);
  KongfuScene* scene = enterKongfu();
  auto* martial = page<MartialKongUI>(scene);
  ASSERT_NE(martial, nullptr);
  EXPECT_TRUE(martial->getIcon(101100)->getNeedStudy());
  // Delivered with the scene already up. The page pointer taken earlier still serves, so the page
  // is redrawn in place and not rebuilt.
  kungfuList({{101100, 0, 1}});
  EXPECT_FALSE(martial->getIcon(101100)->getNeedStudy());
  EXPECT_EQ(martial->getSectLabel(101100)->getString(), "罗汉拳1级");
}

}  // namespace
