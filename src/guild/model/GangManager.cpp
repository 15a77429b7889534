/*
 * Keeps a client-side copy of the guild data by applying server messages to one store object, and
 * answers lookups from it. ProcessMsgData is the way in: it picks a case by message id, clones the
 * records it keeps and, for the guild info, member and guild attribute messages, ends in
 * refreshAll so that the screens redraw. The finders go through getInstance and give an empty
 * answer without a store. Flags and table values are statics and live apart from the store, so
 * they need their own reset. Whatever changes the member list must also invalidate m_membersById.
 */
#include "guild/model/GangManager.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "character/model/PlayerManager.h"
#include "platform/base/Log.h"
#include "protocol/BattleMessages.h"
#include "protocol/Message.h"
#include "protocol/PlayerMessages.h"
#include "core/MacroHelper.h"

StoreInstance<GangManager> GangManager::instance;

std::function<void()> GangManager::onRefresh;
std::function<void()> GangManager::onRefresh1;
std::function<void(const std::string& text)> GangManager::showTip;

bool GangManager::SigupBattle = false;
int32_t GangManager::BattleScore = 0;
int8_t GangManager::m_isFirstWeek = 1;
bool GangManager::SignupMingmen = false;
bool GangManager::hasTodayMingmenFightLog = false;
int64_t GangManager::TodayMingmenLogID = 0;
int32_t GangManager::m_todayCopyID = 0;
int32_t GangManager::m_tomorrowCopyID = 0;
int32_t GangManager::m_maxCopyTeam = 0;
int32_t GangManager::m_recruitTime = 0;
int32_t GangManager::m_changeCost = 0;
int32_t GangManager::m_minFameSneakAttack = 0;
int32_t GangManager::m_recruitFameAdd = 0;
std::vector<int32_t> GangManager::m_livenessKeys;

