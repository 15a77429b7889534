/*
 * Keeps the goods of the latest exchange message and turns them into text for display. A message
 * replaces the whole list with clones, and the finders then hand out bare pointers into it. Names,
 * icons and descriptions are looked up by item id at each call, so nothing from the config tables
 * is stored here. Each operation on the list fetches the instance first and does nothing, or
 * answers empty, without one.
 */
#include "battle/model/ExchangeManager.h"

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "core/MacroHelper.h"

StoreInstance<ExchangeManager> ExchangeManager::instance;
// Static and apart from the instance, so it stays set across `Release` and a new `init`.
std::function<void(const std::string& text)> ExchangeManager::showMessageBox;

namespace {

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

void ExchangeManager::init() {
  instance.create([] { return new ExchangeManager(); });
}

ExchangeManager* ExchangeManager::getInstance() { return instance.get(); }

// Empties the list but keeps the store, unlike `Release`, which destroys it.
void ExchangeManager::Reset() { clearAllExchangeGoods(); }

void ExchangeManager::Release() { instance.destroy(); }

void ExchangeManager::updateExchangeGoodsData(ResExchangeGoodsMessage* message) {
  ExchangeManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  replaceWithClones(self->m_goods, message->goods);
}

std::vector<SellGoods*> ExchangeManager::getAllExchangeGoods(const Predicate& predicate) {
  ExchangeManager* self = getInstance();
  return self ? collectRecords(self->m_goods, predicate) : std::vector<SellGoods*>{};
}

SellGoods* ExchangeManager::getExchangeGoods(const Predicate& predicate) {
  ExchangeManager* self = getInstance();
  return self ? firstRecord(self->m_goods, predicate) : nullptr;
}

SellGoods* ExchangeManager::getExchangeGoods(int64_t itemId) {
  // Goes through the predicate overload, so a missing store and an unknown id both answer null.
  return getExchangeGoods([itemId](const SellGoods* goods) { return goods->itemId == itemId; });
}

void ExchangeManager::foreach(const Action& action) {
  if (!action) return;
  // The loop runs over a copied list of pointers, so `action` may remove the item it is given. It
  // must not remove one that is still to come, because the copy would then hold a dead pointer.
  for (SellGoods* goods : getAllExchangeGoods(nullptr)) action(goods);
}

void ExchangeManager::RemoveExchangeGoods(const SellGoods* goods, bool /*flag*/) {
  ExchangeManager* self = getInstance();
  if (self == nullptr || goods == nullptr) return;
  // Matches by address, not by item id, so another record of the same item stays. `goods` is dead
  // after a match.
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
  // The props table is asked first, so it wins if both tables know the id.
  if (const platform::Dictionary* row = propRow(goods)) return configText(row, "name");
  if (const platform::Dictionary* row = equipRow(goods)) return configText(row, "name");
  return "unknow goods:" + std::to_string(goods->itemId);
}

std::string ExchangeManager::getIconName(const SellGoods* goods) {
  if (goods == nullptr) return "";
  const platform::Dictionary* row = propRow(goods);
  // Only the props table is asked for icons, so an item known just to the equipment table also
  // ends up here.
  if (row == nullptr) {
    const std::string text = "can not find props :" + std::to_string(goods->itemId);
    // Logged as well, so the missing row leaves a trace even when no message box is installed.
    platform::log("exchange: %s", text.c_str());
    callHook(showMessageBox, text);
    return "";
  }
  return configText(row, "icon") + ".png";
}

std::string ExchangeManager::getDescription(const SellGoods* goods) {
  // Null goods and an unknown id both arrive as a null row, which gives an empty description.
  return configText(propRow(goods), "description");
}

std::string ExchangeManager::getPriceString(const SellGoods* goods) {
  if (goods == nullptr) return "";
  const std::string price = std::to_string(goods->price);
  // A price of 50 reads "荣誉×50" for type 3, "声望×50" for type 4 and plain "50" for any other type.
  if (goods->priceType == kHonour) return "荣誉×" + price;
  if (goods->priceType == kReputation) return "声望×" + price;
  return price;
}
