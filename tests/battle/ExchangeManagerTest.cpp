/*
 * Drives the exchange goods store through its static interface and checks both the list it holds
 * and the texts it builds for a good. Goods enter through a message handed to the store, and the
 * tests tell them apart by slot. Names, icons and descriptions depend on the props and equipment
 * stores, so SetUp starts those beside the exchange store and TearDown releases the three again.
 * Message boxes are diverted into a vector, which lets a test check an error report like a return
 * value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/ExchangeManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

namespace {

// Rows of the fixture: 20015 and 21104 are props (20015 is also an equipment row), 1001 equipment.
constexpr int32_t kCharm = 20015;
constexpr int32_t kFragment = 21104;
constexpr int32_t kHelmet = 1001;
// An id without a row in either table, for the fallback texts and failed lookups.
constexpr int32_t kNoRow = 77777;

// The default price is for tests that look only at slots or item ids.
std::unique_ptr<SellGoods> goods(int8_t slot, int32_t itemId, int8_t priceType = 3, int32_t price = 100) {
  auto made = std::make_unique<SellGoods>();
  made->slot = slot;
  made->itemId = itemId;
  made->priceType = priceType;
  made->price = price;
  return made;
}

// Order and membership can then be compared in one expectation. Every pointer is read, so the
// goods must still be held by the store.
std::vector<int> slots(const std::vector<SellGoods*>& list) {
  std::vector<int> out;
  for (const SellGoods* g : list) out.push_back(g->slot);
  return out;
}

class ExchangeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PropsManager::init();
    EquipManager::init();
    ExchangeManager::init();
    // A fatal failure here skips the test body, which would otherwise run against no store.
    ASSERT_NE(ExchangeManager::getInstance(), nullptr);
    ExchangeManager::showMessageBox = [this](const std::string& text) { boxes.push_back(text); };
  }

  void TearDown() override {
    ExchangeManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    // The hook is static and its lambda captured this fixture, so leaving it set would let a later
    // call write into a destroyed vector.
    ExchangeManager::showMessageBox = nullptr;
  }

  // The dispatcher's central effect for ResExchangeGoodsMessage.
  static void offer(std::vector<std::unique_ptr<SellGoods>> list) {
    // The message and its goods die when this returns, so whatever the store shows afterwards has
    // to be its own copy.
    ResExchangeGoodsMessage message;
    message.goods = std::move(list);
    ExchangeManager::updateExchangeGoodsData(&message);
  }

  static void offerFive() {
    std::vector<std::unique_ptr<SellGoods>> list;
    // Even slots hold the helmet at price type 4 and odd slots the charm at type 3. Slot 3, for
    // example, is a charm costing 30.
    for (int8_t i = 0; i < 5; ++i) list.push_back(goods(i, i % 2 ? kCharm : kHelmet, i % 2 ? 3 : 4, 10 * i));
    offer(std::move(list));
  }

  // Box texts in the order they were raised, growing until a test clears them.
  std::vector<std::string> boxes;

 private:
  // Being a member, it is constructed before SetUp runs and destroyed after TearDown, so the
  // stores live wholly within its lifetime.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("battle/exchange")}};
};

TEST_F(ExchangeManagerTest, UpdateReplacesTheGoodsWithClonesInOrder) {
  // Five goods are held first, so a store that appended would show seven here instead of two.
  offerFive();
  ResExchangeGoodsMessage message;
  message.goods.push_back(goods(7, kFragment));
  message.goods.push_back(goods(3, kCharm));
  ExchangeManager::updateExchangeGoodsData(&message);
  auto held = ExchangeManager::getAllExchangeGoods(nullptr);
  // Slot 7 stays ahead of slot 3: the order is the message's, not sorted by slot.
  EXPECT_EQ(slots(held), (std::vector<int>{7, 3}));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NE(held[0], message.goods[0].get());
  message.goods.clear();  // the dispatcher destroys the message afterwards
  EXPECT_EQ(held[0]->itemId, kFragment);

  ResExchangeGoodsMessage empty;
  ExchangeManager::updateExchangeGoodsData(&empty);
  EXPECT_TRUE(ExchangeManager::getAllExchangeGoods(nullptr).empty());
  // Nothing is expected of a null message except that the call returns.
  ExchangeManager::updateExchangeGoodsData(nullptr);
}

TEST_F(ExchangeManagerTest, Finders) {
  offerFive();  // slots 0-4: helmet, charm, helmet, charm, helmet
  const auto honour = [](const SellGoods* g) { return g->priceType == 3; };
  EXPECT_EQ(slots(ExchangeManager::getAllExchangeGoods(honour)), (std::vector<int>{1, 3}));
  EXPECT_EQ(ExchangeManager::getExchangeGoods(honour)->slot, 1);
  // A null predicate accepts any good, so the first one held is the answer.
  EXPECT_EQ(ExchangeManager::getExchangeGoods(nullptr)->slot, 0);
  // The cast selects the lookup by item id. Slots 1 and 3 both hold the charm, and the earlier one
  // is returned.
  EXPECT_EQ(ExchangeManager::getExchangeGoods(static_cast<int64_t>(kCharm))->slot, 1);
  EXPECT_EQ(ExchangeManager::getExchangeGoods(static_cast<int64_t>(kNoRow)), nullptr);
  EXPECT_EQ(ExchangeManager::getExchangeGoods([](const SellGoods*) { return false; }), nullptr);

  std::vector<int> visited;
  ExchangeManager::foreach([&](SellGoods* g) { visited.push_back(g->slot); });
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));
  ExchangeManager::foreach(nullptr);
}

TEST_F(ExchangeManagerTest, RemovingMovesTheRestForward) {
  offerFive();
  SellGoods* second = ExchangeManager::getAllExchangeGoods(nullptr)[1];
  ExchangeManager::RemoveExchangeGoods(second, false);
  EXPECT_EQ(slots(ExchangeManager::getAllExchangeGoods(nullptr)), (std::vector<int>{0, 2, 3, 4}));

  SellGoods stranger;  // not held: nothing goes
  ExchangeManager::RemoveExchangeGoods(&stranger, false);
  ExchangeManager::RemoveExchangeGoods(nullptr, true);
  EXPECT_EQ(ExchangeManager::getAllExchangeGoods(nullptr).size(), 4u);

  // After the first removal the list is 0, 2, 3, 4, so index 3 is slot 4 and not slot 3.
  ExchangeManager::RemoveExchangeGoods(ExchangeManager::getAllExchangeGoods(nullptr)[3], true);
  EXPECT_EQ(slots(ExchangeManager::getAllExchangeGoods(nullptr)), (std::vector<int>{0, 2, 3}));

  ExchangeManager::clearAllExchangeGoods();
  EXPECT_TRUE(ExchangeManager::getAllExchangeGoods(nullptr).empty());
}

TEST_F(ExchangeManagerTest, TextsOfTheGoods) {
  // Price type 3 puts 荣誉× before the price and type 4 puts 声望×, while types 1 and 9 show the bare
  // number, even a negative one. A missing prop raises exactly one box over the four getters,
  // although both icon and description come back empty.
  const struct {
    const char* what;
    int32_t itemId;
    int8_t priceType;
    int32_t price;
    std::string name, icon, description, priceText;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a prop for honour", kFragment, 3, 120, "秘籍残页", "i21104.png", "集齐可合成秘籍", "荣誉×120", {}},
      {"the props row wins over the equipment row", kCharm, 4, 35, "幸运符", "20015.png", "强化时增加成功率",
       "声望×35", {}},
      {"equipment has a name but no prop icon", kHelmet, 4, 0, "青铜头盔", "", "", "声望×0",
       {"can not find props :1001"}},
      {"in neither table", kNoRow, 1, 50, "unknow goods:77777", "", "", "50", {"can not find props :77777"}},
      {"another price type", kCharm, 9, -3, "幸运符", "20015.png", "强化时增加成功率", "-3", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The vector would otherwise carry the box of an earlier row into the next comparison.
    boxes.clear();
    auto g = goods(0, c.itemId, c.priceType, c.price);
    // The props table is tried first, then the equipment table, and last the text with the raw id.
    EXPECT_EQ(ExchangeManager::getName(g.get()), c.name);
    EXPECT_EQ(ExchangeManager::getIconName(g.get()), c.icon);
    EXPECT_EQ(ExchangeManager::getDescription(g.get()), c.description);
    EXPECT_EQ(ExchangeManager::getPriceString(g.get()), c.priceText);
    EXPECT_EQ(boxes, c.boxes);
  }
}

TEST_F(ExchangeManagerTest, TextsWithoutTheItemStores) {
  // TearDown releases these two a second time, so a repeated release has to be harmless.
  PropsManager::Release();
  EquipManager::Release();
  // With no hook set, the failed prop lookups below must manage without a place to report to.
  ExchangeManager::showMessageBox = nullptr;
  auto g = goods(0, kCharm);
  // The charm has a row in both tables, but with both stores gone only its id is left to show.
  EXPECT_EQ(ExchangeManager::getName(g.get()), "unknow goods:20015");
  EXPECT_EQ(ExchangeManager::getIconName(g.get()), "");
  EXPECT_EQ(ExchangeManager::getDescription(g.get()), "");
  EXPECT_EQ(ExchangeManager::getName(nullptr), "");
  EXPECT_EQ(ExchangeManager::getPriceString(nullptr), "");
}

TEST_F(ExchangeManagerTest, ResetAndLifecycle) {
  offerFive();
  ExchangeManager* first = ExchangeManager::getInstance();
  // A second init keeps the existing instance together with its five goods.
  ExchangeManager::init();
  EXPECT_EQ(ExchangeManager::getInstance(), first);
  EXPECT_EQ(ExchangeManager::getAllExchangeGoods(nullptr).size(), 5u);

  ExchangeManager::Reset();
  EXPECT_TRUE(ExchangeManager::getAllExchangeGoods(nullptr).empty());

  ExchangeManager::Release();
  EXPECT_EQ(ExchangeManager::getInstance(), nullptr);
  // Without an instance the offer is dropped, and the finders answer with an empty list or null.
  offerFive();
  EXPECT_TRUE(ExchangeManager::getAllExchangeGoods(nullptr).empty());
  EXPECT_EQ(ExchangeManager::getExchangeGoods(nullptr), nullptr);
  // These two only have to return when there is no store to work on.
  ExchangeManager::clearAllExchangeGoods();
  ExchangeManager::Reset();
}

}  // namespace
