#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordIndex.h"
#include "core/StoreInstance.h"
#include "core/AttributeId.h"
#include "platform/data/Dictionary.h"
#include "protocol/CommonRecords.h"
#include "protocol/GangMessages.h"

class Message;

// The attribute whose value 0 means the player has left (or lost) the guild.
constexpr int16_t ATTR_GANG_ID = AttributeIds::GuildMember;

// The `job` of a guild member. Any value outside 2 to 4 is shown as a plain member.
enum class GangJob : int8_t { Member = 1, Elder = 2, DeputyMaster = 3, Master = 4 };

// "帮主", "副帮主", "长老", else "成员".
std::string gangJobTitle(int job);
// "gangZhu.png", "gangFu.png", "gangLao.png", else "" (plain members have no icon).
std::string gangJobIcon(int job);
// "一级帮派" to "九级帮派" for levels 1 to 9, else "".
std::string gangLevelName(int level);

// The player's guild as the server last described it (own record with members and log, the
// guild ranking, the guild-battle entries, the famous-sect sign-ups, reports and warehouse), the
// guild tables, and the flags the hub and the guild screens read. It never sends anything: its
// hook applies the guild messages and tells the screens through onRefresh and onRefresh1.
//
// Every operation is static and safe before `init` and after `Release` (finders answer null, 0 or
// empty). Main thread, except `init`, which runs on the data-loader thread.
class GangManager {
 public:
  // Creates the store once: loads the guild tables, the liveness keys and the three guild values
  // of "Config/LsDataConfig.xml". Later calls do nothing.
  static void init();
  // Null before init and after Release.
  static GangManager* getInstance();
  // Before every server login: drops the own guild and the five lists, and puts the account's
  // flags, scores, report id and copy ids back to their start values. Table values stay.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // The own guild, null while the player has none. Valid until the next message is dispatched.
  static GangBean* getMyGang();
  static MemberBean* getMember(int64_t playerId);
  // The first member holding that job; 0 when none or without a guild.
  static int64_t getMasterID();
  static int64_t getSecondMasterID();

  // Table rows, null when absent.
  static platform::Dictionary* getBaseLevelData(int level);
  static platform::Dictionary* getBaseLivenessData(int key);
  // The whole guild-shop table; null only before init.
  static platform::Dictionary* getStorageDatas();
  static platform::Dictionary* getStorageData(int id);

  // Snapshots of the lists; the records stay the store's and die when their list is replaced.
  static std::vector<GangRankBean*> getRankGangs();
  static std::vector<GangFightBean*> getGangBattles();
  static std::vector<MingMenMenberBean*> getMingmenMembers();
  // The same list by place (null members included), for a table that fills rows by index.
  static size_t getMingmenMemberCount();
  static MingMenMenberBean* getMingmenMember(size_t index);
  static std::vector<FightMMLog*> getMingmenFightLogs();
  static std::vector<MMProp*> getMingmenProps();

  // The battle of the first guild-battle entry of that round, else 0.
  static int64_t getBattleID(int8_t round);
  static FightMMLog* getOneMingmenFightLog(int64_t id);
  static MMProp* getOneMingmenProp(int propId);

  // Called after the own guild or its members changed, onRefresh first; empty when unset.
  static std::function<void()> onRefresh;
  static std::function<void()> onRefresh1;
  // Where the contribution and liveness tips of the player's own member record go (the shell
  // shows a floating tip in (230,205,153) for 1 s); empty shows nothing.
  static std::function<void(const std::string& text)> showTip;

  // Per account (put back by Reset).
  static bool SigupBattle;
  static int32_t BattleScore;
  // The week of the two-week guild-battle period as sent: 1 first, 2 second.
  static int8_t m_isFirstWeek;
  static bool SignupMingmen;
  static bool hasTodayMingmenFightLog;
  static int64_t TodayMingmenLogID;
  static int32_t m_todayCopyID;
  static int32_t m_tomorrowCopyID;
  static int32_t m_maxCopyTeam;
  // Seconds of the last recruit post accepted here; the guild scene spaces posts by it.
  static int32_t m_recruitTime;

  // From the tables (kept by Reset).
  static int32_t m_changeCost;
  static int32_t m_minFameSneakAttack;
  static int32_t m_recruitFameAdd;
  // Keys of the liveness table, ascending.
  static std::vector<int32_t> m_livenessKeys;

  GangManager(const GangManager&) = delete;
  GangManager& operator=(const GangManager&) = delete;

 private:
  GangManager();
  ~GangManager();

  static void refreshAll();
  static void resetAccountStatics();
  void clearRecords();
  // Copies the changed fields of `update` into `held`; tips only when `tips` is set.
  static void updateMember(MemberBean& held, const MemberBean& update, bool tips);
  void applyMemberMessage(const ResMyMemberMessage& message);
  void applyGangAttributes(const ResGangAttbutsMessage& message);
  void applyFightLogs(const ResFightMMLogMessage& message);

  friend class StoreInstance<GangManager>;

  static StoreInstance<GangManager> instance;

  std::unique_ptr<GangBean> m_myGang;
  // getMember(id) without a walk of the gang's members: the member list looks every row up by id.
  RecordIndex<int64_t, MemberBean> m_membersById{[](const MemberBean& member) { return member.playerId; }};
  std::vector<std::unique_ptr<GangRankBean>> m_rankGangs;
  std::vector<std::unique_ptr<GangFightBean>> m_gangBattles;
  std::vector<std::unique_ptr<MingMenMenberBean>> m_mingmenMembers;
  std::vector<std::unique_ptr<FightMMLog>> m_mingmenFightLogs;
  std::vector<std::unique_ptr<MMProp>> m_mingmenProps;
  platform::RefPtr<platform::Dictionary> m_levelConfig;
  platform::RefPtr<platform::Dictionary> m_storageConfig;
  platform::RefPtr<platform::Dictionary> m_livelyConfig;
};
