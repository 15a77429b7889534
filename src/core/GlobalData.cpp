/*
 * Holds the client's shared state: static login, server and screen values, plus one instance that
 * owns the configuration tables, the typed rows built from them and the player's session records.
 * getInstance builds the object with its stored settings only; init must follow, and it loads the
 * tables once and then has the battle views built. reset drops the session records but keeps the
 * tables, and marks the views for rebuilding by the next init. Battle, chat, marquee and tip code
 * is reached through the optional hooks of featureLinks, so this code works with any of them
 * unset.
 */
#include "core/GlobalData.h"

#include <algorithm>
#include <mutex>

#include "core/ConfigTable.h"
#include "core/GlobalSchedule.h"
#include "core/StoreInstance.h"
#include "core/Tool.h"
#include "platform/base/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/PropertyList.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/labels/TextMetrics.h"
#include "platform/engine/MessageBox.h"
#include "platform/sprites/ShaderProgram.h"


// ---- Process-wide state ------------------------------------------------------------------------

std::atomic<GlobalData*> GlobalData::instance{nullptr};
std::string GlobalData::AuthCode;
std::string GlobalData::OpenId;
std::string GlobalData::channelID;
std::string GlobalData::UserName;
std::string GlobalData::UserPass;
// -1 stands until the constructor reads the stored "ServerID", which falls back to -1 as well.
int32_t GlobalData::serverID = -1;
std::string GlobalData::serverName;
int16_t GlobalData::serverLv = 0;
int32_t GlobalData::serverType = 1;
int32_t GlobalData::ServerOpenedDay = 0;
// The list owns its entries. The destructor empties it, while reset leaves it alone, so the server
// list outlives a session.
std::vector<std::unique_ptr<Gate2ClientServerInfo>> GlobalData::GameServers;
int32_t GlobalData::ipFamily = 2;
int32_t GlobalData::Version_OpenTo = 111;
uint8_t GlobalData::iosindex = 255;
bool GlobalData::IsOldVersion = false;
bool GlobalData::IsPrePublish = false;
std::string GlobalData::showCopyrightPlatforms;
// A starting value only: the constructor replaces the width with that of the director's window.
// The height is not touched there.
int32_t GlobalData::ScreenWidth = 720;
int32_t GlobalData::ScreenHeight = 1280;
float GlobalData::ScaleY = 1.0f;
LoginStatus GlobalData::loginStatus = LOGIN_STATUS_NONE;
bool GlobalData::EnableHeart = false;
bool GlobalData::DisableMusic = false;
bool GlobalData::DisableSound = false;
bool GlobalData::HintNewSkill = false;
bool GlobalData::HintNewChatMsg = false;
bool GlobalData::TeamNew = false;
bool GlobalData::GangNew = false;
// reset clears the hint flags above but leaves this flag and the next one as they are.
bool GlobalData::IsAutoShowActivityed = false;
bool GlobalData::IsAutoShowPromotion = false;
// Static, yet loaded by loadTables and released by the destructor like the instance's own tables.
// It is null outside that span, which showMessage has to handle.
platform::Dictionary* GlobalData::MsgCodeConfig = nullptr;
std::vector<std::unique_ptr<AreaFightLog>> GlobalData::myFightLog;
int32_t GlobalData::xiulainBuffSid = 0;
int32_t GlobalData::xiulianBuffTime = 0;
int64_t GlobalData::m_LastPrivateChatPlayerID = 0;
std::string GlobalData::m_LastPrivateChatRoleName;

