// The battle log and the stores a battle result feeds: a recorded copy result played through the
// model and the views, the gains, the goods and the effects on the team, the ranking and the boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/model/BattleData.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"

namespace {

using battle_view_test::action;
using battle_view_test::BattleViewTest;
using battle_view_test::buff;
using battle_view_test::fighter;
using battle_view_test::kOwnId;
using battle_view_test::LogRun;
using battle_view_test::target;
using platform::Color3B;

const Color3B kBlack(0, 0, 0);
const Color3B kBlue(0, 0, 255);
const Color3B kResult(168, 58, 139);

// A copy result as the server sends it: the player and a companion against two bandits; the
// player's sword hits the first bandit and, beside it, drains the second; the bandit hits back.
std::unique_ptr<ResResultMessage> recordedCopyResult() {
  auto message = std::make_unique<ResResultMessage>();
  message->copyId = 100101;
  message->won = 1;
  message->silver = 0;
  message->exp = 25;
  auto wave = std::make_unique<VsInfoLog>();
  wave->leftFighters.push_back(fighter(kOwnId, "hubtester"));
  wave->leftFighters.push_back(fighter(8001, "小师妹"));
  wave->rightFighters.push_back(fighter(9001, "山贼"));
  wave->rightFighters.push_back(fighter(9002, "山贼头目"));
  auto round = std::make_unique<Huihe>();
  std::vector<std::unique_ptr<JoinWar>> targets;
  std::vector<std::unique_ptr<FightBuff>> hit;
  hit.push_back(buff(1, 1, 540));
  targets.push_back(target(9001, std::move(hit)));
  std::vector<std::unique_ptr<JoinWar>> sides;
  std::vector<std::unique_ptr<FightBuff>> drain;
  drain.push_back(buff(2, 0, 30));
  sides.push_back(target(9002, std::move(drain)));
  round->actions.push_back(action(kOwnId, 1101, std::move(targets), std::move(sides)));
  std::vector<std::unique_ptr<JoinWar>> back;
  std::vector<std::unique_ptr<FightBuff>> strike;
  strike.push_back(buff(1, 0, 80));
  back.push_back(target(kOwnId, std::move(strike)));
  round->actions.push_back(action(9001, 1102, std::move(back)));
  wave->turns.push_back(std::move(round));
  message->waves.push_back(std::move(wave));
  return message;
}

class BattleLogTest : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    addCopy(100101, {{"scean", "青城山"}, {"fightbg", "20001"}});
    setStage(100101, 1001);
  }

  // The shell's result callback for a battle that ended in play.
  static void logEnded(BattleData& battle) {
    battle.endedInPlay = true;
    BattleViews::logBattleResult(&battle);
  }
};

TEST_F(BattleLogTest, RecordedCopyResultWritesItsLinesInTheirColours) {
  enter(BattleScene::create(0));
  auto message = recordedCopyResult();
  manager->ProcessMsgData(message.get());
  rig.drain();
  playToEnd();
  engine.advance(1.0);  // the last attack's lines wait 0.8 s on screen

  const std::vector<std::string> expected = {
      "开始搜索对手",
      "你 小师妹 开始了和 山贼 山贼头目 的战斗",
      "hubtester 使用太极剑法对付 山贼头目 使其活力降低 30 点",
      "战斗胜利",
      "获得经验 25",
  };
  EXPECT_EQ(logLines(), expected);
  EXPECT_EQ(panel->getMapNameLabel()->getString(), "青城山");

  const std::vector<LogRun> start = {{"你 小师妹 开始了和 ", kBlue}, {"山贼 山贼头目 ", Color3B(255, 127, 0)}, {"的战斗", kBlue}};
  EXPECT_EQ(runsOf(1), start);
  const std::vector<LogRun> attack = {
      {"hubtester", Color3B(255, 54, 0)}, {" 使用", kBlack},         {"太极剑法", Color3B(0, 130, 158)},
      {"对付 ", kBlack},                  {"山贼头目", Color3B(0, 131, 25)}, {" 使其活力降低 ", kBlack},
      {"30", Color3B(255, 0, 0)},         {" 点", kBlack}};
  EXPECT_EQ(runsOf(2), attack);
  EXPECT_EQ(runsOf(3), (std::vector<LogRun>{{"战斗胜利", kResult}}));
  EXPECT_EQ(runsOf(4), (std::vector<LogRun>{{"获得经验 25", kBlue}}));
}

