/*
 * Keeps the market's goods on sale and the state of the money tree, both fed by server messages.
 * The goods, their id index, the refresh cost and the config table belong to the single instance,
 * while the counters and timers are static. ProcessMsgData() updates the counters and
 * updateMarketSellData() replaces the goods. Whatever changes the goods list must also invalidate
 * the id index. Most calls do nothing or return an empty value while no instance exists.
 */
#include "shop/model/MarketManger.h"

#include <cstdint>
#include <cstdlib>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "core/Tool.h"
#include "character/model/PlayerManager.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"
#include "protocol/PlayerMessages.h"

namespace {

// Today's totals add as the server's 32-bit counters do: wrapping, never overflowing.
int32_t wrappingAdd(int32_t a, int32_t b) {
  // The sum is taken unsigned because signed overflow is undefined in C++; 2147483647 plus 1 comes
  // out as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

StoreInstance<MarketManger> MarketManger::instance;
int32_t MarketManger::m_clickNum = 0;
int32_t MarketManger::m_critClickNum = 0;
int32_t MarketManger::m_dollarClickNum = 0;
int32_t MarketManger::m_silverNum = 0;
int32_t MarketManger::m_dollarNum = 0;
int32_t MarketManger::m_getSilverNum = 0;
int32_t MarketManger::m_getDollarNum = 0;
int32_t MarketManger::m_GongXiangTimes = 0;
int32_t MarketManger::m_coolTime1 = 0;
int32_t MarketManger::m_coolTime2 = 0;
int32_t MarketManger::m_coolTime3 = 0;
int32_t MarketManger::m_clickTickDown = 0;
int8_t MarketManger::m_TributeType = 0;
int8_t MarketManger::m_ShengLi = 0;

MarketManger::MarketManger() {
  // Loaded once per instance; Reset() leaves the table in place.
  m_moneyTreeConfig = loadConfigTable("Config/MoneyTreeConfig.xml");
}

void MarketManger::init() {
  instance.create([] { return new MarketManger(); });
}

MarketManger* MarketManger::getInstance() { return instance.get(); }

void MarketManger::resetStatics() {
  m_clickNum = 0;
  m_critClickNum = 0;
  m_dollarClickNum = 0;
  m_silverNum = 0;
  m_dollarNum = 0;
  m_getSilverNum = 0;
  m_getDollarNum = 0;
  m_GongXiangTimes = 0;
  m_coolTime1 = 0;
  m_coolTime2 = 0;
  m_coolTime3 = 0;
  m_clickTickDown = 0;
  m_TributeType = 0;
  m_ShengLi = 0;
}

// Returns the store to its starting values but keeps the instance and its config. Without an
// instance it returns early, and the static counters are not cleared either.
void MarketManger::Reset() {
  MarketManger* self = getInstance();
  if (self == nullptr) return;
  self->m_goods.clear();
  // The index is looked up against m_goods, so it must not outlive the records it was built from.
  self->m_byItemId.invalidate();
  self->m_refreshCost = 0;
  resetStatics();
}

void MarketManger::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  instance.destroyAfter([] { Reset(); });
}

platform::Dictionary* MarketManger::getMoneyTreeData(int vipLevel) {
  MarketManger* self = getInstance();
  // Rows are numbered from 1 while VIP levels start at 0: VIP 0 reads row 1 and VIP 3 reads row 4.
  return self ? configRow(self->m_moneyTreeConfig, vipLevel + 1) : nullptr;
}

// Picks the entry for a 1-based type from the row's semicolon-separated "time" text. If that were
// "60;300;900", type 2 would take index 1 and give 300. On failure it logs, returns false and
// leaves seconds untouched, which the donation handler relies on.
bool MarketManger::periodSeconds(int8_t type, int32_t& seconds) const {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) {
    platform::log("market: no player for the offering period of type %d", type);
    return false;
  }
  platform::Dictionary* row = getMoneyTreeData(player->vipLevel);
  if (row == nullptr) {
    platform::log("market: no money-tree row for VIP %d", player->vipLevel);
    return false;
  }
  const std::vector<std::string> times = Tool::splistStr(configText(row, "time"), ";");
  const int index = type - 1;
  // The negative test has to come before the cast: type 0 gives index -1, which as a size_t would
  // be a huge number.
  if (index < 0 || static_cast<size_t>(index) >= times.size() || times[static_cast<size_t>(index)].empty()) {
    platform::log("market: no money-tree period for type %d at VIP %d", type, player->vipLevel);
    return false;
  }
  seconds = std::atoi(times[static_cast<size_t>(index)].c_str());
  return true;
}

