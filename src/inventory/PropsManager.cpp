/*
 * Holds the player's prop stacks and the props table, and keeps the stacks in step with the
 * server's messages. ProcessMsgData is the way in: a full backpack replaces the list, while single
 * item messages add, change or remove one stack. Backpack and deletion messages also carry
 * equipment and tokens, which are passed on to their own managers. The static methods work on one
 * published instance, so init must come first; before it, lookups find nothing and changes are
 * dropped.
 */
#include "inventory/PropsManager.h"

#include "character/PlayerManager.h"
#include "inventory/EquipManager.h"
#include "inventory/TokenManager.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"
#include "protocol/PlayerMessages.h"

std::atomic<PropsManager*> PropsManager::s_instance{nullptr};
std::function<void(const std::string& text)> PropsManager::showTip;

namespace {

template <class T>
auto idIs(int64_t id) {
  // The id is captured by value, so the predicate stays valid after the caller's variable is gone.
  // One template serves props, equipment and tokens, as all three have an id.
  return [id](const T* record) { return record->id == id; };
}

}  // namespace

PropsManager::PropsManager() {
  platform::PlistReadOptions options;
  options.unscramble = true;
  m_propsConfig = platform::loadDictionaryFromFile("Config/PropsConfig.xml", options);
}

PropsManager::~PropsManager() = default;

// Two threads may both get past the first test and build an instance. The exchange lets one
// publish, and the loser deletes its own copy.
void PropsManager::init() {
  if (s_instance.load(std::memory_order_acquire) != nullptr) return;
  auto* made = new PropsManager();
  PropsManager* expected = nullptr;
  if (!s_instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) delete made;
}

PropsManager* PropsManager::getInstance() { return s_instance.load(std::memory_order_acquire); }

void PropsManager::Release() {
  if (getInstance() == nullptr) return;
  // Reset acts on the published instance, so it runs before the pointer is taken.
  Reset();
  delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void PropsManager::Reset() {
  if (PropsManager* self = getInstance()) self->m_props.clear();
}

// Null stands for no instance, no loaded table or no such row alike, so callers must test the
// result.
platform::Dictionary* PropsManager::getBaseData(int configId) {
  PropsManager* self = getInstance();
  return self && self->m_propsConfig ? self->m_propsConfig->dictionaryForKey(std::to_string(configId)) : nullptr;
}

// An empty predicate matches the first stack. The store keeps ownership: the pointer survives
// additions, since the records sit behind unique_ptr, but not a removal or a full refill.
ItemInfo* PropsManager::getItemInfo(const Predicate& predicate) {
  PropsManager* self = getInstance();
  if (self == nullptr) return nullptr;
  for (const auto& item : self->m_props)
    if (item && (!predicate || predicate(item.get()))) return item.get();
  return nullptr;
}

ItemInfo* PropsManager::getItemInfo(long long id) { return getItemInfo(idIs<ItemInfo>(id)); }

ItemInfo* PropsManager::getItemInfoByType(int configId) {
  return getItemInfo([configId](const ItemInfo* item) { return item->configId == configId; });
}

std::vector<ItemInfo*> PropsManager::getItemInfos(const Predicate& predicate) {
  std::vector<ItemInfo*> found;
  PropsManager* self = getInstance();
  if (self == nullptr) return found;
  for (const auto& item : self->m_props)
    if (item && (!predicate || predicate(item.get()))) found.push_back(item.get());
  return found;
}

// The matches are gathered before the first call, so an action may add stacks. It must not remove
// one that is still to be visited.
void PropsManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  for (ItemInfo* item : getItemInfos(filter)) action(item);
}

void PropsManager::tipGain(int configId, int64_t count) {
  platform::Dictionary* row = getBaseData(configId);
  if (row == nullptr) {
    platform::log("props: no row for prop %d, gain of %lld not shown", configId, static_cast<long long>(count));
    return;
  }
  // The name is table text: it is placed into the template, never used as one.
  if (showTip) showTip("获得" + row->valueForKey("name")->getString() + " " + std::to_string(count) + "个");
}

void PropsManager::add(const ItemInfo* item) {
  PropsManager* self = getInstance();
  if (self == nullptr || item == nullptr) return;
  // An id already held is updated in place, so add never makes a second entry for it, and the tip
  // then shows just the increase.
  if (getItemInfo(item->id) != nullptr) {
    updateProp(item);
    return;
  }
  tipGain(item->configId, item->count);
  self->m_props.push_back(item->clone());
}