// Whether a result is written in full, by the loop's state and by whether the battle ended in
// play; a battle that did not, outside play, only ends on the header.
TEST_F(BattleLogTest, OnlyABattleThatEndedInPlayOrAResultInPlayIsWrittenInFull) {
  const struct {
    int32_t state;
    bool endedInPlay;
    bool written;
  } cases[] = {
      {BATTLE_IDLE, false, false},      {BATTLE_IDLE, true, true},      {BATTLE_ANNOUNCED, false, false},
      {BATTLE_ANNOUNCED, true, true},   {BATTLE_PLAYING, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.endedInPlay ? ", ended in play" : ""));
    if (manager->getState() != c.state && c.state == BATTLE_ANNOUNCED) {
      manager->addCurrentBattleResult(battle_test::makeBattle(2));
      rig.drain();
    }
    if (c.state == BATTLE_PLAYING) {
      ASSERT_TRUE(rig.runToState(*manager, BATTLE_PLAYING));
    }
    ASSERT_EQ(manager->getState(), c.state);
    const size_t before = logLines().size();
    BattleData battle;
    battle.isWin = 1;
    battle.exp = 25;
    battle.endedInPlay = c.endedInPlay;
    BattleViews::logBattleResult(&battle);
    EXPECT_EQ(logLines().size() - before, c.written ? 2u : 0u);
  }
}

// A battle with no action to watch ends at once; the loop has moved on before its result runs on
// the main thread, and the result is still written in full.
TEST_F(BattleLogTest, BattleWithNoActionWritesItsWholeResult) {
  auto message = recordedCopyResult();
  message->waves[0]->turns[0]->actions.clear();
  manager->ProcessMsgData(message.get());
  rig.drain();
  playToEnd();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"开始搜索对手", "战斗胜利", "获得经验 25"}));
}

// The copy battle is cut short by a contest while the battle thread pauses, in an action's pause
// (1600 ms) or in the end pause (500 ms) after its own result was posted: its result is written
// once, in full, whichever side ended it first.
class BattleLogCutTest : public BattleLogTest, public ::testing::WithParamInterface<int> {};

TEST_P(BattleLogCutTest, CopyBattleCutShortByAContestWritesItsResultOnce) {
  bool cut = false;
  rig.sleeper->duringSleep = [&](int milliseconds) {
    if (cut || milliseconds != GetParam() || manager->getState() != BATTLE_PLAYING) return;
    cut = true;
    rig.drain();
    ResMatchingResultMessage contest;
    contest.flags = {2, 1, 2, 0};
    contest.waves = battle_test::makeWaves({battle_test::WaveShape{{1}, {2}, {1}}});
    manager->ProcessMsgData(&contest);
    rig.drain();
  };
  auto message = recordedCopyResult();
  manager->ProcessMsgData(message.get());
  rig.drain();
  playToEnd();
  rig.sleeper->duringSleep = nullptr;
  ASSERT_TRUE(cut);
  const std::vector<std::string> lines = logLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "战斗胜利"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "获得经验 25"), 1);
  EXPECT_EQ(manager->getState(), BATTLE_ANNOUNCED);
}

INSTANTIATE_TEST_SUITE_P(Pauses, BattleLogCutTest, ::testing::Values(1600, 500));

