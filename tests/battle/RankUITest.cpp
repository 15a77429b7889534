/*
 * Opens the ranking popup on a test scene, plays the server's answers into it and checks what its
 * tabs show and which requests leave the client. Player rankings arrive together in one message,
 * guild rows come in a guild message and points in a third one, and the tests send them separately
 * to see which tab and which spinner each affects. Rows are read by their visible texts and rank
 * pictures by sprite frame name. Profiles opened from a row are followed from the button press to
 * the popup, including a refusal and a scene change in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ContestTestSupport.h"
#include "battle/RankUI.h"
#include "character/PersonViewUI.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/RankMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using contest_test::ContestTest;
using contest_test::has;
using contest_test::kOwnId;
using contest_test::sentOf;
using testing_support::CapturedLink;
using testing_support::UiHarness;

// The VIP level and value1 are fixed so a test can see which one a tab shows: "VIP3" on the power
// and level tabs, "77" on the wealth tab. A zero for online marks the player as offline. The rank
// is stored in an int8_t, so it must not exceed 127.
std::unique_ptr<RankInfo> ranked(int64_t id, int rank, const std::string& name, int value, int online = 1) {
  auto r = std::make_unique<RankInfo>();
  r->playerId = id;
  r->rank = static_cast<int8_t>(rank);
  r->vipLevel = 3;
  r->value1 = 77;
  r->name = name;
  r->rankValue = value;
  r->actorType = 2;
  r->highlight = static_cast<int8_t>(online);
  return r;
}

// The leader's name is derived from the guild's, so 青云 shows up as 帮主：青云主. The rank given here is
// the one within the war zone.
std::unique_ptr<GangRankBean> gang(const std::string& name, int rank, int zone) {
  auto g = std::make_unique<GangRankBean>();
  g->gangName = name;
  g->zoneRank = static_cast<int16_t>(rank);
  g->leaderName = name + "主";
  g->zone = static_cast<int8_t>(zone);
  return g;
}

// No rank is passed because the record gets none here; a row's place follows from the score.
std::unique_ptr<LuckRankInfo> points(int64_t id, const std::string& name, int score) {
  auto p = std::make_unique<LuckRankInfo>();
  p->playerId = id;
  p->name = name;
  p->score = score;
  p->job = 1;
  p->vip = 2;
  return p;
}

// The texts shown in each row of the table, top row first (the head button's empty title left out).
std::vector<std::vector<std::string>> rows(platform::TableView* table) {
  std::vector<platform::TableViewCell*> cells = table->getCellsUsed();
  // The table counts its cells from the bottom, so the highest index is the top row. Sorting makes
  // the result independent of the order in which the cells are handed out.
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->getIdx() > b->getIdx(); });
  std::vector<std::vector<std::string>> out;
  for (auto* cell : cells) {
    std::vector<std::string> texts = UiHarness::texts(cell);
    texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
    out.push_back(texts);
  }
  return out;
}

// Which picture a sprite shows is only known by its frame name, so rank pictures are checked
// through these.
std::vector<std::string> framesUnder(platform::Node* root) {
  std::vector<std::string> frames;
  for (auto* sprite : testing_support::findAllByType<platform::Sprite>(root)) frames.push_back(sprite->getFrameName());
  return frames;
}

class RankUITest : public ContestTest {
 protected:
  // The version is a global that outlives the test, so a changed value would reach the tests that
  // follow.
  void TearDown() override {
    GlobalData::Version_OpenTo = m_savedVersion;
    ContestTest::TearDown();
  }
  RankUI* open(int tab) {
    RankUI* popup = ui.open(RankUI::create(tab));
    engine.frame();
    return popup;
  }
  // The power list is the one most tests read: a stranger on top, the own player second, and an
  // offline player third whose rank is 12. That last rank differs from the row's position, which
  // shows where the pictures get their number from.
  void sendRankings() {
    auto message = std::make_unique<ResRankingInfosMessage>();
    message->wealthRanks.push_back(ranked(101, 1, "富甲", 900000));
    message->powerRanks.push_back(ranked(201, 1, "战神", 88000));
    message->powerRanks.push_back(ranked(kOwnId, 2, "本人", 70000));
    message->powerRanks.push_back(ranked(203, 12, "离线", 50000, 0));
    message->levelRanks.push_back(ranked(301, 1, "老者", 90));
    serverSends(std::move(message));
  }
  // Read when the fixture is constructed, before a test body can change it.
  int32_t m_savedVersion = GlobalData::Version_OpenTo;
};

// The first three ranks have pictures of their own, so rank 1 uses "1st" while the leading digit
// of 10 uses the plain "1". Rank 0 draws nothing, and 127 is the largest rank an int8_t record can
// carry.
TEST(RankPicturesTest, RanksAboveNineAreDrawnDigitByDigitFromTheDigitPictures) {
  const struct {
    int rank;
    std::vector<std::string> pictures;
  } cases[] = {
      {0, {}},
      {1, {"imgRankNum1st.png"}},
      {3, {"imgRankNum3rd.png"}},
      {4, {"imgRankNum4.png"}},
      {9, {"imgRankNum9.png"}},
      {10, {"imgRankNum1.png", "imgRankNum0.png"}},
      {12, {"imgRankNum1.png", "imgRankNum2.png"}},
      {100, {"imgRankNum1.png", "imgRankNum0.png", "imgRankNum0.png"}},
      {127, {"imgRankNum1.png", "imgRankNum2.png", "imgRankNum7.png"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RankUI::rankPictures(c.rank), c.pictures) << c.rank;
  }
}

// Zones 1 to 4 have their own label. 5, 7 and 0 share the fallback, so an unexpected zone still
// gets a readable text.
TEST(RankPicturesTest, WarZonesOutsideOneToFourAreQinglong) {
  const struct {
    int zone;
    const char* label;
  } cases[] = {{1, "麒麟："}, {2, "玄武："}, {3, "白虎："}, {4, "朱雀："}, {5, "青龙："}, {7, "青龙："}, {0, "青龙："}};
  for (const auto& c : cases) {
    EXPECT_EQ(RankUI::zoneLabel(c.zone), c.label) << c.zone;
  }
}

TEST_F(RankUITest, OpeningAsksForThePlayerAndGuildRankingsAndEachTabShowsItsList) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  RankUI* popup = open(RankUI::TAB_POWER);
  // Both requests go out on opening, whichever tab is shown first.
  EXPECT_EQ(sentOf<ReqRankingMessage>(link).size(), 1u);
  EXPECT_EQ(sentOf<ReqGangRankMessage>(link).size(), 1u);
  EXPECT_TRUE(spinning());
  sendRankings();
  // The guild ranking is still unanswered here, so the spinner waits for the player rankings
  // alone.
  EXPECT_FALSE(spinning());
  {
    // A refused ranking takes the spinner away at once.
    RankUI* again = open(RankUI::TAB_POWER);
    EXPECT_TRUE(spinning());
    auto refusal = std::make_unique<ResMsgCodeMessage>();
    refusal->code = 1002;
    serverSends(std::move(refusal));
    EXPECT_FALSE(spinning());
    // The second popup has to be gone before the tabs of the first are pressed; the half second
    // lets it finish closing.
    again->closeLayer();
    engine.advance(0.5);
  }
  // The first popup keeps its rows although the request of the second was refused.
  EXPECT_EQ(rows(popup->getTable()),
            (std::vector<std::vector<std::string>>{{"VIP3", "战神", "88000"}, {"VIP3", "本人", "70000"}, {"VIP3", "离线", "50000"}}));

  // The power tab comes last because the popup already stands on it and the button of the current
  // tab is disabled.
  const struct {
    int tab;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {RankUI::TAB_WEALTH, {"排名", "角色", "财富", "门派"}, {{"77", "富甲", "900000"}}},
      {RankUI::TAB_LEVEL, {"排名", "角色", "等级", "门派"}, {{"VIP3", "老者", "90"}}},
      {RankUI::TAB_POWER, {"排名", "角色", "战斗力", "门派"}, {{"VIP3", "战神", "88000"}, {"VIP3", "本人", "70000"}, {"VIP3", "离线", "50000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    // Tab buttons are tagged in steps starting at one step for tab 0, so no tab button has the tag
    // zero.
    ASSERT_TRUE(press(popup, RankUI::TAB_TAG_STEP * (c.tab + 1)));
    EXPECT_EQ(popup->getTab(), c.tab);
    for (int t = 0; t < RankUI::TABS; ++t) {
      EXPECT_EQ(popup->getTabButton(t)->isEnabled(), t != c.tab) << t;
    }
    std::vector<std::string> headers;
    for (auto* label : popup->getHeaderLabels()) headers.push_back(label->getString());
    EXPECT_EQ(headers, c.headers);
    EXPECT_EQ(rows(popup->getTable()), c.rows);
  }
}

TEST_F(RankUITest, TheOwnRowCannotOpenAProfileAndOtherRowsOpenOne) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  RankUI* popup = open(RankUI::TAB_POWER);
  sendRankings();
  std::vector<platform::TableViewCell*> cells = popup->getTable()->getCellsUsed();
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->getIdx() > b->getIdx(); });
  // Fatal, because the cells are indexed from here on.
  ASSERT_EQ(cells.size(), 3u);
  // Yields null when the cell has no such button, so a renamed child would crash the test instead
  // of failing it.
  auto head = [](platform::Node* cell) { return dynamic_cast<platform::ControlButton*>(cell->getChildByName("Head")); };
  EXPECT_TRUE(head(cells[0])->isEnabled());
  // The middle row carries the logged-in player's own id.
  EXPECT_FALSE(head(cells[1])->isEnabled());
  // The rank pictures of each row, from its record: 1st, 2nd, then 1 and 2.
  EXPECT_TRUE(has(framesUnder(cells[0]), "imgRankNum1st.png"));
  // Rank 12 in the third row is drawn as a 1 and a 2, taken from the record and not from the row's
  // position.
  EXPECT_TRUE(has(framesUnder(cells[2]), "imgRankNum1.png"));
  EXPECT_TRUE(has(framesUnder(cells[2]), "imgRankNum2.png"));
  // An offline player is drawn in white.
  auto* name = dynamic_cast<platform::Label*>(cells[2]->getChildByName("Name"));
  EXPECT_EQ(name->getTextColor(), platform::Color4B(255, 255, 255, 255));

  ASSERT_TRUE(ui.widgets().press(head(cells[0])));
  engine.frame();
  const auto asked = sentOf<ReqOtherInfoMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  // 201 is the top player of the power list, so the button asked for its own row's player.
  EXPECT_EQ(asked[0]->playerId, 201);
  auto profile = std::make_unique<ResOtherPlayerMessage>();
  profile->player = std::make_unique<OtherPlayerInfo>();
  profile->player->playerId = 201;
  serverSends(std::move(profile));
  // The profile does not open at once but after a short delay, which has to pass before the popup
  // can be found.
  engine.advance(0.1);
  auto* view = UiHarness::findPopup<PersonViewUI>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getInfo()->playerId, 201);
  // The same answer heard again opens no second profile.
  auto again = std::make_unique<ResOtherPlayerMessage>();
  again->player = std::make_unique<OtherPlayerInfo>();
  again->player->playerId = 201;
  serverSends(std::move(again));
  engine.advance(0.1);
  const std::vector<PopUI*> open = UiHarness::popups();
  // Looking up a single popup could not reveal a duplicate, so the open ones are counted.
  EXPECT_EQ(std::count_if(open.begin(), open.end(), [](PopUI* p) { return dynamic_cast<PersonViewUI*>(p) != nullptr; }), 1);
  view->closeLayer();
  engine.advance(0.5);

  // A refused profile takes its spinner away at once.
  ASSERT_TRUE(ui.widgets().press(head(cells[0])));
  engine.frame();
  // The state is checked before the refusal as well; otherwise a spinner that never appeared would
  // pass for one taken away.
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  serverSends(std::move(refusal));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

TEST_F(RankUITest, AProfileWaitsOnThePopupAndGoesWithIt) {
  open(RankUI::TAB_POWER);
  auto profile = std::make_unique<ResOtherPlayerMessage>();
  profile->player = std::make_unique<OtherPlayerInfo>();
  profile->player->playerId = 201;
  serverSends(std::move(profile));
  // The scene and the popup on it go before the delay is over: nothing opens on the next scene.
  switchScene();
  // Three times the 0.1 that is enough for a profile to open in the test above, so a leftover
  // timer would have fired by now.
  engine.advance(0.3);
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
}

TEST_F(RankUITest, GuildRowsComeFromTheGuildStoreAndAnEmptyListSaysSo) {
  RankUI* popup = open(RankUI::TAB_GANG);
  // No guild list has arrived yet, so the tab opens on an empty store and says so in a tip.
  EXPECT_TRUE(has(UiHarness::tipTexts(), "排名尚未决出"));
  EXPECT_EQ(popup->getTable()->getCellsUsed().size(), 0u);
  auto list = std::make_unique<ResGangRankListMessage>();
  list->ranks.push_back(gang("青云", 3, 1));
  list->ranks.push_back(gang("落霞", 1, 7));
  serverSends(std::move(list));
  // The third-placed guild stays on top: rows keep the order of the message. Zone 7 takes the
  // fallback label 青龙.
  EXPECT_EQ(rows(popup->getTable()),
            (std::vector<std::vector<std::string>>{{"青云", "帮主：青云主", "麒麟：3名"}, {"落霞", "帮主：落霞主", "青龙：1名"}}));
  std::vector<std::string> headers;
  for (auto* label : popup->getHeaderLabels()) headers.push_back(label->getString());
  EXPECT_EQ(headers, (std::vector<std::string>{"本服排行", "帮派", "", "战区排名"}));
}

TEST_F(RankUITest, AVersionWithoutGuildsRefusesTheGuildTabButStillOpensOnIt) {
  // At this version the guild tab is closed to button presses, but create() still accepts it as
  // the starting tab.
  GlobalData::Version_OpenTo = 110;
  RankUI* popup = open(RankUI::TAB_GANG);
  EXPECT_EQ(popup->getTab(), RankUI::TAB_GANG);
  // Leaves the guild tab first, since its button is disabled while it is the current one.
  ASSERT_TRUE(press(popup, RankUI::TAB_TAG_STEP * (RankUI::TAB_LEVEL + 1)));
  ASSERT_TRUE(press(popup, RankUI::TAB_TAG_STEP * (RankUI::TAB_GANG + 1)));
  EXPECT_TRUE(has(UiHarness::tipTexts(), "暂未开放 敬请期待"));
  // The refused press leaves the popup on the tab it was on.
  EXPECT_EQ(popup->getTab(), RankUI::TAB_LEVEL);
}

TEST_F(RankUITest, ThePointsTabAsksOnceAndListsItsCopyHighestFirst) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  RankUI* popup = open(RankUI::TAB_POINTS);
  EXPECT_EQ(sentOf<ReqOpenLuckRankMessage>(link).size(), 1u);
  // Sent as 10, 300, 120, so the expected order can only come from sorting by score.
  auto answer = std::make_unique<ResOpenLuckRankMessage>();
  answer->ranks.push_back(points(1, "少", 10));
  answer->ranks.push_back(points(2, "多", 300));
  answer->ranks.push_back(points(3, "中", 120));
  // The points ask has no spinner: its answer leaves the rankings' own wait and spinner up.
  EXPECT_TRUE(spinning());
  serverSends(std::move(answer));
  EXPECT_TRUE(spinning());
  sendRankings();
  EXPECT_FALSE(spinning());
  EXPECT_EQ(rows(popup->getTable()),
            (std::vector<std::vector<std::string>>{{"VIP2", "多", "300"}, {"VIP2", "中", "120"}, {"VIP2", "少", "10"}}));
  ASSERT_TRUE(press(popup, RankUI::TAB_TAG_STEP * (RankUI::TAB_POWER + 1)));
  ASSERT_TRUE(press(popup, RankUI::TAB_TAG_STEP * (RankUI::TAB_POINTS + 1)));
  // Coming back to the tab shows the list already held, so the count of requests stays at one.
  EXPECT_EQ(sentOf<ReqOpenLuckRankMessage>(link).size(), 1u);
}

TEST_F(RankUITest, PointsRowsFromOneHundredOnUseOnlyDigitPictures) {
  RankUI* popup = open(RankUI::TAB_POINTS);
  auto answer = std::make_unique<ResOpenLuckRankMessage>();
  // Scores fall from 1000 to 896, so sorting keeps this order and the last player stands at rank
  // 105.
  for (int i = 0; i < 105; ++i) answer->ranks.push_back(points(1000 + i, "客" + std::to_string(i), 1000 - i));
  serverSends(std::move(answer));
  platform::TableView* table = popup->getTable();
  // Scrolls to the end of the list, so that the cell of the last row exists when it is asked for.
  table->setContentOffset(table->maxContainerOffset());
  engine.frame();
  // Index 0 is the bottom row, here rank 105.
  platform::TableViewCell* bottom = table->cellAtIndex(0);
  ASSERT_NE(bottom, nullptr);
  const std::vector<std::string> frames = framesUnder(bottom);
  // 105 is made of the pictures 1, 0 and 5, once each. Splitting it into 10 and 5 would need a
  // picture for ten, which the last check rules out.
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "imgRankNum1.png"), 1);
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "imgRankNum0.png"), 1);
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "imgRankNum5.png"), 1);
  EXPECT_FALSE(has(frames, "imgRankNum10.png"));
}

}  // namespace
