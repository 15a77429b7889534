/*
 * Keeps the backpack and worn lists in step with incoming messages and derives the equipment
 * badges from them. ProcessMsgData turns a message into add, update, remove or replace calls,
 * which copy the message's records into the store. Code that changes a list must also bring that
 * list's id index and the slot summary up to date, because lookups and scanUpgrades rely on them.
 * Adding and removing settle the flags first and call the hooks last, so a panel redrawn from a
 * hook reads current values.
 */
#include "inventory/model/EquipManager.h"

#include <algorithm>
#include <climits>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/TokenManager.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"

StoreInstance<EquipManager> EquipManager::s_instance;

bool EquipManager::HintFull = false;
bool EquipManager::HintNew = false;
bool EquipManager::HintEnough = false;
// Slots in ascending order, as scanUpgrades appends them from 1 to 10.
std::vector<int32_t> EquipManager::HintPosi;

EquipManager::Hook EquipManager::refreshTipBottom;
EquipManager::Hook EquipManager::refreshTipEquip;
EquipManager::Hook EquipManager::refreshTipBackEquip;
EquipManager::Hook EquipManager::showSmeltGuideUI;
EquipManager::Hook EquipManager::refreshTipMartialKongfu;
EquipManager::Hook EquipManager::refreshTipRiversKongfu;

// The tables are loaded here and nowhere else, which lets positionOf keep its answers for the life
// of the instance.
EquipManager::EquipManager() {
  // A missing or broken table is logged by the loader and leaves every lookup empty.
  m_equipConfig = loadConfigTable("Config/EquipConfig.xml");
  m_suitConfig = loadConfigTable("Config/SuitConfig.xml");
  m_anjinConfig = loadConfigTable("Config/AnjinConfig.xml");
}

EquipManager::~EquipManager() = default;

void EquipManager::init() {
  s_instance.create([] { return new EquipManager(); });
}

EquipManager* EquipManager::getInstance() { return s_instance.get(); }

void EquipManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  s_instance.destroyAfter([] { Reset(); });
}

void EquipManager::Reset() {
  EquipManager* self = getInstance();
  if (self == nullptr) return;
  self->m_backpackEquips.clear();
  self->m_wornEquips.clear();
  self->m_backpackById.invalidate();
  self->m_wornById.invalidate();
  // The old slot figures may stay, since the cleared flag makes the next scan rebuild them.
  // m_positions stays too: it depends on the table, not on the account.
  self->m_slotsValid = false;
  self->m_bagCount = 0;
  // The badges describe the account that logged out.
  HintFull = false;
  HintNew = false;
  HintEnough = false;
  HintPosi.clear();
}

platform::Dictionary* EquipManager::getBaseData(int configId) {
  EquipManager* self = getInstance();
  return self ? configRow(self->m_equipConfig, configId) : nullptr;
}

platform::Dictionary* EquipManager::getSuitBaseData(int key) {
  EquipManager* self = getInstance();
  return self ? configRow(self->m_suitConfig, key) : nullptr;
}

platform::Dictionary* EquipManager::getAnjinBaseData(int kind) {
  EquipManager* self = getInstance();
  return self ? configRow(self->m_anjinConfig, kind) : nullptr;
}

int EquipManager::getBagCount() {
  EquipManager* self = getInstance();
  return self ? self->m_bagCount : 0;
}

size_t EquipManager::getBackpackCount() {
  EquipManager* self = getInstance();
  return self ? self->m_backpackEquips.size() : 0;
}

void EquipManager::refreshHintFull() {
  EquipManager* self = getInstance();
  if (self == nullptr) return;
  // A capacity of 0 never reads as full. With a capacity of 50, 49 pieces give false and 50 give
  // true. The clamp keeps a negative count from turning into a huge size_t in the cast.
  HintFull = self->m_bagCount != 0 &&
             self->m_backpackEquips.size() >= static_cast<size_t>(std::max(self->m_bagCount, 0));
}