TEST_F(BattleLogTest, AttackLinesWaitOnScreenAndComeAtOnceOffIt) {
  VsInfoLog wave;
  wave.leftFighters.push_back(fighter(kOwnId, "hubtester"));
  wave.rightFighters.push_back(fighter(9001, "山贼"));
  std::vector<std::unique_ptr<FightBuff>> reflected;
  reflected.push_back(buff(1, 0, 12));
  auto fight = action(kOwnId, 1102, {});
  fight->actor->buffs = std::move(reflected);
  const std::string line = "hubtester 受到反弹伤害 12";

  // Off screen (the header parked nowhere): at once.
  header->setBattleWave(&wave, false);
  header->setAttact(fight.get());
  EXPECT_EQ(logLines(), std::vector<std::string>{line});

  enter(BattleScene::create(0));
  header->setBattleWave(&wave, false);
  header->setAttact(fight.get());
  engine.advance(0.7);
  EXPECT_EQ(logLines().size(), 1u);
  engine.advance(0.2);
  EXPECT_EQ(logLines(), (std::vector<std::string>{line, line}));
}

TEST_F(BattleLogTest, MissingKungFuAndFighterRowsReadAsEmptyNames) {
  VsInfoLog wave;
  wave.leftFighters.push_back(fighter(kOwnId, "hubtester"));
  wave.rightFighters.push_back(fighter(9001, "山贼"));
  header->setBattleWave(&wave, false);
  std::vector<std::unique_ptr<JoinWar>> sides;
  std::vector<std::unique_ptr<FightBuff>> drain;
  drain.push_back(buff(2, 0, 30));
  sides.push_back(target(4242, std::move(drain)));  // not in the wave
  auto fight = action(kOwnId, 5555, {}, std::move(sides));  // no kung-fu row
  header->setAttact(fight.get());
  EXPECT_EQ(logLines(), std::vector<std::string>{"hubtester 使用对付  使其活力降低 30 点"});

  // A self-created kung-fu is the fighter's own name with its level.
  EXPECT_EQ(BattleActor::skillName(131004, "逍遥剑"), "逍遥剑LV.5");
}

TEST_F(BattleLogTest, GainsAboveZeroAreWrittenInOrder) {
  BattleData battle;
  battle.kind = 0;
  battle.fightId = 100101;
  battle.isWin = 1;
  battle.silver = 0;
  battle.exp = 25;
  battle.trueQi = 7;
  battle.soldSilver = 90;
  logEnded(battle);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"战斗胜利", "获得经验 25", "获得真气 7", "卖出装备获得银两 90"}));
  EXPECT_EQ(runsOf(3), (std::vector<LogRun>{{"卖出装备获得银两 90", Color3B(56, 215, 30)}}));

  // The martial convention only ends.
  BattleData convention;
  convention.kind = 5;
  convention.isWin = 1;
  convention.exp = 40;
  convention.rank = 3;
  logEnded(convention);
  EXPECT_EQ(logLines().back(), "战斗结束");
  EXPECT_EQ(runsOf(4), (std::vector<LogRun>{{"战斗结束", kResult}}));
}

TEST_F(BattleLogTest, GoodsMakeOneLineColouredByQuality) {
  BattleData battle;
  battle.isWin = 0;
  const std::vector<std::pair<int32_t, int16_t>> items = {{1001, 1}, {1002, 2}, {1003, 1}, {1004, 1}, {1005, 3},
                                                          {21104, 5}, {1001, 1}, {21107, 2}, {1002, 1}, {4242, 1}};
  for (const auto& [id, count] : items) {
    auto goods = std::make_unique<FightGoods>();
    goods->itemId = id;
    goods->count = count;
    battle.goods.push_back(std::move(goods));
  }
  logEnded(battle);
  ASSERT_EQ(logLines().size(), 2u);
  EXPECT_EQ(runsOf(0), (std::vector<LogRun>{{"战斗失败", kResult}}));
  const Color3B purple(108, 47, 248);
  const std::vector<LogRun> expected = {
      {"获得 ", kBlue},
      {"青铜头盔×1 ", Color3B(40, 224, 49)},
      {"玄铁剑×2 ", Color3B(47, 184, 248)},
      {"紫金甲×1 ", purple},
      {"屠龙刀×1 ", Color3B(255, 160, 40)},
      {"布衣×3 ", kBlue},
      {"秘籍残页×5 ", purple},
      {"青铜头盔×1 ", Color3B(40, 224, 49)},
      {"原石×2 ", purple},
      {"玄铁剑×1 ", Color3B(47, 184, 248)},
      // An item of neither table shows no name, never a crash.
      {"×1 ", purple},
  };
  EXPECT_EQ(runsOf(1), expected);
}

