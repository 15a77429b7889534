/*
 * Holds the player's props and splits the messages that concern several stores. ProcessMsgData
 * handles props itself and passes the equipment and token parts of a full backpack or a deletion
 * to EquipManager and TokenManager. Single gains run through add or updateProp, which announce
 * them by tipGain, while a full list goes through updateProps and bypasses both.
 */
#include "inventory/model/PropsManager.h"

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "character/model/PlayerManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/TokenManager.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"
#include "protocol/PlayerMessages.h"

StoreInstance<PropsManager> PropsManager::s_instance;
std::function<void(const std::string& text)> PropsManager::showTip;

namespace {

// Builds a test for any record type with an id, holding the id by value. It reads the record
// without a null check, so the walk has to skip empty entries first, as both remove here and
// EquipManager::remove do.
template <class T>
auto idIs(int64_t id) {
  return [id](const T* record) { return record->id == id; };
}

}  // namespace

PropsManager::PropsManager() {
  m_propsConfig = loadConfigTable("Config/PropsConfig.xml");
}

PropsManager::~PropsManager() = default;

void PropsManager::init() {
  s_instance.create([] { return new PropsManager(); });
}

PropsManager* PropsManager::getInstance() { return s_instance.get(); }

void PropsManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  s_instance.destroyAfter([] { Reset(); });
}

void PropsManager::Reset() {
  if (PropsManager* self = getInstance()) self->m_props.clear();
}

platform::Dictionary* PropsManager::getBaseData(int configId) {
  PropsManager* self = getInstance();
  return self ? configRow(self->m_propsConfig, configId) : nullptr;
}

ItemInfo* PropsManager::getItemInfo(const Predicate& predicate) {
  PropsManager* self = getInstance();
  return self ? firstRecord(self->m_props, predicate) : nullptr;
}

ItemInfo* PropsManager::getItemInfo(long long id) { return getItemInfo(idIs<ItemInfo>(id)); }

// Gives one record even when several share the configId; use getItemInfos to get them all.
ItemInfo* PropsManager::getItemInfoByType(int configId) {
  return getItemInfo([configId](const ItemInfo* item) { return item->configId == configId; });
}

std::vector<ItemInfo*> PropsManager::getItemInfos(const Predicate& predicate) {
  PropsManager* self = getInstance();
  return self ? collectRecords(self->m_props, predicate) : std::vector<ItemInfo*>{};
}

void PropsManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  for (ItemInfo* item : getItemInfos(filter)) action(item);
}

// A gain of 3 of a prop named X reads "获得X 3个". Without a table row there is no name to show, so
// the gain is logged instead; the prop itself is stored either way.
void PropsManager::tipGain(int configId, int64_t count) {
  platform::Dictionary* row = getBaseData(configId);
  if (row == nullptr) {
    platform::log("props: no row for prop %d, gain of %lld not shown", configId, static_cast<long long>(count));
    return;
  }
  // The name is table text: it is placed into the template, never used as one.
  callHook(showTip, "获得" + configText(row, "name") + " " + std::to_string(count) + "个");
}

void PropsManager::add(const ItemInfo* item) {
  PropsManager* self = getInstance();
  if (self == nullptr || item == nullptr) return;
  // An id already held becomes an update, so adding it again leaves one record and announces just
  // the increase.
  if (getItemInfo(item->id) != nullptr) {
    updateProp(item);
    return;
  }
  // The tip goes out before the record is stored, so a showTip handler does not find the new prop
  // in the list yet.
  tipGain(item->configId, item->count);
  self->m_props.push_back(item->clone());
}

void PropsManager::updateProp(const ItemInfo* item) {
  if (item == nullptr) return;
  ItemInfo* held = getItemInfo(item->id);
  if (held == nullptr) return;
  held->configId = item->configId;
  held->luck = item->luck;
  // Must come before the count is overwritten, as the gain is the difference: 5 held and 8
  // received announces 3, while 8 down to 5 announces nothing. Widening first keeps the
  // subtraction from overflowing an int. configId is already the new one, so the tip uses its
  // name.
  if (item->count > held->count) tipGain(held->configId, static_cast<int64_t>(item->count) - held->count);
  held->count = item->count;
}

std::vector<std::unique_ptr<ItemInfo>> PropsManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<ItemInfo>> removed;
  PropsManager* self = getInstance();
  // An empty predicate erases nothing, as in every store.
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<ItemInfo>> kept;
  // Each record is moved to one of two lists, and null entries drop out. The predicate must not
  // look into the store, since m_props is partly emptied during the walk.
  for (auto& item : self->m_props) {
    if (item && predicate(item.get())) {
      removed.push_back(std::move(item));
    } else if (item) {
      kept.push_back(std::move(item));
    }
  }
  self->m_props = std::move(kept);
  // With destroy set the result is empty whatever matched; otherwise the caller now owns the
  // removed records.
  if (destroy) removed.clear();
  return removed;
}

void PropsManager::updateProps(const std::vector<ItemInfo*>& items) {
  PropsManager* self = getInstance();
  if (self == nullptr) return;
  replaceWithClones(self->m_props, items);
}

void PropsManager::deleteGoods(int8_t kind, const std::vector<int64_t>& ids) {
  if (kind == 1) {
    for (int64_t id : ids) {
      EquipManager::remove(idIs<EquipInfo>(id), true);
      // By the same rule as everywhere else: an unknown capacity never reads as full.
      EquipManager::refreshHintFull();
      // EquipManager::remove leaves HintEnough alone, so it is worked out here from the count
      // after each deletion: going from 6 pieces to 5 lowers it.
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
    if (info->op == 1) {
      add(info->item.get());
    } else if (info->op == 2) {
      remove(idIs<ItemInfo>(info->item->id), true);
    } else {
      // Any op other than 1 and 2 lands here, and updateProp ignores an id that is not held.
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
    // The capacity goes first, so that updateEquips judges HintFull by the new value and not by
    // the one before this message.
    EquipManager::setBagCount(pack->capacity);
    // These vectors only borrow: the message keeps ownership of its records.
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
  // Overwriting a match keeps one counter per itemId. A new one goes to the end, which matters to
  // PillUseLimits, as its group count takes the first group pill in this list.
  for (auto& held : player->itemUses) {
    if (held && held->itemId == uses.itemId) {
      held->useCount = uses.useCount;
      return;
    }
  }
  player->itemUses.push_back(uses.clone());
}
