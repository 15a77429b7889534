// The battle scene: its background, the views it takes in, its guides, the enter-map request,
// and the world map with its locks, pages and alert.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/BattleScene.h"
#include "battle/BattleStatisticsUI.h"
#include "battle/BattleWorldMap.h"
#include "battle/BattleWorldMapAlert.h"
#include "core/ConfigRecords.h"
#include "core/GlobalData.h"
#include "hub/NewbieGuideUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"

namespace {

using battle_view_test::BattleViewTest;

// Adds to the shared fixture the config that the scene and its world map read: 55 ordinary maps,
// one elite map and one copy row with its own background. The panel, the header and the stepped
// battle model come from BattleViewTest.
class BattleSceneTest : public BattleViewTest {
 protected:
  void SetUp() override {
    // The base goes first: it creates the copy config dictionary that addCopy below writes into.
    BattleViewTest::SetUp();
    GlobalData* data = GlobalData::getInstance();
    // Maps 1001 to 1055 open at level 5 + 2 per map; map 1009 asks for 25.
    for (int map = 1001; map <= 1055; ++map) {
      auto info = std::make_unique<WorldMapInfo>();
      // Copy ids and map numbers run in step: map 1001 is copy 100101 and map 1055 is copy 100155.
      // The tests rely on this when they set a stage by copy id and then ask for a card by map
      // number.
      info->id = 100100 + (map - 1000);
      info->team = map;
      info->scean = "副本" + std::to_string(map);
      info->explain = "第" + std::to_string(map - 1000) + "章";
      // Integer division gives two neighbouring maps one level: 1001 and 1002 get 5, 1003 gets 6,
      // 1055 gets 32. The 25 of map 1009 stands far above the 8 and 9 beside it, so a test can
      // tell which map's level gates a card.
      info->opentime = map == 1009 ? 25 : 5 + (map - 1001) / 2;
      data->m_WorldMapInfos[map] = std::move(info);
    }
    // The elite map is keyed by its own copy id, not by a map number; its team of 1030 links it to
    // the ordinary map 1030.
    auto elite = std::make_unique<WorldMapBossInfo>();
    elite->id = 110030;
    elite->team = 1030;
    data->m_WorldMapBossInfos[110030] = std::move(elite);
    addCopy(100101, {{"scean", "青城山"}, {"fightbg", "20001"}});
  }
  void setLevel(int level) {
    PlayerManager::getCurrentPlayer()->level = level;
  }
  // Leaving the battle opens the map, and the short advance lets it come up before it is read. The
  // result may be null.
  BattleWorldMap* openMap(BattleScene* scene) {
    scene->exitBattle();
    engine.advance(0.2);
    return scene->getWorldMap();
  }
  std::vector<NewbieGuideUI*> guides(platform::Node* scene) const {
    std::vector<NewbieGuideUI*> out;
    for (platform::Node* child : scene->getChildren()) {
      if (auto* guide = dynamic_cast<NewbieGuideUI*>(child)) out.push_back(guide);
    }
    return out;
  }
};

TEST_F(BattleSceneTest, BackgroundOfTheCurrentCopyOrTheDefault) {
  struct Case {
    int32_t stage;
    std::string picture;
  };
  // Stage 0 is no copy, 100101 has a row with fightbg 20001, and 100999 has no row; the first and
  // last both fall back to 21002.png.
  for (const Case& c : {Case{0, "21002.png"}, Case{100101, "20001.png"}, Case{100999, "21002.png"}}) {
    SCOPED_TRACE(c.stage);
    setStage(c.stage);
    BattleScene* scene = enter(BattleScene::create(0));
    EXPECT_EQ(scene->getBackground()->getFrameName(), c.picture);
    EXPECT_EQ(GlobalData::getInstance()->m_FightBgName, c.picture);
  }
}

TEST_F(BattleSceneTest, TakesTheHeaderAndThePanelInSight) {
  BattleScene* scene = enter(BattleScene::create(0));
  EXPECT_EQ(header->getParent(), scene);
  EXPECT_EQ(panel->getParent(), scene);
  EXPECT_TRUE(header->isVisible());
  EXPECT_EQ(header->getPosition(), platform::Vec2(0, static_cast<float>(GlobalData::ScreenHeight)));
  EXPECT_NE(scene->getChildByTag(BattleScene::STATISTICS_TAG), nullptr);
  // From here the old scene serves only as an address to compare with; it may be gone after the
  // switch, so don't call into it.
  switchScene();
  EXPECT_NE(header->getParent(), scene);
}

TEST_F(BattleSceneTest, EnteringAsksForTheCurrentCopyOnlyWhenThereIsOne) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  BattleScene* scene = enter(BattleScene::create(0));
  newRequests(link);  // what the boss panel asks as it comes on screen
  for (int32_t stage : {0, -1}) {
    setStage(stage);
    scene->enterBattle();
    EXPECT_EQ(newRequests(link), std::vector<int32_t>{});
  }
  setStage(100101);
  scene->enterBattle();
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqEnterMapMessage::_ID});
  auto request = link.request<ReqEnterMapMessage>(link.peer().frames().size() - 2);  // before the marker
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->copyId, 100101);
}

