/*
 * Works out how many uses of a limited pill remain and whether qi still fits, from the player's
 * counters and attributes and the config tables. Nothing is stored between calls, so the answers
 * follow the counters that PropsManager::applyPropUse writes.
 */
#include "inventory/model/PillUseLimits.h"

#include <string>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"

namespace {

constexpr short kHeldQi = 103;
constexpr short kDantianLevel = 104;

bool inGroup(int configId) { return configId >= PillUseLimits::GROUP_FIRST && configId <= PillUseLimits::GROUP_LAST; }

// The player's counter of the first pill the test accepts, or null.
const PropUseNum* counter(const PlayerInfo* player, bool (*accepts)(int, int), int configId) {
  if (player == nullptr) return nullptr;
  for (const auto& use : player->itemUses) {
    if (use != nullptr && accepts(use->itemId, configId)) return use.get();
  }
  return nullptr;
}

bool same(int id, int configId) { return id == configId; }
// The second parameter is unused but required, as counter takes both tests through one function
// pointer type.
bool group(int id, int) { return inGroup(id); }

int64_t dailyMedicine(const PlayerInfo* player) {
  GlobalData* data = GlobalData::getInstance();
  if (player == nullptr || data == nullptr) return 0;
  return configInt64(configRow(data->m_VipConfig, player->vipLevel), "medicine");
}

}  // namespace

PillUseLimits::Uses PillUseLimits::uses(int effect, int configId) {
  Uses result;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const PropUseNum* own = counter(player, same, configId);
  if (effect == DAILY_PILL) {
    const int64_t medicine = dailyMedicine(player);
    // useCount is read as uses left, not uses spent.
    result.left = own != nullptr ? own->useCount : medicine;
    if (inGroup(configId)) {
      const PropUseNum* any = counter(player, group, configId);
      // With medicine at 3 and no counters, a group pill shows 13 while left is 3.
      result.shown = any != nullptr ? static_cast<int64_t>(any->useCount) : medicine + GROUP_BONUS;
    } else {
      result.shown = result.left;
    }
  } else if (effect == ATTRIBUTE_PILL) {
    result.left = own != nullptr ? own->useCount : configInt64(PropsManager::getBaseData(configId), "number1");
    result.shown = result.left;
  }
  return result;
}

bool PillUseLimits::overflows(int64_t held, int64_t capacity, int64_t qiPerPill, int64_t count) {
  // Filling up exactly is allowed: 900 held of 1000 takes 2 pills of 50, but a third makes 1050
  // and overflows.
  return capacity < held + count * qiPerPill;
}

int64_t PillUseLimits::heldQi() { return PlayerManager::getAttribute(kHeldQi); }

int64_t PillUseLimits::qiCapacity() {
  const int64_t level = PlayerManager::getAttribute(kDantianLevel);
  // Checked before the cast, which could otherwise narrow an out-of-range level onto another
  // level's row.
  if (level < INT32_MIN || level > INT32_MAX) return 0;
  return configInt64(SkillManager::getDanTianLevelBaseData(static_cast<int>(level)), "maxair");
}
