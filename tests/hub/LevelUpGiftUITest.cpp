/*
 * Tests the level-up gift popup: how its tier table is read, which picture an amount of gold gets,
 * and how a claim runs from the button through the server's answer to the badge on the hub. The
 * fixture puts a small gift table into GlobalData for the popup to show. The claim test opens the
 * popup from the hub, catches the requests on a captured link and feeds the answers in through
 * MessageHandleManager, so the order of request, answer and closing matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "hub/LevelUpGiftUI.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"

namespace {

using hub_test::HubTest;
using hub_test::Player;
using testing_support::UiHarness;

// Tiers are text keys and the amounts are stored as text too: tier 10 gets "1000" money and "20"
// dollar, with both items at "0".
platform::Dictionary* giftTable(const std::vector<int>& tiers) {
  platform::Dictionary* table = platform::Dictionary::create();
  for (int tier : tiers) {
    platform::Dictionary* row = platform::Dictionary::create();
    row->setObject(platform::String::create(std::to_string(tier * 100)), "money");
    row->setObject(platform::String::create(std::to_string(tier * 2)), "dollar");
    row->setObject(platform::String::create("0"), "item1");
    row->setObject(platform::String::create("0"), "item2");
    table->setObject(row, std::to_string(tier));
  }
  return table;
}

class LevelUpGiftUITest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    setTable({5, 10, 15, 20});
  }

  static void setTable(const std::vector<int>& tiers) {
    GlobalData* data = GlobalData::getInstance();
    // The field holds one reference of its own: the old table gives it up and the new one is
    // retained, so a test can swap tables several times.
    if (data->m_LevelUpGiftConfig != nullptr) data->m_LevelUpGiftConfig->release();
    data->m_LevelUpGiftConfig = giftTable(tiers);
    data->m_LevelUpGiftConfig->retain();
  }

  // The texts of the row of a tier, wherever the table shows it.
  static std::vector<std::string> rowTexts(LevelUpGiftUI* popup, int tier) {
    // Searches the cells in use only, so a tier the table has no cell for gives an empty list, and
    // rowShows then returns false whatever the text.
    for (platform::TableViewCell* cell : popup->getTable()->getCellsUsed()) {
      const std::vector<std::string> texts = UiHarness::texts(cell);
      if (!texts.empty() && texts.front() == std::to_string(tier) + "级奖励") return texts;
    }
    return {};
  }
  static bool rowShows(LevelUpGiftUI* popup, int tier, const std::string& text) {
    const std::vector<std::string> texts = rowTexts(popup, tier);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(LevelUpGiftUITest, TheRowsStopAtTheFirstMissingTier) {
  // Tiers are expected in steps of five from 5 on: with 15 missing, 20 and 25 are not read, and
  // with 5 missing there are no rows at all.
  const struct {
    std::vector<int> tiers;
    size_t rows;
  } cases[] = {{{5, 10, 15, 20}, 4}, {{5, 10, 20, 25}, 2}, {{10, 15}, 0}, {{}, 0}};
  for (const auto& c : cases) {
    setTable(c.tiers);
    const auto rows = LevelUpGiftUI::readRows(GlobalData::getInstance()->m_LevelUpGiftConfig);
    EXPECT_EQ(rows.size(), c.rows);
  }
  setTable({5, 10});
  const auto rows = LevelUpGiftUI::readRows(GlobalData::getInstance()->m_LevelUpGiftConfig);
  EXPECT_EQ(rows[1], (LevelUpGiftUI::Row{1000, 20, 0, 0}));
}

TEST_F(LevelUpGiftUITest, TheGoldPictureGoesByAmount) {
  // 50 and 51 lie on either side of a change of picture, and 2000 gets the same picture as the
  // smallest amounts.
  const struct {
    int gold;
    const char* icon;
  } cases[] = {{30, "recharge1.png"},  {50, "recharge1.png"},  {51, "recharge3.png"},  {75, "recharge3.png"},
               {101, "recharge4.png"}, {500, "recharge5.png"}, {1000, "recharge6.png"}, {2000, "recharge1.png"}};
  for (const auto& c : cases) EXPECT_EQ(LevelUpGiftUI::goldIcon(c.gold), c.icon) << c.gold;
}

TEST_F(LevelUpGiftUITest, ALevelTwelvePlayerClaimsTierTenAndTheHubGlowGoesOnClosing) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  Player p;
  // At level 12 with tier 5 taken, tier 10 is the one left to claim and tier 15 is still out of
  // reach.
  p.level = 12;
  p.levelGifts = {5};
  setPlayer(p);
  MainScene* hub = enterHub();
  EXPECT_TRUE(hasBadge(hub->getLevelGiftButton()));

  ASSERT_TRUE(press(hub->getLevelGiftButton()));
  auto* popup = ui.open(UiHarness::findPopup<LevelUpGiftUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(rowShows(popup, 5, "已领取"));
  EXPECT_TRUE(rowShows(popup, 15, "等级不足"));
  EXPECT_TRUE(rowShows(popup, 5, "500银两"));
  EXPECT_TRUE(rowShows(popup, 10, "20元宝"));

  // Two presses before the answer send two requests.
  ASSERT_TRUE(ui.pressButton(popup, 10 + LevelUpGiftUI::CLAIM_TAG_BASE));
  ASSERT_TRUE(ui.pressButton(popup, 10 + LevelUpGiftUI::CLAIM_TAG_BASE));
  EXPECT_EQ(sentIds(link, {ReqDrawLvGiftMessage::_ID}, 2),
            (std::vector<int32_t>{ReqDrawLvGiftMessage::_ID, ReqDrawLvGiftMessage::_ID}));
  const auto frames = link.peer().frames();
  size_t index = 0;
  // Ends on the position of the last matching frame, counted among all frames, because the request
  // is fetched by that index.
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id == ReqDrawLvGiftMessage::_ID) index = i;
  }
  auto claim = link.request<ReqDrawLvGiftMessage>(index);
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->level, 10);

  // A refusal redraws from the unchanged list: the button stays.
  auto refusal = std::make_unique<ResFailureMessage>();
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_FALSE(rowShows(popup, 10, "已领取"));

  auto answer = std::make_unique<ResPassLvGiftMessage>();
  answer->level = 10;
  MessageHandleManager::getInstance()->recv(std::move(answer));
  EXPECT_TRUE(rowShows(popup, 10, "已领取"));
  // The answer marks the row at once, but the badge on the hub stays until the popup closes.
  EXPECT_TRUE(hasBadge(hub->getLevelGiftButton()));

  ASSERT_TRUE(ui.pressButton(popup, LevelUpGiftUI::CLOSE_TAG));
  EXPECT_FALSE(hasBadge(hub->getLevelGiftButton()));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<LevelUpGiftUI>(), nullptr);
}

TEST_F(LevelUpGiftUITest, ClosingWithoutAClaimChangesNothing) {
  Player p;
  // Tiers 5 and 10 are both unclaimed here, so a gift check on closing would bring the badge back
  // and fail the test.
  p.level = 12;
  setPlayer(p);
  MainScene* hub = enterHub();
  ASSERT_TRUE(press(hub->getLevelGiftButton()));
  auto* popup = ui.open(UiHarness::findPopup<LevelUpGiftUI>());
  ASSERT_NE(popup, nullptr);
  // The glow is taken off by hand: only a claim's close would put it back.
  hub->getLevelGiftButton()->removeChildByTag(MainScene::BADGE_TAG);
  ASSERT_TRUE(ui.pressButton(popup, LevelUpGiftUI::CLOSE_TAG));
  EXPECT_FALSE(hasBadge(hub->getLevelGiftButton()));
}

}  // namespace
