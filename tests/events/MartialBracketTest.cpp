/*
 * Tests the knock-out bracket at two levels. The rule tests call static functions that find the
 * champion and map pairs to name places; the page tests open a MartialLayerElimination, deliver a
 * ResWulinFight2Message and read names, buttons and lines back from its board. The board is built
 * from that answer, so names and reports exist only after a delivery. Presses on cheers, names,
 * reports and group buttons are checked through the requests sent, the popups and tips shown, or
 * the page's callback.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConventionTestSupport.h"
#include "battle/model/BattleManager.h"
#include "events/MartialAlert.h"
#include "events/MartialLayerElimination.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrame.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"

namespace {

using convention_test::ConventionTest;
using convention_test::pair;
using Pairs = std::vector<std::unique_ptr<WulinFightPair>>;
using testing_support::findAllByType;
using Bracket = MartialLayerElimination;

// Three games between 11 and 12, with the winners given by position. Only the third can be marked
// unfought, by a log id of 0; a test that needs the others unfought clears their ids itself.
Pairs final(int64_t w1, int64_t w2, int64_t w3, bool thirdFought = true) {
  Pairs games;
  games.push_back(pair(11, 12, 901, w1));
  games.push_back(pair(11, 12, 902, w2));
  games.push_back(pair(11, 12, thirdFought ? 903 : 0, w3));
  return games;
}

// The result is 1 or 2 for a finalist and 0 for no champion yet. All three games must be fought
// and decided: winners 1, 1, 0 give 0 although the first finalist already has two wins, and 0, 2,
// 2 give 0 as well.
TEST(MartialBracketRules, TheChampionWinsTwoOfTheThreeGames) {
  const struct {
    int64_t w1, w2, w3;
    bool thirdFought;
    int champion;
  } cases[] = {
      {1, 1, 2, true, 1}, {1, 2, 1, true, 1}, {2, 1, 2, true, 2}, {2, 2, 1, true, 2},
      {1, 1, 0, true, 0},   // the third game is not decided yet
      {1, 2, 1, false, 0},  // nor fought
      {0, 2, 2, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bracket::champion(final(c.w1, c.w2, c.w3, c.thirdFought)), c.champion) << c.w1 << c.w2 << c.w3;
  }
  // A game that lists the finalists the other way round counts for the player who won it.
  Pairs swapped = final(1, 1, 2);
  swapped[1] = pair(12, 11, 902, 1);  // 12, the lower finalist, won
  // Winner 1 of the swapped game is player 12, who is second in the first game's order, so the
  // game counts for finalist 2. The wins are then 1, 2, 2 and the champion is 2, where counting
  // raw positions would give 1, 1, 2 and the wrong player.
  EXPECT_EQ(Bracket::finalWinner(swapped, 1), 2);
  EXPECT_EQ(Bracket::champion(swapped), 2);
  EXPECT_EQ(Bracket::champion(Pairs{}), 0);
}

// In the first stage a pair's names lie four apart: pair k has names k and k + 4 for k below 4,
// and k + 4 and k + 8 from there on, so pair 7 has 11 and 15. Quarter and semi pairs take
// neighbours, 2k and 2k + 1. The third-place pair is turned round, with its first player at name
// 1.
TEST(MartialBracketRules, PairsMapToTheirNamesAndNamesBackToTheirPairs) {
  const struct {
    int stage, pair, first, second;
  } cases[] = {
      {Bracket::FIRST, 0, 0, 4}, {Bracket::FIRST, 3, 3, 7}, {Bracket::FIRST, 4, 8, 12}, {Bracket::FIRST, 7, 11, 15},
      {Bracket::QUARTER, 2, 4, 5}, {Bracket::SEMI, 1, 2, 3}, {Bracket::THIRD, 0, 1, 0}, {Bracket::FINAL, 2, 0, 1},
  };
  for (const auto& c : cases) {
    int first = -1;
    int second = -1;
    ASSERT_TRUE(Bracket::pairNames(c.stage, c.pair, first, second));
    EXPECT_EQ(first, c.first) << c.stage << "/" << c.pair;
    EXPECT_EQ(second, c.second) << c.stage << "/" << c.pair;
    // The three final games share names 0 and 1, so a name cannot tell which game is meant and
    // leads back to game 0.
    EXPECT_EQ(Bracket::pairOfName(c.stage, first), c.stage == Bracket::FINAL ? 0 : c.pair);
    EXPECT_EQ(Bracket::pairOfName(c.stage, second), c.stage == Bracket::FINAL ? 0 : c.pair);
  }
  int first = 0;
  int second = 0;
  // The index just past the end is refused in each case: eight first-stage pairs, one third-place
  // pair, and quarter names 0 to 7.
  EXPECT_FALSE(Bracket::pairNames(Bracket::FIRST, 8, first, second));
  EXPECT_FALSE(Bracket::pairNames(Bracket::THIRD, 1, first, second));
  EXPECT_EQ(Bracket::pairOfName(Bracket::QUARTER, 8), -1);
}

class MartialBracketTest : public ConventionTest {
 protected:
  // The link comes first so that the request the page sends on its own is captured. The callback
  // only records what was asked for and does not change the page, so a test can go on pressing
  // buttons of the same one.
  Bracket* open(int8_t phase = 6, FINAL_TYPE group = FINAL_GAOSHOU, bool review = false) {
    link();
    Bracket* page = Bracket::create(phase, 2, group, review);
    page->m_Callback = [this](LAYER_TYPE layer, FINAL_TYPE shown, bool again) { asked.push_back({layer, shown, again}); };
    uiScene()->addChild(page);
    engine.frame();
    return page;
  }
  // The first stage: pair k of players 100 + 2k and 101 + 2k; pairs 2 and 5 fought.
  static std::unique_ptr<ResWulinFight2Message> firstStage() {
    auto message = std::make_unique<ResWulinFight2Message>();
    for (int k = 0; k < 8; ++k) {
      const bool fought = k == 2 || k == 5;
      // The fought pairs get log ids 802 and 805 and are won by their first player; the others
      // keep 0 for both.
      message->stage1.push_back(pair(100 + 2 * k, 101 + 2 * k, fought ? 800 + k : 0, fought ? 1 : 0));
    }
    return message;
  }
  static std::unique_ptr<ResWulinFight2Message> fullBracket() {
    auto message = firstStage();
    // Each remaining pair gets a log id but no winner, which is enough to count as fought: the
    // cheers disappear for all sixteen names.
    for (auto& p : message->stage1) p->fightLogId = p->fightLogId == 0 ? 850 : p->fightLogId;
    for (int k = 0; k < 4; ++k) message->stage2.push_back(pair(200 + 2 * k, 201 + 2 * k, 860 + k, 1));
    for (int k = 0; k < 2; ++k) message->stage3.push_back(pair(300 + 2 * k, 301 + 2 * k, 870 + k, 2));
    message->stage4.push_back(pair(400, 401, 880, 1));
    // The winners are 1, 2, 2, so 11 takes the first game and 12 the title.
    for (auto& game : final(1, 2, 2)) message->stage5.push_back(std::move(game));
    return message;
  }
  // Returns "?" when the button or its label is missing, which keeps that case apart from the " "
  // of a name place that is still empty.
  static std::string nameOf(platform::ControlButton* button) {
    auto* label = button != nullptr ? dynamic_cast<platform::Label*>(button->getChildByName("lab")) : nullptr;
    return label != nullptr ? label->getString() : "?";
  }
  static std::vector<platform::Node*> lines(Bracket* page) {
    std::vector<platform::Node*> found;
    for (platform::Node* child : page->getBoard()->getContainer()->getChildren()) {
      if (child->getName() == "line") found.push_back(child);
    }
    return found;
  }
  struct Ask {
    LAYER_TYPE layer;
    FINAL_TYPE group;
    bool review;
  };
  std::vector<Ask> asked;
};

TEST_F(MartialBracketTest, APartialBracketFillsTheFirstStageAndStillDrawsEveryLine) {
  Bracket* page = open();
  const auto asked = sent<ReqWulinFight2Message>();
  ASSERT_EQ(asked.size(), 1u);
  // FINAL_GAOSHOU, the default group of open(), goes out as group 2.
  EXPECT_EQ(asked[0]->group, 2);
  deliver(firstStage());

  EXPECT_EQ(nameOf(page->getName(Bracket::FIRST, 0)), "侠100");
  // Name 4 is the second place of pair 0, hence player 101. Name 12 is the second place of pair 4:
  // 101 + 2 * 4 = 109.
  EXPECT_EQ(nameOf(page->getName(Bracket::FIRST, 4)), "侠101");
  EXPECT_EQ(nameOf(page->getName(Bracket::FIRST, 12)), "侠109");
  EXPECT_EQ(nameOf(page->getName(Bracket::QUARTER, 0)), " ");
  EXPECT_EQ(nameOf(page->getName(Bracket::FINAL, 0)), " ");
  EXPECT_EQ(nameOf(page->getChampion()), " ");
  // Pair 2 (names 2 and 6) is fought: no cheer any more, a report instead.
  EXPECT_TRUE(page->getCheer(1)->isVisible());
  EXPECT_FALSE(page->getCheer(2)->isVisible());
  EXPECT_FALSE(page->getCheer(6)->isVisible());
  EXPECT_TRUE(page->getReport(Bracket::FIRST, 2)->isVisible());
  EXPECT_FALSE(page->getReport(Bracket::FIRST, 1)->isVisible());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(page->getReport(Bracket::QUARTER, k)->isVisible());
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(page->getReport(Bracket::FINAL, k)->isVisible());

  // The lines come in their order: the first eight at once, the champion's last.
  std::vector<platform::Node*> drawn = lines(page);
  ASSERT_EQ(drawn.size(), Bracket::lineLayout(0).size());
  EXPECT_EQ(drawn.size(), 33u);
  EXPECT_EQ(drawn[0]->getOpacity(), 255);
  EXPECT_EQ(drawn[8]->getOpacity(), 0);
  EXPECT_EQ(drawn[32]->getOpacity(), 0);
  engine.advance(1.5);
  EXPECT_EQ(drawn[8]->getOpacity(), 255);
  EXPECT_EQ(drawn[32]->getOpacity(), 0);
  engine.advance(7.0);
  EXPECT_EQ(drawn[32]->getOpacity(), 255);
  EXPECT_FLOAT_EQ(drawn[32]->getScaleX(), 90.0f);
}

TEST_F(MartialBracketTest, AFullFinalCrownsTheFinalistWithTwoWinsAndLinesAreDrawnOnce) {
  Bracket* page = open();
  deliver(fullBracket());
  EXPECT_EQ(nameOf(page->getName(Bracket::QUARTER, 0)), "侠200");
  EXPECT_EQ(nameOf(page->getName(Bracket::SEMI, 3)), "侠303");
  // Third place: the first player is the lower name.
  EXPECT_EQ(nameOf(page->getName(Bracket::THIRD, 1)), "侠400");
  EXPECT_EQ(nameOf(page->getName(Bracket::THIRD, 0)), "侠401");
  EXPECT_EQ(nameOf(page->getName(Bracket::FINAL, 0)), "侠11");
  EXPECT_EQ(nameOf(page->getName(Bracket::FINAL, 1)), "侠12");
  EXPECT_EQ(nameOf(page->getChampion()), "侠12");  // won games two and three
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(page->getReport(Bracket::FINAL, k)->isVisible());
  for (int n = 0; n < 16; ++n) EXPECT_FALSE(page->getCheer(n)->isVisible()) << n;
  platform::Node* board = page->getBoard()->getContainer();
  // In these names the first digit is 2 for the first finalist and 1 for the second, and the
  // second digit is the game. Game one went to 侠11, so vic21 is lit and vic11 is not; games two
  // and three went to 侠12, so vic12 and vic13 are lit.
  const std::map<std::string, bool> lit = {{"vic21", true}, {"vic11", false}, {"vic22", false}, {"vic12", true}, {"vic13", true}, {"vic23", false}};
  for (const auto& icon : lit) {
    auto* sprite = dynamic_cast<platform::Sprite*>(board->getChildByName(icon.first));
    ASSERT_NE(sprite, nullptr) << icon.first;
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getName() == "DH_Vic.png", icon.second) << icon.first;
  }
  // A second answer refreshes the board in place. If the lines were added again there would be 66
  // of them.
  deliver(fullBracket());
  EXPECT_EQ(lines(page).size(), 33u);
}

// Lists longer than the board are cut to its places, eight first-stage pairs and three final
// games. A pair short of a player still takes up its place, so later pairs do not move up, but
// both its names stay blank: pair 3 leaves names 3 and 7 empty and offers no cheer.
TEST_F(MartialBracketTest, PairsBeyondThePlacesOrWithoutTwoPlayersAreLeftOut) {
  Bracket* page = open();
  auto message = firstStage();
  message->stage1[3]->players.pop_back();
  message->stage1.push_back(pair(990, 991));
  message->stage2.push_back(pair(200, 201));
  message->stage2[0]->players.clear();
  for (int game = 0; game < 4; ++game) message->stage5.push_back(pair(11, 12, 0, 0));
  deliver(std::move(message));
  EXPECT_EQ(page->getPairs(Bracket::FIRST).size(), 8u);
  EXPECT_EQ(page->getPairs(Bracket::FINAL).size(), 3u);
  EXPECT_EQ(nameOf(page->getName(Bracket::FIRST, 3)), " ");
  EXPECT_EQ(nameOf(page->getName(Bracket::FIRST, 7)), " ");
  EXPECT_FALSE(page->getCheer(3)->isVisible());
  EXPECT_EQ(nameOf(page->getName(Bracket::QUARTER, 0)), " ");
  EXPECT_EQ(nameOf(page->getName(Bracket::FINAL, 0)), "侠11");
}

TEST_F(MartialBracketTest, NamesBetOnUnfoughtMatchesAndTheFinalWaitsForThirdPlace) {
  Bracket* page = open();
  auto message = firstStage();
  // The third game is unfought through the last argument; the other two need their log ids cleared
  // by hand so that the final is open for bets.
  message->stage5 = final(0, 0, 0, false);
  message->stage5[0]->fightLogId = 0;
  message->stage5[1]->fightLogId = 0;
  deliver(std::move(message));
  // Lets the board come into sight first, since the presses below need widgets that can be
  // reached.
  engine.advance(1.0);

  // The message has no third-place match, so that match counts as unfinished and the press gives a
  // tip in place of the betting popup.
  ASSERT_TRUE(ui.widgets().press(page->getName(Bracket::FINAL, 0)));
  EXPECT_EQ(ui.tipTexts(), std::vector<std::string>{"三,四名决赛还未结束"});
  EXPECT_EQ(ui.findPopup<MartialAlert>(), nullptr);

  ASSERT_TRUE(ui.widgets().press(page->getName(Bracket::FIRST, 6)));  // pair 2, fought
  engine.advance(0.2);
  EXPECT_EQ(ui.findPopup<MartialAlert>(), nullptr);

  // Name 5 is the second place of pair 1, whose players are 102 and 103. The popup offers both,
  // whichever of the two names was pressed.
  ASSERT_TRUE(ui.widgets().press(page->getName(Bracket::FIRST, 5)));  // pair 1
  engine.advance(0.2);
  auto* alert = ui.findPopup<MartialAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->getKind(), MartialAlert::GUESS);
  EXPECT_TRUE(ui.showsText(alert, "侠102"));
  EXPECT_TRUE(ui.showsText(alert, "侠103"));
  ASSERT_TRUE(ui.pressButton(alert, MartialAlert::GUESS_SECOND_TAG));
  const auto bets = sent<ReqWulinGuessMessage>();
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0]->playerId, 103);
  auto accepted = std::make_unique<ResSucceedMessage>();
  // The popup closes on a success message that carries its own tag, so the tag has to match the
  // kind of request it sent.
  accepted->tag = MartialAlert::GUESS_ACCEPTED;
  deliver(std::move(accepted));
  ui.settle();
  EXPECT_EQ(ui.findPopup<MartialAlert>(), nullptr);
  // The bet leaves the lines as they were, neither removed nor drawn a second time.
  EXPECT_EQ(lines(page).size(), 33u);

  // The cheer of name 5 is for the second player of pair 1.
  ASSERT_TRUE(ui.widgets().press(page->getCheer(5)));
  engine.advance(0.2);
  alert = ui.findPopup<MartialAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->getKind(), MartialAlert::CHEER);
  ASSERT_TRUE(ui.pressButton(alert, MartialAlert::CHEER_TAG));
  const auto cheers = sent<ReqWulinEncourageMessage>();
  ASSERT_EQ(cheers.size(), 1u);
  EXPECT_EQ(cheers[0]->playerId, 103);
}

// With battleLevel 2 a battle counts as being shown: the press gives a tip and sends nothing. With
// 1 the same button sends the replay request with log id 802, the one firstStage() gives to pair
// 2.
TEST_F(MartialBracketTest, ReportsReplayOnlyWhenNoBattleIsShown) {
  Bracket* page = open();
  deliver(firstStage());
  engine.advance(1.0);
  BattleManager* battles = BattleManager::getInstance();
  battles->battleLevel = 2;
  ASSERT_TRUE(ui.widgets().press(page->getReport(Bracket::FIRST, 2)));
  EXPECT_EQ(ui.tipTexts(), std::vector<std::string>{"请等待当前战斗结束"});
  EXPECT_TRUE(sent<ReqPlayFightLogMessage>().empty());
  battles->battleLevel = 1;
  ASSERT_TRUE(ui.widgets().press(page->getReport(Bracket::FIRST, 2)));
  const auto replays = sent<ReqPlayFightLogMessage>();
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0]->logId, 802);
}

// State 1 in the answer means that there is no bracket. The phase and the mode then pick the
// notice: phase 5 outside review says when the knock-out begins, while phase 6, or review even in
// phase 3, says that too few signed up. No board is built, so getName returns null.
TEST_F(MartialBracketTest, AGroupWithoutABracketSaysWhy) {
  const struct {
    int8_t phase;
    bool review;
    const char* notice;
  } cases[] = {
      {5, false, "淘汰赛将在周四开始！"},
      {6, false, "因本组报名人数不足未能开赛，请查看其它分组的比赛！"},
      {3, true, "因本组报名人数不足未能开赛，请查看其它分组的比赛！"},
  };
  for (const auto& c : cases) {
    Bracket* page = open(c.phase, FINAL_ZONGSHI, c.review);
    auto message = std::make_unique<ResWulinFight2Message>();
    message->state = 1;
    deliver(std::move(message));
    engine.advance(1.0);
    EXPECT_TRUE(ui.showsText(page, c.notice)) << int(c.phase);
    EXPECT_EQ(page->getName(Bracket::FIRST, 0), nullptr);
    // Taken off before the next row, so that each round looks at its own page alone.
    page->removeFromParent();
  }
}

TEST_F(MartialBracketTest, GroupButtonsLeadToTheOtherGroupsInTheSameMode) {
  for (bool review : {false, true}) {
    asked.clear();
    Bracket* page = open(6, FINAL_GAOSHOU, review);
    deliver(firstStage());
    engine.advance(1.0);
    // The way back to the preselection exists only outside review. It is pressed first, so it is
    // asked[0] there, and the number of recorded asks is three against two in review.
    EXPECT_EQ(ui.pressButton(page, Bracket::PRESELECTION_TAG), !review);
    ASSERT_TRUE(ui.pressButtonTitled(page, "淘汰赛(新)"));
    ASSERT_TRUE(ui.pressButtonTitled(page, "淘汰赛(宗)"));
    ASSERT_EQ(asked.size(), review ? 2u : 3u);
    const Ask& last = asked.back();
    EXPECT_EQ(last.layer, LAYER_ELIMINATION);
    EXPECT_EQ(last.group, FINAL_ZONGSHI);
    EXPECT_EQ(last.review, review);
    if (!review) {
      EXPECT_EQ(asked[0].layer, LAYER_PRESELECTION);
    }
    page->removeFromParent();
  }
}

}  // namespace
