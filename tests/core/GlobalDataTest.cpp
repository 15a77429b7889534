/*
 * Drives the process-wide GlobalData store, and two small helpers beside it, through the AppTest
 * fixture. A test takes the singleton, changes its static or member state, and then looks at the
 * store, at the key-value storage behind it, or at the BattleViews pointers. The life cycle runs
 * from getInstance, which reads the stored settings, through init, which builds the views and
 * installs the battle callbacks, to reset or destroyInstance, which take them away again. Time
 * moves only when a test calls engine.advance, and the buff countdown also needs the battle panel
 * to be in the scene.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/AppTestFixture.h"
#include "battle/BattleViews.h"
#include "core/GlobalData.h"
#include "core/GlobalSchedule.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleSceneHeaderUI.h"
#include "hub/BulletinUI.h"
#include "hub/GameBattleUI.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "support/LogCapture.h"

namespace {

using app_test::AppTest;

// Counter id paired with the name its value is stored under. Id 9 is missing on purpose of the
// checks below: ids 1 to 23 without 9 make 22 entries. The spellings are part of the stored keys,
// so correcting a word such as "SwitchToElitBossNum" here would look up a key that is never
// written.
const std::vector<std::pair<int32_t, std::string>> kCounterKeys = {
    {1, "OpenBattleToChallengeBossNum"}, {2, "OpenMartialArtsNum"},
    {3, "OpenSmeltOfMainNum"},           {4, "OpenSmeltOfBackpackNum"},
    {5, "ChallengeBossNum"},             {6, "DefeatNum"},
    {7, "AutoFilterNum"},                {8, "SmeltNum"},
    {10, "OpenBattleToQuickFightNum"},   {11, "ShowQuickFightTip"},
    {12, "OpenBattleToSwitchEliteBossNum"}, {13, "SwitchToElitBossNum"},
    {14, "ToLuckDrawNum"},               {15, "ToSpringTurnDayunNum"},
    {16, "InLuckDrawNum"},               {17, "InSpringTurnDayunNum"},
    {18, "OpenMainToTeamNum"},           {19, "TeamNum"},
    {20, "OpenBackpackToSmeltNum"},      {21, "SmeltInBackpackEquitUINum"},
    {22, "OpenMainToBrightSummitNum"},   {23, "BrightSummitNum"},
};

// Asks for the instance on each call instead of keeping a pointer, because a test below destroys
// the store midway.
platform::KeyValueStore* settings() { return platform::KeyValueStore::getInstance(); }

using GlobalDataTest = AppTest;

// With nothing stored, the switches are off, the server id is -1 rather than 0, and each counter
// loads as 0.
TEST_F(GlobalDataTest, FirstRunWithAnEmptyStore) {
  GlobalData::UserName = "alice";
  GlobalData* data = GlobalData::getInstance();
  EXPECT_EQ(data, GlobalData::getInstance());
  EXPECT_FALSE(GlobalData::DisableMusic);
  EXPECT_FALSE(GlobalData::DisableSound);
  EXPECT_EQ(-1, GlobalData::serverID);
  EXPECT_EQ(720, GlobalData::ScreenWidth);
  EXPECT_EQ(255, data->m_WulinState);
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 38, 39, 40, 41, 49, 50, 103, 136}), data->m_TipAttributeIds);
  data->loadNewbieTipInfo();
  // The size is checked before the loop below, since operator[] would insert a missing id with
  // value 0 and hide the gap.
  EXPECT_EQ(22u, data->m_NewbieTipCounts.size());
  for (const auto& counter : kCounterKeys) EXPECT_EQ(0, data->m_NewbieTipCounts[counter.first]);
  // count is used here because reading id 9 with operator[] would itself create the entry.
  EXPECT_EQ(0u, data->m_NewbieTipCounts.count(9));
}

TEST_F(GlobalDataTest, ConstructorReadsStoredSettings) {
  // These values go in before the first getInstance, as they are picked up when the store is
  // constructed. DisableSound is left unset to show that the two switches are read from separate
  // keys.
  settings()->setBoolForKey("DisableMusic", true);
  settings()->setIntegerForKey("ServerID", 7);
  GlobalData::getInstance();
  EXPECT_TRUE(GlobalData::DisableMusic);
  EXPECT_FALSE(GlobalData::DisableSound);
  EXPECT_EQ(7, GlobalData::serverID);
}

TEST_F(GlobalDataTest, CountersAreStoredPerAccount) {
  GlobalData* data = GlobalData::getInstance();
  GlobalData::UserName = "alice";
  for (const auto& counter : kCounterKeys) {
    // Each counter gets its own value, for example 117 for id 17, so two ids sharing one key would
    // overwrite each other and be noticed.
    data->m_NewbieTipCounts[counter.first] = 100 + counter.first;
    data->saveNewbieTipInfo(counter.first);
  }
  // Each counter lives under its key name followed directly by the account name.
  for (const auto& counter : kCounterKeys) {
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(100 + counter.first, settings()->getIntegerForKey(counter.second + "alice", -1)) << counter.second;
  }

  // Nothing is stored for this account, so the load has to overwrite the values still in memory
  // with 0 instead of leaving the previous account's counts.
  GlobalData::UserName = "bob";
  data->loadNewbieTipInfo();
  for (const auto& counter : kCounterKeys) EXPECT_EQ(0, data->m_NewbieTipCounts[counter.first]);

  GlobalData::UserName = "alice";
  data->loadNewbieTipInfo();
  for (const auto& counter : kCounterKeys) EXPECT_EQ(100 + counter.first, data->m_NewbieTipCounts[counter.first]);
}

TEST_F(GlobalDataTest, CounterSeventeenRoundTrip) {
  GlobalData* data = GlobalData::getInstance();
  GlobalData::UserName = "张三";
  data->m_NewbieTipCounts[17] = 1;
  data->saveNewbieTipInfo(17);
  // Clearing the value in memory proves that the 1 read back comes from storage.
  data->m_NewbieTipCounts[17] = 0;
  data->loadNewbieTipInfo();
  EXPECT_EQ(1, data->m_NewbieTipCounts[17]);
  EXPECT_EQ(1, settings()->getIntegerForKey("InSpringTurnDayunNum张三"));
  GlobalData::UserName = "李四";
  data->loadNewbieTipInfo();
  EXPECT_EQ(0, data->m_NewbieTipCounts[17]);
}

// A name that is not valid UTF-8 goes into the key as "#hex:" and the two-digit hex of its bytes,
// the readable ones included: 'x', 0xff, 0xfe become 78fffe.
TEST_F(GlobalDataTest, AccountNamesThatAreNotUtf8StillGetTheirOwnKeys) {
  testing_support::LogCapture logs;
  GlobalData* data = GlobalData::getInstance();
  GlobalData::UserName = std::string("x\xff\xfe", 3);
  data->m_NewbieTipCounts[19] = 1;
  data->saveNewbieTipInfo(19);
  EXPECT_EQ("TeamNum#hex:78fffe", data->newbieTipKey(19));
  EXPECT_EQ(1, settings()->getIntegerForKey("TeamNum#hex:78fffe"));
  // This name differs from the first in its last byte only. Replacing invalid bytes with a common
  // placeholder would give both names the same key, and the count of 1 would show up here.
  GlobalData::UserName = std::string("x\xff\xfd", 3);
  data->loadNewbieTipInfo();
  EXPECT_EQ(0, data->m_NewbieTipCounts[19]);
  GlobalData::UserName = std::string("x\xff\xfe", 3);
  data->loadNewbieTipInfo();
  EXPECT_EQ(1, data->m_NewbieTipCounts[19]);
  // The hex form is plain ASCII, so the storage has no reason to complain about the key.
  EXPECT_FALSE(logs.contains("not valid UTF-8"));
  // Names with spaces, quotes and control characters are keys like any other.
  GlobalData::UserName = "a \"b\"\n\t\\";
  data->m_NewbieTipCounts[2] = 5;
  data->saveNewbieTipInfo(2);
  // Flushing and then destroying the storage instance makes the load below read what was written
  // out, not what the old instance held in memory.
  EXPECT_TRUE(settings()->flush());
  platform::KeyValueStore::destroyInstance();
  data->loadNewbieTipInfo();
  EXPECT_EQ(5, data->m_NewbieTipCounts[2]);
}

// Each channel has its own list of at most 12 partners. A known id is ignored, and a new one
// arriving at a full list pushes out the oldest.
TEST_F(GlobalDataTest, ChatPartnersPerChannel) {
  GlobalData* data = GlobalData::getInstance();
  data->addChatPlayers(3, 1001, "甲", 1, 2, 3);
  // The same id again changes nothing: the first name stays and the list does not grow.
  data->addChatPlayers(3, 1001, "甲又来", 9, 9, 9);
  ASSERT_EQ(1u, data->m_ChatCandidates[3].size());
  EXPECT_EQ("甲", data->m_ChatCandidates[3][0]->roleName);

  // The same low 32 bits but another id is another partner.
  data->addChatPlayers(3, 1001 + (int64_t{1} << 32), "乙", 4, 5, 6);
  // Ten more ids bring the list to 12: the first partner, the one with the large id, and 2 to 11.
  for (int64_t id = 2; id <= 11; ++id) data->addChatPlayers(3, id, "p" + std::to_string(id), 0, 0, 0);
  ASSERT_EQ(12u, data->m_ChatCandidates[3].size());
  // The thirteenth drops the front entry, so the partner with the large id moves to the front and
  // p2 to index 1, while 99 goes to the end.
  data->addChatPlayers(3, 99, "thirteenth", 7, 8, 9);
  const auto& list = data->m_ChatCandidates[3];
  ASSERT_EQ(12u, list.size());
  EXPECT_EQ("乙", list.front()->roleName);
  EXPECT_EQ(4, list.front()->value1);
  EXPECT_EQ(5, list.front()->value2);
  EXPECT_EQ(6, list.front()->value3);
  EXPECT_EQ("p2", list[1]->roleName);
  EXPECT_EQ(99, list.back()->playerId);
  EXPECT_TRUE(data->m_ChatCandidates[1].empty());
}

// The second argument of updateSettings tells settings from the server (true) from those saved on
// the settings screen (false). Only the server's can add the chat notice to the private channel.
TEST_F(GlobalDataTest, ServerHookSettingsWithChatOffAddOneLine) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  GuaJiSetBean server;
  // Index 5 is 1, which is what brings up the notice about closed chat.
  server.settings = {1, 0, 1, 0, 1, 1, 0, 1, 0};
  server.inviteFightPower = 5000;
  GlobalData::updateSettings(&server, true);
  ASSERT_NE(nullptr, data->m_GuaJiSetting);
  // The store must hold its own copy, because the bean passed in is a local of the caller.
  EXPECT_NE(&server, data->m_GuaJiSetting.get());
  EXPECT_EQ(server.settings, data->m_GuaJiSetting->settings);
  const auto& lines = BattleViews::m_GameBattleUI->getLines(BATTLE_UI_PRIVATE);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("您已关闭聊天，如需聊天，请在挂机设置中打开聊天。", lines[0]->getString());
  EXPECT_TRUE(BattleViews::m_GameBattleUI->getLines(BATTLE_UI_WORLD).empty());

  // With index 5 back at 0 a further update adds no line, so the count stays at the one from
  // before.
  server.settings[5] = 0;
  GlobalData::updateSettings(&server, true);
  EXPECT_EQ(1u, BattleViews::m_GameBattleUI->getLines(BATTLE_UI_PRIVATE).size());
}

// For settings from the screen, index 4 is carried over from the settings already held and the
// other eight are taken as given. Here the screen sends 0 at index 4, but the held 1 survives, so
// the result is nine ones.
TEST_F(GlobalDataTest, SavedHookSettingsKeepTheFifthFlag) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  GuaJiSetBean server;
  server.settings = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  GlobalData::updateSettings(&server, true);

  GuaJiSetBean screen;
  screen.settings = {1, 1, 1, 1, 0, 1, 1, 1, 1};
  screen.inviteFightPower = 777;
  GlobalData::updateSettings(&screen, false);
  EXPECT_EQ((std::array<int8_t, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}), data->m_GuaJiSetting->settings);
  EXPECT_EQ(777, data->m_GuaJiSetting->inviteFightPower);
  // Index 5 is 1 in these settings too, yet no notice appears, because they did not come from the
  // server.
  EXPECT_TRUE(BattleViews::m_GameBattleUI->getLines(BATTLE_UI_PRIVATE).empty());
}

// Without earlier settings there is no index 4 to carry over, so the screen's nine values are
// taken whole.
TEST_F(GlobalDataTest, SavedHookSettingsBeforeTheServersAreKept) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  GuaJiSetBean screen;
  screen.settings = {1, 0, 0, 0, 1, 1, 0, 0, 0};
  GlobalData::updateSettings(&screen, false);
  ASSERT_NE(nullptr, data->m_GuaJiSetting);
  EXPECT_EQ(screen.settings, data->m_GuaJiSetting->settings);
  EXPECT_TRUE(BattleViews::m_GameBattleUI->getLines(BATTLE_UI_PRIVATE).empty());
  GlobalData::updateSettings(nullptr, true);  // ignored
  EXPECT_NE(nullptr, data->m_GuaJiSetting);
}

TEST_F(GlobalDataTest, LoginStatus) {
  testing_support::LogCapture logs;
  GlobalData::setLoginStatus(LOGIN_STATUS_IN_GAME);
  EXPECT_EQ(LOGIN_STATUS_IN_GAME, GlobalData::getLoginStatus());
  EXPECT_TRUE(logs.contains("setloginStatus:2"));
  // The earlier line has to go first, or the last check would find it. The reset returns the
  // status to none without writing the log line that setLoginStatus writes.
  logs.clear();
  GlobalData::getInstance()->reset();
  EXPECT_EQ(LOGIN_STATUS_NONE, GlobalData::getLoginStatus());
  EXPECT_FALSE(logs.contains("setloginStatus"));
}

TEST_F(GlobalDataTest, InitBuildsTheViewsAndInstallsTheBattleCallbacks) {
  GlobalData* data = GlobalData::getInstance();
  // init uses up this flag: it has to be false again afterwards.
  data->m_IsNewActor = true;
  data->init();
  ASSERT_NE(nullptr, BattleViews::m_GameBattleUI);
  ASSERT_NE(nullptr, BattleViews::m_BattleHeaderUI);
  EXPECT_FALSE(data->m_IsNewActor);
  ASSERT_NE(nullptr, BattleViews::buffTimeNode);
  EXPECT_EQ(BattleViews::m_GameBattleUI, BattleViews::buffTimeNode->getParent());
  EXPECT_TRUE(BattleViews::m_BattleHeaderUI->m_IsRestartHeart);

  // peekInstance gives null when there is no manager, as the reset test shows, so a pointer here
  // means init created it.
  BattleManager* battle = BattleManager::peekInstance();
  ASSERT_NE(nullptr, battle);
  // These are function objects; the cast to bool asks whether a target is installed and calls
  // nothing.
  EXPECT_TRUE(static_cast<bool>(battle->showBattleCountdown));
  EXPECT_TRUE(static_cast<bool>(battle->logSearchOpponent));
  EXPECT_TRUE(static_cast<bool>(battle->logOpponentNotFound));
  EXPECT_TRUE(static_cast<bool>(battle->showReadySpecialBattle));
  BattlePlayer* player = battle->getBattlePlayer();
  ASSERT_NE(nullptr, player);
  EXPECT_TRUE(static_cast<bool>(player->showFightLog));
  EXPECT_TRUE(static_cast<bool>(player->showBattleSceneName));
  EXPECT_TRUE(static_cast<bool>(player->logBattleResult));
  EXPECT_TRUE(static_cast<bool>(player->logBattleStart));
  EXPECT_TRUE(static_cast<bool>(player->showBattleRound));
}

// Fills the store with state of both kinds, resets it, and checks which part is cleared and which
// part survives. The next init must then build new views, and the one after that must leave them
// alone.
TEST_F(GlobalDataTest, ResetThenInitRebuildsTheViewsOnce) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  scene()->addChild(BattleViews::m_GameBattleUI);
  scene()->addChild(BattleViews::m_BattleHeaderUI);
  // This reference keeps the old panel alive past the reset. Its parent can then still be read,
  // and its address cannot be reused for the new panel, which would upset the comparison after
  // init.
  platform::RefPtr<GameBattleUI> oldPanel(BattleViews::m_GameBattleUI);
  // Kept to show that neither reset nor the next init replaces the loaded configuration.
  platform::Dictionary* feature = data->m_FeatureConfig;

  data->m_GuaJiSetting = std::make_unique<GuaJiSetBean>();
  data->m_OffLineResult = std::make_unique<ResOffLineResultMessage>();
  data->m_SoloMatches.push_back(std::make_unique<AreaBean>());
  GlobalData::myFightLog.push_back(std::make_unique<AreaFightLog>());
  data->addChatPlayers(1, 5, "x", 0, 0, 0);
  data->m_FightBgName = "bg.png";
  // These callbacks are static members of other managers, so nothing would empty them if reset did
  // not.
  EquipManager::refreshTipBottom = [] {};
  TaskManager::refreshTip = [](bool, bool) {};
  GlobalData::EnableHeart = GlobalData::HintNewSkill = GlobalData::HintNewChatMsg = true;
  GlobalData::TeamNew = GlobalData::GangNew = GlobalData::IsPrePublish = true;
  GlobalData::ServerOpenedDay = 30;
  // The server id and the lines after it set what must outlive the reset: the chosen server, the
  // buff time, the account with its counters, and the notice.
  GlobalData::serverID = 3;
  GlobalData::iosindex = 7;
  GlobalData::xiulianBuffTime = 50;
  GlobalData::UserName = "alice";
  data->m_NewbieTipCounts[5] = 1;
  data->m_Notice = std::make_unique<NoticeInfo>();

  data->reset();
  EXPECT_EQ(nullptr, BattleViews::m_GameBattleUI);
  EXPECT_EQ(nullptr, BattleViews::m_BattleHeaderUI);
  EXPECT_EQ(nullptr, BattleViews::buffTimeNode);
  EXPECT_EQ(nullptr, oldPanel->getParent());
  EXPECT_EQ(0u, scene()->getChildrenCount());
  EXPECT_EQ(nullptr, BattleManager::peekInstance());
  EXPECT_EQ(nullptr, data->m_GuaJiSetting);
  EXPECT_EQ(nullptr, data->m_OffLineResult);
  EXPECT_TRUE(data->m_SoloMatches.empty());
  EXPECT_TRUE(GlobalData::myFightLog.empty());
  EXPECT_TRUE(data->m_ChatCandidates.empty());
  EXPECT_TRUE(data->m_FightBgName.empty());
  // This flag is what makes the next init build the views again.
  EXPECT_TRUE(data->m_NeedInitData);
  EXPECT_FALSE(static_cast<bool>(EquipManager::refreshTipBottom));
  EXPECT_FALSE(static_cast<bool>(TaskManager::refreshTip));
  EXPECT_FALSE(GlobalData::EnableHeart || GlobalData::HintNewSkill || GlobalData::HintNewChatMsg ||
               GlobalData::TeamNew || GlobalData::GangNew || GlobalData::IsPrePublish);
  EXPECT_EQ(0, GlobalData::ServerOpenedDay);
  // What a reset keeps.
  EXPECT_EQ(3, GlobalData::serverID);
  EXPECT_EQ(7, GlobalData::iosindex);
  EXPECT_EQ(50, GlobalData::xiulianBuffTime);
  EXPECT_EQ("alice", GlobalData::UserName);
  EXPECT_EQ(1, data->m_NewbieTipCounts[5]);
  EXPECT_NE(nullptr, data->m_Notice);
  EXPECT_EQ(feature, data->m_FeatureConfig);
  EXPECT_FALSE(data->m_WorldMapInfos.empty());

  // Between the reset and the next init the countdown has nothing to run on.
  GlobalData::startBuffTime();
  // buffTimeNode is null at this point, so both calls have to return without using it.
  GlobalData::stopBuffTime();

  data->init();
  ASSERT_NE(nullptr, BattleViews::m_GameBattleUI);
  EXPECT_NE(oldPanel.get(), BattleViews::m_GameBattleUI);
  EXPECT_FALSE(data->m_NeedInitData);
  EXPECT_NE(nullptr, BattleManager::peekInstance());
  EXPECT_EQ(feature, data->m_FeatureConfig);
  GameBattleUI* rebuilt = BattleViews::m_GameBattleUI;
  // With m_NeedInitData false, a repeated init keeps the existing panel. Building another would
  // leave holders of the first pointer with a panel that is no longer current.
  data->init();
  EXPECT_EQ(rebuilt, BattleViews::m_GameBattleUI);
}

// An early reset also asks for initialisation. If the first init built the views but left that
// request standing, the second would build them again and the panel pointer would change.
TEST_F(GlobalDataTest, ResetBeforeTheFirstInitBuildsTheViewsOnce) {
  GlobalData* data = GlobalData::getInstance();
  data->reset();  // the loading scene resets before the tables were ever loaded
  data->init();
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  ASSERT_NE(nullptr, panel);
  EXPECT_FALSE(data->m_NeedInitData);
  data->init();
  EXPECT_EQ(panel, BattleViews::m_GameBattleUI);
}

TEST_F(GlobalDataTest, BuffCountdownTicksWhileThePanelIsOnScreen) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  scene()->addChild(BattleViews::m_GameBattleUI);
  GlobalData::xiulianBuffTime = 5;
  GlobalData::startBuffTime();
  // Slightly more than a second, so that the one-second tick falls inside the step: 5 becomes 4.
  engine.advance(1.02);
  EXPECT_EQ(4, GlobalData::xiulianBuffTime);
  // If the old countdown kept running beside the new one, the next second would take two off and
  // leave 2 instead of 3.
  GlobalData::startBuffTime();  // a restart replaces the running countdown
  engine.advance(1.0);
  EXPECT_EQ(3, GlobalData::xiulianBuffTime);

  // Off screen the countdown waits with the panel.
  BattleViews::m_GameBattleUI->removeFromParentAndCleanup(false);
  engine.advance(3.0);
  EXPECT_EQ(3, GlobalData::xiulianBuffTime);
  scene()->addChild(BattleViews::m_GameBattleUI);
  // One second takes 3 to 2: the three seconds spent off screen are not made up.
  engine.advance(1.0);
  EXPECT_EQ(2, GlobalData::xiulianBuffTime);

  GlobalData::stopBuffTime();
  engine.advance(3.0);
  EXPECT_EQ(2, GlobalData::xiulianBuffTime);
}

// The countdown ends at 0, and a count the server sent at or below 0 is never counted down, so
// the smallest count cannot fall past itself.
TEST_F(GlobalDataTest, BuffCountdownStopsAtOrBelowZero) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  scene()->addChild(BattleViews::m_GameBattleUI);
  const struct {
    int32_t start;
    int32_t after;
  } cases[] = {{2, 0}, {0, 0}, {-5, -5}, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    GlobalData::xiulianBuffTime = c.start;
    GlobalData::startBuffTime();
    // Four seconds is longer than the largest start value needs, so a countdown from 2 that ran
    // past zero would show up as a negative number.
    engine.advance(4.0);
    EXPECT_EQ(c.after, GlobalData::xiulianBuffTime);
    // The action itself must be gone, not just have stopped changing the number.
    EXPECT_EQ(0u, BattleViews::buffTimeNode->getNumberOfRunningActions());
  }
}

TEST_F(GlobalDataTest, DestructionReleasesWhatItHolds) {
  GlobalData* data = GlobalData::getInstance();
  data->init();
  scene()->addChild(BulletinUI::getInstance());
  scene()->addChild(BattleViews::m_BattleHeaderUI);
  // The server list is static and would outlive the object if the destruction did not empty it.
  GlobalData::GameServers.push_back(std::make_unique<Gate2ClientServerInfo>());
  GlobalData::destroyInstance();
  // The pointer is read directly, because getInstance would create a new store.
  EXPECT_EQ(nullptr, GlobalData::instance.load());
  EXPECT_EQ(nullptr, GlobalData::MsgCodeConfig);
  EXPECT_EQ(nullptr, BattleViews::buffTimeNode);
  EXPECT_TRUE(GlobalData::GameServers.empty());
  EXPECT_EQ(nullptr, BattleManager::peekInstance());
  EXPECT_EQ(nullptr, Tool::instance.load());
  EXPECT_EQ(0u, scene()->getChildrenCount());  // the strip and the header left the scene
  // A new process-wide store starts over.
  EXPECT_NE(nullptr, GlobalData::getInstance());
}

TEST_F(GlobalDataTest, BulletinStripIsCreatedWithTheStoreAndResets) {
  GlobalData::getInstance();
  BulletinUI* strip = BulletinUI::getInstance();
  EXPECT_EQ(strip, BulletinUI::getInstance());
  strip->getLabel()->setString("公告");
  strip->reset();
  EXPECT_EQ("", strip->getLabel()->getString());
  // Reset puts the label at x 720, the value ScreenWidth has in the first test, and clears its
  // text.
  EXPECT_EQ(720.0f, strip->getLabel()->getPositionX());
}

TEST_F(GlobalDataTest, GlobalScheduleRunsItsOneAction) {
  testing_support::LogCapture logs;
  float seen = 0;
  int calls = 0;
  // Calls come every 0.5 seconds. The second argument does not hold back the first call, as two
  // calls arrive within the first 1.01 seconds.
  GlobalSchedule::start(0.5f, 3.0f);
  EXPECT_TRUE(logs.contains("GlobalSchedule()"));
  // The action refers to locals of this test, so the schedule has to be stopped before the test
  // returns.
  GlobalSchedule::setAction([&](float dt) {
    seen += dt;
    ++calls;
  });
  engine.advance(1.01);
  EXPECT_EQ(2, calls);
  GlobalSchedule::pause();
  engine.advance(1.0);
  EXPECT_EQ(2, calls);
  GlobalSchedule::resume();
  // Half a second after resuming brings one call; the ticks missed during the pause are not caught
  // up.
  engine.advance(0.5);
  EXPECT_EQ(3, calls);
  // Stopping destroys the schedule object and clears its pointer, which is why a second stop finds
  // nothing to do.
  GlobalSchedule::stop();
  EXPECT_TRUE(logs.contains("GlobalSchedule().~()"));
  EXPECT_EQ(nullptr, GlobalSchedule::m_pSchedule);
  engine.advance(2.0);
  EXPECT_EQ(3, calls);
  GlobalSchedule::stop();  // nothing running: nothing happens
}

}  // namespace