void EquipManager::setBagCount(int count) {
  EquipManager* self = getInstance();
  if (self == nullptr) return;
  self->m_bagCount = count;
  // Settled before the hooks, which may read it. The new capacity can lower the flag as well as
  // raise it.
  refreshHintFull();
  callHook(refreshTipBottom);
  callHook(refreshTipEquip);
}

std::string EquipManager::getPosiName(int position) {
  static const char* const kNames[] = {"头盔", "护腕", "鞋子", "武器", "灵物",
                                       "衣服", "项链", "腰带", "戒指", "令牌"};
  // Slots count from 1 and the array from 0, so slot 4 reads kNames[3]. The check keeps 0,
  // negatives and anything above 10 out of the array.
  if (position < 1 || position > 10) return "Unknow";
  return kNames[position - 1];
}

std::string EquipManager::getEquipPosiName(int configId) {
  return getPosiName(configInt(getBaseData(configId), "position"));
}

std::string EquipManager::getColorName(int type) {
  switch (type) {
    case 2: return "绿色";
    case 3: return "蓝色";
    case 4: return "紫色";
    case 5: return "橙色";
    default: return "白色";
  }
}

std::string EquipManager::getArtifactAttrName(int type) {
  switch (type) {
    case 22: return "攻击加成";
    case 24: return "气血加成";
    case 25: return "法力加成";
    case 31: return "金钱加成";
    case 32: return "经验加成";
    case 34: return "武器加伤";
    case 35: return "武器减伤";
    case 36: return "武功加伤";
    case 37: return "武功减伤";
    default: return std::string();
  }
}

// Offers the non-null pieces of the chosen lists to fn. A false from a backpack piece ends the
// whole call, so the worn list is not walked after it.
template <class Fn>
void EquipManager::visit(char store, Fn&& fn) const {
  // fn returns false to stop the walk. Read as signed: plain char is unsigned on ARM, where -1
  // would otherwise arrive as 255.
  const int which = static_cast<signed char>(store);
  if (which == 0 || which == -1) {
    for (const auto& equip : m_backpackEquips)
      if (equip && !fn(equip.get())) return;
  }
  if (which == 1 || which == -1) {
    for (const auto& equip : m_wornEquips)
      if (equip && !fn(equip.get())) return;
  }
}

EquipInfo* EquipManager::getEquipInfo(long long id, char store) {
  EquipManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // The order of visit(): the backpack before the worn pieces.
  const int which = static_cast<signed char>(store);
  if (which == 0 || which == -1) {
    // A backpack hit wins when both lists hold the id. A miss goes on to the worn list for -1,
    // while 0 ends in null.
    if (EquipInfo* found = self->m_backpackById.find(self->m_backpackEquips, id)) return found;
  }
  if (which == 1 || which == -1) return self->m_wornById.find(self->m_wornEquips, id);
  return nullptr;
}

EquipInfo* EquipManager::getEquipInfo(const Predicate& predicate, char store) {
  EquipInfo* found = nullptr;
  EquipManager* self = getInstance();
  if (self == nullptr) return found;
  self->visit(store, [&](EquipInfo* equip) {
    // For visit, true means go on, so a piece that fails the test returns true. An empty predicate
    // takes the first piece there is.
    if (predicate && !predicate(equip)) return true;
    found = equip;
    return false;
  });
  return found;
}

std::vector<EquipInfo*> EquipManager::getEquipInfos(const Predicate& predicate, char store) {
  std::vector<EquipInfo*> found;
  EquipManager* self = getInstance();
  if (self == nullptr) return found;
  self->visit(store, [&](EquipInfo* equip) {
    if (!predicate || predicate(equip)) found.push_back(equip);
    return true;
  });
  return found;
}

void EquipManager::foreach(const Action& action, const Predicate& filter, char store) {
  if (!action) return;
  // A snapshot, so an action that changes the store cannot break the walk.
  for (EquipInfo* equip : getEquipInfos(filter, store)) action(equip);
}

