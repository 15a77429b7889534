#pragma once

// The client's one process-wide store: identity and server choice, login status, switches the
// server sends, screen metrics, red dots, hook settings, records kept for later screens, the
// newbie-tip counters stored per account, chat partners, the cultivation-buff countdown, and the
// configuration tables with their typed views. It holds no view: what a login shows (the marquee,
// the battle views) belongs to the features, which the shell links to its points of life.
//
// Main thread only, no lock; members are public and read and written by every feature. The
// application delegate creates the instance on the main thread at launch; the pointer is published
// atomically, so a store being created on the loader thread afterwards sees the finished object.
//
// [SECTION] Types: LoginStatus, ChatCandidate
// [SECTION] Process-wide (static) state
// [SECTION] Lifecycle, and the feature links the shell fills at launch
// [SECTION] Stored settings and newbie-tip counters
// [SECTION] Instance state, in the order the rest of the client relies on
// [SECTION] Formatted printing

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/TPrint.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Value.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BackpackMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ServerListMessages.h"

namespace platform {
class GLProgram;
}  // namespace platform

// ---- Types -------------------------------------------------------------------------------------

enum LoginStatus : int32_t {
  LOGIN_STATUS_NONE = 0,     // not logged in
  LOGIN_STATUS_SENT = 1,     // the quick login request went out
  LOGIN_STATUS_IN_GAME = 2,  // the player record has arrived
};

// A recent partner of a chat channel, offered by the private-chat picker. The values are the
// three that follow the sender id in a chat message (head, fight power, level).
struct ChatCandidate {
  ChatCandidate(int64_t playerId, std::string roleName, int32_t value1, int32_t value2, int16_t value3)
      : playerId(playerId), roleName(std::move(roleName)), value1(value1), value2(value2), value3(value3) {}

  int64_t playerId = 0;
  std::string roleName;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int16_t value3 = 0;
};

class GlobalData {
 public:
  // ---- Process-wide (static) state -------------------------------------------------------------

  static std::atomic<GlobalData*> instance;

  static std::string AuthCode;  // secret: never logged
  static std::string OpenId;
  static std::string channelID;
  static std::string UserName;  // the account; suffix of the per-account stored keys
  static std::string UserPass;  // secret: never logged
  static int32_t serverID;      // -1 when none
  static std::string serverName;
  static int16_t serverLv;
  static int32_t serverType;
  static int32_t ServerOpenedDay;
  static std::vector<std::unique_ptr<Gate2ClientServerInfo>> GameServers;
  static int32_t ipFamily;        // 2 IPv4, 10 IPv6
  static int32_t Version_OpenTo;  // features test its units or hundreds digit
  static uint8_t iosindex;        // feature switch bits, 255 = all on
  static bool IsOldVersion;
  static bool IsPrePublish;
  static std::string showCopyrightPlatforms;
  static int32_t ScreenWidth;
  static int32_t ScreenHeight;
  static float ScaleY;
  static LoginStatus loginStatus;
  static bool EnableHeart;
  static bool DisableMusic;
  static bool DisableSound;
  static bool HintNewSkill;
  static bool HintNewChatMsg;
  static bool TeamNew;
  static bool GangNew;
  static bool IsAutoShowActivityed;
  static bool IsAutoShowPromotion;
  static platform::Dictionary* MsgCodeConfig;  // retained; code -> row with "content"
  static std::vector<std::unique_ptr<AreaFightLog>> myFightLog;
  static int32_t xiulainBuffSid;
  static int32_t xiulianBuffTime;
  static int64_t m_LastPrivateChatPlayerID;
  static std::string m_LastPrivateChatRoleName;

  // ---- Lifecycle -------------------------------------------------------------------------------