// The message id decides the cast, so each case must name the class its id belongs to. Other ids
// are ignored.
void MarketManger::ProcessMsgData(Message* message) {
  MarketManger* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResMoneyTreeInfoMessage::_ID: {
      auto* info = static_cast<ResMoneyTreeInfoMessage*>(message);
      // This message carries whole values, which overwrite what was held. The first three times
      // are the cool-downs of kinds 1 to 3, the fourth the click countdown.
      m_getSilverNum = info->getSilverNum;
      m_getDollarNum = info->getDollarNum;
      m_GongXiangTimes = info->gongXiangTimes;
      m_coolTime1 = info->times[0];
      m_coolTime2 = info->times[1];
      m_coolTime3 = info->times[2];
      m_clickTickDown = info->times[3];
      break;
    }
    case ResResetDonateTimeMessage::_ID: {
      auto* reset = static_cast<ResResetDonateTimeMessage*>(message);
      // Only the timer of the given kind changes. For kind 2 the remaining count is also lowered
      // here, and the check above zero keeps it from going negative.
      if (reset->kind == 1) {
        m_coolTime1 = reset->coolTime;
      } else if (reset->kind == 2) {
        m_coolTime2 = reset->coolTime;
        // A cool-down starting means a free incense offering was used.
        if (reset->coolTime > 0 && m_GongXiangTimes > 0) --m_GongXiangTimes;
      } else if (reset->kind == 3) {
        m_coolTime3 = reset->coolTime;
      }
      break;
    }
    case ResDonateMessage::_ID: {
      auto* donate = static_cast<ResDonateMessage*>(message);
      m_TributeType = donate->kind;
      m_ShengLi = donate->critLevel;
      int32_t seconds = 0;
      // Without a table entry the countdown stays as it was.
      if (self->periodSeconds(donate->kind, seconds)) m_clickTickDown = seconds;
      break;
    }
    case ResMoneyTreeCheckMessage::_ID: {
      auto* check = static_cast<ResMoneyTreeCheckMessage*>(message);
      // These results are gains to add to the running totals, unlike the info message, which
      // replaces them.
      m_getSilverNum = wrappingAdd(m_getSilverNum, check->results[2]);
      m_getDollarNum = wrappingAdd(m_getDollarNum, check->results[3]);
      break;
    }
    default:
      break;
  }
}

// Takes over a whole new offer along with its refresh cost. Pointers obtained earlier from
// getSellGoods() should not be kept across this call.
void MarketManger::updateMarketSellData(const ResSellGoodsMessage* message) {
  MarketManger* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  replaceWithClones(self->m_goods, message->goods);
  self->m_byItemId.invalidate();
  self->m_refreshCost = message->refreshCost;
}

// Unlike Reset(), this keeps the refresh cost and the counters.
void MarketManger::clearSellGoods() {
  MarketManger* self = getInstance();
  if (self == nullptr) return;
  self->m_goods.clear();
  self->m_byItemId.invalidate();
}

void MarketManger::foreach(const Action& action) {
  if (!action) return;
  // Loops over a separate vector of pointers, so an action that removes its own record does not
  // upset the iteration.
  for (SellGoods* goods : getSellGoodses(nullptr)) action(goods);
}

SellGoods* MarketManger::getSellGoods(const Predicate& predicate) {
  MarketManger* self = getInstance();
  return self ? firstRecord(self->m_goods, predicate) : nullptr;
}

// Goes through the id index, whereas the predicate version above searches the list.
SellGoods* MarketManger::getSellGoods(int64_t itemId) {
  MarketManger* self = getInstance();
  return self ? self->m_byItemId.find(self->m_goods, itemId) : nullptr;
}

std::vector<SellGoods*> MarketManger::getSellGoodses(const Predicate& predicate) {
  MarketManger* self = getInstance();
  return self ? collectRecords(self->m_goods, predicate) : std::vector<SellGoods*>{};
}

// Matches by address, not by item id, and never reads through the pointer; one that is not in the
// list removes nothing. The second argument has no effect.
void MarketManger::RemoveSellGoods(SellGoods* goods, bool /*destroyErased*/) {
  MarketManger* self = getInstance();
  if (self == nullptr || goods == nullptr) return;
  auto& held = self->m_goods;
  for (auto it = held.begin(); it != held.end();) {
    if (it->get() == goods) {
      // erase() returns the next element, so the iterator advances only when nothing was removed.
      it = held.erase(it);
    } else {
      ++it;
    }
  }
  self->m_byItemId.invalidate();
}

int16_t MarketManger::getRefreshCost() {
  MarketManger* self = getInstance();
  return self ? self->m_refreshCost : 0;
}

void MarketManger::setRefreshCost(int16_t cost) {
  if (MarketManger* self = getInstance()) self->m_refreshCost = cost;
}

// Puts the currency's name before the amount: type 2 at price 500 gives "银两×500". An unknown type
// gives the bare number, and null goods an empty string.
std::string MarketManger::getPriceString(const SellGoods* goods) {
  if (goods == nullptr) return "";
  std::string text;
  switch (goods->priceType) {
    case 1: text = "元宝×"; break;
    case 2: text = "银两×"; break;
    case 3: text = "荣誉×"; break;
    case 4: text = "声望×"; break;
    default: break;
  }
  return text + std::to_string(goods->price);
}