int EquipManager::getGemMaxLevel(const std::vector<EquipInfo*>& equips) {
  size_t pieces = 0;
  size_t gems = 0;
  int lowest = INT_MAX;
  for (const EquipInfo* equip : equips) {
    if (equip == nullptr) continue;
    ++pieces;
    for (const auto& hole : equip->holes) {
      if (!hole || hole->gemPropId == 0) continue;
      ++gems;
      // The level sits in the tens and hundreds digits of the id: 30125 / 10 is 3012, and 3012 %
      // 100 is 12.
      lowest = std::min(lowest, (hole->gemPropId / 10) % 100);
    }
  }
  // Past this check at least 36 gems were seen, so lowest can no longer be INT_MAX.
  if (pieces < 9 || gems <= 35) return 0;
  return lowest;
}

void EquipManager::addEquip(const EquipInfo* equip) {
  EquipManager* self = getInstance();
  if (self == nullptr || equip == nullptr) return;
  // Looks in the backpack alone. A known id becomes an update, so adding the same piece twice
  // leaves one entry.
  if (getEquipInfo(equip->id, 0) != nullptr) {
    updateEquip(equip);
  } else {
    self->m_backpackEquips.push_back(equip->clone());
    self->m_backpackById.appended(self->m_backpackEquips);
    // A stale summary is left alone, as the rebuild will count this piece anyway. A valid one
    // needs both steps: without the increment, scanUpgrades would see a size mismatch and rebuild
    // for nothing.
    if (self->m_slotsValid) {
      self->countPiece(self->m_backpackEquips.back().get());
      ++self->m_slotsPieces;
    }
  }
  refreshHintFull();
  // The sixth piece raises the flag. setHintEnough sees HintNew as it stood before this piece was
  // scanned, because updataNewEquip runs after it.
  setHintEnough(self->m_backpackEquips.size() > 5);
  updataNewEquip();
  callHook(refreshTipBottom);
  callHook(refreshTipEquip);
  callHook(refreshTipBackEquip);
}

void EquipManager::updateEquip(const EquipInfo* equip) {
  if (equip == nullptr) return;
  // An unknown id is dropped, not added, and passing the store's own record changes nothing. The
  // held record is overwritten in place, so pointers to it stay valid.
  EquipInfo* held = getEquipInfo(equip->id, -1);
  if (held == nullptr || held == equip) return;
  // Its score or its slot may change.
  getInstance()->m_slotsValid = false;
  // Every field, the four lists as fresh clones.
  EquipInfo::visitFieldPairs(*held, *equip, wire::Copier{});
}

