/*
 * Checks the bottom button bar inside real scenes: its layout, the scene that each button leads
 * to, the level gate on one of them and the badges drawn on the buttons. The tests mostly enter a
 * hub scene and find its bar by name, then either press buttons and look at which scene is
 * running, or change static hint flags and read the badges after RefreshTip or a static hook has
 * been called. Those hooks are in place only while a bar is on screen, which ties the order of the
 * badge test together.
 */
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "character/KongfuScene.h"
#include "hub/MainScene.h"
#include "hub/TaskScene.h"
#include "inventory/BackpackScene.h"
#include "inventory/EquipScene.h"
#include "platform/device/AudioPlayer.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/SceneBottomBar.h"
#include "GameUiTestSupport.h"

namespace {

using uikit_test::GameUiTest;

class SceneBottomBarTest : public GameUiTest {
 protected:
  // The cast gives null when the named child is not a SceneBottomBar, so a wrong node under that
  // name cannot pass for the bar.
  SceneBottomBar* barOf(SceneBase* scene) { return dynamic_cast<SceneBottomBar*>(scene->getChildByName(SceneBottomBar::NAME)); }
  // A badge is recognised by child tag 5 alone. A null button counts as having no badge, so a
  // false result does not prove that the button exists.
  static bool hasBadge(CustomButton* button) { return button != nullptr && button->getChildByTag(5) != nullptr; }
};

TEST_F(SceneBottomBarTest, SixButtonsWithTagsAndPlaces) {
  MainScene* hub = enter(MainScene::create(0));
  SceneBottomBar* bar = barOf(hub);
  ASSERT_NE(bar, nullptr);
  // The scene's own member and the child found by name must be the same object.
  EXPECT_EQ(hub->m_BottomBar, bar);
  EXPECT_EQ(bar->getLocalZOrder(), 100);
  const int tags[] = {10, 20, 30, 40, 50, 60};
  const float xs[] = {7, 130, 246, 363, 479, 596};
  for (int i = 0; i < 6; ++i) {
    CustomButton* button = bar->getButton(i);
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->getTag(), tags[i]);
    EXPECT_FLOAT_EQ(button->getPositionX(), xs[i]);
    EXPECT_FLOAT_EQ(button->getPositionY(), 101.0f);
  }
  // Button indexes start at 0, so this is the fifth button, the one with tag 50.
  EXPECT_EQ(bar->m_KongfuButton, bar->getButton(4));
}

TEST_F(SceneBottomBarTest, SelectionFollowsTheIndex) {
  struct Case {
    int index;
    // Indexes 0 to 5 match the six buttons; from 6 on there is nothing to highlight, so the marker
    // is hidden.
    bool visible;
  } cases[] = {{0, true}, {3, true}, {5, true}, {6, false}, {10, false}};
  for (const Case& c : cases) {
    SceneBottomBar* bar = SceneBottomBar::create(c.index);
    uiScene()->addChild(bar);
    EXPECT_EQ(bar->getSelectSprite()->isVisible(), c.visible) << c.index;
    if (c.visible) {
      // The marker moves in even steps of 119, so index 3 puts it at 357, while the button itself
      // stands at 363.
      EXPECT_FLOAT_EQ(bar->getSelectSprite()->getPositionX(), 119.0f * static_cast<float>(c.index));
    }
    bar->removeFromParent();
  }
}

