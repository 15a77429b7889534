/*
 * Checks the smaller summit popups: chest, battle log, ranking, formation and overview, along with
 * the reward line they share. Each test opens a popup, inspects the requests it sent over the
 * link, delivers an answer and reads the resulting table cells, pictures or follow-up popups. Two
 * of the tests refuse a request by code and watch the shared spinner. In the log and ranking
 * tables cell 0 is the bottom row, so their expected indexes run backwards from the order seen on
 * screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SummitTestSupport.h"
#include "character/PersonViewUI.h"
#include "events/BrightSummitBattleReportUI.h"
#include "events/BrightSummitChestLevelUI.h"
#include "events/BrightSummitQMDJOverview.h"
#include "events/BrightSummitQMDJUI.h"
#include "events/BrightSummitRankUI.h"
#include "events/BrightSummitSweepUI.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using summit_test::level;
using summit_test::sentOf;
using summit_test::SummitTest;
using testing_support::UiHarness;

std::unique_ptr<GMDFightGoods> goods(int32_t id, int16_t count) {
  auto made = std::make_unique<GMDFightGoods>();
  made->itemId = id;
  made->count = count;
  return made;
}

class BrightSummitPopupsTest : public SummitTest {
 protected:
  // A missing cell gives an empty list, so a wrong index fails the text check instead of reaching
  // through null.
  static std::vector<std::string> cellTexts(platform::TableView* table, ssize_t idx) {
    platform::TableViewCell* cell = table->cellAtIndex(idx);
    return cell != nullptr ? UiHarness::texts(cell) : std::vector<std::string>();
  }
  // Takes the frame name of the first scalable sprite among the cell's direct children. An empty
  // string stands for a missing cell as well as for a cell without such a sprite.
  static std::string background(platform::TableView* table, ssize_t idx) {
    platform::TableViewCell* cell = table->cellAtIndex(idx);
    if (cell == nullptr) return "";
    for (platform::Node* child : cell->getChildren()) {
      if (auto* sprite = dynamic_cast<platform::Scale9Sprite*>(child)) return sprite->getFrameName();
    }
    return "";
  }
};

// The amounts go in as experience, inner energy, gold and silver, and come out in that order. A
// zero amount is left out together with its separator, so 120, 0, 0, 300 gives two parts with one
// comma between them.
TEST_F(BrightSummitPopupsTest, TheRewardLineListsWhatWasGainedInItsOrder) {
  std::vector<std::unique_ptr<GMDFightGoods>> none;
  EXPECT_EQ(summit::rewardText(120, 0, 0, 300, none), "经验×120，银两×300");
  EXPECT_EQ(summit::rewardText(1, 2, 3, 4, none), "经验×1，真气x2，元宝×3，银两×4");
  EXPECT_EQ(summit::rewardText(0, 0, 0, 0, none), "");
  std::vector<std::unique_ptr<GMDFightGoods>> unknown;
  unknown.push_back(goods(99999, 2));  // in neither table: left out
  // The unknown item leaves no trace, not even a trailing separator after the silver.
  EXPECT_EQ(summit::rewardText(0, 0, 0, 500, unknown), "银两×500");
}

TEST_F(BrightSummitPopupsTest, AnOpenedChestHasNoOpenButtonAndAFarOneIsRefused) {
  auto& peer = link();
  // Level 24 is listed as opened although only level 11 is passed, so the list of opened chests
  // alone decides whether the button is there.
  customs(11, {}, {level(24)});
  auto* opened = ui.open(BrightSummitChestLevelUI::create(level(24)));
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(UiHarness::showsText(opened, "打 开"));
  opened->closeLayer();
  ui.settle();

  // Level 36 is well beyond the next level after 11, so the press gives the path tip and nothing
  // is sent.
  auto* far = ui.open(BrightSummitChestLevelUI::create(level(36)));
  ASSERT_TRUE(ui.pressButton(far, BrightSummitChestLevelUI::OPEN_TAG));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "请先通关前一个关卡"));
  EXPECT_TRUE(sentOf<ReqFightCustomsMessage>(peer).empty());
}

TEST_F(BrightSummitPopupsTest, OpeningTheNextChestRecordsItAndShowsItsRewards) {
  auto& peer = link();
  // With 23 passed, the chest on 24 is the next step and may be opened.
  customs(23);
  bool changed = false;
  auto* chest = ui.open(BrightSummitChestLevelUI::create(level(24)));
  ASSERT_NE(chest, nullptr);
  chest->m_CloseCallback = [&changed](bool flag) { changed = flag; };
  EXPECT_TRUE(UiHarness::showsText(chest, "光明顶第24层"));
  ASSERT_TRUE(ui.pressButton(chest, BrightSummitChestLevelUI::OPEN_TAG));
  const auto sent = sentOf<ReqFightCustomsMessage>(peer);
  ASSERT_EQ(sent.size(), 1u);
  // A chest is opened through the same request as a fight or a sweep; mode 3 is what sets it
  // apart.
  EXPECT_EQ(sent[0]->mode, 3);
  EXPECT_EQ(sent[0]->levelId, level(24));

  // The chest is recorded only when this answer arrives. Opening it also counts as passing the
  // level, so the highest level moves from 23 to 24, and the chest popup gives way to the reward
  // popup.
  auto answer = std::make_unique<ResShaoDangCustomsMessage>();
  answer->levelId = level(24);
  answer->gold = 50;
  deliver(std::move(answer));
  ui.settle();
  EXPECT_TRUE(changed);
  EXPECT_EQ(BrightSummitManager::getMaxLevelIdHasPassed(), level(24));
  EXPECT_EQ(BrightSummitManager::getChessLevelListHasOpened(), (std::vector<int32_t>{level(24)}));
  auto* result = UiHarness::findPopup<BrightSummitSweepUI>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getKind(), BrightSummitSweepUI::CHEST_KIND);
  EXPECT_TRUE(UiHarness::showsText(result, "宝 箱"));
  EXPECT_TRUE(UiHarness::showsText(result, "元宝×50"));
  EXPECT_EQ(UiHarness::findPopup<BrightSummitChestLevelUI>(), nullptr);
}

TEST_F(BrightSummitPopupsTest, ARefusedLogTakesTheSpinnerDown) {
  // The connection must exist before the popup opens, because the spinner appears only when the
  // opening request could be sent.
  link();
  ui.open(BrightSummitBattleReportUI::create());
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  // The spinner is checked as active first, so the normal state after the refusal shows a real
  // change.
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  deliverCode(1008);
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
}

// Each popup is tried twice. With a connection the spinner must appear and then go when the
// refusal code arrives. Without one the request cannot be sent, no answer will ever come, and the
// spinner must not appear at all.
TEST_F(BrightSummitPopupsTest, ARefusedAskOnOpeningTakesTheSpinnerDownAndARefusedSendShowsNone) {
  const struct {
    const char* what;
    // Both factories are held as functions returning the common popup base, so each pass of the
    // loop can create a fresh popup.
    std::function<PopUI*()> make;
  } cases[] = {
      {"ranking", [] { return BrightSummitRankUI::create(); }},
      {"formation", [] { return BrightSummitQMDJUI::create(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      link();
      PopUI* popup = ui.open(c.make());
      ASSERT_NE(popup, nullptr);
      ASSERT_NE(WaitProgress::getInstance(), nullptr);
      EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
      deliverCode(1007);
      EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
      popup->closeLayer();
      ui.settle();
    }
    // Drops the connection so that the next opening request fails. The following case brings it
    // back with its own call to link().
    m_link.reset();
    PopUI* popup = ui.open(c.make());
    ASSERT_NE(popup, nullptr);
    // Either outcome is accepted: the spinner was never created, or it exists from the earlier
    // part and is idle.
    EXPECT_TRUE(WaitProgress::getInstance() == nullptr || WaitProgress::getInstance()->getState() == WaitProgress::WPNormal);
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(BrightSummitPopupsTest, TheLogShowsTheNewestEntryOnTopAndASecondAnswerReplacesIt) {
  auto& peer = link();
  auto* log = ui.open(BrightSummitBattleReportUI::create());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(sentOf<ReqCustomsLogsMessage>(peer).size(), 1u);
  auto answer = std::make_unique<ResCustomsLogsMessage>();
  const int64_t ten = 1767002400000LL;  // a morning; the hours are an hour apart
  // The entries arrive as oldest, newest, middle, so the expected rows can only come from sorting
  // by time and not from the order of arrival.
  for (int64_t t : {ten, ten + 2 * 3600000, ten + 3600000}) {
    auto entry = std::make_unique<GMDFightLogs>();
    // The level follows from the hour offset: two hours give 7200000 / 3600000 + 1 = 3, which ties
    // each row's text to its time.
    entry->levelId = level(static_cast<int>((t - ten) / 3600000) + 1);
    entry->time = t;
    entry->silver = 500;
    answer->logs.push_back(std::move(entry));
  }
  deliver(std::move(answer));
  engine.frame();
  platform::TableView* table = log->getTable();
  ASSERT_EQ(table->getCellCount(), 3);
  // Row 0 is the bottom: the oldest; the top row (2) is the newest.
  EXPECT_TRUE(contains(cellTexts(table, 2), "光明顶第3层"));
  EXPECT_TRUE(contains(cellTexts(table, 1), "光明顶第2层"));
  EXPECT_TRUE(contains(cellTexts(table, 0), "光明顶第1层"));
  EXPECT_TRUE(contains(cellTexts(table, 0), BrightSummitBattleReportUI::timeText(ten)));
  EXPECT_TRUE(contains(cellTexts(table, 0), "银两×500"));

  // An answer without entries must empty the table, which shows that a later answer replaces the
  // rows and does not add to them.
  deliver(std::make_unique<ResCustomsLogsMessage>());
  engine.frame();
  EXPECT_EQ(log->getTable()->getCellCount(), 0);
}

// Each row draws its rank as the ranking popup does: a place picture for 1 to 3, one digit picture
// per digit above 9 (three for 100 and more), nothing for a rank below 1.
TEST_F(BrightSummitPopupsTest, RanksArePicturedByTheirDigitsOrTheirPlace) {
  const struct {
    int rank;
    std::vector<std::pair<std::string, float>> pictures;  // frame and x, left to right
  } cases[] = {
      {3, {{"imgRankNum3rd.png", 70}}},
      {7, {{"imgRankNum7.png", 70}}},
      {12, {{"imgRankNum1.png", 45}, {"imgRankNum2.png", 95}}},
      {100, {{"imgRankNum1.png", 30}, {"imgRankNum0.png", 70}, {"imgRankNum0.png", 110}}},
      {127, {{"imgRankNum1.png", 30}, {"imgRankNum2.png", 70}, {"imgRankNum7.png", 110}}},
      {0, {}},
      {-3, {}},
  };
  auto* popup = ui.open(BrightSummitRankUI::create());
  ASSERT_NE(popup, nullptr);
  auto answer = std::make_unique<ResCustomsRankMessage>();
  for (const auto& c : cases) {
    auto record = std::make_unique<CustomsRankInfo>();
    record->playerId = 8000 + c.rank;
    // The rank travels as a signed 8-bit number, so 127 is the largest that can be tested and
    // negative ranks are possible.
    record->rank = static_cast<int8_t>(c.rank);
    answer->ranks.push_back(std::move(record));
  }
  deliver(std::move(answer));
  engine.frame();
  platform::TableView* table = popup->getTable();
  const ssize_t rows = static_cast<ssize_t>(std::size(cases));
  ASSERT_EQ(table->getCellCount(), rows);
  for (ssize_t i = 0; i < rows; ++i) {
    // The table counts from the bottom while the records count from the top. With seven cases, row
    // 0 pairs with case 6, rank -3, and row 6 with case 0, rank 3.
    const auto& c = cases[static_cast<size_t>(rows - 1 - i)];  // the first record is the top row
    SCOPED_TRACE(c.rank);
    std::vector<std::pair<std::string, float>> drawn;
    for (platform::Node* child : table->cellAtIndex(i)->getChildren()) {
      auto* sprite = dynamic_cast<platform::Sprite*>(child);
      // Finding the text at position 0 is a prefix test. It keeps the rank pictures and skips the
      // cell's other sprites, such as its portrait or frame.
      if (sprite != nullptr && sprite->getFrameName().rfind("imgRankNum", 0) == 0) {
        drawn.emplace_back(sprite->getFrameName(), sprite->getPosition().x);
      }
    }
    EXPECT_EQ(drawn, c.pictures);
  }
}

TEST_F(BrightSummitPopupsTest, TheRankingAsksAfreshAndAnotherPlayersPortraitAsksForTheProfile) {
  auto& peer = link();
  auto* rank = ui.open(BrightSummitRankUI::create());
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(sentOf<ReqCustomsRankMessage>(peer).size(), 1u);
  auto answer = std::make_unique<ResCustomsRankMessage>();
  for (int i = 1; i <= 3; ++i) {
    auto record = std::make_unique<CustomsRankInfo>();
    // The middle record carries the player's own id and the other two get 8001 and 8003, so one
    // answer covers both kinds of portrait.
    record->playerId = i == 2 ? summit_test::kPlayerId : 8000 + i;
    record->name = "侠客" + std::to_string(i);
    record->level = 60 - i;
    record->rank = static_cast<int8_t>(i);
    answer->ranks.push_back(std::move(record));
  }
  deliver(std::move(answer));
  engine.frame();
  platform::TableView* table = rank->getTable();
  ASSERT_EQ(table->getCellCount(), 3);
  EXPECT_TRUE(contains(cellTexts(table, 2), "侠客1"));
  // The backgrounds differ between neighbouring rows, with the even cell 2 and the odd cell 1
  // using different pictures.
  EXPECT_EQ(background(table, 2), "mine_rank_back2.png");
  EXPECT_EQ(background(table, 1), "mine_rank_back1.png");
  // The player's own row: its portrait does nothing.
  EXPECT_FALSE(ui.pressButton(table->cellAtIndex(1), 101));
  // Here the portrait's tag is 100 plus the cell index, so the top row, cell 2, answers to 102. It
  // holds the first record, whose id 8001 is the one asked for below.
  ASSERT_TRUE(ui.pressButton(table->cellAtIndex(2), 102));
  const auto asked = sentOf<ReqOtherInfoMessage>(peer);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->playerId, 8001);
}

// The same profile answer may be heard more than once while the ranking is open. The count of
// profile popups must be 1 after the first answer and still 1 after the second.
TEST_F(BrightSummitPopupsTest, AProfileAnswerHeardTwiceOpensOneProfile) {
  ASSERT_NE(ui.open(BrightSummitRankUI::create()), nullptr);
  // Counts the open popups by their actual type, taking a fresh list on every call.
  auto profiles = [] {
    const std::vector<PopUI*> open = UiHarness::popups();
    return std::count_if(open.begin(), open.end(), [](PopUI* p) { return dynamic_cast<PersonViewUI*>(p) != nullptr; });
  };
  for (int heard = 0; heard < 2; ++heard) {
    // A new message is built on each pass, because deliver() takes ownership of the one it is
    // given.
    auto profile = std::make_unique<ResOtherPlayerMessage>();
    profile->player = std::make_unique<OtherPlayerInfo>();
    profile->player->playerId = 8001;
    deliver(std::move(profile));
    engine.advance(0.1);
    EXPECT_EQ(profiles(), 1) << "after answer " << heard + 1;
  }
}

TEST_F(BrightSummitPopupsTest, TheOverviewListsTheLastArtReadFirst) {
  // The ids all have five digits, so their order as text and as numbers is the same and 40201 is
  // the last one read.
  setArtTable({{40001, "天罡阵"}, {40101, "八卦阵"}, {40201, "七星阵"}});
  auto* overview = ui.open(BrightSummitQMDJOverview::create());
  ASSERT_NE(overview, nullptr);
  platform::TableView* table = overview->getTable();
  ASSERT_EQ(table->getCellCount(), 3);
  // The last art read is in cell 0 and the first one, 40001, in cell 2, the reverse of the table's
  // own order.
  EXPECT_TRUE(contains(cellTexts(table, 0), "七星阵"));
  EXPECT_TRUE(contains(cellTexts(table, 0), "增加七星阵之力"));
  EXPECT_TRUE(contains(cellTexts(table, 2), "天罡阵"));
  EXPECT_EQ(background(table, 0), "mine_rank_back2.png");
  EXPECT_EQ(background(table, 1), "mine_rank_back1.png");
  ASSERT_TRUE(ui.pressButton(overview, BrightSummitQMDJOverview::SHUT_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<BrightSummitQMDJOverview>(), nullptr);
}

}  // namespace
