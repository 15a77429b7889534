/*
 * Tests how the convention scene picks its page from the server's state answers and keeps asking
 * for the state. A scene sends a state request on entry and shows a spinner; the answer takes the
 * spinner down, and a changed state may bring another page. The page tests then move between
 * sign-up, preselection and bracket by pressing buttons, and check that the page in front handles
 * the replay answer. The last known phase is kept in GlobalData, outside the scene, so a new scene
 * can compare its first answer with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ConventionTestSupport.h"
#include "battle/BattleScene.h"
#include "platform/engine/Transition.h"
#include "platform/sprites/Sprite.h"
#include "events/MartialConventionScene.h"
#include "events/MartialInfo.h"
#include "events/MartialLayerElimination.h"
#include "events/MartialLayerPreselection.h"
#include "events/MartialLayerSignUp.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using convention_test::ConventionTest;

// No progress object at all counts as not spinning, the same as one in its normal state.
bool spinning() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; }

// State 0 leads to sign-up whatever the entry byte is, and so does entry 0 in the later states
// listed. Entries 2 and 3 keep the sign-up page in state 1 only: {1, 2} is sign-up, but {2, 2} is
// preselection. Past state 6 there is no page.
TEST(MartialConventionPages, TheStateBytesPickThePage) {
  const struct {
    int8_t state;
    int8_t entry;
    LAYER_TYPE page;
  } cases[] = {
      {0, 1, LAYER_SIGN_UP},  {0, 0, LAYER_SIGN_UP},       {0, 3, LAYER_SIGN_UP},
      {3, 0, LAYER_SIGN_UP},  {6, 0, LAYER_SIGN_UP},        {1, 2, LAYER_SIGN_UP},
      {1, 3, LAYER_SIGN_UP},  {1, 1, LAYER_PRESELECTION},   {1, -1, LAYER_PRESELECTION},
      {2, 1, LAYER_PRESELECTION}, {2, 2, LAYER_PRESELECTION}, {5, 3, LAYER_PRESELECTION},
      {6, 1, LAYER_PRESELECTION}, {7, 1, LAYER_NONE},       {-1, 1, LAYER_NONE},  // 255: above 6 as a byte
  };
  for (const auto& c : cases) {
    WulinStateInfo info;
    info.WulinState = c.state;
    info.WulinEntryStatus = c.entry;
    EXPECT_EQ(MartialConventionScene::pageFor(info), c.page) << int(c.state) << "/" << int(c.entry);
  }
}

class MartialConventionSceneTest : public ConventionTest {
 protected:
  // The link has to exist before the scene is entered, as entering sends the first request. The
  // frame lets the director carry out the scene change.
  MartialConventionScene* enter() {
    link();
    MartialConventionScene* scene = MartialConventionScene::create();
    platform::Director::getInstance()->replaceScene(scene);
    engine.frame();
    return scene;
  }
};

TEST_F(MartialConventionSceneTest, AnswersPickThePageAndThePollRunsUntilTheKnockOut) {
  ASSERT_TRUE(link().connected());
  MartialConventionScene* scene = enter();
  EXPECT_EQ(sent<ReqWuLinStateMessage>().size(), 1u);
  EXPECT_TRUE(spinning());
  EXPECT_EQ(scene->getPage(), nullptr);

  state(0, 1, 0, 0);
  EXPECT_FALSE(spinning());
  ASSERT_NE(dynamic_cast<MartialLayerSignUp*>(scene->getPage()), nullptr);
  platform::Node* signUp = scene->getPage();
  EXPECT_TRUE(scene->isPolling());

  // Nothing changed: the page stays.
  state(0, 1, 0, 0);
  EXPECT_EQ(scene->getPage(), signUp);

  // Just over one interval, so exactly one more request is due and the count goes from 1 to 2.
  engine.advance(MartialConventionScene::POLL_INTERVAL + 0.1);
  EXPECT_EQ(sent<ReqWuLinStateMessage>().size(), 2u);
  EXPECT_TRUE(spinning());

  state(2, 1, 2, 3);
  EXPECT_NE(dynamic_cast<MartialLayerPreselection*>(scene->getPage()), nullptr);
  EXPECT_EQ(scene->getLayerType(), LAYER_PRESELECTION);
  EXPECT_EQ(GlobalData::getInstance()->m_WulinState, 2);
  EXPECT_EQ(sent<ReqWulinFight1Message>().size(), 1u);

  // State 6 ends the polling: two whole intervals later the count is still 2.
  state(6, 1, 2, 3);
  EXPECT_FALSE(scene->isPolling());
  engine.advance(2 * MartialConventionScene::POLL_INTERVAL);
  EXPECT_EQ(sent<ReqWuLinStateMessage>().size(), 2u);

  state(7, 1, 2, 3);
  // State 7 takes the page away, but the layer type keeps the value of the last page shown.
  EXPECT_EQ(scene->getPage(), nullptr);
  EXPECT_EQ(scene->getLayerType(), LAYER_PRESELECTION);
}

// The answer arrives while the 0.3 second cross-fade still runs. The check after 0.5 seconds would
// catch a spinner put up only once the transition had ended, when no further answer would come to
// remove it.
TEST_F(MartialConventionSceneTest, AnAnswerDuringTheTransitionInLeavesNoSpinnerBehind) {
  link();
  MartialConventionScene* scene = MartialConventionScene::create();
  platform::Director::getInstance()->replaceScene(platform::TransitionCrossFade::create(0.3f, scene));
  engine.frame();
  state(0, 1, 0, 0);
  engine.advance(0.5);
  EXPECT_FALSE(spinning());
  EXPECT_NE(scene->getPage(), nullptr);
}

// A refused request brings a code message and no state answer, so that message has to end the
// waiting too.
TEST_F(MartialConventionSceneTest, ARefusedStateRequestTakesTheSpinnerDown) {
  enter();
  engine.advance(0.1);
  EXPECT_TRUE(spinning());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1008;
  deliver(std::move(refusal));
  EXPECT_FALSE(spinning());
}

TEST_F(MartialConventionSceneTest, ANewSeasonAfterTheKnockOutStartsUnsigned) {
  setPlayer(0, 1);
  // The first answer of a scene is always a change, but only 6 to 0 clears the flag.
  enter();
  state(0, 1, 0, 0);
  EXPECT_TRUE(getWulinApplied());

  // Set by hand to stand for a player who last saw the knock-out phase. The next scene then sees 6
  // turn into 0, which clears the signed-up flag and brings back the sign-up button in place of
  // the badge.
  GlobalData::getInstance()->m_WulinState = 6;
  MartialConventionScene* scene = enter();
  state(0, 1, 0, 0);
  EXPECT_FALSE(getWulinApplied());
  auto* page = dynamic_cast<MartialLayerSignUp*>(scene->getPage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(ui.isSeen(page->getSignUpButton()));
  EXPECT_FALSE(ui.isSeen(page->getBadge()));
}

TEST_F(MartialConventionSceneTest, TheBracketStaysThroughStateAnswersAndEachPageKeepsItsOwnHandlers) {
  MartialConventionScene* scene = enter();
  state(4, 1, 2, 0);
  ASSERT_NE(dynamic_cast<MartialLayerPreselection*>(scene->getPage()), nullptr);
  deliver(std::make_unique<ResWulinFight1Message>());
  ASSERT_TRUE(ui.pressButton(scene->getPage(), MartialLayerPreselection::BRACKET_TAG));
  auto* bracket = dynamic_cast<MartialLayerElimination*>(scene->getPage());
  ASSERT_NE(bracket, nullptr);
  // The final group byte is 0 here, and the bracket opens on FINAL_ZONGSHI, which goes out as
  // group 3.
  EXPECT_EQ(bracket->getGroup(), FINAL_ZONGSHI);
  EXPECT_FALSE(bracket->isReview());
  auto asked = sent<ReqWulinFight2Message>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->group, 3);

  deliver(std::make_unique<ResWulinFight2Message>());
  // The new state is stored in the scene, but the player chose the bracket, so the answer must not
  // throw them back to the preselection page.
  state(5, 1, 2, 1);
  EXPECT_EQ(scene->getPage(), bracket);
  EXPECT_EQ(scene->getState().WulinFinalGroup, 1);

  engine.advance(1.0);  // the board comes into sight
  ASSERT_TRUE(ui.pressButton(bracket, MartialLayerElimination::PRESELECTION_TAG));
  ASSERT_NE(dynamic_cast<MartialLayerPreselection*>(scene->getPage()), nullptr);
  // The returning preselection page asks for its data again, which makes two requests in all.
  EXPECT_EQ(sent<ReqWulinFight1Message>().size(), 2u);

  // The preselection page that came back answers a replay, though every page of the scene uses
  // the same handler names.
  deliver(std::make_unique<ResPlayerWulinFightLogMessage>());
  engine.advance(0.3);
  EXPECT_NE(dynamic_cast<BattleScene*>(running()), nullptr);
}

// Between seasons the sign-up page leads to the last bracket in review mode, where the button to
// the preselection cannot be pressed.
TEST_F(MartialConventionSceneTest, LastSeasonsBracketFromTheSignUpPageAnswersAReplay) {
  MartialConventionScene* scene = enter();
  state(0, 1, 0, 0);
  ASSERT_TRUE(ui.pressButton(scene->getPage(), MartialLayerSignUp::BRACKET_TAG));
  auto* bracket = dynamic_cast<MartialLayerElimination*>(scene->getPage());
  ASSERT_NE(bracket, nullptr);
  EXPECT_TRUE(bracket->isReview());
  EXPECT_EQ(bracket->getGroup(), FINAL_ZONGSHI);
  deliver(std::make_unique<ResWulinFight2Message>());
  engine.advance(1.0);
  EXPECT_FALSE(ui.pressButton(bracket, MartialLayerElimination::PRESELECTION_TAG));

  // Another group keeps the review mode.
  ASSERT_TRUE(ui.pressButtonTitled(bracket, "淘汰赛(新)"));
  // Fetched again because changing the group may replace the page, and the old pointer must not be
  // used after that.
  bracket = dynamic_cast<MartialLayerElimination*>(scene->getPage());
  ASSERT_NE(bracket, nullptr);
  EXPECT_TRUE(bracket->isReview());
  EXPECT_EQ(bracket->getGroup(), FINAL_XINXIU);

  // Sent after the change of group, so it is the page now in front that has to start the battle
  // scene.
  deliver(std::make_unique<ResPlayerWulinFightLogMessage>());
  engine.advance(0.3);
  EXPECT_NE(dynamic_cast<BattleScene*>(running()), nullptr);
}

// State 7 has no page, so the press shows that the help button belongs to the scene and works
// without one.
TEST_F(MartialConventionSceneTest, TheHelpButtonOpensTheRules) {
  MartialConventionScene* scene = enter();
  state(7, 1, 0, 0);
  ASSERT_TRUE(ui.pressButton(scene, MartialConventionScene::HELP_TAG));
  engine.advance(0.2);
  EXPECT_NE(ui.findPopup<MartialInfo>(), nullptr);
}

}  // namespace