TEST_F(SceneBottomBarTest, TheScenesOfTheButtonsSayWhatTheyAre) {
  // These scenes are created but never entered, so the id has to be right without a scene being on
  // screen.
  const struct {
    SceneBase* scene;
    ScreenId id;
  } cases[] = {{MainScene::create(0), ScreenId::Hub},           {BattleScene::create(0), ScreenId::Battle},
               {EquipScene::create(), ScreenId::Equip},          {BackpackScene::create(false, 0), ScreenId::Backpack},
               {KongfuScene::create(false), ScreenId::Kongfu},   {TaskScene::create(), ScreenId::Task},
               {testing_support::UiTestScene::create(), ScreenId::Other}};
  for (const auto& c : cases) {
    ASSERT_NE(c.scene, nullptr) << static_cast<int>(c.id);
    EXPECT_EQ(c.scene->screenId(), c.id);
    EXPECT_EQ(SceneBase::screenIdOf(c.scene), c.id);
  }
  // The static lookup accepts null and scenes that do not derive from SceneBase, and answers Other
  // for both.
  EXPECT_EQ(SceneBase::screenIdOf(nullptr), ScreenId::Other);
  EXPECT_EQ(SceneBase::screenIdOf(platform::Scene::create()), ScreenId::Other);
}

TEST_F(SceneBottomBarTest, EachButtonOpensItsSceneAndTheCurrentKindDoesNothing) {
  GlobalData::getInstance()->m_NewbieTipCounts[1] = 1;  // the hub's first guide would take the touches
  GlobalData::getInstance()->m_NewbieTipCounts[5] = 1;  // and so would the battle scene's boss guide
  MainScene* hub = enter(MainScene::create(0));
  platform::AudioPlayer::getInstance()->reset();
  ASSERT_TRUE(ui.press(barOf(hub)->getButton(0)));
  engine.advance(0.1);
  EXPECT_EQ(running(), hub);  // home on the hub: only the click
  EXPECT_FALSE(platform::AudioPlayer::getInstance()->calls().empty());

  // Each press goes to the bar of the scene that was just opened. The assertions in between stop
  // the test before a failed cast is used as a scene.
  ASSERT_TRUE(ui.press(barOf(hub)->getButton(1)));
  engine.advance(0.1);
  auto* battle = dynamic_cast<BattleScene*>(running());
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(ui.press(barOf(battle)->getButton(2)));
  engine.advance(0.1);
  auto* equip = dynamic_cast<EquipScene*>(running());
  ASSERT_NE(equip, nullptr);
  ASSERT_TRUE(ui.press(barOf(equip)->getButton(3)));
  engine.advance(0.1);
  auto* backpack = dynamic_cast<BackpackScene*>(running());
  ASSERT_NE(backpack, nullptr);
  EXPECT_FALSE(backpack->opensSecondTab());
  ASSERT_TRUE(ui.press(barOf(backpack)->getButton(5)));
  engine.advance(0.1);
  auto* task = dynamic_cast<TaskScene*>(running());
  ASSERT_NE(task, nullptr);
  CustomButton* home = barOf(task)->getButton(0);
  // The step set on the button must travel to the new hub scene, which reports it through
  // getGuideStep().
  home->m_GuideStep = 22;
  ASSERT_TRUE(ui.press(home));
  engine.advance(0.1);
  auto* hub2 = dynamic_cast<MainScene*>(running());
  ASSERT_NE(hub2, nullptr);
  EXPECT_EQ(hub2->getGuideStep(), 22);
}

TEST_F(SceneBottomBarTest, KongfuButtonIsGatedByLevel) {
  setFeatureOpenLevel("1", 6);
  // One level below the gate of 6: the press is accepted but the hub stays, and a tip names the
  // level that opens the feature.
  setLevel(5);
  MainScene* hub = enter(MainScene::create(0));
  ASSERT_TRUE(ui.press(barOf(hub)->getButton(4)));
  engine.advance(0.1);
  EXPECT_EQ(running(), hub);
  EXPECT_EQ(testing_support::UiHarness::tipTexts(), std::vector<std::string>{"6级开放"});

  // The gate is inclusive and is read at the press, so the same bar lets the player through once
  // the level reaches 6.
  setLevel(6);
  GlobalData::HintNewSkill = true;
  ASSERT_TRUE(ui.press(barOf(hub)->getButton(4)));
  engine.advance(0.1);
  auto* kongfu = dynamic_cast<KongfuScene*>(running());
  ASSERT_NE(kongfu, nullptr);
  EXPECT_FALSE(kongfu->opensFourthTab());
  // Opening the kung-fu scene uses up the new-skill hint and leaves the guide count at index 2 at
  // 1.
  EXPECT_FALSE(GlobalData::HintNewSkill);
  EXPECT_EQ(GlobalData::getInstance()->m_NewbieTipCounts[2], 1);
}