namespace {

// Used by getInstance for creating the instance. Code that reads `instance` directly, as
// featureOpenLevel does, takes no lock and has to expect null.
std::mutex g_instanceMutex;

constexpr int kChatCandidatesPerChannel = 12;
constexpr size_t kChatSwitchFlag = 5;  // the sixth hook flag
constexpr size_t kKeptFlag = 4;        // the fifth: the settings screen never changes it

// Counter number -> stored key name; there is no counter 9.
const std::pair<int32_t, const char*> kNewbieTipKeys[] = {
    {1, "OpenBattleToChallengeBossNum"},
    {2, "OpenMartialArtsNum"},
    {3, "OpenSmeltOfMainNum"},
    {4, "OpenSmeltOfBackpackNum"},
    {5, "ChallengeBossNum"},
    {6, "DefeatNum"},
    {7, "AutoFilterNum"},
    {8, "SmeltNum"},
    {10, "OpenBattleToQuickFightNum"},
    {11, "ShowQuickFightTip"},
    {12, "OpenBattleToSwitchEliteBossNum"},
    {13, "SwitchToElitBossNum"},
    {14, "ToLuckDrawNum"},
    {15, "ToSpringTurnDayunNum"},
    {16, "InLuckDrawNum"},
    {17, "InSpringTurnDayunNum"},
    {18, "OpenMainToTeamNum"},
    {19, "TeamNum"},
    {20, "OpenBackpackToSmeltNum"},
    {21, "SmeltInBackpackEquitUINum"},
    {22, "OpenMainToBrightSummitNum"},
    {23, "BrightSummitNum"},
};

// The order in which the counters are read back.
const int32_t kNewbieTipLoadOrder[] = {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 12, 13,
                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Valid UTF-8 is what the platform decodes without replacing anything: it encodes back to the
// same bytes.
bool isValidUtf8(const std::string& text) {
  // A stray byte such as ff decodes to a replacement character, which encodes to other bytes, so
  // the comparison at the end fails. Empty text counts as valid.
  std::string again;
  again.reserve(text.size());
  for (char32_t c : platform::decodeUtf8(text)) again += platform::encodeUtf8(c);
  return again == text;
}

// The account name as it goes into a stored key: itself when it is valid UTF-8 (so keys written
// by earlier versions are found again), else its bytes in hex, which any store accepts.
std::string accountKeySuffix(const std::string& account) {
  // The choice must stay stable: another suffix for the same account would make its stored
  // counters read as 0.
  if (isValidUtf8(account)) return account;
  static const char kHex[] = "0123456789abcdef";
  std::string out = "#hex:";
  // The bytes are taken as unsigned, since a negative char would give a negative index into kHex.
  // The bytes ff 41 become "#hex:ff41": ff gives 15 and 15, 41 gives 4 and 1.
  for (unsigned char c : account) {
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  }
  return out;
}

// One table, an empty one (already logged by the loader) when the file is missing or bad. The
// caller owns the one reference.
platform::Dictionary* loadTable(const char* file) {
  platform::RefPtr<platform::Dictionary> table = loadConfigTableOrEmpty(file);
  // The RefPtr gives up its own reference on return, so this extra one keeps the table alive and
  // is the one the caller must release.
  table->retain();
  return table.get();
}

void releaseTable(platform::Dictionary*& table) {
  // Takes the pointer by reference so that it can be nulled: a second release does nothing, and
  // later readers see "no table" instead of a freed one.
  if (table != nullptr) table->release();
  table = nullptr;
}

// Visits the rows of a table by their numeric ids; other entries are skipped with a log line.
template <typename Visit>
void forEachRow(const platform::Dictionary* table, const char* what, Visit visit) {
  // Kept in a local because the call below uses its c_str() while it runs.
  const std::string label = std::string("GlobalData: ") + what;
  // A key without a leading number still counts as a row if its value is a dictionary; it is
  // visited with id 0.
  forEachConfigRow(
      table, [&](const std::string& key, const platform::Dictionary* row) { visit(configKeyInt(key), row); },
      label.c_str());
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

GlobalData::FeatureLinks& GlobalData::featureLinks() {
  // A function-local static is built on first use, so hooks can be registered before GlobalData
  // exists, even during static initialisation. They also outlive the instance.
  static FeatureLinks links;
  return links;
}

GlobalData* GlobalData::getInstance() {
  return getOrCreateInstance(instance, g_instanceMutex, [] { return new GlobalData(); });
}

void GlobalData::destroyInstance() {
  // Deleting null does nothing, so this may be called when no instance was made. The next
  // getInstance starts a new object, whose tables need init again.
  GlobalData* current = instance.load(std::memory_order_acquire);
  delete current;  // the destructor clears `instance`
}

GlobalData::GlobalData() {
  // Paired with releaseMarquee in the destructor.
  if (featureLinks().createMarquee) featureLinks().createMarquee();

  m_FightBgName.clear();
  // Construction does not read the tables; this flag makes the first init load them.
  m_TablesLoaded = false;
  m_NeedInitData = false;
  m_IsNewActor = false;
  m_WulinState = 255;

  // The director must already know its window size when the instance is first created, because the
  // width is read only here.
  ScreenWidth = static_cast<int32_t>(platform::Director::getInstance()->getWinSize().width);

  // Ids from AttributeId.h: experience, fight power, silver and gold ingots (1 to 4), the four
  // aptitudes (38 to 41), prestige (49), honour (50), true qi (103) and tribute (136).
  m_TipAttributeIds = {1, 2, 3, 4, 38, 39, 40, 41, 49, 50, 103, 136};
  for (const auto& key : kNewbieTipKeys) m_NewbieTipKeys[key.first] = key.second;

  auto* settings = platform::KeyValueStore::getInstance();
  DisableMusic = settings->getBoolForKey("DisableMusic", false);
  DisableSound = settings->getBoolForKey("DisableSound", false);
  // This overwrites the static value, so a server id assigned before the instance exists is lost
  // unless it was also stored.
  serverID = settings->getIntegerForKey("ServerID", -1);

  // The language strings are plain text, not a scrambled table.
  m_LangMap = platform::getValueMapFromFile(std::string("lang/") + "zh-cn");
}

GlobalData::~GlobalData() {
  m_WorldMapInfos.clear();
  m_WorldMapBossInfos.clear();
  m_MineInfos.clear();
  m_MineBossInfos.clear();
  m_MonsterInfos.clear();
  m_ActivityAwards.clear();
  m_ActivityShopGoods.clear();

  GameServers.clear();

  // The views and the battle model go while the tables still exist. reset shares this step but
  // keeps the tables.
  deleteObjects();

  GlobalSchedule::stop();

  for (platform::Dictionary** table :
       {&m_EquipStrengConfig, &m_EquipStrengConsumptionConfig, &m_FeatureConfig, &m_GameCopyConfig,
        &m_MonsterConfig, &m_AttributeConfig, &m_ActorFirstNameConfig, &m_ActorLastNameConfig,
        &m_VipConfig, &m_UpgradeExpConfig, &m_SkillOpenLevelConfig, &m_RechargeConfig,
        &m_RechargeConfig2, &m_LevelUpGiftConfig, &m_MmChallengeConfig, &m_DragonConfig,
        &m_AnswerConfig, &m_KuangdongConfig, &m_MineRankConfig, &m_GemAndMeridiansConfig,
        &m_ActivityAwardsConfig, &m_ActivityShopConfig, &MsgCodeConfig}) {
    // The list holds addresses of the pointers, so that each one is nulled as well, including the
    // static MsgCodeConfig. A table added to loadTables needs an entry here too, or its reference
    // leaks.
    releaseTable(*table);
  }

  m_Notice.reset();

  if (featureLinks().releaseMarquee) featureLinks().releaseMarquee();
  Tool::Release();

  if (m_GrayProgram != nullptr) m_GrayProgram->release();
  m_GrayProgram = nullptr;

  // compare_exchange needs a variable for the expected value. `instance` is cleared only if it
  // still points to this object, so destroying one object never unregisters another.
  GlobalData* self = this;
  instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void GlobalData::init() {
  // Later calls never read the files again. They rebuild the views if reset ran since the last
  // build, and otherwise do nothing.
  if (m_TablesLoaded) {
    if (m_NeedInitData) {
      initData();
      m_NeedInitData = false;
    }
    return;
  }
  // Set before the work starts, so a nested call to init during loading does not start a second
  // load.
  m_TablesLoaded = true;
  loadTables();
  initData();
  // The views were just built: a reset that came before the first load asks for nothing more.
  m_NeedInitData = false;
}

// The order is a contract with `slots` in loadTables: the file at index i fills the slot at index
// i. Swapping two names here would put valid tables behind the wrong pointers without an error.
// The same list can be given to readConfigTables for reading ahead.
const std::vector<const char*>& GlobalData::tableFiles() {
  static const std::vector<const char*> files = {
      "Config/AttirbuteConfig.xml",
      "Config/GameCopy.xml",
      "Config/MonsterConfig.xml",
      "Config/ActorFirstNameConfig.xml",
      "Config/ActorLastNameConfig.xml",
      "Config/UpgradeExpConfig.xml",
      "Config/MsgCodeConfig.xml",
      "Config/SkillOpenLevelConfig.xml",
      "Config/EquipStrengConfig.xml",
      "Config/EquipStrengConsumptionConfig.xml",
      "Config/FeatureConfig.xml",
      "Config/VipConfig.xml",
      "Config/RechargeConfig.xml",
      "Config/RechargeConfig2.xml",
      "Config/LevelUpGiftConfig.xml",
      "Config/MmChallengeConfig.xml",
      "Config/DragonConfig.xml",
      "Config/AnswerConfig.xml",
      "Config/kuangdong.xml",
      "Config/MineRank.xml",
      "Config/GemAndMeridiansConfig.xml",
      "Config/ActivityAwardsConfig.xml",
      "Config/ActivityShopConfig.xml",
  };
  return files;
}

void GlobalData::loadTables() {
  // Index 0 pairs with AttirbuteConfig.xml and index 22 with ActivityShopConfig.xml; add or move
  // entries in both lists together.
  platform::Dictionary** const slots[] = {&m_AttributeConfig, &m_GameCopyConfig, &m_MonsterConfig, &m_ActorFirstNameConfig, &m_ActorLastNameConfig, &m_UpgradeExpConfig, &MsgCodeConfig, &m_SkillOpenLevelConfig, &m_EquipStrengConfig, &m_EquipStrengConsumptionConfig, &m_FeatureConfig, &m_VipConfig, &m_RechargeConfig, &m_RechargeConfig2, &m_LevelUpGiftConfig, &m_MmChallengeConfig, &m_DragonConfig, &m_AnswerConfig, &m_KuangdongConfig, &m_MineRankConfig, &m_GemAndMeridiansConfig, &m_ActivityAwardsConfig, &m_ActivityShopConfig};
  // This checks the number of slots, not the length of tableFiles or the order. The loop below
  // runs over the file list, so a file without a slot would index past the array.
  static_assert(sizeof(slots) / sizeof(slots[0]) == 23, "one slot per table file");
  const std::vector<const char*>& names = tableFiles();
  for (size_t i = 0; i < names.size(); ++i) {
    // Drops the reference to a table loaded earlier; on a null slot it does nothing.
    releaseTable(*slots[i]);
    *slots[i] = loadTable(names[i]);
  }

  Tool::getInstance();

  // The typed rows below copy their values out of the tables. They are emptied before being
  // filled, so rows from an earlier load cannot linger.
  m_LevelExp.clear();
  forEachRow(m_UpgradeExpConfig, "UpgradeExpConfig", [this](int32_t id, const platform::Dictionary* row) {
    // Read as 64 bits because configInt would cap the experience at 2147483647.
    m_LevelExp[id] = configInt64(row, "exp");
  });

  m_WorldMapInfos.clear();
  m_WorldMapBossInfos.clear();
  forEachRow(m_GameCopyConfig, "GameCopy", [this](int32_t id, const platform::Dictionary* row) {
    // A missing "type" column reads as 0, so such a row becomes a world map. Rows of types other
    // than 0 and 1 are skipped.
    const int32_t type = configInt(row, "type");
    if (type == 0) {
      auto info = std::make_unique<WorldMapInfo>();
      info->id = id;
      info->scean = configText(row, "scean");
      info->team = configInt(row, "team");
      info->explain = configText(row, "explain");
      info->opentime = configInt(row, "opentime");
      const int32_t team = info->team;
      // Maps are keyed by team, not by row id: row "12" with team 3 is stored under 3 and keeps 12
      // in its id. If two maps share a team, the one visited last replaces the other.
      m_WorldMapInfos[team] = std::move(info);
    } else if (type == 1) {
      auto info = std::make_unique<WorldMapBossInfo>();
      info->id = id;
      info->scean = configText(row, "scean");
      info->team = configInt(row, "team");
      // Bosses are keyed by row id, so several of them can share a team.
      m_WorldMapBossInfos[id] = std::move(info);
    }
  });

  m_MineInfos.clear();
  forEachRow(m_KuangdongConfig, "kuangdong", [this](int32_t id, const platform::Dictionary* row) {
    auto info = std::make_unique<MineInfo>();
    info->id = id;
    info->lv = configInt(row, "lv");
    info->team = configInt(row, "team");
    info->needlv = configInt(row, "needlv");
    for (size_t i = 0; i < info->monster.size(); ++i) {
      // Columns count from 1 and the array from 0: i = 0 reads "monster1" and i = 6 reads
      // "monster7". A missing column leaves 0.
      info->monster[i] = configInt(row, ("monster" + std::to_string(i + 1)).c_str());
    }
    m_MineInfos[id] = std::move(info);
  });

  m_MineBossInfos.clear();
  forEachRow(m_MineRankConfig, "MineRank", [this](int32_t id, const platform::Dictionary* row) {
    auto info = std::make_unique<MineBossInfo>();
    info->id = id;
    info->num = configText(row, "num");
    info->name = configText(row, "name");
    info->description = configText(row, "description");
    m_MineBossInfos[id] = std::move(info);
  });

  m_MonsterInfos.clear();
  forEachRow(m_MonsterConfig, "MonsterConfig", [this](int32_t id, const platform::Dictionary* row) {
    auto info = std::make_unique<MonsterInfo>();
    info->id = id;
    info->name = configText(row, "name");
    info->headid = configInt(row, "headid");
    info->lv = configInt(row, "lv");
    // Saturating reads: a value above 2147483647 is stored as 2147483647 and does not wrap to a
    // negative number.
    info->life = configInt(row, "life");
    info->mana = configInt(row, "mana");
    m_MonsterInfos[id] = std::move(info);
  });

  m_ActivityAwards.clear();
  forEachRow(m_ActivityAwardsConfig, "ActivityAwardsConfig", [this](int32_t id, const platform::Dictionary* row) {
    auto info = std::make_unique<ActivityAwardsInfo>();
    info->id = id;
    info->activity_id = configInt(row, "activity_id");
    info->money = configInt(row, "money");
    info->dollar = configInt(row, "dollar");
    for (size_t i = 0; i < info->items.size(); ++i) {
      // The four items use column suffixes 1 to 4, so items[0] comes from "item1", "name1",
      // "icon1" and "num1".
      const std::string n = std::to_string(i + 1);
      info->items[i].item = configText(row, ("item" + n).c_str());
      info->items[i].name = configText(row, ("name" + n).c_str());
      info->items[i].icon = configInt(row, ("icon" + n).c_str());
      info->items[i].num = configInt(row, ("num" + n).c_str());
    }
    info->number1 = configText(row, "number1");
    info->number2 = configText(row, "number2");
    info->number3 = configText(row, "number3");
    m_ActivityAwards.push_back(std::move(info));
  });
  // Rows arrive in the order of their text keys, where "10" comes before "2"; sorting by number
  // puts 2 first. Rows whose keys read as the same number, such as "7" and "07", are both kept, in
  // the order visited.
  std::stable_sort(m_ActivityAwards.begin(), m_ActivityAwards.end(),
                   [](const auto& a, const auto& b) { return a->id < b->id; });

  m_ActivityShopGoods.clear();
  forEachRow(m_ActivityShopConfig, "ActivityShopConfig", [this](int32_t id, const platform::Dictionary* row) {
    auto info = std::make_unique<ActivityShopInfo>();
    info->id = id;
    info->activity_id = configInt(row, "activity_id");
    info->name = configText(row, "name");
    info->icon = configInt(row, "icon");
    info->prop = configText(row, "prop");
    info->des = configText(row, "des");
    info->species1 = configInt(row, "species1");
    info->number1 = configInt(row, "number1");
    info->species2 = configInt(row, "species2");
    info->number2 = configInt(row, "number2");
    info->arg1 = configInt(row, "arg1");
    info->arg2 = configInt(row, "arg2");
    m_ActivityShopGoods.push_back(std::move(info));
  });
  // Sorted by number for the same reason as the awards. This list is a vector too, so rows with
  // equal ids do not replace each other.
  std::stable_sort(m_ActivityShopGoods.begin(), m_ActivityShopGoods.end(),
                   [](const auto& a, const auto& b) { return a->id < b->id; });

  // The grey shader: a copy brought by the resource updater wins over the packaged one, unless
  // it is empty or does not link; then the packaged one is used.
  auto* files = platform::FileUtils::getInstance();
  const std::string packaged = "Shader/gray.fsh";
  const std::string downloaded = files->getWritablePath() + "download/" + packaged;
  // Gives back the program of an earlier load. If neither candidate works below, the pointer stays
  // null, so users of the grey shader must check it.
  if (m_GrayProgram != nullptr) m_GrayProgram->release();
  m_GrayProgram = nullptr;
  for (const std::string* candidate : {&downloaded, &packaged}) {
    // Compares addresses to tell which candidate this is. Having no downloaded copy is normal, so
    // it is passed over without a log line; a missing packaged file is logged below.
    if (candidate == &downloaded && !files->isFileExist(downloaded)) continue;
    const std::string& shaderPath = *candidate;
    const std::string fullPath = files->fullPathForFilename(shaderPath);
    // A path that is not found and a file that cannot be read both end as empty text, which the
    // next step treats as no program.
    const std::string fragment = fullPath.empty() ? std::string() : files->getStringFromFile(fullPath).value_or("");
    platform::GLProgram* program =
        fragment.empty() ? nullptr
                         : platform::GLProgram::createWithByteArrays(platform::SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT,
                                                                     fragment.c_str());
    if (program == nullptr || !program->link()) {
      platform::log("GlobalData: no usable grey shader in %s", shaderPath.c_str());
      continue;
    }
    // Must follow a successful link, since a GL program has uniform locations only once it is
    // linked.
    program->updateUniforms();
    // The reference held by m_GrayProgram, matched by the release in the destructor or at the next
    // load.
    program->retain();
    m_GrayProgram = program;
    break;
  }
}

void GlobalData::initData() {
  // Cleared at each rebuild of the views, so a new-actor mark set before init does not survive it.
  m_IsNewActor = false;

  if (featureLinks().buildBattleViews) featureLinks().buildBattleViews();
}

// Frees what belongs to one session. Both reset and the destructor call it, and reset may have run
// before the destructor does, so the hooks used here must tolerate being called twice.
void GlobalData::deleteObjects() {
  m_OffLineResult.reset();
  m_FirstTeamArea.reset();
  m_MyTeamArea.reset();
  m_FirstSoloArea.reset();
  m_EverydayEquip.reset();
  m_GuaJiSetting.reset();

  m_SoloMatches.clear();
  myFightLog.clear();

  if (featureLinks().releaseBattleViews) featureLinks().releaseBattleViews();

  m_ChatCandidates.clear();

  // The battle model's destructor stops the battle thread and forgets the instance.
  if (featureLinks().destroyBattleModel) featureLinks().destroyBattleModel();
}

void GlobalData::reset() {
  // The session objects go first, then the flags. The tables, typed rows, language strings, server
  // choice and newbie-tip counts stay for the next login.
  deleteObjects();

  if (featureLinks().clearTipRefreshers) featureLinks().clearTipRefreshers();

  ServerOpenedDay = 0;
  // Assigned directly, so this change does not produce the log line that setLoginStatus writes.
  loginStatus = LOGIN_STATUS_NONE;
  IsPrePublish = false;
  EnableHeart = false;
  HintNewSkill = false;
  HintNewChatMsg = false;
  TeamNew = false;
  GangNew = false;

  m_FightBgName.clear();
  // Nothing is rebuilt here. The battle views stay released until the next init sees this mark.
  m_NeedInitData = true;
}

// ---- Stored settings and newbie-tip counters ---------------------------------------------------

std::string GlobalData::newbieTipKey(int32_t counter) {
  // The key is the counter's name followed directly by the account: counter 3 for account "abc"
  // gives "OpenSmeltOfMainNumabc". Accounts on one device therefore keep separate counts.
  return m_NewbieTipKeys[counter] + accountKeySuffix(UserName);
}

void GlobalData::loadNewbieTipInfo() {
  auto* settings = platform::KeyValueStore::getInstance();
  // UserName must be set before this runs, because it is part of each key. After a change of
  // account, load again, or the counts of the previous one stay in memory. Counters never stored
  // read as 0.
  for (int32_t counter : kNewbieTipLoadOrder) {
    m_NewbieTipCounts[counter] = settings->getIntegerForKey(newbieTipKey(counter), 0);
  }
}

void GlobalData::saveNewbieTipInfo(int32_t counter) {
  // Writes this one counter under the current UserName, so the counts in memory must belong to
  // that account.
  const int32_t value = m_NewbieTipCounts[counter];
  platform::KeyValueStore::getInstance()->setIntegerForKey(newbieTipKey(counter), value);
}

void GlobalData::updateSettings(const GuaJiSetBean* settings, bool replace) {
  // `replace` takes the given record whole; without it, the given values are merged into the kept
  // record. The argument is only read and stays with the caller.
  if (settings == nullptr) {
    platform::log("GlobalData::updateSettings: no settings");
    return;
  }
  GlobalData* self = getInstance();
  if (replace || self->m_GuaJiSetting == nullptr) {
    // Without a kept record (the screen saved before the server's settings came) the screen's
    // settings are kept whole.
    self->m_GuaJiSetting = settings->clone();
    // The copy just made already holds the screen's values, so there is nothing to merge. Only a
    // replacing record may go on to open the offline chat.
    if (!replace) return;
    if (self->m_GuaJiSetting->settings[kChatSwitchFlag] == 1 && featureLinks().showChatOffLine) {
      featureLinks().showChatOffLine();
    }
    return;
  }
  GuaJiSetBean& kept = *self->m_GuaJiSetting;
  for (size_t i = 0; i < kept.settings.size(); ++i) {
    // On a merge the fifth flag keeps its earlier value, whatever the given record holds there;
    // the other flags are overwritten.
    if (i != kKeptFlag) kept.settings[i] = settings->settings[i];
  }
  kept.inviteFightPower = settings->inviteFightPower;
}

void GlobalData::showMessage(int32_t code, std::function<void()> then) {
  const std::string key = std::to_string(code);
  // Without the table no text can be looked up, so the bare code is shown in a message box. With
  // the table loaded but no row for the code, nothing is shown.
  if (MsgCodeConfig == nullptr) {
    platform::messageBox("error code:" + key, "error code");
  } else if (platform::Dictionary* row = MsgCodeConfig->dictionaryForKey(key)) {
    const platform::String* content = row->valueForKey("content");
    if (content != nullptr && featureLinks().showNoticeTip) featureLinks().showNoticeTip(content->getString());
  }
  // Runs however the lookup ended, so a flow waiting on the message goes on even for an unknown
  // code. An empty std::function must be tested first, because calling it throws.
  if (then) then();
}

void GlobalData::setLoginStatus(LoginStatus status) {
  loginStatus = status;
  platform::log("setloginStatus:%d", static_cast<int>(status));
}

LoginStatus GlobalData::getLoginStatus() { return loginStatus; }

void GlobalData::startBuffTime() {
  if (featureLinks().startBuffCountdown) featureLinks().startBuffCountdown();
}

void GlobalData::stopBuffTime() {
  if (featureLinks().stopBuffCountdown) featureLinks().stopBuffCountdown();
}

// A count at or below 0 (the buff has run out, or the server sent no time left) ends the
// countdown, so it never falls past the smallest number.
void GlobalData::tickBuffTime() {
  // A count of 2 becomes 1 and the countdown goes on; a count of 1 becomes 0 and is stopped in the
  // same tick.
  if (xiulianBuffTime > 0) xiulianBuffTime -= 1;
  if (xiulianBuffTime <= 0) stopBuffTime();
}

void GlobalData::addChatPlayers(int32_t channel, int64_t playerId, const std::string& roleName, int32_t value1,
                                int32_t value2, int16_t value3) {
  // The first use of a channel creates its empty list.
  auto& partners = m_ChatCandidates[channel];
  for (const auto& partner : partners) {
    // A player already listed keeps the old place, name and values; the new ones are not taken
    // over.
    if (partner->playerId == playerId) return;
  }
  // The front is the oldest entry, as new ones go to the back. With 12 held, a new player pushes
  // out the first and the list stays at 12. The duplicate check comes earlier, so a repeated
  // player pushes nobody out.
  if (partners.size() >= static_cast<size_t>(kChatCandidatesPerChannel)) partners.erase(partners.begin());
  partners.push_back(std::make_unique<ChatCandidate>(playerId, roleName, value1, value2, value3));
}

std::string GlobalData::getLangString(const std::string& key) const {
  auto it = m_LangMap.find(key);
  // An unknown key gives empty text and, thanks to find, adds no entry to the map.
  return it == m_LangMap.end() ? std::string() : it->second.asString();
}
