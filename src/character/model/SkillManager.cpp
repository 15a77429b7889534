/*
 * Holds the player's meridians, learned and self-created kung-fu and two sets of grids, together
 * with the configuration tables that describe them. ProcessMsgData routes server messages: full
 * lists replace what is held, while single updates edit, add or delete records. Learned kung-fu
 * ids carry the level in their last digit, so a new level replaces the former one, whereas
 * self-created kung-fu are matched by their whole id. Lookups return pointers to the store's own
 * records, not copies.
 */
#include "character/model/SkillManager.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "platform/base/Log.h"
#include "core/MacroHelper.h"

StoreInstance<SkillManager> SkillManager::instance;
// Static, unlike the other tables: the constructor fills it and Release clears it. Its getters
// still check for an instance first, so they answer null without one.
platform::RefPtr<platform::Dictionary> SkillManager::KungFuConfig;

namespace {

// Drops the level digit: 1203 and 1209 both give 1200, and 1200 stays as it is.
int64_t baseId(int64_t id) { return id - id % 10; }

// Runs on a snapshot, so an action that changes the store does not disturb the walk.
template <class T>
void each(const std::vector<std::unique_ptr<T>>& list, const std::function<void(T*)>& action,
          const std::function<bool(const T*)>& filter) {
  // The snapshot holds bare pointers. An action may add records or delete the one it was given,
  // but must not delete one that is still to be visited.
  if (!action) return;
  for (T* record : collectRecords(list, filter)) action(record);
}

// Copies every field but the id.
void copyInto(SelfKungfuInfo& target, const SelfKungfuInfo& source) {
  // The field visitor would overwrite the id along with the rest, so it is set aside and put back
  // afterwards.
  const int32_t id = target.kungfuId;
  SelfKungfuInfo::visitFieldPairs(target, source, wire::Copier{});
  target.kungfuId = id;
}

}  // namespace

// The tables load in this order.
SkillManager::SkillManager() {
  KungFuConfig = loadConfigTable("Config/SkillsConfig.xml");
  m_compConfig = loadConfigTable("Config/SkillsCompConfig.xml");
  m_meridianRankConfig = loadConfigTable("Config/MeridianRankConfig.xml");
  m_meridianLevelConfig = loadConfigTable("Config/MeridianLevelConfig.xml");
  m_danTianConfig = loadConfigTable("Config/MeridianDanTianConfig.xml");
}

void SkillManager::init() {
  instance.create([] { return new SkillManager(); });
}

SkillManager* SkillManager::getInstance() { return instance.get(); }

// Clears the player's data only; the tables stay loaded for the next login. Record pointers
// obtained earlier are no longer valid after this.
void SkillManager::Reset() {
  SkillManager* self = getInstance();
  if (self == nullptr) return;
  self->m_meridians.clear();
  self->m_kungfus.clear();
  self->m_selfKungfus.clear();
  self->m_martialGrids.clear();
  self->m_riversGrids.clear();
}

void SkillManager::Release() {
  instance.destroy([](SkillManager* was) {
    // The other tables are members and go with the instance; this static one has to be dropped by
    // hand.
    if (was != nullptr) KungFuConfig.reset();
  });
}