namespace {

// Guild totals add as the server's 32-bit counters do: wrapping, never overflowing.
int32_t wrappingAdd(int32_t a, int32_t b) {
  // The sum is made in unsigned arithmetic, where wrapping is defined; signed overflow would not
  // be. For example 2147483647 + 1 gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Without a current player nobody matches, so a member update then raises no tips.
bool isThePlayer(int64_t playerId) {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->playerId == playerId;
}

int64_t firstWithJob(const GangBean* gang, GangJob job) {
  if (gang == nullptr) return 0;
  // List order decides when several members hold the job, and null entries are skipped.
  for (const auto& member : gang->members)
    if (member && member->job == static_cast<int8_t>(job)) return member->playerId;
  return 0;
}

}  // namespace

std::string gangJobTitle(int job) {
  switch (job) {
    case static_cast<int>(GangJob::Master): return "帮主";
    case static_cast<int>(GangJob::DeputyMaster): return "副帮主";
    case static_cast<int>(GangJob::Elder): return "长老";
    default: return "成员";
  }
}

std::string gangJobIcon(int job) {
  switch (job) {
    case static_cast<int>(GangJob::Master): return "gangZhu.png";
    case static_cast<int>(GangJob::DeputyMaster): return "gangFu.png";
    case static_cast<int>(GangJob::Elder): return "gangLao.png";
    default: return "";
  }
}

std::string gangLevelName(int level) {
  static const char* const kNames[] = {"一级帮派", "二级帮派", "三级帮派", "四级帮派", "五级帮派",
                                       "六级帮派", "七级帮派", "八级帮派", "九级帮派"};
  // Guards the array below: level 1 reads place 0 and level 9 reads place 8, while 0 or 10 would
  // read outside it.
  if (level < 1 || level > 9) return "";
  return kNames[level - 1];
}

GangManager::GangManager()
    : m_levelConfig(loadConfigTable("Config/GangLevelConfig.xml")),
      // Handed out whole by getStorageDatas, so an empty table rather than none.
      m_storageConfig(loadConfigTableOrEmpty("Config/GangStorageConfig.xml")),
      m_livelyConfig(loadConfigTable("Config/GangLivelyConfig.xml")) {
  // The key list is static and outlives a store, so a newly built store starts it afresh instead
  // of appending to old keys.
  m_livenessKeys.clear();
  if (m_livelyConfig) {
    for (const auto& entry : *m_livelyConfig) m_livenessKeys.push_back(configKeyInt(entry.first));
  }
  // Sorting the converted numbers puts 20 before 100; as text, "100" would come first.
  std::sort(m_livenessKeys.begin(), m_livenessKeys.end());

  // Only row "8" is read, and the table is not kept.
  m_changeCost = 0;
  m_minFameSneakAttack = 0;
  m_recruitFameAdd = 0;
  // guildValues points into this table, so lsData has to stay in scope until the three values are
  // read.
  platform::RefPtr<platform::Dictionary> lsData = loadConfigTable("Config/LsDataConfig.xml");
  const platform::Dictionary* guildValues = configRow(lsData, 8);
  if (guildValues == nullptr) {
    platform::log("guild: Config/LsDataConfig.xml has no row 8; rename cost and fame limits are 0");
    return;
  }
  m_changeCost = configInt(guildValues, "data1");
  m_minFameSneakAttack = configInt(guildValues, "data2");
  m_recruitFameAdd = configInt(guildValues, "data3");
}

GangManager::~GangManager() = default;

void GangManager::init() {
  instance.create([] { return new GangManager(); });
}

GangManager* GangManager::getInstance() { return instance.get(); }

// Drops what came from the server and leaves the config tables loaded. The index is invalidated
// along with the guild, since it refers to the members that are freed here.
void GangManager::clearRecords() {
  m_myGang.reset();
  m_membersById.invalidate();
  m_rankGangs.clear();
  m_gangBattles.clear();
  m_mingmenMembers.clear();
  m_mingmenFightLogs.clear();
  m_mingmenProps.clear();
}

// Static, because Reset has to run it even when there is no store object.
void GangManager::resetAccountStatics() {
  SigupBattle = false;
  BattleScore = 0;
  m_isFirstWeek = 1;
  SignupMingmen = false;
  hasTodayMingmenFightLog = false;
  TodayMingmenLogID = 0;
  m_todayCopyID = 0;
  m_tomorrowCopyID = 0;
  m_maxCopyTeam = 0;
}

void GangManager::Reset() {
  // The flags belong to the account that logged out even when the store is not there.
  resetAccountStatics();
  GangManager* self = getInstance();
  if (self != nullptr) self->clearRecords();
}

void GangManager::Release() {
  // Unlike Reset, this puts the statics back only when a store was really there to destroy.
  instance.destroy([](GangManager* was) {
    if (was != nullptr) resetAccountStatics();
  });
}

void GangManager::refreshAll() {
  callHook(onRefresh);
  callHook(onRefresh1);
}

// The tips are differences between the held record and the update, so they must be worked out
// before the fields are overwritten. With 100 held and 130 sent the tip says +30; with 90 sent it
// says -40.
void GangManager::updateMember(MemberBean& held, const MemberBean& update, bool tips) {
  held.name = update.name;
  if (tips) {
    // 64-bit differences: two int32 values can be more than 2^31 apart.
    const int64_t contribution = static_cast<int64_t>(update.contribution) - held.contribution;
    if (contribution > 0) {
      callHook(showTip, "帮派贡献 +" + std::to_string(contribution));
    } else if (contribution < 0) {
      // The minus sign is in the text already, so the difference is negated to print its size: -40
      // becomes "-" and "40".
      callHook(showTip, "帮派贡献 -" + std::to_string(-contribution));
    }
    const int64_t liveness = static_cast<int64_t>(update.liveness) - held.liveness;
    // Only a gain in liveness is announced; a drop is stored silently.
    if (liveness > 0) callHook(showTip, "活跃度 +" + std::to_string(liveness));
  }
  held.contribution = update.contribution;
  held.level = update.level;
  held.fightPower = update.fightPower;
  held.job = update.job;
  held.liveness = update.liveness;
  held.livenessLevel = update.livenessLevel;
}

// Needs an own guild, which ProcessMsgData checks before the call. Op 1 adds or replaces a member
// and op 3 updates one already held; an op 3 for an unknown player, or another op, changes
// nothing.
void GangManager::applyMemberMessage(const ResMyMemberMessage& message) {
  if (!message.member) return;
  const MemberBean& update = *message.member;
  auto& members = m_myGang->members;
  // Both branches below may touch the list, and op 1 can free a record or move the vector's
  // storage, so the index is dropped first.
  m_membersById.invalidate();
  auto held = std::find_if(members.begin(), members.end(), [&](const std::unique_ptr<MemberBean>& m) {
    return m && m->playerId == update.playerId;
  });
  if (message.op == 1) {
    // A member the list already holds is refreshed in place rather than listed twice.
    if (held != members.end()) {
      *held = update.clone();
    } else {
      members.push_back(update.clone());
    }
  } else if (message.op == 3) {
    // Only the player's own changes are announced: the tips speak to the player.
    if (held != members.end()) updateMember(**held, update, isThePlayer(update.playerId));
  }
}

// The amount is a change to add, not a new value, and may be negative. The caller has already
// checked that m_myGang is set.
void GangManager::applyGangAttributes(const ResGangAttbutsMessage& message) {
  GangBean& gang = *m_myGang;
  switch (message.kind) {
    case 1:
      // Goes through unsigned types so that a negative amount wraps back to the right byte: level
      // 3 with amount -1 is 3 + 4294967295, which wraps to 2.
      gang.level = static_cast<int8_t>(static_cast<uint8_t>(gang.level) + static_cast<uint32_t>(message.amount));
      break;
    case 2:
      gang.value1 = wrappingAdd(gang.value1, message.amount);
      break;
    case 3:
      gang.banners = wrappingAdd(gang.banners, message.amount);
      break;
    default:
      break;
  }
}

void GangManager::applyFightLogs(const ResFightMMLogMessage& message) {
  replaceWithClones(m_mingmenFightLogs, message.logs);
  // Cleared before the scan, so a list without a report of today leaves false and 0. If several
  // are marked as today's, the last one gives the id.
  hasTodayMingmenFightLog = false;
  TodayMingmenLogID = 0;
  for (const auto& log : m_mingmenFightLogs) {
    if (log->today != 0) {
      hasTodayMingmenFightLog = true;
      TodayMingmenLogID = log->logId;
    }
  }
}

// The id alone selects the static_cast, so each case must cast to the class whose _ID it names.
// Records are cloned, so the store never keeps pointers into the message. Unknown ids are ignored.
void GangManager::ProcessMsgData(Message* message) {
  GangManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResGangInfoMessage::_ID: {
      const auto* info = static_cast<ResGangInfoMessage*>(message);
      // A message without a guild is a valid answer and clears the own guild; the screens are
      // refreshed in that case as well.
      self->m_myGang = info->gang ? info->gang->clone() : nullptr;
      self->m_membersById.invalidate();
      refreshAll();
      break;
    }
    case ResAttbuteUpMessage::_ID: {
      const auto* up = static_cast<ResAttbuteUpMessage*>(message);
      for (const auto& line : up->attributes) {
        // Only the value 0 matters here; any other value of this attribute leaves the held guild
        // as it is.
        if (line && line->attrId == ATTR_GANG_ID && line->value == 0) {
          self->m_myGang.reset();
          self->m_membersById.invalidate();
          break;
        }
      }
      break;
    }
    case ResGangShowValueMessage::_ID:
      // Fame arrives as the new total and is assigned, unlike the amounts in applyGangAttributes,
      // which are added.
      if (self->m_myGang) self->m_myGang->fame = static_cast<ResGangShowValueMessage*>(message)->fame;
      break;
    case ResGangFightInfosMessage::_ID: {
      const auto* fights = static_cast<ResGangFightInfosMessage*>(message);
      BattleScore = fights->score;
      // Only the value 1 counts as signed up.
      SigupBattle = fights->signedUp == 1;
      m_isFirstWeek = fights->weekFlag;
      // Frees the earlier entries, so pointers taken from getGangBattles before this message must
      // not be used afterwards.
      replaceWithClones(self->m_gangBattles, fights->fights);
      break;
    }
    case ResMyMemberMessage::_ID:
      // This check must come before the call, because applyMemberMessage uses m_myGang without
      // testing it.
      if (!self->m_myGang) break;
      self->applyMemberMessage(*static_cast<ResMyMemberMessage*>(message));
      refreshAll();
      break;
    case ResDelMemberMessage::_ID: {
      if (!self->m_myGang) break;
      const int64_t playerId = static_cast<ResDelMemberMessage*>(message)->playerId;
      MacroHelper::VectorRemove(self->m_myGang->members, [playerId](const std::unique_ptr<MemberBean>& m) {
        // Null entries are swept out together with the member who left.
        return !m || m->playerId == playerId;
      });
      self->m_membersById.invalidate();
      refreshAll();
      break;
    }
    case ResGangAttbutsMessage::_ID:
      if (!self->m_myGang) break;
      self->applyGangAttributes(*static_cast<ResGangAttbutsMessage*>(message));
      refreshAll();
      break;
    case ResGangRankListMessage::_ID:
      replaceWithClones(self->m_rankGangs, static_cast<ResGangRankListMessage*>(message)->ranks);
      break;
    case ResGangMapInfoMessage::_ID: {
      const auto* map = static_cast<ResGangMapInfoMessage*>(message);
      m_todayCopyID = map->todayCopyId;
      m_tomorrowCopyID = map->tomorrowCopyId;
      m_maxCopyTeam = map->maxCopyTeam;
      break;
    }
    case ResTomorrowAttackGangMapMessage::_ID:
      // Changes tomorrow's copy alone; today's id and the team limit stay as the map message set
      // them.
      m_tomorrowCopyID = static_cast<ResTomorrowAttackGangMapMessage*>(message)->copyId;
      break;
    case ResEnterListMessage::_ID: {
      const auto* list = static_cast<ResEnterListMessage*>(message);
      SignupMingmen = list->signedUp == 1;
      replaceWithClones(self->m_mingmenMembers, list->members);
      break;
    }
    case ResFightMMLogMessage::_ID:
      self->applyFightLogs(*static_cast<ResFightMMLogMessage*>(message));
      break;
    case ResMMWarehouseMessage::_ID:
      replaceWithClones(self->m_mingmenProps, static_cast<ResMMWarehouseMessage*>(message)->props);
      break;
    default:
      break;
  }
}