std::vector<std::unique_ptr<EquipInfo>> EquipManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<EquipInfo>> removed;
  EquipManager* self = getInstance();
  // An empty predicate erases nothing, as in every store.
  if (self == nullptr || !predicate) return removed;
  auto& backpack = self->m_backpackEquips;
  // Matches are moved out and the rest slide down over the gaps in their old order. With A, B, C
  // and B matching, B goes to removed, C moves to index 1 and erase drops the tail. The predicate
  // must not add or remove backpack pieces, as that would upset the iterators.
  auto kept = backpack.begin();
  for (auto it = backpack.begin(); it != backpack.end(); ++it) {
    if (*it && predicate(it->get())) {
      // Done before the move, while the entry still owns the piece. uncountPiece may mark the
      // summary stale, and then later matches skip this block.
      if (self->m_slotsValid) {
        self->uncountPiece(it->get());
        --self->m_slotsPieces;
      }
      removed.push_back(std::move(*it));
    } else {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  backpack.erase(kept, backpack.end());
  self->m_backpackById.invalidate();
  // Recomputed, not cleared: a removal that took nothing leaves a full backpack full.
  refreshHintFull();
  updataNewEquip();
  callHook(refreshTipBottom);
  callHook(refreshTipEquip);
  callHook(refreshTipBackEquip);
  // Comes after the hooks, so the removed pieces are still alive while those run. With destroy set
  // the caller gets an empty vector, whatever was removed.
  if (destroy) removed.clear();
  return removed;
}

void EquipManager::updateEquips(const std::vector<EquipInfo*>& equips, char store) {
  EquipManager* self = getInstance();
  if (self == nullptr) return;
  // Here 1 selects the worn list and any other value, -1 included, replaces the backpack.
  const bool worn = static_cast<signed char>(store) == 1;
  auto& list = worn ? self->m_wornEquips : self->m_backpackEquips;
  platform::log(worn ? "equipManager update set weard Equips" : "equipManager update set Equips");
  // Cleared before the clones are made, so equips must not point at pieces of the list being
  // replaced: they would be destroyed before they are read.
  list.clear();
  for (const EquipInfo* equip : equips)
    if (equip) list.push_back(equip->clone());
  (worn ? self->m_wornById : self->m_backpackById).invalidate();
  self->m_slotsValid = false;
  // Neither flag depends on the worn pieces, so replacing the worn list leaves both alone.
  if (!worn) {
    refreshHintFull();
    setHintEnough(self->m_backpackEquips.size() > 5);
  }
  // This pass only raises HintNew; updataNewEquip and the worn panel clear it.
  HintPosi.clear();
  self->scanUpgrades(true);
  if (HintNew) {
    platform::log("equipManager update tip");
    callHook(refreshTipBottom);
    callHook(refreshTipEquip);
  }
}

void EquipManager::setHintEnough(bool enough) {
  if (getInstance() == nullptr) return;
  HintEnough = enough;
  // An upgrade hint takes precedence over the guide. The hook runs on every call that meets the
  // condition, not just when the flag changes.
  if (HintEnough && !HintNew) callHook(showSmeltGuideUI);
}

void EquipManager::updataNewEquip() {
  EquipManager* self = getInstance();
  if (self == nullptr) return;
  // Both are cleared first because scanUpgrades only adds to them: an old hint would otherwise
  // stay up and its slots would be listed twice.
  HintNew = false;
  HintPosi.clear();
  self->scanUpgrades(false);
}

int EquipManager::positionOf(const EquipInfo* equip) {
  auto it = m_positions.find(equip->configId);
  if (it == m_positions.end()) {
    // Whatever the lookup gives is stored, so a configId without a row is not searched for again
    // either.
    it = m_positions.emplace(equip->configId, configInt(configRow(m_equipConfig, equip->configId), "position")).first;
  }
  return it->second;
}

void EquipManager::countPiece(const EquipInfo* equip) {
  const int position = positionOf(equip);
  if (position < 1 || position > kSlots) return;
  Slot& slot = m_slots[position];
  // held is tested as well because best starts at 0, and a first piece scoring 0 or less must
  // still claim the slot. Scores of 50, 80 and 80 leave best at 80 and bestCount at 2.
  if (!slot.held || equip->score > slot.best) {
    slot.held = true;
    slot.best = equip->score;
    slot.bestCount = 1;
  } else if (equip->score == slot.best) {
    ++slot.bestCount;
  }
}

// With two pieces sharing the best score of 80, removing one leaves bestCount at 1 and the summary
// valid, and removing the other marks it stale. Removing a lower score changes nothing, as lower
// scores are not recorded.
void EquipManager::uncountPiece(const EquipInfo* equip) {
  const int position = positionOf(equip);
  if (position < 1 || position > kSlots) return;
  Slot& slot = m_slots[position];
  // Only the last piece of the best score changes the best; the next scan finds the new one.
  if (slot.held && equip->score == slot.best && --slot.bestCount <= 0) m_slotsValid = false;
}

void EquipManager::rebuildSlots() {
  for (Slot& slot : m_slots) slot = Slot();
  std::vector<int> wornPositions;
  for (const auto& equip : m_wornEquips) {
    if (!equip) continue;
    const int position = positionOf(equip.get());
    // Taken before the range check, so positions outside 1 to 10 count towards the logged figure
    // too.
    wornPositions.push_back(position);
    if (position < 1 || position > kSlots) continue;
    m_slots[position].worn = true;
    m_slots[position].wornScore = equip->score;
  }
  // Worn pieces are counted as well, so after a rebuild the best of a slot is never below its
  // wornScore.
  for (const auto* list : {&m_backpackEquips, &m_wornEquips}) {
    for (const auto& equip : *list)
      if (equip) countPiece(equip.get());
  }
  // std::unique drops only neighbouring repeats, hence the sort: 4, 1, 4 becomes 1, 4, 4 and
  // counts as 2.
  std::sort(wornPositions.begin(), wornPositions.end());
  m_wornPositionCount = static_cast<int>(std::unique(wornPositions.begin(), wornPositions.end()) - wornPositions.begin());
  m_slotsValid = true;
}

void EquipManager::scanUpgrades(bool logPasses) {
  // A list that changed without the store's knowing (its size differs) is counted again.
  if (!m_slotsValid || m_slotsPieces != m_backpackEquips.size() + m_wornEquips.size()) rebuildSlots();
  m_slotsPieces = m_backpackEquips.size() + m_wornEquips.size();
  for (int position = 1; position <= kSlots; ++position) {
    if (logPasses) platform::log("mapEquips size:%d,%d", m_wornPositionCount, position);
    // If slot 4 has a worn score of 120, a best of 150 appends 4 and a best of 120 does not. A
    // slot with nothing worn is reported as soon as any piece for it is held.
    const Slot& slot = m_slots[position];
    // A candidate exists when the best score of the slot beats the worn piece's.
    if (slot.held && (!slot.worn || slot.best > slot.wornScore)) {
      HintNew = true;
      HintPosi.push_back(position);
    }
  }
}

void EquipManager::ProcessMsgData(Message* message) {
  if (getInstance() == nullptr || message == nullptr) return;
  const int32_t id = message->getId();
  if (id == ResPlayerWearEquipMessage::_ID) {
    auto* wear = static_cast<ResPlayerWearEquipMessage*>(message);
    std::vector<EquipInfo*> equips;
    // Borrowed pointers: the message still owns the pieces, and updateEquips clones them and skips
    // nulls.
    for (const auto& equip : wear->equips) equips.push_back(equip.get());
    updateEquips(equips, 1);
  } else if (id == ResWearTokenMessage::_ID) {
    auto* wear = static_cast<ResWearTokenMessage*>(message);
    TokenManager::setWeardToken(wear->token.get());
  } else if (id == ResUpTokenMessage::_ID) {
    for (const auto& update : static_cast<ResUpTokenMessage*>(message)->updates) {
      if (!update || !update->token) continue;
      if (update->op == 1) {
        TokenManager::add(update->token.get());
      } else if (update->op == 3) {
        TokenManager::updateToken(update->token.get());
      }
    }
  } else if (id == ResUpEquiMessage::_ID) {
    auto* up = static_cast<ResUpEquiMessage*>(message);
    if (!up->equip) return;
    const int64_t equipId = up->equip->id;
    if (up->op == 1) {
      addEquip(up->equip.get());
    } else if (up->op == 2) {
      remove([equipId](const EquipInfo* equip) { return equip->id == equipId; }, true);
    } else {
      // Any other op counts as an update here, whereas the list message below accepts 3 alone.
      updateEquip(up->equip.get());
    }
  } else if (id == ResEquipListMessage::_ID) {
    // Entries are applied one after another, so a piece added by one can be changed by the next.
    // Each add or removal refreshes the badges and calls the hooks by itself.
    for (const auto& update : static_cast<ResEquipListMessage*>(message)->updates) {
      if (!update || !update->equip) continue;
      const int64_t equipId = update->equip->id;
      if (update->op == 1) {
        addEquip(update->equip.get());
      } else if (update->op == 2) {
        remove([equipId](const EquipInfo* equip) { return equip->id == equipId; }, true);
      } else if (update->op == 3) {
        updateEquip(update->equip.get());
      }
    }
  } else if (id == ResEverydayEquipMessage::_ID) {
    // The forge popup reads the offer from GlobalData; a store's hook never brings it into being.
    GlobalData* global = GlobalData::instance.load(std::memory_order_acquire);
    if (global == nullptr) {
      platform::log("forge offer dropped: no GlobalData yet");
      return;
    }
    // Stored as a clone, so the offer does not depend on how long the message lives.
    global->m_EverydayEquip = static_cast<ResEverydayEquipMessage*>(message)->clone();
  }
}
