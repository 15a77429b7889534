#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordIndex.h"
#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/ShopMessages.h"

class Message;

// The market's current goods with the price of a paid refresh, and the process-wide money-tree
// state: the tap tallies the money-tree page gathers between reports and the server's view of
// the tree (today's gains, free incense, the offering cool-downs, the running paid period).
//
// Every operation is static and safe before `init` and after `Release` (finders answer null or
// empty). Main thread, except `init`, which runs on the data-loader thread.
class MarketManger {
 public:
  using Predicate = std::function<bool(const SellGoods*)>;
  using Action = std::function<void(SellGoods*)>;

  // Creates the store once and loads "Config/MoneyTreeConfig.xml"; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static MarketManger* getInstance();
  // Drops the goods, zeroes the refresh cost and every money-tree static.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // Replaces the goods by clones of the message's and keeps its refresh cost.
  static void updateMarketSellData(const ResSellGoodsMessage* message);
  static void clearSellGoods();
  static void foreach(const Action& action);
  // Finders hand out pointers valid until the goods are next replaced or removed.
  static SellGoods* getSellGoods(const Predicate& predicate);
  static SellGoods* getSellGoods(int64_t itemId);
  // An empty predicate takes all goods.
  static std::vector<SellGoods*> getSellGoodses(const Predicate& predicate);
  // Erases the entry that is this goods object and destroys it, whatever the flag (the list
  // owns its goods, so nothing is destroyed twice). A goods the store does not hold is left alone.
  static void RemoveSellGoods(SellGoods* goods, bool destroyErased);
  static int16_t getRefreshCost();
  static void setRefreshCost(int16_t cost);
  // "元宝×", "银两×", "荣誉×" or "声望×" by price type (nothing for another), then the price.
  static std::string getPriceString(const SellGoods* goods);

  // The MoneyTreeConfig row of a VIP level (row VIP + 1), null when absent.
  static platform::Dictionary* getMoneyTreeData(int vipLevel);

  // Money-tree tallies of the taps not yet reported; written by the money-tree page.
  static int32_t m_clickNum;
  static int32_t m_critClickNum;
  static int32_t m_dollarClickNum;
  static int32_t m_silverNum;
  static int32_t m_dollarNum;
  // Today's confirmed gains from the tree.
  static int32_t m_getSilverNum;
  static int32_t m_getDollarNum;
  // Incense offerings left that cost no tribute.
  static int32_t m_GongXiangTimes;
  // Seconds of cool-down left on the fruit, incense and sacrifice offerings.
  static int32_t m_coolTime1;
  static int32_t m_coolTime2;
  static int32_t m_coolTime3;
  // Seconds left in the running paid tapping period; 0 for none.
  static int32_t m_clickTickDown;
  // Offering type of the paid period (0 none, 1 fruit, 2 incense, 3 sacrifice) and its boost.
  static int8_t m_TributeType;
  static int8_t m_ShengLi;

  MarketManger(const MarketManger&) = delete;
  MarketManger& operator=(const MarketManger&) = delete;

 private:
  MarketManger();

  static void resetStatics();
  // The paid period's length of an offering type at the player's VIP level; false when the
  // table has no such entry.
  bool periodSeconds(int8_t type, int32_t& seconds) const;

  static StoreInstance<MarketManger> instance;

  std::vector<std::unique_ptr<SellGoods>> m_goods;
  RecordIndex<int64_t, SellGoods> m_byItemId{[](const SellGoods& goods) { return static_cast<int64_t>(goods.itemId); }};
  int16_t m_refreshCost = 0;
  platform::RefPtr<platform::Dictionary> m_moneyTreeConfig;
};
