/*
 * Keeps the goods of an exchange in one shared manager and turns single entries into display text.
 * An incoming message replaces the list with clones; the lookups walk it in message order and hand
 * out raw pointers into it. Such a pointer lasts until the list is refilled or cleared, or the
 * entry is removed. The text helpers read an entry's row from the props or equipment table.
 * Without a manager object the list functions do nothing or return an empty result.
 */
#include "battle/ExchangeManager.h"

#include <mutex>

#include "inventory/EquipManager.h"
#include "inventory/PropsManager.h"
#include "platform/base/Log.h"
#include "social/MacroHelper.h"

std::atomic<ExchangeManager*> ExchangeManager::instance{nullptr};
std::function<void(const std::string& text)> ExchangeManager::showMessageBox;

namespace {

std::mutex g_lifecycleMutex;

// Price types of the exchange's two currencies.
constexpr int8_t kHonour = 3;
constexpr int8_t kReputation = 4;

platform::Dictionary* propRow(const SellGoods* goods) {
  return goods != nullptr ? PropsManager::getBaseData(goods->itemId) : nullptr;
}

platform::Dictionary* equipRow(const SellGoods* goods) {
  return goods != nullptr ? EquipManager::getBaseData(goods->itemId) : nullptr;
}

}  // namespace

// The lock makes the check and the store one step, so two threads cannot both create a manager; a
// second call keeps the first object.
void ExchangeManager::init() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  if (instance.load(std::memory_order_acquire) != nullptr) return;
  instance.store(new ExchangeManager(), std::memory_order_release);
}

ExchangeManager* ExchangeManager::getInstance() { return instance.load(std::memory_order_acquire); }

void ExchangeManager::Reset() { clearAllExchangeGoods(); }

// Null is swapped in before the old object is deleted, so a second call deletes null, which does
// nothing. Pointers obtained earlier end here.
void ExchangeManager::Release() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

void ExchangeManager::updateExchangeGoodsData(ResExchangeGoodsMessage* message) {
  ExchangeManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  self->m_goods.clear();
  // Null entries are dropped, so the lookups can pass what they find to a predicate unchecked.
  for (const auto& goods : message->goods)
    if (goods) self->m_goods.push_back(goods->clone());
}

std::vector<SellGoods*> ExchangeManager::getAllExchangeGoods(const Predicate& predicate) {
  std::vector<SellGoods*> found;
  ExchangeManager* self = getInstance();
  if (self == nullptr) return found;
  for (const auto& goods : self->m_goods)
    if (!predicate || predicate(goods.get())) found.push_back(goods.get());
  return found;
}

SellGoods* ExchangeManager::getExchangeGoods(const Predicate& predicate) {
  ExchangeManager* self = getInstance();
  if (self == nullptr) return nullptr;
  for (const auto& goods : self->m_goods)
    if (!predicate || predicate(goods.get())) return goods.get();
  return nullptr;
}

SellGoods* ExchangeManager::getExchangeGoods(int64_t itemId) {
  // With duplicate ids the first entry in message order wins.
  return getExchangeGoods([itemId](const SellGoods* goods) { return goods->itemId == itemId; });
}

void ExchangeManager::foreach(const Action& action) {
  if (!action) return;
  // The loop runs over a separate vector of pointers, so the action may remove the entry it was
  // given; it must not remove one still to come.
  for (SellGoods* goods : getAllExchangeGoods(nullptr)) action(goods);
}

void ExchangeManager::RemoveExchangeGoods(const SellGoods* goods, bool /*flag*/) {
  ExchangeManager* self = getInstance();
  if (self == nullptr || goods == nullptr) return;
  MacroHelper::VectorRemove(self->m_goods, [goods](const std::unique_ptr<SellGoods>& held) {
    return held.get() == goods;
  });
}

void ExchangeManager::clearAllExchangeGoods() {
  ExchangeManager* self = getInstance();
  if (self != nullptr) self->m_goods.clear();
}

std::string ExchangeManager::getName(const SellGoods* goods) {
  if (goods == nullptr) return "";
  // Props come first, so an id found in both tables takes the prop's name.
  if (const platform::Dictionary* row = propRow(goods)) return row->valueForKey("name")->getString();
  if (const platform::Dictionary* row = equipRow(goods)) return row->valueForKey("name")->getString();
  return "unknow goods:" + std::to_string(goods->itemId);
}

std::string ExchangeManager::getIconName(const SellGoods* goods) {
  if (goods == nullptr) return "";
  const platform::Dictionary* row = propRow(goods);
  if (row == nullptr) {
    const std::string text = "can not find props :" + std::to_string(goods->itemId);
    platform::log("exchange: %s", text.c_str());
    // The hook is optional; calling an empty std::function would throw.
    if (showMessageBox) showMessageBox(text);
    return "";
  }
  return row->valueForKey("icon")->getString() + ".png";
}

std::string ExchangeManager::getDescription(const SellGoods* goods) {
  const platform::Dictionary* row = propRow(goods);
  return row ? row->valueForKey("description")->getString() : "";
}

std::string ExchangeManager::getPriceString(const SellGoods* goods) {
  if (goods == nullptr) return "";
  const std::string price = std::to_string(goods->price);
  // A price of 50 reads "荣誉×50" for type 3, "声望×50" for type 4 and plain "50" for other types.
  if (goods->priceType == kHonour) return "荣誉×" + price;
  if (goods->priceType == kReputation) return "声望×" + price;
  return price;
}