GangBean* GangManager::getMyGang() {
  GangManager* self = getInstance();
  return self ? self->m_myGang.get() : nullptr;
}

MemberBean* GangManager::getMember(int64_t playerId) {
  GangManager* self = getInstance();
  const GangBean* gang = getMyGang();
  // A guild that is not null also proves that self is not null, because getMyGang answers null
  // without a store.
  if (gang == nullptr) return nullptr;
  return self->m_membersById.find(gang->members, playerId);
}

size_t GangManager::getMingmenMemberCount() {
  GangManager* self = getInstance();
  return self ? self->m_mingmenMembers.size() : 0;
}

MingMenMenberBean* GangManager::getMingmenMember(size_t index) {
  GangManager* self = getInstance();
  // The index is unsigned, so a negative number passed by a caller turns into a huge one and is
  // refused here too.
  if (self == nullptr || index >= self->m_mingmenMembers.size()) return nullptr;
  return self->m_mingmenMembers[index].get();
}

int64_t GangManager::getMasterID() { return firstWithJob(getMyGang(), GangJob::Master); }

int64_t GangManager::getSecondMasterID() { return firstWithJob(getMyGang(), GangJob::DeputyMaster); }

platform::Dictionary* GangManager::getBaseLevelData(int level) {
  GangManager* self = getInstance();
  return self ? configRow(self->m_levelConfig, level) : nullptr;
}