void SkillManager::ProcessMsgData(Message* message) {
  SkillManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResJingMaiInfoMessage::_ID: {
      // Carries the changed meridians only; the others keep their beans.
      for (const auto& bean : static_cast<ResJingMaiInfoMessage*>(message)->meridians) {
        if (!bean) continue;
        // The subscript creates an empty entry for a meridian seen for the first time, which then
        // gets a new bean. A bean already held is edited in place, so pointers from
        // getMeridianInfo stay valid.
        auto& held = self->m_meridians[bean->meridian];
        if (!held) {
          held = std::make_unique<JingMaiDetailBean>();
          held->meridian = bean->meridian;
        }
        held->level = bean->level;
        held->grade = bean->grade;
        held->exp = bean->exp;
        held->bonus = bean->bonus;
      }
      break;
    }
    case ResKungfuBackMessage::_ID: {
      auto* back = static_cast<ResKungfuBackMessage*>(message);
      // This message carries the learned list and both grid sets, and all three are replaced
      // together. Self-created kung-fu arrive in a message of their own.
      updateKungFuDatas(back->kungfus);
      updateMartialGridDatas(back->sectGrids);
      updateRiversGridDatas(back->jianghuGrids);
      break;
    }
    case ResSelfKungfuBackMessage::_ID:
      updateSelfKungFuDatas(static_cast<ResSelfKungfuBackMessage*>(message)->selfKungfus);
      break;
    case ResUpKungfuInfoMessage::_ID: {
      const KungfuInfo* info = static_cast<ResUpKungfuInfoMessage*>(message)->info.get();
      if (info == nullptr) break;
      // A level-up arrives as a new id: addSkill drops the former level.
      if (getKungFuInfo(static_cast<int64_t>(info->kungfuId)) != nullptr) {
        updateSkill(info);
      } else {
        addSkill(info);
      }
      break;
    }
    case ResUpKungfuInfosMessage::_ID:
      // The batch only refreshes kung-fu already held: updateSkill returns null for an unknown id
      // and adds nothing.
      for (const auto& info : static_cast<ResUpKungfuInfosMessage*>(message)->infos) {
        if (info) updateSkill(info.get());
      }
      break;
    case ResUpSelfKungfuInfoMessage::_ID: {
      auto* up = static_cast<ResUpSelfKungfuInfoMessage*>(message);
      if (!up->info) break;
      // An id not yet held is added without looking at op. For a held one, op 3 deletes the record
      // and any other value copies the new fields over it.
      if (getSelfKungFuInfo(static_cast<int64_t>(up->info->kungfuId)) == nullptr) {
        self->m_selfKungfus.push_back(up->info->clone());
      } else if (up->op == 3) {
        deleteSelfSkill(up->info.get());
      } else {
        updateSelfSkill(up->info.get());
      }
      break;
    }
    case ResUpSelfKungfuInfosMessage::_ID:
      // As with the learned batch, an id that is not held is skipped and not added.
      for (const auto& info : static_cast<ResUpSelfKungfuInfosMessage*>(message)->infos) {
        if (info) updateSelfSkill(info.get());
      }
      break;
    case ResUpGridMessage::_ID: {
      auto* up = static_cast<ResUpGridMessage*>(message);
      if (!up->grid) break;
      // Only adding needs the page, to pick the list; an update finds its grid by id in either
      // list. Other op values are ignored.
      if (up->op == 1) {
        addSkillGrid(up->grid.get(), up->page);
      } else if (up->op == 2) {
        updateSkillGrid(up->grid.get());
      }
      break;
    }
    default: break;
  }
}

// ---- Tables ---------------------------------------------------------------------------------

platform::Dictionary* SkillManager::getBaseData(int id) {
  return getInstance() ? configRow(KungFuConfig, id) : nullptr;
}

platform::Dictionary* SkillManager::getKungFuConfig() { return getInstance() ? KungFuConfig.get() : nullptr; }

platform::Dictionary* SkillManager::getSkillCompData(int id) {
  SkillManager* self = getInstance();
  return self ? configRow(self->m_compConfig, id) : nullptr;
}

platform::Dictionary* SkillManager::getMeridianLevelBaseData(int level) {
  SkillManager* self = getInstance();
  return self ? configRow(self->m_meridianLevelConfig, level) : nullptr;
}

platform::Dictionary* SkillManager::getMeridianRankBaseData(int rank) {
  SkillManager* self = getInstance();
  return self ? configRow(self->m_meridianRankConfig, rank) : nullptr;
}

platform::Dictionary* SkillManager::getDanTianLevelBaseData(int level) {
  SkillManager* self = getInstance();
  return self ? configRow(self->m_danTianConfig, level) : nullptr;
}

std::string SkillManager::getMeridianRankName(int rank) {
  static const char* const kNames[] = {"一阶", "二阶", "三阶", "四阶", "五阶", "六阶", "七阶", "八阶",
                                       "九阶", "十阶", "十一阶", "十二阶", "十三阶", "十四阶", "十五阶"};
  constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // Names are indexed from rank 1: rank 1 gives the first and rank 15 the last. Anything outside
  // that range, such as 0 or 16, also gets the last name.
  if (rank < 1 || rank > kCount) return kNames[kCount - 1];
  return kNames[rank - 1];
}

std::string SkillManager::cutLevelSuffix(const std::string& name, int kungfuId) {
  // Counts UTF-8 bytes: in 剑法3级 the digit takes 1 and the last character 3, so cutting 4 of the 10
  // bytes leaves the 6 of 剑法. An id ending in 9 allows for a two-digit level, as in 剑法10级, where 5
  // of 11 bytes go.
  const size_t suffix = kungfuId % 10 == 9 ? 5 : 4;
  // A name with nothing in front of the suffix gives an empty text, and the subtraction below
  // cannot go under zero.
  if (name.size() <= suffix) return "";
  // For a name without the expected suffix, such as 剑法心经 with 12 bytes, cutting 4 gives 8, which
  // lies inside the third character. Stepping back to 6 leaves 剑法 and no broken character.
  size_t keep = name.size() - suffix;
  // Back off to the first byte of the character the cut falls into.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep);
}

std::string SkillManager::getNameWithoutLevel(int kungfuId) {
  platform::Dictionary* data = getBaseData(kungfuId);
  return data ? cutLevelSuffix(configText(data, "name"), kungfuId) : "";
}

