#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StoreInstance.h"
#include "protocol/ShopMessages.h"

// The goods the honour exchange offers, in the server's order. It has no message hook: the
// dispatcher hands it every ResExchangeGoodsMessage through updateExchangeGoodsData before any
// screen sees the message. Names, icons and descriptions come from the props and equipment tables
// of PropsManager and EquipManager.
//
// Every operation is static and safe before `init` and after `Release` (finders answer null or
// empty, updates do nothing). Main thread, except `init`, which runs on the data-loader thread.
class ExchangeManager {
 public:
  using Predicate = std::function<bool(const SellGoods*)>;
  using Action = std::function<void(SellGoods*)>;

  // Creates the store once; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static ExchangeManager* getInstance();
  // Before every server login: drops every offered item.
  static void Reset();
  static void Release();

  // Replaces the goods by clones of the message's; the message stays the caller's.
  static void updateExchangeGoodsData(ResExchangeGoodsMessage* message);

  // Finders hand out pointers valid until the next message is dispatched. An empty predicate
  // takes every item.
  static std::vector<SellGoods*> getAllExchangeGoods(const Predicate& predicate);
  static SellGoods* getExchangeGoods(const Predicate& predicate);
  // The first item whose item id is `itemId`.
  static SellGoods* getExchangeGoods(int64_t itemId);
  static void foreach(const Action& action);

  // Removes that record from the list and destroys it; a record the store does not hold is left
  // alone. The flag is not read (the exchange page passes false).
  static void RemoveExchangeGoods(const SellGoods* goods, bool flag);
  static void clearAllExchangeGoods();

  // The props table's "name", else the equipment table's, else "unknow goods:" and the id.
  static std::string getName(const SellGoods* goods);
  // The props table's "icon" and ".png"; without a props row a message box
  // "can not find props :<id>" and "".
  static std::string getIconName(const SellGoods* goods);
  // The props table's "description", "" without a props row.
  static std::string getDescription(const SellGoods* goods);
  // "荣誉×<price>" for honour, "声望×<price>" for reputation, else the bare price.
  static std::string getPriceString(const SellGoods* goods);

  // Where getIconName's message box goes (the shell shows the platform's message box); empty
  // shows nothing.
  static std::function<void(const std::string& text)> showMessageBox;

  ExchangeManager(const ExchangeManager&) = delete;
  ExchangeManager& operator=(const ExchangeManager&) = delete;

 private:
  ExchangeManager() = default;
  ~ExchangeManager() = default;

  friend class StoreInstance<ExchangeManager>;

  static StoreInstance<ExchangeManager> instance;

  std::vector<std::unique_ptr<SellGoods>> m_goods;
};