TEST_F(BattleLogTest, ResultsFeedTheTeamScoreAndTheRanking) {
  TeamManager::setTianTiScore(100);
  BattleData ladder;
  ladder.kind = 1;
  ladder.isWin = 1;
  ladder.ladderScore = 12;
  logEnded(ladder);
  EXPECT_EQ(TeamManager::getTianTiScore(), 112);
  EXPECT_EQ(logLines().back(), "获得天梯积分 12");

  BattleData arena;
  arena.kind = 2;
  arena.isWin = 1;
  arena.rank = 35;
  logEnded(arena);
  EXPECT_EQ(PlayerManager::getRanking(), 35);
  EXPECT_EQ(logLines().back(), "获得名次 35");

  // A score or a rank of another kind of battle is only written.
  BattleData sparring;
  sparring.kind = 3;
  sparring.isWin = 1;
  sparring.ladderScore = 5;
  sparring.rank = 9;
  logEnded(sparring);
  EXPECT_EQ(TeamManager::getTianTiScore(), 112);
  EXPECT_EQ(PlayerManager::getRanking(), 35);
}

TEST_F(BattleLogTest, LostBossBattleAsksForTheBossTimeOneSecondLater) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  enter(BattleScene::create(0));  // the panel runs the wait
  newRequests(link);
  struct Case {
    int32_t fightId;
    int8_t won;
    bool asks;
  };
  for (const Case& c : {Case{110101, 0, true}, Case{110101, 1, false}, Case{100101, 0, false}}) {
    SCOPED_TRACE(c.fightId);
    BattleData battle;
    battle.kind = 0;
    battle.fightId = c.fightId;
    battle.isWin = c.won;
    logEnded(battle);
    engine.advance(0.9);
    EXPECT_EQ(newRequests(link), std::vector<int32_t>{});
    engine.advance(0.2);
    EXPECT_EQ(newRequests(link), c.asks ? std::vector<int32_t>{ReqRefrensTimeMessage::_ID} : std::vector<int32_t>{});
  }
}

TEST_F(BattleLogTest, SearchAndNotFoundLines) {
  BattleViews::logSearchOpponent();
  BattleViews::logOpponentNotFound();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"开始搜索对手", "没能找到对手（服务器连接失败...）"}));
  EXPECT_EQ(runsOf(1), (std::vector<LogRun>{{"没能找到对手（服务器连接失败...）", kBlack}}));
}

TEST_F(BattleLogTest, SceneNamesByKindAndMissingCopyRow) {
  struct Case {
    int32_t kind;
    int32_t fightId;
    std::string mapName;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {0, 100101, "", "青城山"}, {0, 100999, "", ""},         {1, 0, "", "组队PK"},   {4, 0, "", "门派比武"},
      {5, 0, "", "武林大会"},    {6, 0, "", "偷袭"},           {7, 0, "", "帮派副本"}, {8, 0, "", "夺帮主之位"},
      {2, 0, "", "个人切磋"},    {3, 0, "华山论剑", "华山论剑"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BattleData battle;
    battle.kind = c.kind;
    battle.fightId = c.fightId;
    battle.mapName = c.mapName;
    BattleViews::showBattleSceneName(&battle);
    EXPECT_EQ(panel->getMapNameLabel()->getString(), c.shown);
  }
}

}  // namespace
