/*
 * Exercises the mine scene with its tabs, the mine page with its kings and digging points, and the
 * popups opened from there. A test enters the scene, hands in a mine list through mines() and, for
 * an open mine, its points through points(). It then presses buttons and compares the requests
 * that reached the peer. The page holds a wait for each request, so an answer or a refusal has to
 * be delivered before the next one can be tried. Shared tables and the static battle panel outlive
 * a test, which is why they are cleared or reset here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MineTestSupport.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "events/MineAlert.h"
#include "events/MineExchange.h"
#include "events/MineLayer.h"
#include "events/MineScene.h"
#include "events/MineralCompoundUI.h"
#include "events/MonsterHelpUI.h"
#include "hub/GameBattleUI.h"
#include "platform/engine/Transition.h"
#include "platform/labels/Label.h"
#include "platform/widgets/PageView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/MiningMessages.h"
#include "social/FriendPromptUI.h"
#include "uikit/TabUIBar.h"

namespace {

using mine_test::MineTest;
using mine_test::sentOf;
using testing_support::UiHarness;

// The part of a king that the tests vary. `killer` is the name of the first player to beat it and
// stays empty for a king not yet beaten.
struct King {
  int32_t id;
  bool beaten;
  const char* killer;
};

// The order of `kings` is kept as given. The message stores its flags as numbers, so true becomes
// 1.
std::unique_ptr<MiningBean> mineOf(int32_t number, bool open, std::vector<King> kings = {}) {
  auto made = std::make_unique<MiningBean>();
  made->mineId = number;
  made->open = open ? 1 : 0;
  for (const King& k : kings) {
    auto king = std::make_unique<YaoWangBean>();
    king->kingId = k.id;
    king->beaten = k.beaten ? 1 : 0;
    king->firstKiller = k.killer;
    made->kings.push_back(std::move(king));
  }
  return made;
}

// An occupant of 0 with an empty name means a free point.
std::unique_ptr<MiningAddress> pointOf(int8_t number, int8_t ore, int64_t occupant = 0, const char* name = "") {
  auto made = std::make_unique<MiningAddress>();
  made->pointId = number;
  made->ore = ore;
  made->occupantId = occupant;
  made->occupantName = name;
  return made;
}

class MineLayerTest : public MineTest {
 protected:
  void SetUp() override {
    MineTest::SetUp();
    auto& table = GlobalData::getInstance()->m_MineInfos;
    // The table belongs to a singleton and may still hold rows from an earlier test.
    table.clear();
    for (int n = 1; n <= 20; ++n) {
      auto row = std::make_unique<MineInfo>();
      row->id = n;
      row->lv = n * 10;
      // Mine 4 alone asks for level 60, while the others ask for 20. The level refusal test
      // depends on the player being between the two.
      row->needlv = n == 4 ? 60 : 20;
      table[n] = std::move(row);
    }
    setAttr(AttributeId::MineBossChallengesLeft, 3);
  }

  // Passes a failed create on as null for the caller to check. The director changes scenes in a
  // later frame, so the clock is moved on before the scene is returned.
  MineScene* enter(int tab) {
    MineScene* scene = MineScene::create(tab);
    if (scene == nullptr) return nullptr;
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.1);
    return scene;
  }
  static void mines(std::vector<std::unique_ptr<MiningBean>> list) {
    auto message = std::make_unique<ResMiningMessage>();
    message->mines = std::move(list);
    deliver(std::move(message));
  }
  static void points(std::vector<std::unique_ptr<MiningAddress>> list) {
    auto message = std::make_unique<ResMiningAddresssMessage>();
    message->points = std::move(list);
    deliver(std::move(message));
  }
  static std::vector<std::unique_ptr<MiningBean>> list(std::vector<std::unique_ptr<MiningBean>>&& made) { return std::move(made); }
};

TEST_F(MineLayerTest, TheFirstSelectionIsTheLastOpenMineBeforeAClosedOne) {
  using Flags = std::vector<std::pair<int32_t, bool>>;
  // The search walks the list in its given order and stops at the first closed mine, choosing the
  // one before it. For 1, 2, 3 open and 4 closed it gives 3, even though 5 is open again. With no
  // closed mine it gives the last, with a closed one in front the first, and 0 for an empty list.
  const struct {
    Flags mines;
    int32_t selected;
  } cases[] = {
      {{}, 0},
      {{{1, false}}, 1},
      {{{1, true}}, 1},
      {{{1, true}, {2, true}, {3, true}, {4, true}}, 4},
      {{{1, true}, {2, true}, {3, true}, {4, false}, {5, true}}, 3},
      {{{1, false}, {2, false}}, 1},
      {{{3, true}, {1, true}, {2, false}}, 1},  // the mine before it in the list
  };
  for (const auto& c : cases) EXPECT_EQ(MineLayer::initialSelection(c.mines), c.selected) << c.mines.size();
}

TEST_F(MineLayerTest, TheStripScrollsBySelectedMine) {
  const struct {
    // The values fit (number - 3) * 100 / (count - 5), cut to a whole number and held between 0
    // and 100. Mine 4 of 19 gives 100 / 14 = 7 and mine 16 gives 1300 / 14 = 92. With five mines
    // the divisor would be zero, and the expected result is 100.
    int number, count, percent;
  } cases[] = {{1, 19, 0}, {3, 19, 0}, {4, 19, 7}, {10, 19, 50}, {16, 19, 92}, {17, 19, 100}, {19, 19, 100}, {4, 5, 100}, {4, 4, 100}};
  for (const auto& c : cases) EXPECT_EQ(MineLayer::scrollPercent(c.number, c.count), c.percent) << c.number << "/" << c.count;
}

TEST_F(MineLayerTest, MinesAreFoundByNumberWhateverTheirOrderInTheList) {
  auto& peer = link();
  MineScene* scene = enter(0);
  ASSERT_NE(scene, nullptr);
  MineLayer* page = scene->getMineLayer();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(sentOf<ReqOpenMiningMessage>(peer).size(), 1u);
  EXPECT_FALSE(page->getKingPage()->isVisible());
  EXPECT_FALSE(page->getPointPage()->isVisible());

  std::vector<std::unique_ptr<MiningBean>> received;
  // Sent out of order on purpose. In the list mine 1 stands before mine 3, but by number the mine
  // above 3 is mine 2, so the two ways of looking give different answers.
  received.push_back(mineOf(2, true, {{21, true, "峰顶客"}, {22, true, "别人"}}));
  received.push_back(mineOf(1, true, {{11, true, "别人"}}));
  received.push_back(mineOf(3, false, {{31, true, "峰顶客"}, {32, false, ""}}));
  mines(std::move(received));
  // Mine 3 is closed: the mine before it in the list (mine 1) is selected and its points asked.
  EXPECT_EQ(page->getSelected(), 1);
  auto asked = sentOf<ReqOpenMiningAddresMessage>(peer);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->mineId, 1);
  EXPECT_TRUE(page->getPointPage()->isVisible());
  EXPECT_TRUE(UiHarness::showsText(page->getMineButton(3), "30级(未开)"));
  EXPECT_TRUE(UiHarness::showsText(page->getMineButton(2), "20级"));
  std::vector<std::unique_ptr<MiningAddress>> none;
  points(std::move(none));  // ends the wait

  // Mine 3's upper mine is mine 2 by number (open), so its kings may be fought; one first
  // kill of the player's own goes through the confirm popup.
  ASSERT_TRUE(ui.widgets().press(page->getMineButton(3)));
  engine.advance(1.1);
  EXPECT_EQ(page->getSelected(), 3);
  EXPECT_TRUE(page->getKingPage()->isVisible());
  EXPECT_EQ(sentOf<ReqOpenMiningAddresMessage>(peer).size(), 1u);  // closed: no points asked
  EXPECT_EQ(page->getAttemptsLabel()->getString(), "今日剩余次数：3次");
  // King 31 is already beaten: it may have no button, or one that is disabled. The null test comes
  // first so that a missing child is not dereferenced.
  EXPECT_FALSE(page->getKingContainer()->getChildByTag(31) != nullptr &&
               dynamic_cast<platform::ControlButton*>(page->getKingContainer()->getChildByTag(31))->isEnabled());
  // King 32 is still unbeaten, but 31 lists the player as its first killer. The press therefore
  // brings up a question, and no fight request goes out until it is confirmed.
  ASSERT_TRUE(ui.pressButton(page->getKingContainer(), 32));
  engine.advance(0.15);
  auto* confirm = UiHarness::findPopup<FriendPromptUI>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getMode(), 19);
  EXPECT_TRUE(sentOf<ReqFightYaoWangMessage>(peer).empty());
}

TEST_F(MineLayerTest, KingFightsAreRefusedBelowAClosedUpperMineAndWithoutAttempts) {
  auto& peer = link();
  MineScene* scene = enter(0);
  MineLayer* page = scene->getMineLayer();
  std::vector<std::unique_ptr<MiningBean>> received;
  // Mine 1 is closed but has no mine above it, so its king 11 may be fought. Mine 2 has the closed
  // mine 1 above it and is refused.
  received.push_back(mineOf(1, false, {{11, false, ""}, {12, true, "别人"}}));
  received.push_back(mineOf(2, false, {{21, false, ""}}));
  mines(std::move(received));
  EXPECT_EQ(page->getSelected(), 1);
  ASSERT_TRUE(ui.pressButton(page->getKingContainer(), 11));
  auto fights = sentOf<ReqFightYaoWangMessage>(peer);
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_EQ(fights[0]->mineId, 1);
  EXPECT_EQ(fights[0]->kingId, 11);
  auto refused = std::make_unique<ResMsgCodeMessage>();
  refused->code = 1;
  deliver(std::move(refused));  // ends the wait

  ASSERT_TRUE(ui.widgets().press(page->getMineButton(2)));
  engine.advance(1.1);
  ASSERT_TRUE(ui.pressButton(page->getKingContainer(), 21));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "上层BOSS还没有全部击败哟！"));
  // Taking the attempts away brings up a different tip for the same press. The attribute is read
  // at the press, as the page is not rebuilt in between.
  setAttr(AttributeId::MineBossChallengesLeft, 0);
  ASSERT_TRUE(ui.pressButton(page->getKingContainer(), 21));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "今日挑战次数已经用完了！"));
  // Still the one request from mine 1, so neither refused press reached the server.
  EXPECT_EQ(sentOf<ReqFightYaoWangMessage>(peer).size(), 1u);
}

// The fight's answer opens the battle scene as every other feature does: one 0.15 s cross-fade,
// its lower panel on the battle log whatever chat it showed before.
TEST_F(MineLayerTest, AKingFightsAnswerOpensTheBattleOnTheLogThroughTheCommonCrossFade) {
  auto& peer = link();
  platform::RefPtr<GameBattleUI> panel(GameBattleUI::create());
  ASSERT_NE(panel.get(), nullptr);
  // The static holds a bare pointer and does not keep the panel alive; `panel` does that.
  BattleViews::m_GameBattleUI = panel.get();
  // Resets the static even when an ASSERT leaves the test early. Being declared after `panel`, it
  // is destroyed first, so the static never points at a released panel.
  struct Forget {
    ~Forget() { BattleViews::m_GameBattleUI = nullptr; }
  } forget;
  // Starts the panel on the world chat, so that finding it on the log later proves a switch.
  panel->setLayType(BATTLE_UI_WORLD);
  MineScene* scene = enter(0);
  std::vector<std::unique_ptr<MiningBean>> received;
  received.push_back(mineOf(1, false, {{11, false, ""}}));
  mines(std::move(received));
  ASSERT_TRUE(ui.pressButton(scene->getMineLayer()->getKingContainer(), 11));
  ASSERT_EQ(sentOf<ReqFightYaoWangMessage>(peer).size(), 1u);

  deliver(std::make_unique<ResYWFightResultMessage>());
  // One frame is enough for the fade to become the running scene and short enough that it has not
  // finished. The battle is still its incoming scene at this point.
  engine.frame();
  auto* change = dynamic_cast<platform::TransitionCrossFade*>(platform::Director::getInstance()->getRunningScene());
  ASSERT_NE(change, nullptr);
  EXPECT_FLOAT_EQ(change->getDuration(), 0.15f);
  EXPECT_NE(dynamic_cast<BattleScene*>(change->getInScene()), nullptr);
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_LOG);
  // Goes past the 0.15 s of the fade, after which the battle scene itself must be running.
  engine.advance(0.2);
  EXPECT_NE(dynamic_cast<BattleScene*>(platform::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(MineLayerTest, EachAskWaitsForItsOwnAnswerOrItsRefusal) {
  link();
  MineScene* scene = enter(0);
  MineLayer* page = scene->getMineLayer();
  EXPECT_TRUE(spinnerShown());
  // Refuses the request made on entering. The list delivered afterwards is still accepted, which
  // gives the test a king to fight.
  deliverCode(1007);  // the mine list refused
  EXPECT_FALSE(spinnerShown());
  std::vector<std::unique_ptr<MiningBean>> received;
  received.push_back(mineOf(1, false, {{11, false, ""}}));
  mines(std::move(received));
  ASSERT_TRUE(ui.pressButton(page->getKingContainer(), 11));
  EXPECT_TRUE(spinnerShown());
  // Neither the level-up code nor another ask's answer is the fight's.
  deliverCode(3001);
  // An answer of the wrong kind must not end the wait for the fight, or the player could press
  // again while the first request is still open.
  points({});
  EXPECT_TRUE(spinnerShown());
  deliverCode(1008);
  EXPECT_FALSE(spinnerShown());
}

TEST_F(MineLayerTest, AtMostNineteenMinesAndSevenKingsAreShown) {
  link();
  MineScene* scene = enter(0);
  MineLayer* page = scene->getMineLayer();
  std::vector<std::unique_ptr<MiningBean>> received;
  for (int n = 1; n <= 21; ++n) {
    std::vector<King> kings;
    // Kings of mine 1 carry the tags 100 to 108. Seven are shown, so 106 is the last with a button
    // and 107 has none.
    for (int k = 0; k < 9; ++k) kings.push_back({n * 100 + k, false, ""});
    // With mine 1 alone open, the closed mine 2 stops the search and mine 1 is selected.
    received.push_back(mineOf(n, n == 1, kings));
  }
  mines(std::move(received));
  EXPECT_NE(page->getMineButton(19), nullptr);
  EXPECT_EQ(page->getMineButton(20), nullptr);
  EXPECT_EQ(page->getSelected(), 1);
  EXPECT_NE(page->getKingContainer()->getChildByTag(106), nullptr);
  EXPECT_EQ(page->getKingContainer()->getChildByTag(107), nullptr);
}

TEST_F(MineLayerTest, PointsOpenTheirPopupInTheRightKindAndConfirmSendsTheAction) {
  auto& peer = link();
  MineScene* scene = enter(0);
  MineLayer* page = scene->getMineLayer();
  std::vector<std::unique_ptr<MiningBean>> received;
  received.push_back(mineOf(1, true));
  mines(std::move(received));
  std::vector<std::unique_ptr<MiningAddress>> list;
  // Twelve points fill more than one page. Point 2 is held by another player, point 10 by the
  // player, and the rest are free with ores running through 1 to 5.
  for (int8_t n = 1; n <= 12; ++n) {
    if (n == 2) list.push_back(pointOf(n, 3, 555, "别人"));
    else if (n == 10) list.push_back(pointOf(n, 5, summit_test::kPlayerId, "峰顶客"));
    else list.push_back(pointOf(n, static_cast<int8_t>(n % 5 + 1)));
  }
  points(std::move(list));
  ASSERT_EQ(page->getPageView()->getPages().size(), 2u);
  EXPECT_TRUE(UiHarness::showsText(page->getMyPoint(), "已占领"));
  EXPECT_TRUE(UiHarness::showsText(page, "别人"));

  // The player's own point is on the second page: its button turns there.
  ASSERT_TRUE(ui.pressButton(page->getMyPoint(), 10));
  engine.advance(1.0);
  EXPECT_EQ(page->getPageView()->getCurrentPageIndex(), 1);
  // Points 1 and 2 are looked up on page 0, so the view goes back there before they are pressed.
  page->getPageView()->scrollToPage(0);
  engine.advance(1.0);

  // The occupant decides the popup: free point 1 offers to start digging with action 1, and point
  // 2, held by someone else, offers to rob it with action 2.
  const struct {
    int tag;
    MineAlert::ALERTTYPE kind;
    int8_t action;
  } cases[] = {{1, MineAlert::START, 1}, {2, MineAlert::ROB, 2}};
  size_t sent = 0;
  for (const auto& c : cases) {
    ASSERT_TRUE(ui.pressButton(page->getPageView()->getPage(0), c.tag)) << c.tag;
    engine.advance(0.15);
    auto* alert = UiHarness::findPopup<MineAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getKind(), c.kind);
    ASSERT_TRUE(ui.pressButton(alert, MineAlert::ACTION_TAG_BASE + c.kind));
    // The result is not checked, because the button may already refuse the press. What counts is
    // that the number of requests below grows by one.
    ui.pressButton(alert, MineAlert::ACTION_TAG_BASE + c.kind);  // a double tap acts once
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<MineAlert>(), nullptr);
    auto actions = sentOf<ResStartMiningMessage>(peer);
    ASSERT_EQ(actions.size(), ++sent);
    EXPECT_EQ(actions.back()->mineId, 1);
    EXPECT_EQ(actions.back()->pointId, c.tag);
    EXPECT_EQ(actions.back()->action, c.action);
  }
  // Closing the popup sends nothing.
  ASSERT_TRUE(ui.pressButton(page->getPageView()->getPage(0), 3));
  engine.advance(0.15);
  auto* alert = UiHarness::findPopup<MineAlert>();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(ui.pressClose(alert));
  ui.settle();
  EXPECT_EQ(sentOf<ResStartMiningMessage>(peer).size(), sent);
}

TEST_F(MineLayerTest, AMineAboveThePlayersLevelRefusesItsPoints) {
  auto& peer = link();
  MineScene* scene = enter(0);
  MineLayer* page = scene->getMineLayer();
  std::vector<std::unique_ptr<MiningBean>> received;
  for (int n = 1; n <= 4; ++n) received.push_back(mineOf(n, true));
  mines(std::move(received));
  // With no closed mine the last one is chosen, which is mine 4, the one that asks for level 60.
  EXPECT_EQ(page->getSelected(), 4);
  std::vector<std::unique_ptr<MiningAddress>> list;
  list.push_back(pointOf(1, 1));
  points(std::move(list));
  ASSERT_TRUE(ui.pressButton(page->getPageView()->getPage(0), 1));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "等级达到60级才能在此挖矿!"));
  EXPECT_EQ(UiHarness::findPopup<MineAlert>(), nullptr);
  EXPECT_TRUE(sentOf<ResStartMiningMessage>(peer).empty());
}

TEST_F(MineLayerTest, TheStopKindCountsTheDigDownToZero) {
  link();
  // The parts are not padded with zeros: 3 hours, 5 minutes and 9 seconds read "3:5:9".
  EXPECT_EQ(MineAlert::clockText(3 * 3600 + 5 * 60 + 9), "3:5:9");
  auto point = pointOf(7, 2, summit_test::kPlayerId, "峰顶客");
  auto* alert = ui.open(MineAlert::create(MineAlert::STOP, point.get(), 1));
  ASSERT_NE(alert, nullptr);
  // The clock stands at zero until the server tells how long the dig still runs.
  EXPECT_EQ(alert->getRow2Value()->getString(), "0:0:0");
  EXPECT_TRUE(UiHarness::showsText(alert, "7号矿点  铜矿"));
  auto time = std::make_unique<ResMiningAddressTimeMessage>();
  time->digSeconds = 2;
  deliver(std::move(time));
  EXPECT_EQ(alert->getRow2Value()->getString(), "0:0:2");
  engine.advance(1.0);
  EXPECT_EQ(alert->getRow2Value()->getString(), "0:0:1");
  // Three more seconds would take the remaining one below zero, so this checks that the count
  // stops there.
  engine.advance(3.0);
  EXPECT_EQ(alert->getRow2Value()->getString(), "0:0:0");
  auto free = pointOf(8, 1);
  alert->closeLayer();
  ui.settle();
  auto* start = ui.open(MineAlert::create(MineAlert::START, free.get(), 1));
  ASSERT_NE(start, nullptr);
  // A free point shows 无 where the occupant's name would stand.
  EXPECT_TRUE(UiHarness::showsText(start, "无"));
  EXPECT_TRUE(UiHarness::showsText(start, "10000"));
}

TEST_F(MineLayerTest, TheSceneRebuildsAPageOnlyWhenAnotherTabIsChosen) {
  auto& peer = link();
  MineScene* scene = enter(0);
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->getMineLayer(), nullptr);
  scene->SetMine(42);  // no compounding page: nothing
  EXPECT_EQ(scene->getMine(), 0);
  // Choosing the tab already on show must keep the page, and the request count shows it: a rebuilt
  // mine page would ask for the list again.
  scene->SetTabIndex(0);
  EXPECT_EQ(sentOf<ReqOpenMiningMessage>(peer).size(), 1u);

  scene->SetTabIndex(1);
  engine.frame();
  // The page is gone after the switch, so a pointer to it must be fetched again from the scene and
  // not kept across tabs.
  EXPECT_EQ(scene->getMineLayer(), nullptr);
  ASSERT_NE(scene->getCompoundPage(), nullptr);
  scene->SetMine(42);
  EXPECT_EQ(scene->getMine(), 42);
  EXPECT_EQ(scene->getTabBar()->getCurrentIndex(), 1);

  auto goods = [](int32_t id) {
    auto row = std::make_unique<ActivityShopInfo>();
    row->id = id;
    // Goods 3 belongs to another activity and has to be left out, which turns 1, 2, 3, 4 into 1,
    // 2, 4 with the order kept.
    row->activity_id = id == 3 ? 10027 : MineExchange::ACTIVITY;
    row->name = "宝物" + std::to_string(id);
    row->icon = 13111;
    return row;
  };
  auto& shop = GlobalData::getInstance()->m_ActivityShopGoods;
  shop.clear();
  for (int32_t id : {1, 2, 3, 4}) shop.push_back(goods(id));
  ASSERT_TRUE(ui.widgets().press(scene->getTabBar()->getButton(2)));
  engine.frame();
  MineExchange* exchange = scene->getExchangePage();
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(scene->getCompoundPage(), nullptr);
  EXPECT_EQ(exchange->getGoods(), (std::vector<int32_t>{1, 2, 4}));
  // Tag 2 buys goods 2. Were it a place counted from zero in the filtered list, it would buy goods
  // 4.
  ASSERT_TRUE(ui.pressButton(exchange, MineExchange::TAG_BASE + 2));
  auto bought = sentOf<ReqBuyActivityGoodsMessage>(peer);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]->shopType, 3);
  EXPECT_EQ(bought[0]->goodsId, 2);
}

}  // namespace