  // A login's life reaches features that GlobalData sits below and knows none of (the marquee,
  // the two battle views with the battle model's log callbacks and the buff timer, the stores'
  // tip refreshers). The shell fills these links once at launch, before the first getInstance,
  // and GlobalData calls each at its fixed point of life; an empty link does nothing.
  struct FeatureLinks {
    std::function<void()> createMarquee;   // as the instance is made
    std::function<void()> releaseMarquee;  // as it goes
    // initData: the lower battle panel and the battle header (an earlier pair goes first), the
    // battle model's log callbacks and the buff timer node under the panel.
    std::function<void()> buildBattleViews;
    // deleteObjects: both views taken off their parents and released.
    std::function<void()> releaseBattleViews;
    // deleteObjects, last: the battle model stops its thread and goes.
    std::function<void()> destroyBattleModel;
    std::function<void()> clearTipRefreshers;                // reset
    std::function<void()> showChatOffLine;                   // the settings turned chat off
    std::function<void(const std::string&)> showNoticeTip;  // a result code's text
    // The one-second countdown of tickBuffTime, run by the battle panel (so it pauses while the
    // panel is off screen), and its end.
    std::function<void()> startBuffCountdown;
    std::function<void()> stopBuffCountdown;
  };
  static FeatureLinks& featureLinks();

  // Constructs the singleton on the first call (on the main thread: it builds the bulletin strip);
  // never null.
  static GlobalData* getInstance();
  // Destroys the singleton if there is one (application exit; tests between cases). Main thread.
  static void destroyInstance();

  // First call: loads the tables and builds the battle views. Later calls only rebuild the
  // views after a reset. Main thread.
  void init();
  // The battle views, the battle callbacks and the buff timer node (through the links).
  void initData();
  // Drops everything of the previous login before a new one.
  void reset();
  // The part of reset that frees objects; also run by the destructor.
  void deleteObjects();

  ~GlobalData();
  GlobalData(const GlobalData&) = delete;
  GlobalData& operator=(const GlobalData&) = delete;

  // Steps 2 to 11 of init: the 23 tables, the typed tables, the text tool and the grey shader.
  // Main thread (tables are read through the thread-safe loader).
  void loadTables();
  // The files loadTables reads, in its order (the data loader reads them ahead on its thread).
  static const std::vector<const char*>& tableFiles();

  // ---- Stored settings and newbie-tip counters -------------------------------------------------

  // Reads every counter of the current account (UserName) from the settings store.
  void loadNewbieTipInfo();
  // Writes one counter of the current account; the store is not flushed.
  void saveNewbieTipInfo(int32_t counter);
  // The settings-store key of a counter for an account: its key name followed by the account
  // name; an account name that is not valid UTF-8 is written as hex so the key is always valid.
  std::string newbieTipKey(int32_t counter);

  // Keeps the hook settings. `settings` stays the caller's.
  static void updateSettings(const GuaJiSetBean* settings, bool replace);

  // Shows the text of a server result code as a floating tip (a message box when the code table
  // is missing; nothing for a code without a row), then runs `then` when it holds a function.
  static void showMessage(int32_t code, std::function<void()> then);

  static void setLoginStatus(LoginStatus status);
  static LoginStatus getLoginStatus();

  // The one-second countdown of xiulianBuffTime, on the battle panel's timer node; nothing
  // without the panel. It stops once the count is at or below 0.
  static void startBuffTime();
  static void stopBuffTime();
  static void tickBuffTime();

  // Remembers a chat partner for a channel: at most 12 per channel, oldest first, no repeats.
  void addChatPlayers(int32_t channel, int64_t playerId, const std::string& roleName, int32_t value1,
                      int32_t value2, int16_t value3);

  // ---- Instance state --------------------------------------------------------------------------

  std::vector<int32_t> m_TipAttributeIds;
  bool m_TablesLoaded = false;
  bool m_NeedInitData = false;
  int64_t m_ServerTime = 0;  // seconds since 1970 from the last heartbeat answer
  std::unique_ptr<ResOffLineResultMessage> m_OffLineResult;
  std::unique_ptr<NoticeInfo> m_Notice;
  std::unique_ptr<TeamAreaBean> m_FirstTeamArea;
  std::unique_ptr<TeamAreaBean> m_MyTeamArea;
  std::unique_ptr<AreaBean> m_FirstSoloArea;
  std::vector<std::unique_ptr<AreaBean>> m_SoloMatches;
  std::unique_ptr<ResEverydayEquipMessage> m_EverydayEquip;
  std::unique_ptr<GuaJiSetBean> m_GuaJiSetting;
  uint8_t m_WulinState = 255;
  std::string m_FightBgName;