// ---- Meridians ------------------------------------------------------------------------------

JingMaiDetailBean* SkillManager::getMeridianInfo(char type) {
  SkillManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // Whether plain char is signed depends on the platform; the cast makes the lookup key the same
  // on each.
  auto found = self->m_meridians.find(static_cast<int8_t>(type));
  return found == self->m_meridians.end() ? nullptr : found->second.get();
}

// Finds the lowest grade among meridians 1 to 4, stopping at the first one not held. With grades 3
// and 2 and no third meridian the answer is 2, and the fourth is not looked at.
int SkillManager::getMinJingMaiLevel() {
  int lowest = 1000;
  for (char type = 1; type <= 4; ++type) {
    const JingMaiDetailBean* bean = getMeridianInfo(type);
    if (bean == nullptr) break;
    lowest = std::min(lowest, static_cast<int>(bean->grade));
  }
  // Without the first meridian the loop ends at once with the starting 1000, so 1 is answered
  // instead.
  return getMeridianInfo(1) == nullptr ? 1 : lowest;
}

// ---- Learned kung-fu ------------------------------------------------------------------------

void SkillManager::foreach(const Action<KungfuInfo>& action, const Predicate<KungfuInfo>& filter) {
  if (SkillManager* self = getInstance()) each(self->m_kungfus, action, filter);
}

// The vector is the caller's, but the records stay in the store, so the pointers last only until a
// record is deleted or its list replaced.
std::vector<KungfuInfo*> SkillManager::getKungFuInfos(const Predicate<KungfuInfo>& filter) {
  SkillManager* self = getInstance();
  return self ? collectRecords(self->m_kungfus, filter) : std::vector<KungfuInfo*>{};
}

KungfuInfo* SkillManager::getKungFuInfo(const Predicate<KungfuInfo>& filter) {
  SkillManager* self = getInstance();
  return self ? firstRecord(self->m_kungfus, filter) : nullptr;
}

KungfuInfo* SkillManager::getKungFuInfo(int64_t id) {
  return getKungFuInfo([id](const KungfuInfo* info) { return info->kungfuId == id; });
}

void SkillManager::updateKungFuDatas(const KungfuList& list) {
  if (SkillManager* self = getInstance()) replaceWithClones(self->m_kungfus, list);
}

// Matches the whole id, level included, and copies only the proficiency and the category. Null
// means the kung-fu is not held, and nothing is added.
KungfuInfo* SkillManager::updateSkill(const KungfuInfo* info) {
  if (info == nullptr) return nullptr;
  KungfuInfo* held = getKungFuInfo(static_cast<int64_t>(info->kungfuId));
  if (held == nullptr) return nullptr;
  held->proficiency = info->proficiency;
  held->category = info->category;
  return held;
}

void SkillManager::addSkill(const KungfuInfo* info) {
  SkillManager* self = getInstance();
  if (self == nullptr || info == nullptr) return;
  // Removes every level of the same kung-fu first, so one level at most remains. With 1203 held,
  // adding 1204 deletes base 1200, which takes 1203 out, and then appends 1204.
  deleteSkill(static_cast<int>(baseId(info->kungfuId)));
  self->m_kungfus.push_back(info->clone());
}

// Expects an id ending in 0. Passing 1203 would remove nothing, because the records are compared
// by their base, 1200.
void SkillManager::deleteSkill(int base) {
  SkillManager* self = getInstance();
  if (self == nullptr) return;
  MacroHelper::VectorRemove(self->m_kungfus, [base](const auto& info) { return baseId(info->kungfuId) == base; });
}

// ---- Self-created kung-fu -------------------------------------------------------------------

void SkillManager::foreachSelf(const Action<SelfKungfuInfo>& action, const Predicate<SelfKungfuInfo>& filter) {
  if (SkillManager* self = getInstance()) each(self->m_selfKungfus, action, filter);
}

std::vector<SelfKungfuInfo*> SkillManager::getSelfKungFuInfos(const Predicate<SelfKungfuInfo>& filter) {
  SkillManager* self = getInstance();
  return self ? collectRecords(self->m_selfKungfus, filter) : std::vector<SelfKungfuInfo*>{};
}

SelfKungfuInfo* SkillManager::getSelfKungFuInfo(const Predicate<SelfKungfuInfo>& filter) {
  SkillManager* self = getInstance();
  return self ? firstRecord(self->m_selfKungfus, filter) : nullptr;
}

SelfKungfuInfo* SkillManager::getSelfKungFuInfo(int64_t id) {
  return getSelfKungFuInfo([id](const SelfKungfuInfo* info) { return info->kungfuId == id; });
}

