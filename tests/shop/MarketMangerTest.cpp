/*
 * Checks the static shop store MarketManger by feeding it server messages and reading back its
 * goods, cost and counters. Goods arrive through updateMarketSellData and are read through finders
 * or foreach, while money tree and donation messages go through ProcessMsgData into static
 * members. The fixture points file lookups at the shop fixtures and resets the store before a test
 * runs. A donation's paid period depends on an earlier login, since it is looked up by VIP level.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "platform/files/FileUtils.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ShopMessages.h"
#include "shop/model/MarketManger.h"
#include "support/Fixtures.h"

namespace {

std::unique_ptr<SellGoods> goods(int8_t slot, int32_t itemId, int8_t priceType = 1, int32_t price = 10) {
  auto made = std::make_unique<SellGoods>();
  made->slot = slot;
  made->itemId = itemId;
  made->priceType = priceType;
  made->discount = 10;
  made->price = price;
  return made;
}

// Slots count up from 0 in list order, so slot and place agree in short lists. An int8_t slot
// wraps after 127, so the large-offer test compares pointers by place. The message dies on return,
// so the store must take what it needs during the call.
void sell(int16_t cost, std::vector<int32_t> items) {
  ResSellGoodsMessage message;
  message.refreshCost = cost;
  int8_t slot = 0;
  for (int32_t item : items) message.goods.push_back(goods(slot++, item));
  MarketManger::updateMarketSellData(&message);
}

std::vector<int32_t> heldItems() {
  std::vector<int32_t> out;
  MarketManger::foreach([&](SellGoods* g) { out.push_back(g->itemId); });
  return out;
}

void loginWithVip(int8_t vip) {
  ResPlayerInfoMessage login;
  login.player = std::make_unique<PlayerInfo>();
  login.player->vipLevel = vip;
  PlayerManager::updatePlayerData(&login);
}

void donate(int8_t type, int8_t boost) {
  ResDonateMessage message;
  message.kind = type;
  message.critLevel = boost;
  MarketManger::ProcessMsgData(&message);
}

class MarketMangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* files = platform::FileUtils::getInstance();
    m_saved = files->getSearchPaths();
    // Set before init, so that tables read from here on come from the fixture directory.
    files->setSearchPaths({testing_support::fixtureDir("shop")});
    MarketManger::init();
    PlayerManager::init();
    // The counters are static members and outlive a test; without this, values left by one test
    // could reach the next.
    MarketManger::Reset();
  }
  void TearDown() override {
    MarketManger::Release();
    PlayerManager::Release();
    platform::FileUtils::getInstance()->setSearchPaths(m_saved);
  }

 private:
  std::vector<std::string> m_saved;
};

TEST_F(MarketMangerTest, SellGoodsReplaceTheOfferAndKeepTheCost) {
  sell(20, {501, 502, 503});
  EXPECT_EQ(heldItems(), (std::vector<int32_t>{501, 502, 503}));
  EXPECT_EQ(MarketManger::getRefreshCost(), 20);
  sell(30, {601});
  EXPECT_EQ(heldItems(), std::vector<int32_t>{601});
  // An empty offer is still an offer: it drops the old goods and brings its own cost.
  sell(40, {});
  EXPECT_TRUE(heldItems().empty());
  EXPECT_EQ(MarketManger::getRefreshCost(), 40);
  MarketManger::setRefreshCost(5);
  EXPECT_EQ(MarketManger::getRefreshCost(), 5);
}

TEST_F(MarketMangerTest, FindersRemovalAndClear) {
  sell(20, {501, 502, 503, 502});
  // Item 502 sits at slots 1 and 3, and the first in offer order wins.
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{502})->slot, 1);
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{999}), nullptr);
  EXPECT_EQ(MarketManger::getSellGoods([](const SellGoods* g) { return g->slot == 2; })->itemId, 503);
  EXPECT_EQ(MarketManger::getSellGoodses([](const SellGoods* g) { return g->itemId == 502; }).size(), 2u);
  EXPECT_EQ(MarketManger::getSellGoodses(nullptr).size(), 4u);

  // Either value of destroy must take the goods out of the store. The first pass removes the 502
  // at slot 1, the second the one at slot 3.
  for (bool destroy : {false, true}) {
    SellGoods* bought = MarketManger::getSellGoods(int64_t{502});
    MarketManger::RemoveSellGoods(bought, destroy);
  }
  EXPECT_EQ(heldItems(), (std::vector<int32_t>{501, 503}));
  // A goods the store does not hold is left alone.
  auto stranger = goods(9, 501);
  // The stranger shares item id 501 with held goods, so removal has to match the pointer; matching
  // by id would drop the real 501.
  MarketManger::RemoveSellGoods(stranger.get(), false);
  MarketManger::RemoveSellGoods(nullptr, true);
  EXPECT_EQ(heldItems(), (std::vector<int32_t>{501, 503}));

  MarketManger::clearSellGoods();
  EXPECT_TRUE(heldItems().empty());
}

// The finder must stay in step with the offer through replacing, removing, clearing and resetting.
// A stale lookup would return goods that are gone or stand elsewhere.
TEST_F(MarketMangerTest, TheFinderByItemFollowsEveryChangeOfTheOffer) {
  auto at = [](size_t place) { return MarketManger::getSellGoodses(nullptr).at(place); };
  std::vector<int32_t> many;
  for (int32_t item = 1; item <= 10000; ++item) many.push_back(item);
  many.push_back(3);
  sell(20, many);
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{10000}), at(9999));
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{3}), at(2));
  // The low 32 bits of this id are 3, so a finder that cut the id down to int32_t would wrongly
  // return item 3.
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{1} << 32 | 3), nullptr);

  // Removing the first goods of an item hands out the next one.
  MarketManger::RemoveSellGoods(MarketManger::getSellGoods(int64_t{3}), false);
  // Removing place 2 moves the later goods down by one, so the second item 3 goes from place 10000
  // to 9999.
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{3}), at(9999));
  sell(20, {601, 3});
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{10000}), nullptr);
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{3}), at(1));
  MarketManger::clearSellGoods();
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{601}), nullptr);
  sell(20, {601});
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{601}), at(0));
  MarketManger::Reset();
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{601}), nullptr);
}

// Types 1 to 4 put a currency name and × before the number, while type 5 yields the bare number. A
// price of 0 is still written out.
TEST_F(MarketMangerTest, PriceStrings) {
  const struct {
    int8_t type;
    int32_t price;
    const char* text;
  } cases[] = {
      {1, 100, "元宝×100"}, {2, 5000, "银两×5000"}, {3, 7, "荣誉×7"}, {4, 0, "声望×0"}, {5, 12, "12"},
  };
  for (const auto& c : cases) {
    auto g = goods(0, 1, c.type, c.price);
    EXPECT_EQ(MarketManger::getPriceString(g.get()), c.text);
  }
}

TEST_F(MarketMangerTest, MoneyTreeInfoAndCheck) {
  ResMoneyTreeInfoMessage info;
  info.getSilverNum = 1000;
  info.getDollarNum = 3;
  info.gongXiangTimes = 2;
  // The first three times are the cool-downs of offerings 1 to 3; the fourth is the paid period's
  // countdown.
  info.times = {10, 20, 30, 40};
  MarketManger::ProcessMsgData(&info);
  EXPECT_EQ(MarketManger::m_getSilverNum, 1000);
  EXPECT_EQ(MarketManger::m_getDollarNum, 3);
  EXPECT_EQ(MarketManger::m_GongXiangTimes, 2);
  EXPECT_EQ(MarketManger::m_coolTime1, 10);
  EXPECT_EQ(MarketManger::m_coolTime2, 20);
  EXPECT_EQ(MarketManger::m_coolTime3, 30);
  EXPECT_EQ(MarketManger::m_clickTickDown, 40);

  ResMoneyTreeCheckMessage check;
  check.results = {111, 222, 50, 1};
  MarketManger::ProcessMsgData(&check);
  // Handling the same answer twice shows that gains are added, not assigned: 1000 + 50 + 50 = 1100
  // and 3 + 1 + 1 = 5.
  MarketManger::ProcessMsgData(&check);
  // Added to today's totals, from the third and fourth numbers.
  EXPECT_EQ(MarketManger::m_getSilverNum, 1100);
  EXPECT_EQ(MarketManger::m_getDollarNum, 5);

  // Totals near the 32-bit limit wrap as the server's counters do.
  MarketManger::m_getSilverNum = INT32_MAX;
  MarketManger::m_getDollarNum = INT32_MAX - 1;
  check.results = {0, 0, 2, 3};
  MarketManger::ProcessMsgData(&check);
  EXPECT_EQ(MarketManger::m_getSilverNum, INT32_MIN + 1);
  EXPECT_EQ(MarketManger::m_getDollarNum, INT32_MIN + 1);
}

TEST_F(MarketMangerTest, ResetDonateTime) {
  // The kind picks which cool-down receives coolTime. Kind 2 alone touches the free count, taking
  // one off when the new cool-down is above 0 and stopping at 0; kind 4 changes nothing.
  const struct {
    const char* what;
    int8_t freeBefore;
    int8_t type;
    int32_t cool;
    std::vector<int32_t> cools;
    int32_t freeAfter;
  } cases[] = {
      {"fruit", 2, 1, 60, {60, 0, 0}, 2},
      {"incense with a cool-down uses a free one", 2, 2, 60, {0, 60, 0}, 1},
      {"incense without a cool-down", 2, 2, 0, {0, 0, 0}, 2},
      {"incense never below 0", 0, 2, 60, {0, 60, 0}, 0},
      {"sacrifice", 1, 3, 90, {0, 0, 90}, 1},
      {"unknown type", 1, 4, 90, {0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarketManger::Reset();
    MarketManger::m_GongXiangTimes = c.freeBefore;
    ResResetDonateTimeMessage message;
    message.kind = c.type;
    message.coolTime = c.cool;
    MarketManger::ProcessMsgData(&message);
    EXPECT_EQ((std::vector<int32_t>{MarketManger::m_coolTime1, MarketManger::m_coolTime2, MarketManger::m_coolTime3}),
              c.cools);
    EXPECT_EQ(MarketManger::m_GongXiangTimes, c.freeAfter);
  }
}

// The row number is the VIP level plus 1, and the type, counted from 1, picks an entry of the
// row's list. VIP 1 with type 2 gives 450, while type 3 runs past its two entries. Type and boost
// are stored even when no period is found.
TEST_F(MarketMangerTest, DonationTakesThePeriodFromTheVipRow) {
  // Rows: VIP 0 "600;900;1200", VIP 1 "300;450", VIP 2 no "time", VIP 3 "100;;300"; no row for VIP 4.
  const struct {
    const char* what;
    int8_t vip;
    int8_t type;
    int32_t tickDown;
  } cases[] = {
      {"VIP 0 reads row 1", 0, 2, 900},
      {"first entry", 0, 1, 600},
      {"last entry", 0, 3, 1200},
      {"short list", 1, 3, -1},
      {"entry of a short list", 1, 2, 450},
      {"no time column", 2, 1, -1},
      {"empty entry", 3, 2, -1},
      {"no row", 4, 1, -1},
      {"type 0", 0, 0, -1},
      {"type above 3", 0, 4, -1},
      {"negative type", 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loginWithVip(c.vip);
    MarketManger::m_clickTickDown = -1;  // a missing entry leaves the countdown as it was
    donate(c.type, 3);
    EXPECT_EQ(MarketManger::m_clickTickDown, c.tickDown);
    EXPECT_EQ(MarketManger::m_TributeType, c.type);
    EXPECT_EQ(MarketManger::m_ShengLi, 3);
  }
}

// The fixture logs nobody in, so there is no VIP level to pick a row by; the type is still
// recorded.
TEST_F(MarketMangerTest, DonationWithoutAPlayerKeepsTheCountdown) {
  MarketManger::m_clickTickDown = 77;
  donate(1, 0);
  EXPECT_EQ(MarketManger::m_clickTickDown, 77);
  EXPECT_EQ(MarketManger::m_TributeType, 1);
}

TEST_F(MarketMangerTest, ResetZeroesGoodsCostAndEveryStatic) {
  sell(20, {501});
  // The counters are set to 9 first, so a zero afterwards comes from Reset. A new counter needs
  // its address in this list, or a Reset that misses it goes unnoticed.
  int32_t* numbers[] = {&MarketManger::m_clickNum,       &MarketManger::m_critClickNum, &MarketManger::m_dollarClickNum,
                        &MarketManger::m_silverNum,      &MarketManger::m_dollarNum,    &MarketManger::m_getSilverNum,
                        &MarketManger::m_getDollarNum,   &MarketManger::m_GongXiangTimes, &MarketManger::m_coolTime1,
                        &MarketManger::m_coolTime2,      &MarketManger::m_coolTime3,    &MarketManger::m_clickTickDown};
  for (int32_t* n : numbers) *n = 9;
  MarketManger::m_TributeType = 2;
  MarketManger::m_ShengLi = 4;
  MarketManger::Reset();
  EXPECT_TRUE(heldItems().empty());
  EXPECT_EQ(MarketManger::getRefreshCost(), 0);
  for (int32_t* n : numbers) EXPECT_EQ(*n, 0);
  EXPECT_EQ(MarketManger::m_TributeType, 0);
  EXPECT_EQ(MarketManger::m_ShengLi, 0);
}

// A plain TEST skips the fixture, so no init runs, and calls must then do nothing or return 0 or
// null.
TEST(MarketMangerLifecycle, SafeWithoutAnInstance) {
  MarketManger::Release();
  sell(20, {501});
  EXPECT_TRUE(heldItems().empty());
  EXPECT_EQ(MarketManger::getRefreshCost(), 0);
  EXPECT_EQ(MarketManger::getSellGoods(int64_t{501}), nullptr);
  EXPECT_EQ(MarketManger::getMoneyTreeData(0), nullptr);
  // Nothing is compared here; the check is that the call returns normally without a store.
  donate(1, 1);
}

}  // namespace