void PropsManager::updateProp(const ItemInfo* item) {
  if (item == nullptr) return;
  ItemInfo* held = getItemInfo(item->id);
  if (held == nullptr) return;
  // The config id is set first because the tip takes its name from it, and the count last because
  // the gain is measured against the old one. Going from 3 to 10 reports 7; a drop is stored
  // without a tip.
  held->configId = item->configId;
  held->luck = item->luck;
  if (item->count > held->count) tipGain(held->configId, static_cast<int64_t>(item->count) - held->count);
  held->count = item->count;
}

// Sorts the stacks into removed and kept, both in their old order, and drops empty entries. With
// destroy the records die here and the result is empty; without it the caller becomes their owner.
// An empty predicate takes them all.
std::vector<std::unique_ptr<ItemInfo>> PropsManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<ItemInfo>> removed;
  PropsManager* self = getInstance();
  if (self == nullptr) return removed;
  std::vector<std::unique_ptr<ItemInfo>> kept;
  for (auto& item : self->m_props) {
    if (item && (!predicate || predicate(item.get()))) {
      removed.push_back(std::move(item));
    } else if (item) {
      kept.push_back(std::move(item));
    }
  }
  self->m_props = std::move(kept);
  if (destroy) removed.clear();
  return removed;
}

void PropsManager::updateProps(const std::vector<ItemInfo*>& items) {
  PropsManager* self = getInstance();
  if (self == nullptr) return;
  // A full refill replaces everything and shows no gain tips, so loading the backpack does not
  // announce each stack. The store keeps clones, and the caller's records stay its own.
  self->m_props.clear();
  for (const ItemInfo* item : items)
    if (item) self->m_props.push_back(item->clone());
}

// The kind picks the store: 1 equipment, 2 props, 3 tokens. Another kind deletes nothing, and only
// equipment touches the backpack hints, which are renewed after each id.
void PropsManager::deleteGoods(int8_t kind, const std::vector<int64_t>& ids) {
  if (kind == 1) {
    for (int64_t id : ids) {
      EquipManager::remove(idIs<EquipInfo>(id), true);
      // By the same rule as everywhere else: an unknown capacity never reads as full.
      EquipManager::refreshHintFull();
      EquipManager::setHintEnough(EquipManager::getBackpackCount() > 5);
    }
  } else if (kind == 2) {
    for (int64_t id : ids) remove(idIs<ItemInfo>(id), true);
  } else if (kind == 3) {
    for (int64_t id : ids) TokenManager::remove(idIs<TokenInfo>(id), true);
  }
}

void PropsManager::ProcessMsgData(Message* message) {
  if (getInstance() == nullptr || message == nullptr) return;
  const int32_t id = message->getId();
  if (id == ResItemInfoMessage::_ID) {
    auto* info = static_cast<ResItemInfoMessage*>(message);
    if (!info->item) return;
    // Any op other than 1 or 2 is an update, and an update for an id not held is ignored and not
    // added.
    if (info->op == 1) {
      add(info->item.get());
    } else if (info->op == 2) {
      remove(idIs<ItemInfo>(info->item->id), true);
    } else {
      updateProp(info->item.get());
    }
  } else if (id == ResDelGoodsMessage::_ID) {
    auto* del = static_cast<ResDelGoodsMessage*>(message);
    deleteGoods(del->kind, del->ids);
  } else if (id == ResPropUseNumMessage::_ID) {
    auto* uses = static_cast<ResPropUseNumMessage*>(message);
    if (uses->useNum) applyPropUse(*uses->useNum);
  } else if (id == ResBackpackItemMessage::_ID) {
    auto* pack = static_cast<ResBackpackItemMessage*>(message);
    EquipManager::setBagCount(pack->capacity);
    // The raw pointers are borrowed from the message, which must stay alive until the update calls
    // below return.
    std::vector<ItemInfo*> items;
    for (const auto& item : pack->items) items.push_back(item.get());
    updateProps(items);
    std::vector<EquipInfo*> equips;
    for (const auto& equip : pack->equips) equips.push_back(equip.get());
    EquipManager::updateEquips(equips, 0);
    std::vector<TokenInfo*> tokens;
    for (const auto& token : pack->tokens) tokens.push_back(token.get());
    TokenManager::updateTokens(tokens);
  }
}

void PropsManager::applyPropUse(const PropUseNum& uses) {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return;
  for (auto& held : player->itemUses) {
    if (held && held->itemId == uses.itemId) {
      // The server's figure replaces the old one and is not added to it. A prop with no entry yet
      // gets a clone of the record, so the message keeps its own.
      held->useCount = uses.useCount;
      return;
    }
  }
  player->itemUses.push_back(uses.clone());
}