platform::Dictionary* GangManager::getBaseLivenessData(int key) {
  GangManager* self = getInstance();
  return self ? configRow(self->m_livelyConfig, key) : nullptr;
}

platform::Dictionary* GangManager::getStorageDatas() {
  GangManager* self = getInstance();
  return self ? self->m_storageConfig.get() : nullptr;
}

platform::Dictionary* GangManager::getStorageData(int id) {
  GangManager* self = getInstance();
  return self ? configRow(self->m_storageConfig, id) : nullptr;
}

std::vector<GangRankBean*> GangManager::getRankGangs() {
  GangManager* self = getInstance();
  // The vector is a new one for the caller, but its pointers lead to the store's own records.
  return self ? recordPointers(self->m_rankGangs) : std::vector<GangRankBean*>{};
}

std::vector<GangFightBean*> GangManager::getGangBattles() {
  GangManager* self = getInstance();
  return self ? recordPointers(self->m_gangBattles) : std::vector<GangFightBean*>{};
}

std::vector<MingMenMenberBean*> GangManager::getMingmenMembers() {
  GangManager* self = getInstance();
  return self ? recordPointers(self->m_mingmenMembers) : std::vector<MingMenMenberBean*>{};
}

std::vector<FightMMLog*> GangManager::getMingmenFightLogs() {
  GangManager* self = getInstance();
  return self ? recordPointers(self->m_mingmenFightLogs) : std::vector<FightMMLog*>{};
}

std::vector<MMProp*> GangManager::getMingmenProps() {
  GangManager* self = getInstance();
  return self ? recordPointers(self->m_mingmenProps) : std::vector<MMProp*>{};
}

int64_t GangManager::getBattleID(int8_t round) {
  // Entries are tried in list order and the first match ends the search; without a store the list
  // is empty and the answer is 0.
  for (const GangFightBean* fight : getGangBattles())
    if (fight->slot == round) return fight->battleId;
  return 0;
}

FightMMLog* GangManager::getOneMingmenFightLog(int64_t id) {
  // The looped vector is temporary, but the log it points to belongs to the store, so the returned
  // pointer stays good after the loop.
  for (FightMMLog* log : getMingmenFightLogs())
    if (log->logId == id) return log;
  return nullptr;
}

MMProp* GangManager::getOneMingmenProp(int propId) {
  for (MMProp* prop : getMingmenProps())
    if (prop->itemId == propId) return prop;
  return nullptr;
}