void SkillManager::updateSelfKungFuDatas(const SelfKungfuList& list) {
  if (SkillManager* self = getInstance()) replaceWithClones(self->m_selfKungfus, list);
}

// Overwrites the held record in place, so pointers to it stay valid. The null result for an
// unknown id tells addSelfSkill to append.
SelfKungfuInfo* SkillManager::updateSelfSkill(const SelfKungfuInfo* info) {
  if (info == nullptr) return nullptr;
  SelfKungfuInfo* held = getSelfKungFuInfo(static_cast<int64_t>(info->kungfuId));
  if (held != nullptr) copyInto(*held, *info);
  return held;
}

void SkillManager::addSelfSkill(const SelfKungfuInfo* info) {
  SkillManager* self = getInstance();
  if (self == nullptr || info == nullptr) return;
  // Updating first keeps the id unique in the list; a clone is appended only when no record was
  // found.
  if (updateSelfSkill(info) == nullptr) self->m_selfKungfus.push_back(info->clone());
}

void SkillManager::deleteSelfSkill(const SelfKungfuInfo* info) {
  SkillManager* self = getInstance();
  if (self == nullptr || info == nullptr) return;
  // The id is copied out first, so info may point at the very record being removed. The whole id
  // has to match here, unlike in deleteSkill.
  const int32_t id = info->kungfuId;
  MacroHelper::VectorRemove(self->m_selfKungfus, [id](const auto& held) { return held->kungfuId == id; });
}

// ---- Grids ----------------------------------------------------------------------------------

void SkillManager::foreachMartialGrid(const Action<KungfuGrid>& action, const Predicate<KungfuGrid>& filter) {
  if (SkillManager* self = getInstance()) each(self->m_martialGrids, action, filter);
}

void SkillManager::foreachRiversGrid(const Action<KungfuGrid>& action, const Predicate<KungfuGrid>& filter) {
  if (SkillManager* self = getInstance()) each(self->m_riversGrids, action, filter);
}

std::vector<KungfuGrid*> SkillManager::getMartialGrids(const Predicate<KungfuGrid>& filter) {
  SkillManager* self = getInstance();
  return self ? collectRecords(self->m_martialGrids, filter) : std::vector<KungfuGrid*>{};
}

std::vector<KungfuGrid*> SkillManager::getRiversGrids(const Predicate<KungfuGrid>& filter) {
  SkillManager* self = getInstance();
  return self ? collectRecords(self->m_riversGrids, filter) : std::vector<KungfuGrid*>{};
}

KungfuGrid* SkillManager::getMartialGrid(const Predicate<KungfuGrid>& filter) {
  SkillManager* self = getInstance();
  return self ? firstRecord(self->m_martialGrids, filter) : nullptr;
}

KungfuGrid* SkillManager::getRiversGrid(const Predicate<KungfuGrid>& filter) {
  SkillManager* self = getInstance();
  return self ? firstRecord(self->m_riversGrids, filter) : nullptr;
}

KungfuGrid* SkillManager::getMartialGrid(int64_t gridId) {
  return getMartialGrid([gridId](const KungfuGrid* grid) { return grid->gridId == gridId; });
}

KungfuGrid* SkillManager::getRiversGrid(int64_t gridId) {
  return getRiversGrid([gridId](const KungfuGrid* grid) { return grid->gridId == gridId; });
}

void SkillManager::updateMartialGridDatas(const GridList& list) {
  if (SkillManager* self = getInstance()) replaceWithClones(self->m_martialGrids, list);
}

void SkillManager::updateRiversGridDatas(const GridList& list) {
  if (SkillManager* self = getInstance()) replaceWithClones(self->m_riversGrids, list);
}

// Kind 1 goes to the martial grids and any other value to the rivers grids. The grid is appended
// without a search for its id, so this is meant for new grids; updateSkillGrid changes existing
// ones.
void SkillManager::addSkillGrid(const KungfuGrid* grid, int kind) {
  SkillManager* self = getInstance();
  if (self == nullptr || grid == nullptr) return;
  (kind == 1 ? self->m_martialGrids : self->m_riversGrids).push_back(grid->clone());
}

void SkillManager::updateSkillGrid(const KungfuGrid* grid) {
  if (getInstance() == nullptr || grid == nullptr) return;
  // The martial grids are searched first, so if both lists held the same id, only the martial grid
  // would change.
  KungfuGrid* held = getMartialGrid(grid->gridId);
  if (held == nullptr) held = getRiversGrid(grid->gridId);
  // An unknown grid is logged and dropped, since this call has no page to tell which list it
  // belongs to.
  if (held == nullptr) {
    platform::log("can not find skill grid");
    return;
  }
  // Only the kung-fu worn in the grid is taken over; the other fields of the held record stay as
  // they were.
  held->skillId = grid->skillId;
}