TEST_F(BattleSceneTest, OneGuideOnEntryByLevelAndCounters) {
  GlobalData* data = GlobalData::getInstance();
  struct Case {
    int level;
    std::vector<int> unseen;  // counters still 0
    int guide;                // 0: none
    int set;                  // a counter the guide sets
  };
  // The first case leaves counters 5, 11 and 13 all at 0, yet level 3 brings up guide 5 alone.
  // Level 6 has 11 and 13 unseen and still gets none, so an unseen counter is not enough without a
  // fitting level.
  const std::vector<Case> cases = {
      {3, {5, 11, 13}, 5, 1}, {7, {11, 13}, 13, 12}, {9, {11}, 11, 10}, {6, {11, 13}, 0, 0}, {20, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (int counter : {1, 5, 10, 11, 12, 13}) data->m_NewbieTipCounts[counter] = 1;
    for (int counter : c.unseen) data->m_NewbieTipCounts[counter] = 0;
    // Cleared last, so that the 1 found after entry must have come from the scene and not from the
    // reset loop above.
    if (c.set != 0) data->m_NewbieTipCounts[c.set] = 0;
    setLevel(c.level);
    BattleScene* scene = enter(BattleScene::create(0));
    const auto shown = guides(scene);
    if (c.guide == 0) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getStep(), c.guide);
    EXPECT_EQ(data->m_NewbieTipCounts[c.set], 1);
  }
}

TEST_F(BattleSceneTest, AButtonOfTheSceneOrATouchRemovesTheQuickBattleGuide) {
  BattleScene* scene = enter(BattleScene::create(0));
  scene->showQuickBattleGuide();
  EXPECT_TRUE(scene->isQuickBattleGuideShown());
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_LOG);
  auto* statistics = dynamic_cast<platform::ControlButton*>(scene->getChildByTag(BattleScene::STATISTICS_TAG));
  ASSERT_NE(statistics, nullptr);
  press(statistics);
  EXPECT_FALSE(scene->isQuickBattleGuideShown());
  EXPECT_TRUE(guides(scene).empty());
  // The button is disabled while its popup is open and comes back some time after the close, which
  // the 0.9 s advance below allows for.
  EXPECT_FALSE(statistics->isEnabled());
  ASSERT_NE(testing_support::UiHarness::findPopup<BattleStatisticsUI>(), nullptr) << "the statistics open";
  testing_support::UiHarness::findPopup<BattleStatisticsUI>()->closeLayer();
  engine.advance(0.9);
  EXPECT_TRUE(statistics->isEnabled());

  scene->showSwitchToElitGuide();
  engine.tap(platform::Vec2(5, 700));
  EXPECT_FALSE(scene->isElitGuideShown());
  EXPECT_TRUE(guides(scene).empty());
}

TEST_F(BattleSceneTest, TwoSpecialBattlesInARowChangeTheBackgroundOnce) {
  setStage(100101);
  BattleScene* scene = enter(BattleScene::create(0));
  // The chosen name changes at once but the sprite follows about a second later, so the checks
  // before and after the advance expect different pictures.
  header->readySpecailBattle();
  EXPECT_EQ(GlobalData::getInstance()->m_FightBgName, "imgFightBg1.png");
  EXPECT_EQ(scene->getBackground()->getFrameName(), "20001.png");  // after 1 s on screen
  engine.advance(1.1);
  EXPECT_EQ(scene->getBackground()->getFrameName(), "imgFightBg1.png");
  // A repeat while the special picture is already up must leave it in place.
  header->readySpecailBattle();
  engine.advance(1.1);
  EXPECT_EQ(scene->getBackground()->getFrameName(), "imgFightBg1.png");
  // A search brings the copy's picture back.
  header->setFindMonsterEnd();
  engine.advance(1.1);
  EXPECT_EQ(scene->getBackground()->getFrameName(), "20001.png");
}

TEST_F(BattleSceneTest, TheWorldMapOpensOnThePageOfTheCurrentCopy) {
  struct Case {
    int32_t stage;
    int page;
  };
  // By the card that holds the copy (maps 1001 to 1019 on page 1, 1020 to 1037 on 2, the rest on
  // 3), an elite copy by its ordinary one; a copy of no card by its number.
  for (const Case& c : {Case{100101, 1}, Case{100119, 1}, Case{100120, 2}, Case{100137, 2}, Case{100138, 3},
                        Case{100155, 3}, Case{110030, 2}, Case{0, 1}, Case{100022, 1}, Case{100023, 2},
                        Case{100043, 2}, Case{100044, 3}}) {
    SCOPED_TRACE(c.stage);
    // The two rules cut at different numbers: card copy 100120 is on page 2, while 100022 belongs
    // to no card and stays on page 1 by its number 22, with page 2 running from 23 to 43.
    EXPECT_EQ(BattleScene::worldMapPage(c.stage), c.page);
  }
  setStage(100130, 1055);
  BattleScene* scene = enter(BattleScene::create(0));
  BattleWorldMap* map = openMap(scene);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getPage(), 2);
  EXPECT_EQ(map->getCurrentMap(), 1030);
  // Through the lower panel's copy-map button as the player opens it.
  map->closeLayer();
  // The close needs engine time to finish. The scene must have dropped this map first, or the last
  // check would pass on the old one.
  ui.settle();
  EXPECT_EQ(scene->getWorldMap(), nullptr);
  ASSERT_TRUE(ui.pressButton(panel, GameBattleUI::PRIVATE_TAG));
  engine.advance(0.2);
  EXPECT_NE(scene->getWorldMap(), nullptr);
}