TEST_F(SceneBottomBarTest, BadgesFollowTheStoresThroughTheHooks) {
  MainScene* hub = enter(MainScene::create(0));
  SceneBottomBar* bar = barOf(hub);
  // Entering the hub has installed both hooks; calling an empty one below would fail, hence the
  // assertions.
  ASSERT_TRUE(static_cast<bool>(EquipManager::refreshTipBottom));
  ASSERT_TRUE(static_cast<bool>(TaskManager::refreshTip));
  EXPECT_FALSE(hasBadge(bar->getButton(2)));
  EXPECT_FALSE(hasBadge(bar->getButton(3)));

  EquipManager::HintFull = true;
  EquipManager::HintNew = true;
  // Setting the flags draws nothing by itself in this test; the hook is called the way a store
  // would call it, and the badges are read afterwards.
  EquipManager::refreshTipBottom();
  EXPECT_TRUE(hasBadge(bar->getButton(3)));
  EXPECT_TRUE(hasBadge(bar->getButton(2)));
  EXPECT_EQ(bar->getButton(3)->getChildByTag(5)->getPosition(), platform::Vec2(80.0f, -25.0f));

  TaskManager::IsShowTip = true;
  TaskManager::refreshTip(false, true);
  EXPECT_TRUE(hasBadge(bar->getButton(5)));

  EquipManager::HintFull = false;
  EquipManager::HintNew = false;
  TaskManager::IsShowTip = false;
  bar->RefreshTip();
  EXPECT_FALSE(hasBadge(bar->getButton(3)));
  EXPECT_FALSE(hasBadge(bar->getButton(2)));
  EXPECT_FALSE(hasBadge(bar->getButton(5)));

  GlobalData::HintNewSkill = true;
  bar->RefreshTip();
  EXPECT_TRUE(hasBadge(bar->getButton(4)));
  GlobalData::HintNewSkill = false;
  bar->RefreshTip();
  EXPECT_TRUE(hasBadge(bar->getButton(4)));  // only the kung-fu scene takes it off

  // Leaving the screen takes the hooks off again: nothing can call into a bar that is gone.
  switchScene();
  // The hooks are static and outlive scenes, so they must be empty once the bar has left.
  EXPECT_FALSE(static_cast<bool>(EquipManager::refreshTipBottom));
  EXPECT_FALSE(static_cast<bool>(TaskManager::refreshTip));
}

TEST_F(SceneBottomBarTest, FullQiBadgeAndItsRemovalOnInjection) {
  // Both attributes are set before the hub is created, so the badge is expected as soon as the
  // scene is entered, without a refresh call.
  PlayerManager::setAttribute(104, 1);
  PlayerManager::setAttribute(103, 5000);
  MainScene* hub = enter(MainScene::create(0));
  CustomButton* kongfu = barOf(hub)->getButton(4);
  ASSERT_TRUE(hasBadge(kongfu));
  // This badge sits at y -10, unlike the one on the backpack button, which sits at -25.
  EXPECT_EQ(kongfu->getChildByTag(5)->getPosition(), platform::Vec2(80.0f, -10.0f));

  ResSucceedMessage other;
  // Only the tag differs between the two messages: 58 must leave the badge alone and 59 must take
  // it off. Both go in through the scene's recv, not through the bar.
  other.tag = 58;
  hub->recv(&other);
  EXPECT_TRUE(hasBadge(kongfu));
  ResSucceedMessage injected;
  injected.tag = 59;
  hub->recv(&injected);
  EXPECT_FALSE(hasBadge(kongfu));
}

}  // namespace