  // The retained configuration tables (null until init).
  platform::Dictionary* m_EquipStrengConfig = nullptr;
  platform::Dictionary* m_EquipStrengConsumptionConfig = nullptr;
  platform::Dictionary* m_FeatureConfig = nullptr;
  platform::Dictionary* m_GameCopyConfig = nullptr;
  platform::Dictionary* m_MonsterConfig = nullptr;
  platform::Dictionary* m_AttributeConfig = nullptr;
  platform::Dictionary* m_ActorFirstNameConfig = nullptr;
  platform::Dictionary* m_ActorLastNameConfig = nullptr;
  platform::Dictionary* m_VipConfig = nullptr;
  platform::Dictionary* m_UpgradeExpConfig = nullptr;
  platform::Dictionary* m_SkillOpenLevelConfig = nullptr;
  platform::Dictionary* m_RechargeConfig = nullptr;
  platform::Dictionary* m_RechargeConfig2 = nullptr;
  platform::Dictionary* m_LevelUpGiftConfig = nullptr;
  platform::Dictionary* m_MmChallengeConfig = nullptr;
  platform::Dictionary* m_DragonConfig = nullptr;
  platform::Dictionary* m_AnswerConfig = nullptr;
  platform::Dictionary* m_KuangdongConfig = nullptr;
  platform::Dictionary* m_MineRankConfig = nullptr;
  platform::Dictionary* m_GemAndMeridiansConfig = nullptr;
  platform::Dictionary* m_ActivityAwardsConfig = nullptr;
  platform::Dictionary* m_ActivityShopConfig = nullptr;
  std::map<int32_t, int64_t> m_LevelExp;  // level -> experience

  bool m_IsNewActor = false;
  std::map<int32_t, int32_t> m_NewbieTipCounts;
  std::map<int32_t, std::string> m_NewbieTipKeys;
  std::map<int32_t, std::vector<std::unique_ptr<ChatCandidate>>> m_ChatCandidates;
  platform::GLProgram* m_GrayProgram = nullptr;  // retained
  platform::ValueMap m_LangMap;
  std::map<int32_t, std::string> m_SevenLoginInfo;  // day -> "1" or "2"
  int32_t m_SevenPayDay = 0;
  int32_t m_TurnDayunScore = 0;  // today's lucky-wheel points, as the wheel page last heard them

  std::map<int32_t, std::unique_ptr<WorldMapInfo>> m_WorldMapInfos;  // by "team"
  std::map<int32_t, std::unique_ptr<WorldMapBossInfo>> m_WorldMapBossInfos;
  std::map<int32_t, std::unique_ptr<MineInfo>> m_MineInfos;
  std::map<int32_t, std::unique_ptr<MineBossInfo>> m_MineBossInfos;
  std::map<int32_t, std::unique_ptr<MonsterInfo>> m_MonsterInfos;
  std::vector<std::unique_ptr<ActivityAwardsInfo>> m_ActivityAwards;  // ascending by id
  std::vector<std::unique_ptr<ActivityShopInfo>> m_ActivityShopGoods;  // ascending by id

  // A language string; empty when the key is absent.
  std::string getLangString(const std::string& key) const;

  // ---- Formatted printing ----------------------------------------------------------------------

  // Formats into the caller's buffer and returns the number of characters written, the zero byte
  // not counted. With a char array the size is known and the text is cut to fit (on a character
  // boundary, logged); with a plain pointer the caller vouches for the size as it always did.
  // The format must be the client's own text, never a server or table text.
  template <typename Buffer, typename... Args>
  static int mySprintf(Buffer&& buffer, const char* format, const Args&... args) {
    using B = typename std::remove_reference<Buffer>::type;
    const std::array<tprint::Arg, sizeof...(Args)> argv{{tprint::Arg(args)...}};
    if constexpr (std::is_array<B>::value) {
      static_assert(std::is_same<typename std::remove_extent<B>::type, char>::value,
                    "mySprintf writes into a char buffer");
      return tprint::formatArgs(buffer, std::extent<B>::value, format, argv.data(), argv.size());
    } else {
      static_assert(std::is_same<typename std::decay<B>::type, char*>::value,
                    "mySprintf writes into a char buffer");
      return tprint::formatArgs(buffer, SIZE_MAX, format, argv.data(), argv.size());
    }
  }

 private:
  GlobalData();
};