TEST_F(BattleSceneTest, APressOnTheLowerPanelRemovesTheQuickBattleGuide) {
  BattleScene* scene = enter(BattleScene::create(0));
  scene->showQuickBattleGuide();
  ASSERT_TRUE(scene->isQuickBattleGuideShown());
  ASSERT_TRUE(ui.pressButton(panel, GameBattleUI::MODE_TAG));
  EXPECT_FALSE(scene->isQuickBattleGuideShown());
}

TEST_F(BattleSceneTest, CardsOpenByProgressAndLevel) {
  setStage(100101, 1010);
  setLevel(30);
  BattleScene* scene = enter(BattleScene::create(0));
  BattleWorldMap* map = openMap(scene);
  ASSERT_NE(map, nullptr);
  for (int card = 1001; card <= 1055; ++card) {
    SCOPED_TRACE(card);
    ASSERT_NE(map->getCard(card), nullptr);
    // Card 1010 equals the progress and is open; from 1011 on, progress locks the cards. Level 30
    // clears the highest gate among the first ten, 25, so level plays no part yet.
    EXPECT_EQ(map->isLocked(card), card > 1010);
  }
  // The first card's gate is map 1001's own level.
  EXPECT_FALSE(BattleWorldMap::isOpen(1001, 1001, 4));
  EXPECT_TRUE(BattleWorldMap::isOpen(1001, 1001, 5));
  EXPECT_EQ(map->getCurrentMap(), 1001);

  // A card after the first is gated by the level of the map before it: card 1010 needs map 1009's
  // 25 and locks at level 20, while card 1009 needs map 1008's 8 and stays open.
  setLevel(20);
  map->refreshData();
  EXPECT_TRUE(map->isLocked(1010));
  EXPECT_FALSE(map->isLocked(1009));
  ASSERT_TRUE(ui.widgets().press(map->getCard(1010)));
  engine.advance(0.2);
  BattleWorldMapAlert* alert = map->getAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->getType(), BattleWorldMapAlert::LOCKED);
  EXPECT_TRUE(ui.showsText(alert, "请先通关上个副本,并且等级达到25级"));
  EXPECT_TRUE(ui.pressButtonTitled(alert, "知道了"));
  ui.settle();
  EXPECT_EQ(map->getAlert(), nullptr);
}

TEST_F(BattleSceneTest, EnteringAMapSendsOneRequestAndWaitsForAContestBattle) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  setStage(100101, 1010);
  setLevel(30);
  BattleScene* scene = enter(BattleScene::create(0));
  newRequests(link);

  // A contest battle in play: the alert stays with the wait tip.
  BattleManager::getInstance()->battleLevel = 2;
  BattleWorldMap* map = openMap(scene);
  ASSERT_TRUE(ui.widgets().press(map->getCard(1005)));
  engine.advance(0.2);
  BattleWorldMapAlert* alert = map->getAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(ui.pressButtonTitled(alert, "进入"));
  EXPECT_EQ(ui.tipTexts(), std::vector<std::string>{"请等待当前战斗结束再执行此操作！"});
  ui.settle();
  EXPECT_EQ(map->getAlert(), alert);
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{});

  BattleManager::getInstance()->battleLevel = 1;
  EXPECT_TRUE(ui.pressButtonTitled(alert, "进入"));
  ui.settle();
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqEnterMapMessage::_ID});
  // The stage has moved to map 1005's copy although the test delivers no reply from the server.
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->stage, 100105);
  EXPECT_EQ(scene->getWorldMap(), nullptr);

  // A second enter of the same card within its 5 s sends nothing.
  map = openMap(scene);
  ASSERT_NE(map, nullptr);
  platform::ControlButton* card = map->getCard(1006);
  card->setTag(100106);
  // The handler is called directly, twice with no engine time between, so the guard is tested even
  // though the card is disabled by then. The local name hides the fixture's enter() for the rest
  // of this test.
  const auto enter = map->m_EnterHandler;
  enter(card, BattleWorldMap::ENTER_CODE);
  enter(card, BattleWorldMap::ENTER_CODE);
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqEnterMapMessage::_ID});
  EXPECT_FALSE(card->isEnabled());
  ui.settle();
}

}  // namespace
