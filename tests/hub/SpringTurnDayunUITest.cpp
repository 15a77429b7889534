/*
 * Checks the lottery wheel from the press to its outcome. An accepted press on one or ten spins
 * sends a request over the link and locks both buttons; the answer is fed through
 * MessageHandleManager as if from the server, and the wheel then stops the pointer or opens the
 * results popup. The fixture puts the ingots and the used free spin in place before it builds the
 * wheel, since the price lines depend on them. Requests are counted with sentOf, which returns the
 * whole history of the link, so the counts grow over a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "SentRequests.h"
#include "hub/SprintTurnDayunRankUI.h"
#include "hub/SpringTurnDayunUI.h"
#include "protocol/ChatMessages.h"
#include "shop/GetLotteryAward.h"
#include "uikit/WaitProgress.h"

namespace {

using hub_test::HubTest;
using testing_support::UiHarness;

class SpringTurnDayunUITest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    GlobalData::getInstance()->m_NewbieTipCounts[17] = 1;  // no guide over the buttons
  }
  // Builds the wheel on a sized page in the test scene. A freeUsed of 0 makes the next single spin
  // free, while 1 makes it cost 80 ingots. The engine runs briefly before the wheel is handed to
  // the caller.
  SpringTurnDayunUI* build(int ingots, int64_t freeUsed) {
    PlayerManager::getCurrentPlayer()->values[1] = ingots;
    PlayerManager::setAttribute(102, freeUsed);
    platform::Node* page = platform::Node::create();
    page->setContentSize(platform::Size(680, 650));
    uiScene()->addChild(page);
    SpringTurnDayunUI* wheel = SpringTurnDayunUI::create(page);
    engine.advance(0.05);
    return wheel;
  }
  // Feeds one spin answer with a prize per sector; the sector travels in equipId. An empty list
  // gives an answer without prizes, which has to end the spin as well.
  static void prizes(const std::vector<int>& sectors) {
    auto message = std::make_unique<ResYaoJiangItemMessage>();
    for (int sector : sectors) {
      auto prize = std::make_unique<YaoJiangGoods>();
      prize->equipId = sector;
      message->goods.push_back(std::move(prize));
    }
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  static void luck(int score, int rank) {
    auto message = std::make_unique<ResOpenLuckMessage>();
    message->score = score;
    message->rank = rank;
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
};

TEST_F(SpringTurnDayunUITest, ThePointerStopsOnTheSectorsAngleAfterItsWholeTurns) {
  // The stop is the whole turns so far, plus one more turn, plus the sector's angle: 725 holds two
  // whole turns, 720, so sector 6 at angle 0 gives 1080, and from 1000 sector 9 at 240 gives 720 +
  // 360 + 240 = 1320. A sector outside 1 to 9 gives back the current rotation.
  const struct {
    float rotation;
    int sector;
    int stop;
  } cases[] = {{725, 6, 1080}, {0, 1, 520},  {0, 6, 360},   {359.9f, 8, 680}, {360, 5, 760},
               {1000, 9, 1320}, {725, 0, 725}, {725, 10, 725}, {725, -1, 725}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpringTurnDayunUI::stopRotation(c.rotation, c.sector), c.stop) << c.rotation << " " << c.sector;
  }
}

TEST_F(SpringTurnDayunUITest, ASingleSpinTurnsUntilItsAnswerAndGivesTheButtonBack) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SpringTurnDayunUI* wheel = build(0, 0);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(hub_test::sentOf<ReqOpenLuckMessage>(link).size(), 1u);
  EXPECT_TRUE(UiHarness::showsText(wheel, "本次免费"));
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::ONE_SPIN_TAG));
  auto spins = hub_test::sentOf<ReqYaoJiangMessage>(link);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0]->mode, 0);
  EXPECT_FALSE(wheel->isIdle());
  EXPECT_FALSE(wheel->getButton(SpringTurnDayunUI::ONE_SPIN_TAG)->isEnabled());

  // At 725 degrees the answer names sector 6: 355 degrees more, in about half a second.
  engine.advance(1.0);
  EXPECT_GT(wheel->getPointer()->getRotation(), 360.0f);
  wheel->getPointer()->setRotation(725.0f);  // the answer reads it in the same frame
  prizes({6});
  // The two steps bracket the half second: after 0.45 s the pointer still turns, after 0.55 s it
  // rests at 1080.
  engine.advance(0.45);
  EXPECT_FALSE(wheel->isIdle());
  engine.advance(0.1);
  EXPECT_TRUE(wheel->isIdle());
  EXPECT_NEAR(wheel->getPointer()->getRotation(), 1080.0f, 0.01f);
  EXPECT_TRUE(wheel->getButton(SpringTurnDayunUI::ONE_SPIN_TAG)->isEnabled());
}

TEST_F(SpringTurnDayunUITest, ASpinWithoutAUsableAnswerStopsAndGivesTheButtonBack) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // 100 ingots pay for one spin of 80, yet all four rounds send theirs, so the wheel does not take
  // the price off the balance itself.
  SpringTurnDayunUI* wheel = build(100, 1);
  const struct {
    const char* what;
    std::function<void()> answer;
    double wait;
  } cases[] = {{"empty", [] { prizes({}); }, 0.0},
               {"sector 12", [] { prizes({12}); }, 0.0},
               {"failure", [] { MessageHandleManager::getInstance()->recv(std::make_unique<ResFailureMessage>()); }, 0.0},
               {"no answer", [] {}, WaitProgress::TIMEOUT_SECONDS + 0.1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::ONE_SPIN_TAG)) << c.what;
    engine.advance(0.3);
    const float turning = wheel->getPointer()->getRotation();
    c.answer();
    engine.advance(c.wait + 0.1);
    EXPECT_TRUE(wheel->isIdle()) << c.what;
    EXPECT_TRUE(wheel->getButton(SpringTurnDayunUI::ONE_SPIN_TAG)->isEnabled()) << c.what;
    const float stopped = wheel->getPointer()->getRotation();
    engine.advance(0.3);
    EXPECT_FLOAT_EQ(wheel->getPointer()->getRotation(), stopped) << c.what;
    // Only an immediate answer stops the pointer where it was; while the wheel waits for the
    // timeout it turns on, so the earlier angle says nothing.
    if (c.wait == 0.0) {
      EXPECT_NEAR(stopped, turning, 1.0f) << c.what;
    }
  }
  EXPECT_EQ(hub_test::sentOf<ReqYaoJiangMessage>(link).size(), 4u);
}

TEST_F(SpringTurnDayunUITest, PricesNeedTheIngotsAndTenSpinsWaitForTheirAnswer) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SpringTurnDayunUI* wheel = build(79, 1);
  EXPECT_TRUE(UiHarness::showsText(wheel, "转一次80"));
  EXPECT_TRUE(UiHarness::showsText(wheel, "转一次80元宝"));
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::ONE_SPIN_TAG));
  EXPECT_EQ(UiHarness::tipTexts().back(), "元宝不足");
  EXPECT_TRUE(wheel->isIdle());

  // One ingot short of the 725 for ten spins sends nothing. As sentOf counts from the start, the
  // single request found below belongs to the press at 725.
  PlayerManager::getCurrentPlayer()->values[1] = 724;
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  EXPECT_TRUE(hub_test::sentOf<ReqYaoJiangMessage>(link).empty());
  PlayerManager::getCurrentPlayer()->values[1] = 725;
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  auto spins = hub_test::sentOf<ReqYaoJiangMessage>(link);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0]->mode, 1);
  EXPECT_FALSE(wheel->getButton(SpringTurnDayunUI::TEN_SPINS_TAG)->isEnabled());
  prizes({1, 2, 3, 4, 5, 6, 7, 8, 9, 1});
  EXPECT_TRUE(wheel->getButton(SpringTurnDayunUI::TEN_SPINS_TAG)->isEnabled());
  GetLotteryAward* results = UiHarness::findPopup<GetLotteryAward>();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->getResults().size(), 10u);
}

// Without a link a spin changes nothing; a refused ten spins give the button back; a doubled
// answer opens one results popup.
TEST_F(SpringTurnDayunUITest, TenSpinsEndOnceOnTheirOwnAnswerOrRefusal) {
  SpringTurnDayunUI* wheel = build(10000, 1);
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  // No request can go out without a link, so the button must not be left waiting for an answer.
  EXPECT_TRUE(wheel->getButton(SpringTurnDayunUI::TEN_SPINS_TAG)->isEnabled());
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::ONE_SPIN_TAG));
  EXPECT_TRUE(wheel->isIdle());

  testing_support::CapturedLink link;
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_TRUE(wheel->getButton(SpringTurnDayunUI::TEN_SPINS_TAG)->isEnabled());

  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  // Two requests: the refused one and this one. The presses made before the link existed are not
  // among them.
  EXPECT_EQ(hub_test::sentOf<ReqYaoJiangMessage>(link).size(), 2u);
  prizes({1, 2, 3, 4, 5, 6, 7, 8, 9, 1});
  // The first answer has ended the wait, so this one finds nothing to finish and opens no second
  // popup.
  prizes({1, 2, 3, 4, 5, 6, 7, 8, 9, 1});
  engine.advance(0.2);
  size_t results = 0;
  for (PopUI* popup : UiHarness::popups()) results += dynamic_cast<GetLotteryAward*>(popup) != nullptr ? 1 : 0;
  EXPECT_EQ(results, 1u);
}

TEST_F(SpringTurnDayunUITest, WhileASpinWaitsBothButtonsAreOffUntilItsOutcome) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SpringTurnDayunUI* wheel = build(10000, 1);
  platform::ControlButton* one = wheel->getButton(SpringTurnDayunUI::ONE_SPIN_TAG);
  platform::ControlButton* ten = wheel->getButton(SpringTurnDayunUI::TEN_SPINS_TAG);
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::ONE_SPIN_TAG));
  EXPECT_FALSE(ten->isEnabled()) << "a press there would send nothing";
  // The answer frees the ten-spins button at once; the single-spin button is read only after 1.5
  // s, when the pointer has had time to stop.
  prizes({6});
  EXPECT_TRUE(ten->isEnabled());
  engine.advance(1.5);
  EXPECT_TRUE(one->isEnabled());

  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  EXPECT_FALSE(one->isEnabled());
  EXPECT_FALSE(ten->isEnabled());
  prizes({1, 2, 3, 4, 5, 6, 7, 8, 9, 1});
  EXPECT_TRUE(one->isEnabled());
  EXPECT_TRUE(ten->isEnabled());

  // A failure answer gives both back as well.
  for (PopUI* popup : UiHarness::popups()) popup->closeLayer();
  ui.settle();
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::TEN_SPINS_TAG));
  MessageHandleManager::getInstance()->recv(std::make_unique<ResFailureMessage>());
  EXPECT_TRUE(one->isEnabled());
  EXPECT_TRUE(ten->isEnabled());
  EXPECT_EQ(hub_test::sentOf<ReqYaoJiangMessage>(link).size(), 3u);
}

TEST_F(SpringTurnDayunUITest, TheRankShowsFromFiftyPointsAndThePointsAreKept) {
  SpringTurnDayunUI* wheel = build(0, 0);
  // 49 is one short of the limit, so no rank is shown although the answer carries one. The rank
  // counts from zero: 0 is shown as 1 and 9 as 10.
  const struct {
    int score;
    int rank;
    const char* line;
  } cases[] = {{49, 3, "今日排行：暂无"}, {50, 0, "今日排行：1"}, {800, 9, "今日排行：10"}};
  for (const auto& c : cases) {
    luck(c.score, c.rank);
    EXPECT_TRUE(UiHarness::showsText(wheel, c.line)) << c.score;
    EXPECT_TRUE(UiHarness::showsText(wheel, "今日积分：" + std::to_string(c.score)));
    EXPECT_EQ(GlobalData::getInstance()->m_TurnDayunScore, c.score);
  }
}

TEST_F(SpringTurnDayunUITest, TheRankRewardsListTheLastTierFirst) {
  auto wheelActivity = hub_test::activity(10013);
  wheelActivity->texts[0] = "第1名;状元;元宝×500";
  // The doubled separator leaves an empty field, which is dropped: the reward still counts as the
  // third field and shows as "奖励：元宝×200".
  wheelActivity->texts[1] = "第2名;榜眼;元宝×300";
  wheelActivity->texts[2] = "第3名;探花;;元宝×200";
  wheelActivity->texts[3] = "第4至10名;进士;元宝×100";
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(std::move(wheelActivity));
  hub_test::answerList(std::move(list));
  SpringTurnDayunUI* wheel = build(0, 0);
  ASSERT_TRUE(ui.pressButton(wheel, SpringTurnDayunUI::RANK_REWARDS_TAG));
  engine.advance(0.15);
  SprintTurnDayunRankUI* rewards = UiHarness::findPopup<SprintTurnDayunRankUI>();
  ASSERT_NE(rewards, nullptr);
  const std::vector<std::string> texts = UiHarness::texts(rewards->getTable());
  std::vector<std::string> ranks;
  for (const std::string& text : texts) {
    // Searching backwards from position 0 is a test for a prefix; it keeps the rank texts and
    // drops the names and rewards.
    if (text.rfind("第", 0) == 0) ranks.push_back(text);
  }
  EXPECT_EQ(ranks, (std::vector<std::string>{"第4至10名", "第3名", "第2名", "第1名"}));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "奖励：元宝×200"), texts.end());
  // A text with too few fields is filled up to three with empty strings.
  EXPECT_EQ(SprintTurnDayunRankUI::rowFields("甲"), (std::vector<std::string>{"甲", "", ""}));
}

}  // namespace
