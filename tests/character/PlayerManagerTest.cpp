/*
 * Drives the static PlayerManager store with protocol messages and direct attribute calls, then
 * checks what its getters, GlobalData, a recorded Java side and a loopback socket show afterwards.
 * The main fixture creates the store with init() over fixture tables and releases it after each
 * test, because the instance and several GlobalData fields are static and would carry over. A
 * player record is the central input: it clones the player, rebuilds the attribute map, marks the
 * login, reports the role to Java and sends the opening requests. Many later messages change that
 * cloned record in place, so they have an effect only after it has arrived. The lifecycle tests at
 * the end cover the store without an instance and its creation on another thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/AppSettings.h"
#include "CharacterTestSupport.h"
#include "core/GlobalData.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/device/JniHelper.h"
#include "platform/device/RecordingJavaSide.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "social/model/TeamManager.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/LoopbackPeer.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"

namespace {

std::unique_ptr<PlayerAttbute> attribute(int16_t id, int64_t value) {
  auto a = std::make_unique<PlayerAttbute>();
  a->attrId = id;
  a->value = value;
  return a;
}

// Level 12, status 4 and charge 11 are fixed here and later tests count on them, for example when
// a level-up must report "13". The attributes keep their order and their repeats, so a caller can
// test both.
std::unique_ptr<ResPlayerInfoMessage> playerInfo(const std::vector<std::pair<int16_t, int64_t>>& attributes,
                                                 const std::string& name = "张三") {
  auto message = std::make_unique<ResPlayerInfoMessage>();
  message->player = std::make_unique<PlayerInfo>();
  message->player->playerId = 900001;
  message->player->level = 12;
  message->player->name = name;
  message->player->accountName = "account7";
  message->player->statuses = {4};
  auto charge = std::make_unique<FirstPlay>();
  charge->chargeId = 11;
  message->player->firstCharges.push_back(std::move(charge));
  for (const auto& [id, value] : attributes) message->attributes.push_back(attribute(id, value));
  return message;
}

// Collects into a vector, not a map, so that the order of the walk and an id visited twice both
// stay visible to the comparison.
std::vector<std::pair<short, int64_t>> visited() {
  std::vector<std::pair<short, int64_t>> seen;
  PlayerManager::attrib_foreach([&](short id, int64_t value) { seen.emplace_back(id, value); });
  return seen;
}

std::unique_ptr<RankInfo> rank(int64_t playerId) {
  auto info = std::make_unique<RankInfo>();
  info->playerId = playerId;
  return info;
}

// Reduces a list to its ids in list order, so a comparison checks the order of the entries as well
// as which ones are there.
std::vector<int64_t> rankIds(const std::vector<RankInfo*>& list) {
  std::vector<int64_t> ids;
  for (const RankInfo* info : list) ids.push_back(info->playerId);
  return ids;
}

// What the dispatcher does with ResAttbuteMessage before the hooks run.
void applyAttributeMessage(int16_t id, int64_t value) {
  // ProcessMsgData leaves ResAttbuteMessage alone, so tests that need such a change have to apply
  // it through this helper. With 20 stored and 5 arriving, a set id ends at 5 and an added id at
  // 25.
  if (isSetByAttributeMessage(id)) {
    PlayerManager::setAttribute(id, value);
  } else {
    PlayerManager::addAttribute(id, value);
  }
}

// The tables are a member, so they exist before SetUp calls init() and are destroyed only after
// TearDown has released the store. The Java side is held here and also handed to JniHelper, which
// lets a test read the recorded calls.
class PlayerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_java = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_java);
    // These fields are put back to their logged-out values so that a login test sees them changed
    // by its own message and not left over from an earlier test.
    GlobalData::UserName.clear();
    GlobalData::EnableHeart = false;
    // The server id and name come back as the first two texts of the role report.
    GlobalData::serverID = 7;
    GlobalData::serverName = "一区";
    GlobalData::loginStatus = LOGIN_STATUS_NONE;
    PlayerManager::init();
  }
  void TearDown() override {
    PlayerManager::Release();
    // Released in the shared teardown so that the team set by the refresh-times test cannot reach
    // the next one.
    TeamManager::Release();
    platform::JniHelper::setJavaSide(nullptr);
  }

  std::vector<platform::JavaCall> roleReports() const { return m_java->callsTo("sendRoleInfo"); }

  CharacterFixtureTables m_tables;
  std::shared_ptr<platform::RecordingJavaSide> m_java;
};

}  // namespace

TEST(PlayerManagerFlagTest, LoginedIsAtomicForTheBattleThread) {
  // Checked at compile time: turning the flag into a plain bool stops the build instead of leaving
  // a data race to be found at run time.
  static_assert(std::is_same_v<decltype(PlayerManager::Logined), std::atomic<bool>>, "read by the battle thread");
  EXPECT_TRUE(PlayerManager::Logined.is_always_lock_free);
}

TEST_F(PlayerManagerTest, PlayerRecordLogsInAndReportsTheRole) {
  // Id 200 is not in the message, so it reads 0 afterwards only if the record clears the old map
  // instead of merging into it.
  PlayerManager::setAttribute(200, 1);
  // Id 3 comes twice with different values, to show which one wins.
  auto message = playerInfo({{3, 500}, {131, 42}, {2, 9}, {3, 600}});
  PlayerManager::ProcessMsgData(message.get());

  ASSERT_NE(PlayerManager::getCurrentPlayer(), nullptr);
  // A different address shows that the store holds its own object and does not point into the
  // message.
  EXPECT_NE(PlayerManager::getCurrentPlayer(), message->player.get());
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->name, "张三");
  EXPECT_TRUE(PlayerManager::Logined);
  EXPECT_TRUE(GlobalData::EnableHeart);
  EXPECT_EQ(GlobalData::getLoginStatus(), LOGIN_STATUS_IN_GAME);
  EXPECT_EQ(GlobalData::UserName, "account7");

  // A repeated id keeps the last value and is listed twice; older values are gone.
  EXPECT_EQ(visited(), (std::vector<std::pair<short, int64_t>>{{3, 600}, {131, 42}, {2, 9}, {3, 600}}));
  EXPECT_EQ(PlayerManager::getAttribute(200), 0);

  const auto reports = roleReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].isStatic);
  EXPECT_EQ(reports[0].signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
            "Ljava/lang/String;I)V");
  std::vector<std::string> texts;
  // The last argument is the integer kind, so the loop stops one short of it. Writing i + 1 <
  // size() avoids the unsigned wrap that size() - 1 would give on an empty list.
  for (size_t i = 0; i + 1 < reports[0].args.size(); ++i) texts.push_back(reports[0].args[i].text);
  // Server id and name come from SetUp; player id, name and level from the record. The last text,
  // 42, is the value of attribute 131 in the message.
  EXPECT_EQ(texts, (std::vector<std::string>{"7", "一区", "900001", "张三", "12", "42"}));
  // Kind 0 marks a login of an existing role, as no new-role flag is set here.
  EXPECT_EQ(reports[0].args.back().number, 0);

  // The store kept a clone: the message may go.
  message.reset();
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->playerId, 900001);
}

TEST_F(PlayerManagerTest, SecondRecordRebuildsTheMapFromItsListAlone) {
  // The temporary message lives until the end of this full statement, so the raw pointer is valid
  // for the whole call but not after it.
  PlayerManager::ProcessMsgData(playerInfo({{3, 500}, {4, 10}}).get());
  applyAttributeMessage(49, 7);  // an id the login list did not have
  EXPECT_EQ(PlayerManager::getAttribute(49), 7);
  // Id 49 can be read but is not visited, since the walk follows the ids of the login list and a
  // later change does not extend it.
  EXPECT_EQ(visited(), (std::vector<std::pair<short, int64_t>>{{3, 500}, {4, 10}}));

  // The second list holds id 4 alone. Id 3 from the first login and id 49 from the later change
  // must both fall back to 0.
  PlayerManager::ProcessMsgData(playerInfo({{4, 20}}, "李四").get());
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->name, "李四");
  EXPECT_EQ(PlayerManager::getAttribute(49), 0);
  EXPECT_EQ(PlayerManager::getAttribute(3), 0);
  EXPECT_EQ(visited(), (std::vector<std::pair<short, int64_t>>{{4, 20}}));
}

TEST_F(PlayerManagerTest, AttributeChanges) {
  struct Case {
    const char* what;
    int16_t id;
    int64_t stored;
    int64_t value;
    int64_t after;
  };
  // The dispatcher's rule: added, except 137 and 140, which are set.
  const Case cases[] = {
      {"silver rises", 3, 100, 50, 150},
      {"silver falls", 3, 100, -150, -50},
      {"lucky-wheel base level is set", 137, 20, 5, 5},
      {"guild-copy flag is set", 140, 0, 1, 1},
      {"guild-copy flag cleared", 140, 1, 0, 0},
      {"capacity change adds", 53, 30, 5, 35},
      {"past 2^31", 4, 2'000'000'000, 2'000'000'000, 4'000'000'000},
  };
  // Each case writes its starting value first, so the cases do not depend on each other although
  // several share an id. The sums are not clamped at zero: 100 and -150 give -50.
  for (const auto& c : cases) {
    PlayerManager::setAttribute(c.id, c.stored);
    applyAttributeMessage(c.id, c.value);
    EXPECT_EQ(PlayerManager::getAttribute(c.id), c.after) << c.what;
  }
  // An absent id counts as 0.
  PlayerManager::addAttribute(150, 3);
  EXPECT_EQ(PlayerManager::getAttribute(150), 3);

  testing_support::LogCapture logs;
  // Id 96 is the neighbour that must stay silent, which shows that the log line belongs to id 97
  // and not to every set.
  PlayerManager::setAttribute(96, 1);
  EXPECT_FALSE(logs.contains("门派挑战剩余次数更新"));
  PlayerManager::setAttribute(97, 1);
  EXPECT_TRUE(logs.contains("门派挑战剩余次数更新"));
  // Cleared so that the next match can only come from addAttribute, not from the set before it.
  logs.clear();
  PlayerManager::addAttribute(97, -1);
  EXPECT_TRUE(logs.contains("门派挑战剩余次数更新"));
}

TEST_F(PlayerManagerTest, LevelUpReportsTheRoleAgain) {
  PlayerManager::ProcessMsgData(playerInfo({}).get());
  // Login has already reported the role once, so the record is emptied and the counts below cover
  // only the message codes.
  m_java->clear();
  // getCurrentPlayer gives the live record, not a copy, so raising 12 to 13 here is what the next
  // report reads.
  PlayerManager::getCurrentPlayer()->level += 1;  // the dispatcher's doing

  // A neighbouring code shows that the report is tied to 3001 and not sent for any message code.
  ResMsgCodeMessage other;
  other.code = 3002;
  PlayerManager::ProcessMsgData(&other);
  EXPECT_TRUE(roleReports().empty());

  ResMsgCodeMessage levelUp;
  levelUp.code = 3001;
  PlayerManager::ProcessMsgData(&levelUp);
  const auto reports = roleReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].args[4].text, "13");
  EXPECT_EQ(reports[0].args[6].number, 0);
}

TEST_F(PlayerManagerTest, RoleIsNotReportedWhenTheJavaSideLacksTheMethods) {
  // With getObj gone no sendRoleInfo call is recorded, yet the login must still complete: the
  // report is a side effect and not a condition for it.
  m_java->removeMethod(AppSettings::ActivityClassName, "getObj");
  PlayerManager::ProcessMsgData(playerInfo({}).get());
  EXPECT_TRUE(roleReports().empty());
  EXPECT_TRUE(PlayerManager::Logined);
}

TEST_F(PlayerManagerTest, RefreshTimesSetTheMarketCountdownWithOrWithoutATeam) {
  ResRefrensTimeMessage times;
  // The second entry becomes the market countdown as it comes, even when negative. No TeamManager
  // has been created in this test yet, and the countdown must be stored all the same.
  times.times = {300, -5, 0, 0, 0};
  PlayerManager::ProcessMsgData(&times);
  EXPECT_EQ(PlayerManager::getAttribute(AttributeId::MarketFreeRefreshSeconds), -5);

  TeamManager::init();
  TeamManager::setTeam(55, 1, 1, 0, std::vector<TeamPlayer*>{});
  // With a team manager present the first entry, 300, goes to it as the next-level time, while the
  // second still goes to the attribute.
  times.times = {300, 3600, 0, 0, 0};
  PlayerManager::ProcessMsgData(&times);
  EXPECT_EQ(TeamManager::getNextLevelTime(), 300);
  EXPECT_EQ(PlayerManager::getAttribute(68), 3600);
}

TEST_F(PlayerManagerTest, RankingListsAndTheSummitRanking) {
  ResRankingInfosMessage ranking;
  ranking.wealthRanks.push_back(rank(1));
  ranking.powerRanks.push_back(rank(2));
  ranking.powerRanks.push_back(rank(3));
  ranking.levelRanks.push_back(rank(4));
  PlayerManager::ProcessMsgData(&ranking);

  struct Case {
    int kind;
    std::vector<int64_t> ids;
  };
  // Kinds 0, 1 and 2 pick the power, wealth and level lists. Values outside that range, here 7 and
  // -1, fall back to the level list.
  const Case cases[] = {{0, {2, 3}}, {1, {1}}, {2, {4}}, {7, {4}}, {-1, {4}}};
  for (const auto& c : cases) {
    EXPECT_EQ(rankIds(PlayerManager::getRankDatas(static_cast<RankingListKind>(c.kind))), c.ids) << c.kind;
  }

  // A new message replaces each list whole.
  ResRankingInfosMessage again;
  // Only the power list is filled, so the wealth list must turn empty and not keep its old entry.
  again.powerRanks.push_back(rank(9));
  PlayerManager::ProcessMsgData(&again);
  EXPECT_EQ(rankIds(PlayerManager::getRankDatas(RankingListKind::Power)), (std::vector<int64_t>{9}));
  EXPECT_TRUE(PlayerManager::getRankDatas(RankingListKind::Wealth).empty());

  ResCustomsRankMessage summit;
  summit.ranks.push_back(std::make_unique<CustomsRankInfo>());
  summit.ranks.back()->playerId = 77;
  PlayerManager::ProcessMsgData(&summit);
  PlayerManager::setRanking(12);
  EXPECT_EQ(PlayerManager::getRanking(), 12);

  // The summit ranking of the previous server survives Reset; the others do not.
  PlayerManager::Reset();
  ASSERT_EQ(PlayerManager::getBrightSummitRankDatas().size(), 1u);
  EXPECT_EQ(PlayerManager::getBrightSummitRankDatas()[0]->playerId, 77);
  EXPECT_TRUE(PlayerManager::getRankDatas(RankingListKind::Power).empty());
  EXPECT_EQ(PlayerManager::getRanking(), 0);
}

TEST_F(PlayerManagerTest, FirstChargesLevelGiftsAndStatuses) {
  // The message is a local that dies when the lambda returns, so a charge read later shows that
  // the store did not keep a pointer into it.
  auto firstPlay = [](int32_t id, int8_t used) {
    ResUpFirstPlayMessage message;
    message.firstPlay = std::make_unique<FirstPlay>();
    message.firstPlay->chargeId = id;
    message.firstPlay->used = used;
    PlayerManager::ProcessMsgData(&message);
  };
  auto status = [](int8_t op, int32_t value) {
    ResOtherStatusMessage message;
    message.op = op;
    message.status = value;
    PlayerManager::ProcessMsgData(&message);
  };
  auto gift = [](int16_t level) {
    ResPassLvGiftMessage message;
    message.level = level;
    PlayerManager::ProcessMsgData(&message);
  };

  // Without a player these are ignored.
  firstPlay(11, 1);
  status(1, 5);
  gift(10);
  EXPECT_FALSE(PlayerManager::getAttributeStatus(5));

  PlayerManager::ProcessMsgData(playerInfo({}).get());
  // The pointer is used to the end of the test, which works because these messages edit the record
  // in place. Another player record or a Reset would replace or drop it.
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Charge 11 is already in the record, so it is updated and the list stays at one entry. Charge
  // 12 is unknown and gets appended.
  firstPlay(11, 1);
  ASSERT_EQ(player->firstCharges.size(), 1u);
  EXPECT_EQ(player->firstCharges[0]->used, 1);
  firstPlay(12, 0);
  ASSERT_EQ(player->firstCharges.size(), 2u);
  EXPECT_EQ(player->firstCharges[1]->chargeId, 12);

  // Level gifts are not checked for repeats, unlike statuses: the same level twice gives two
  // entries.
  gift(10);
  gift(10);
  EXPECT_EQ(player->levelGifts, (std::vector<int16_t>{10, 10}));

  struct Case {
    const char* what;
    int8_t op;
    int32_t value;
    std::vector<int32_t> after;
  };
  // These cases run in order on one record that starts with {4}. Adding 5 gives {4, 5}, and
  // neither adding 4 again nor the unknown op 3 changes that.
  const Case cases[] = {
      {"add new", 1, 5, {4, 5}},
      {"add present", 1, 4, {4, 5}},
      {"other op", 3, 6, {4, 5}},
  };
  for (const auto& c : cases) {
    status(c.op, c.value);
    EXPECT_EQ(player->statuses, c.after) << c.what;
  }
  // Written directly because op 1 would never create the duplicate. Op 2 must remove both fives,
  // not just the first, and keep the order of the rest.
  player->statuses = {5, 4, 5, 6};
  status(2, 5);
  EXPECT_EQ(player->statuses, (std::vector<int32_t>{4, 6}));
  EXPECT_TRUE(PlayerManager::getAttributeStatus(6));
  EXPECT_FALSE(PlayerManager::getAttributeStatus(5));
}

TEST_F(PlayerManagerTest, ResetDropsTheAccountAndKeepsTheRest) {
  PlayerManager::ProcessMsgData(playerInfo({{3, 1}}).get());
  // Both times belong to the group that outlives Reset, unlike the player, the login flag and the
  // attributes.
  PlayerManager::setLastTalkTime(100);
  PlayerManager::setLastBassBattleTime(200);
  PlayerManager::Reset();
  EXPECT_EQ(PlayerManager::getCurrentPlayer(), nullptr);
  EXPECT_FALSE(PlayerManager::Logined);
  EXPECT_TRUE(visited().empty());
  EXPECT_EQ(PlayerManager::getAttribute(3), 0);
  EXPECT_EQ(PlayerManager::getLastTalkTime(), 100);
  EXPECT_EQ(PlayerManager::getLastBassBattleTime(), 200);
  // The type rows survive as well, so Reset needs no second init() before they can be read. An id
  // without a row answers null.
  ASSERT_NE(PlayerManager::getTypeData(1), nullptr);
  EXPECT_EQ(PlayerManager::getTypeData(1)->valueForKey("open")->getString(), "1");
  EXPECT_EQ(PlayerManager::getTypeData(9), nullptr);
}

TEST_F(PlayerManagerTest, ItsOwnIdsOnlyAndNoCrashOnHollowMessages) {
  ResAttbuteMessage notOurs;
  notOurs.attrId = 3;
  notOurs.value = 5;
  PlayerManager::ProcessMsgData(&notOurs);  // applied by the dispatcher, not by the hook
  EXPECT_EQ(PlayerManager::getAttribute(3), 0);

  ResPlayerInfoMessage hollow;  // no record
  PlayerManager::ProcessMsgData(&hollow);
  EXPECT_EQ(PlayerManager::getCurrentPlayer(), nullptr);
  EXPECT_TRUE(roleReports().empty());
  // This message carries no charge and the next call passes null. Neither leaves anything to
  // compare, so returning normally is the whole check.
  ResUpFirstPlayMessage noCharge;
  PlayerManager::ProcessMsgData(&noCharge);
  PlayerManager::ProcessMsgData(nullptr);
}

TEST(PlayerManagerLifecycleTest, WithoutAnInstanceGettersAnswerZero) {
  // Released first because this test has no fixture and must not depend on whether another one
  // left an instance behind.
  PlayerManager::Release();
  EXPECT_EQ(PlayerManager::getInstance(), nullptr);
  PlayerManager::setAttribute(3, 5);
  PlayerManager::addAttribute(3, 5);
  EXPECT_EQ(PlayerManager::getAttribute(3), 0);
  PlayerManager::setRanking(3);
  EXPECT_EQ(PlayerManager::getRanking(), 0);
  EXPECT_EQ(PlayerManager::getCurrentPlayer(), nullptr);
  EXPECT_EQ(PlayerManager::getTypeData(1), nullptr);
  EXPECT_FALSE(PlayerManager::getAttributeStatus(1));
  EXPECT_TRUE(PlayerManager::getRankDatas(RankingListKind::Level).empty());
  EXPECT_TRUE(PlayerManager::getBrightSummitRankDatas().empty());
  // Logined is static and can be read without an instance, so this shows that the dropped message
  // did not log anyone in.
  PlayerManager::ProcessMsgData(playerInfo({}).get());
  EXPECT_FALSE(PlayerManager::Logined);
  PlayerManager::Reset();
}

// The loader thread creates the store while the main thread already asks for it: the main thread
// sees either nothing or the whole store with its table.
TEST(PlayerManagerLifecycleTest, CreatedOnTheLoaderThreadAndSeenWholeOnTheMain) {
  // Built before the thread starts, so the tables are in place when init() runs on the loader.
  CharacterFixtureTables tables;
  std::thread loader([] { PlayerManager::init(); });
  platform::Dictionary* row = nullptr;
  while (row == nullptr) {
    // Once the pointer is visible the row must be found on the first try. A null row here would
    // mean that the instance was published before its table was filled.
    if (PlayerManager::getInstance() != nullptr) {
      row = PlayerManager::getTypeData(2);
      ASSERT_NE(row, nullptr);
    }
    std::this_thread::yield();
  }
  loader.join();
  EXPECT_EQ(row->valueForKey("name")->getString(), "武当");
  PlayerManager* first = PlayerManager::getInstance();
  // A second init() must keep the existing instance, since pointers handed out earlier, such as
  // row, belong to it.
  PlayerManager::init();
  EXPECT_EQ(PlayerManager::getInstance(), first);
  PlayerManager::Release();
}

// The kind is 1 when the login follows the creation of the role.
class PlayerManagerNewRoleTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    GlobalData::destroyInstance();
    PlayerManager::Release();
    platform::JniHelper::setJavaSide(nullptr);
    EngineTest::TearDown();
  }

  testing_support::TempDir m_dir;
  // Declared after m_dir because it is initialised from that directory's path, and members are
  // built in declaration order.
  testing_support::ScopedFileRoots m_roots = testing_support::ScopedFileRoots::writableOnly(m_dir.path());
};

TEST_F(PlayerManagerNewRoleTest, NewRoleIsReportedWithKindOne) {
  CharacterFixtureTables tables;
  auto java = std::make_shared<platform::RecordingJavaSide>();
  platform::JniHelper::setJavaSide(java);
  // Set before the player record is processed, since the report sent from there takes its kind
  // from this flag. TearDown destroys the GlobalData instance, so the flag does not reach other
  // tests.
  GlobalData::getInstance()->m_IsNewActor = true;
  PlayerManager::init();
  PlayerManager::ProcessMsgData(playerInfo({}).get());
  const auto reports = java->callsTo("sendRoleInfo");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].args.back().number, 1);
}

// The three opening requests go out, in order, on the link.
TEST(PlayerManagerLinkTest, PlayerRecordAsksForBackpackAndBothKungfuLists) {
  CharacterFixtureTables tables;
  testing_support::LoopbackPeer peer;
  ASSERT_TRUE(peer.listening());
  SocketThread* link = SocketThread::getInstance();
  link->start(peer.host(), peer.port(), peer.family());
  // The requests are sent while the record is processed, so the test waits for the connection to
  // be up first.
  ASSERT_TRUE(testing_support::waitUntil([link] { return link->connected.load() == 1; }));

  PlayerManager::init();
  PlayerManager::ProcessMsgData(playerInfo({}).get());
  // The frames arrive through a real socket some time after the call returns, so their number is
  // awaited before they are read.
  ASSERT_TRUE(peer.waitForFrames(3));
  const auto frames = peer.frames();
  std::vector<int32_t> ids;
  for (const auto& frame : frames) ids.push_back(frame.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{ReqOpenBackpackMessage::_ID, ReqOpenKungfuBackMessage::_ID,
                                       ReqOpenSelfKungfuBackMessage::_ID}));
  // The requests carry no fields: the id alone says what is asked for.
  for (const auto& frame : frames) EXPECT_TRUE(frame.body.empty());
  EXPECT_TRUE(peer.problems().empty());
  link->stop();
  PlayerManager::Release();
}
