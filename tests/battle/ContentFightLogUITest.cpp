/*
 * Checks the rows of the contest fight log popup by feeding it records as server messages and
 * comparing the texts it shows. A fixture sends the list, and the popup is then opened from the
 * solo page's log button or created directly with a kind. Expected times are local, so the fixture
 * holds the time zone eight hours ahead of UTC while each test runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ContestTestSupport.h"
#include "battle/ContentFightLogUI.h"
#include "battle/ContestScene.h"
#include "battle/OneContestLayer.h"
#include "protocol/ArenaMessages.h"

namespace {

using contest_test::ContestTest;
using testing_support::UiHarness;

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kMoment = 1700000000123;

std::unique_ptr<AreaFightLog> log(int kind, int64_t id, const std::string& name, int won, int64_t ms) {
  auto l = std::make_unique<AreaFightLog>();
  l->kind = static_cast<int8_t>(kind);
  l->logId = id;
  l->name = name;
  l->won = static_cast<int8_t>(won);
  l->time = ms;
  return l;
}

// Fixes the local time zone for the test and puts the old one back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      m_old = old;
      // Kept apart from the text so that a zone that was unset is unset again, not restored as an
      // empty string.
      m_had = true;
    }
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ dependably after tzset, so it follows the change here
    // and in the destructor.
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_had) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string m_old;
  bool m_had = false;
};

// The texts of each row, top row first.
std::vector<std::vector<std::string>> rows(platform::TableView* table) {
  std::vector<platform::TableViewCell*> cells = table->getCellsUsed();
  // The highest cell index is the top row, so the sort is descending.
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->getIdx() > b->getIdx(); });
  std::vector<std::vector<std::string>> out;
  for (auto* cell : cells) out.push_back(UiHarness::texts(cell));
  return out;
}

class ContentFightLogUITest : public ContestTest {
 protected:
  void logs(std::vector<std::unique_ptr<AreaFightLog>> list) {
    auto message = std::make_unique<ResAreaFightLogsMessage>();
    message->logs = std::move(list);
    serverSends(std::move(message));
  }
  // POSIX writes the offset with the sign turned round: CST-8 is UTC+8, which makes 22:13:20 UTC
  // into 06:13:20 on the next day.
  ScopedTimeZone m_zone{"CST-8"};
};

TEST_F(ContentFightLogUITest, ALineGivesTheLocalTimeTheChallengerAndTheOutcome) {
  // Milliseconds are cut, not rounded: the moment ends in 123 ms, so 999 more reach 1122 ms and
  // move the clock by one second. A won value of 7 reads as a victory just as 1 does.
  const struct {
    int64_t ms;
    int won;
    std::vector<std::string> texts;
  } cases[] = {
      {kMoment, 1, {"2023-11-15 06:13:20", "张三向你发出挑战", "你胜利了"}},
      {kMoment + 999, 0, {"2023-11-15 06:13:21", "张三向你发出挑战", "你失败了"}},
      {0, 7, {"1970-01-01 08:00:00", "张三向你发出挑战", "你胜利了"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContentFightLogUI::lineTexts(*log(1, 1, "张三", c.won, c.ms)), c.texts) << c.ms;
  }
}

TEST_F(ContentFightLogUITest, TheSoloLogListsItsOwnKindNewestFirstOverEightRows) {
  std::vector<std::unique_ptr<AreaFightLog>> list;
  list.push_back(log(1, 1, "甲", 1, kMoment));
  list.push_back(log(2, 2, "门派客", 0, kMoment + 60000));
  list.push_back(log(1, 3, "乙", 0, kMoment + 120000));
  list.push_back(log(1, 4, "丙", 1, kMoment + 180000));
  logs(std::move(list));
  ContestScene* scene = enter(ContestScene::create(false));
  ASSERT_TRUE(press(scene->getOneContest(), OneContestLayer::LOG_TAG));
  engine.advance(0.2);
  auto* popup = UiHarness::findPopup<ContentFightLogUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getKind(), 1);
  // The kind 2 record is left out, and the three that remain are padded with five textless rows.
  const std::vector<std::vector<std::string>> expected = {
      {"2023-11-15 06:16:20", "丙向你发出挑战", "你胜利了"},
      {"2023-11-15 06:15:20", "乙向你发出挑战", "你失败了"},
      {"2023-11-15 06:13:20", "甲向你发出挑战", "你胜利了"},
      {}, {}, {}, {}, {}};
  EXPECT_EQ(rows(popup->getTable()), expected);

  // Logs that change while it is open neither show nor take its copies away.
  logs({});
  auto update = std::make_unique<ResUpAreaFightLogsMessage>();
  update->op = 1;
  update->log = log(1, 5, "丁", 1, kMoment);
  serverSends(std::move(update));
  // The reload builds the rows again, so equal texts show that the popup reads its own copies.
  popup->getTable()->reloadData();
  EXPECT_EQ(rows(popup->getTable()), expected);
}

TEST_F(ContentFightLogUITest, TheSectLogNeverShowsSoloRecords) {
  std::vector<std::unique_ptr<AreaFightLog>> list;
  list.push_back(log(1, 1, "甲", 1, kMoment));
  list.push_back(log(2, 2, "门派客", 0, kMoment));
  logs(std::move(list));
  auto* popup = ui.open(ContentFightLogUI::create(2));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->getLogs().size(), 1u);
  EXPECT_EQ(popup->getLogs()[0]->name, "门派客");
  // One record is kept, yet the table still reports its least number of rows.
  EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), ContentFightLogUI::LEAST_ROWS);
}

}  // namespace
