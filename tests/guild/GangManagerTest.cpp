/*
 * Feeds hand-built protocol messages to the static GangManager and reads back what it stored,
 * which hooks it called and which tips it showed. Its state is static and outlives a test, so the
 * fixture calls init and Reset before each test and Release after it. The tables come from the
 * guild fixture directory, whose search root has to be in place before init. Many tests run a
 * table of cases in order on one guild, so an expected value there often builds on the rows above
 * it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "guild/model/GangManager.h"
#include "platform/files/FileUtils.h"
#include "protocol/BattleMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "support/ScopedFileRoots.h"

namespace {

constexpr int64_t kPlayer = 7001;  // the logged-in player, a member of the guild

// The caller owns the bean. Fields without a parameter keep the defaults of MemberBean. The job
// numbers used here are 1 for a plain member, 2 for an elder, 3 for a deputy and 4 for the master.
std::unique_ptr<MemberBean> member(int64_t playerId, int8_t job, const std::string& name = "m",
                                   int32_t contribution = 0, int32_t liveness = 0) {
  auto made = std::make_unique<MemberBean>();
  made->playerId = playerId;
  made->job = job;
  made->name = name;
  made->contribution = contribution;
  made->liveness = liveness;
  return made;
}

// Gives the ids in list order. No guild and a guild without members both give an empty vector, so
// a test that has to tell them apart checks getMyGang as well.
std::vector<int64_t> memberIds() {
  std::vector<int64_t> ids;
  if (const GangBean* gang = GangManager::getMyGang())
    for (const auto& m : gang->members) ids.push_back(m->playerId);
  return ids;
}

class GangManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GangManager::init();
    ASSERT_NE(GangManager::getInstance(), nullptr);
    GangManager::Reset();
    // Set by hand because Reset leaves the recruit time alone.
    GangManager::m_recruitTime = 0;
    // The hooks record their own names, so a test can compare which ones ran, how often and in
    // what order.
    GangManager::onRefresh = [this] { refreshes.push_back("onRefresh"); };
    GangManager::onRefresh1 = [this] { refreshes.push_back("onRefresh1"); };
    GangManager::showTip = [this](const std::string& text) { tips.push_back(text); };
  }

  void TearDown() override {
    GangManager::Release();
    PlayerManager::Release();
    // The hooks are static but capture this fixture object. Left in place, they would point to a
    // destroyed object once the test ends.
    GangManager::onRefresh = nullptr;
    GangManager::onRefresh1 = nullptr;
    GangManager::showTip = nullptr;
  }

  // Passes a borrowed pointer: the message stays with the test, which may change it or send it
  // again. Whatever the store wants to keep has to be copied.
  static void dispatch(Message& message) { GangManager::ProcessMsgData(&message); }

  // Makes playerId the logged-in player, which op 3 of the member message needs before it shows
  // tips. Tests that leave it out run with nobody logged in.
  static void logIn(int64_t playerId) {
    PlayerManager::init();
    ResPlayerInfoMessage login;
    login.player = std::make_unique<PlayerInfo>();
    login.player->playerId = playerId;
    PlayerManager::updatePlayerData(&login);
  }

  // A level-3 guild with the player (job 1), an elder and a deputy.
  void joinGuild(int8_t level = 3) {
    // There is no master in this guild, so getMasterID gives 0 until a test adds or promotes one.
    // The contribution and liveness values are the starting points for the differences expected in
    // the tips.
    ResGangInfoMessage info;
    info.gang = std::make_unique<GangBean>();
    info.gang->gangId = 90;
    info.gang->name = "青龙帮";
    info.gang->level = level;
    info.gang->fame = 10;
    info.gang->members.push_back(member(kPlayer, 1, "我", 120, 50));
    info.gang->members.push_back(member(8002, 2, "长老甲", 300, 10));
    info.gang->members.push_back(member(8003, 3, "副帮主乙", 400, 20));
    dispatch(info);
    // The guild message itself calls both hooks; dropping those entries lets a test count only its
    // own.
    refreshes.clear();
  }

  std::vector<std::string> refreshes;
  std::vector<std::string> tips;
  // Compared as a whole vector, so it demands one call of each hook, onRefresh first.
  const std::vector<std::string> kBoth{"onRefresh", "onRefresh1"};

 private:
  // Constructed together with the fixture object, before SetUp calls init, so init already finds
  // the tables here.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("guild")}};
};

TEST_F(GangManagerTest, TablesAndTheirValues) {
  // The keys have a gap between 3 and 10, which makes the lookups below show that they go by key
  // and not by position: 10 finds the fourth entry, 4 finds nothing.
  EXPECT_EQ(GangManager::m_livenessKeys, (std::vector<int32_t>{1, 2, 3, 10}));
  EXPECT_EQ(GangManager::m_changeCost, 200);
  EXPECT_EQ(GangManager::m_minFameSneakAttack, 1000);
  EXPECT_EQ(GangManager::m_recruitFameAdd, 50);

  ASSERT_NE(GangManager::getBaseLevelData(3), nullptr);
  EXPECT_EQ(GangManager::getBaseLevelData(3)->valueForKey("maxpeople")->intValue(), 30);
  // A level, key or id that the table lacks gives null, so callers have to check before they read
  // a value.
  EXPECT_EQ(GangManager::getBaseLevelData(9), nullptr);
  ASSERT_NE(GangManager::getBaseLivenessData(10), nullptr);
  EXPECT_EQ(GangManager::getBaseLivenessData(10)->valueForKey("title")->getString(), "一代宗师");
  EXPECT_EQ(GangManager::getBaseLivenessData(4), nullptr);
  ASSERT_NE(GangManager::getStorageDatas(), nullptr);
  EXPECT_EQ(GangManager::getStorageDatas()->count(), 2u);
  ASSERT_NE(GangManager::getStorageData(2), nullptr);
  EXPECT_EQ(GangManager::getStorageData(2)->valueForKey("price")->intValue(), 250);
  EXPECT_EQ(GangManager::getStorageData(3), nullptr);
}

TEST_F(GangManagerTest, MissingTablesGiveEmptyTablesAndZeroValues) {
  // Release has to come first, because init on a living store keeps it and would not read the
  // empty directory.
  GangManager::Release();
  testing_support::TempDir empty;
  platform::FileUtils::getInstance()->setSearchPaths({empty.path()});
  GangManager::init();
  ASSERT_NE(GangManager::getInstance(), nullptr);
  // The keys and values are static members, so the ones loaded by SetUp must not survive into the
  // new store.
  EXPECT_TRUE(GangManager::m_livenessKeys.empty());
  EXPECT_EQ(GangManager::m_changeCost, 0);
  EXPECT_EQ(GangManager::m_minFameSneakAttack, 0);
  EXPECT_EQ(GangManager::getBaseLevelData(1), nullptr);
  // With a store but no file the result is an empty table. Null is the answer only when there is
  // no store, as the next test shows.
  ASSERT_NE(GangManager::getStorageDatas(), nullptr);
  EXPECT_EQ(GangManager::getStorageDatas()->count(), 0u);
}

TEST_F(GangManagerTest, InitTwiceKeepsTheStoreAndBeforeInitEverythingIsEmpty) {
  GangManager* first = GangManager::getInstance();
  GangManager::init();
  EXPECT_EQ(GangManager::getInstance(), first);
  // Still four keys and not eight: the second init does not append to the list.
  EXPECT_EQ(GangManager::m_livenessKeys.size(), 4u);

  GangManager::Release();
  EXPECT_EQ(GangManager::getInstance(), nullptr);
  ResGangInfoMessage info;
  info.gang = std::make_unique<GangBean>();
  // Without a store the message is dropped and neither hook runs, although both are set.
  dispatch(info);
  EXPECT_EQ(GangManager::getMyGang(), nullptr);
  EXPECT_EQ(GangManager::getMasterID(), 0);
  EXPECT_TRUE(GangManager::getRankGangs().empty());
  EXPECT_EQ(GangManager::getStorageDatas(), nullptr);
  EXPECT_TRUE(refreshes.empty());
  // Has to work without a store. The test also ends without one, so Release in TearDown runs a
  // second time with nothing to free.
  GangManager::Reset();
}

TEST_F(GangManagerTest, GangInfoReplacesTheOwnGuildWithAClone) {
  EXPECT_EQ(GangManager::getMyGang(), nullptr);
  ResGangInfoMessage info;
  info.gang = std::make_unique<GangBean>();
  info.gang->name = "青龙帮";
  info.gang->notice = "今晚帮战";
  info.gang->members.push_back(member(kPlayer, 4));
  dispatch(info);
  GangBean* held = GangManager::getMyGang();
  ASSERT_NE(held, nullptr);
  // The copy is deep: the guild bean and each member in it are objects of their own, so the store
  // does not depend on the message's lifetime.
  EXPECT_NE(held, info.gang.get());
  EXPECT_EQ(held->notice, "今晚帮战");
  ASSERT_EQ(held->members.size(), 1u);
  EXPECT_NE(held->members[0].get(), info.gang->members[0].get());
  EXPECT_EQ(refreshes, kBoth);

  // Changes and resends the same message. The new content replaces the old one instead of being
  // merged, so the earlier member is gone. The pointer in held is not used again, since it
  // belonged to the replaced guild.
  info.gang->name = "白虎堂";
  info.gang->members.clear();
  dispatch(info);
  ASSERT_NE(GangManager::getMyGang(), nullptr);
  EXPECT_EQ(GangManager::getMyGang()->name, "白虎堂");
  EXPECT_TRUE(memberIds().empty());
}

TEST_F(GangManagerTest, GangIdAttributeZeroDropsTheGuild) {
  // Attribute 59 with the value 0 drops the guild wherever it stands among the lines, and a later
  // 59 line with 5 does not bring it back. Both the id and the value have to match: {59, 5} and
  // {3, 0} leave the guild alone.
  const struct {
    const char* what;
    bool hasGuild;
    std::vector<std::pair<int16_t, int64_t>> lines;
    bool guildAfter;
  } cases[] = {
      {"59 set to 0 among other lines", true, {{3, 100}, {59, 0}, {59, 5}}, false},
      {"59 with another value", true, {{59, 5}}, true},
      {"a 0 line for another attribute", true, {{3, 0}}, true},
      {"no guild to drop", false, {{59, 0}}, false},
      {"no lines", true, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the guild left by the previous case, so a case without a guild really starts without
    // one.
    GangManager::Reset();
    if (c.hasGuild) joinGuild();
    refreshes.clear();
    ResAttbuteUpMessage up;
    for (const auto& [id, value] : c.lines) {
      auto line = std::make_unique<PlayerAttbute>();
      line->attrId = id;
      line->value = value;
      up.attributes.push_back(std::move(line));
    }
    dispatch(up);
    EXPECT_EQ(GangManager::getMyGang() != nullptr, c.guildAfter);
    // The guild goes away without a hook call; code that shows it does not hear of the loss
    // through onRefresh or onRefresh1.
    EXPECT_TRUE(refreshes.empty());
  }
}

TEST_F(GangManagerTest, MessagesOnTheOwnGuildNeedAGuild) {
  ResGangShowValueMessage fame;
  fame.fame = 5;
  ResMyMemberMessage add;
  add.op = 1;
  add.member = member(9, 1);
  ResDelMemberMessage del;
  del.playerId = kPlayer;
  ResGangAttbutsMessage attrs;
  // Kind 1 with amount 1 would raise the level of an existing guild, so only the lack of a guild
  // can make this message do nothing.
  attrs.kind = 1;
  attrs.amount = 1;
  for (Message* message : std::vector<Message*>{&fame, &add, &del, &attrs}) {
    SCOPED_TRACE(message->getId());
    dispatch(*message);
    // Not even the message that adds a member may create a guild around it.
    EXPECT_EQ(GangManager::getMyGang(), nullptr);
    EXPECT_TRUE(refreshes.empty());
  }
}

TEST_F(GangManagerTest, ShowValueSetsTheFameWithoutCallbacks) {
  joinGuild();
  ResGangShowValueMessage fame;
  fame.fame = 1234;
  dispatch(fame);
  // The value is set and not added: the fame starts at 10 and ends at 1234, not 1244.
  EXPECT_EQ(GangManager::getMyGang()->fame, 1234);
  EXPECT_TRUE(refreshes.empty());
}

TEST_F(GangManagerTest, MemberMessageByOp) {
  logIn(kPlayer);
  // The rows run in order on one guild. The player starts with contribution 120 and liveness 50;
  // 150 and 70 give +30 and +20, then 130 and 60 give -20 for the contribution and no tip for the
  // liveness that fell by 10. Repeating 130 and 60 shows nothing.
  const struct {
    const char* what;
    int8_t op;
    int64_t id;
    int32_t contribution;
    int32_t liveness;
    std::vector<std::string> tips;
    std::vector<int64_t> members;
  } cases[] = {
      {"op 1 adds a new member", 1, 9001, 5, 5, {}, {kPlayer, 8002, 8003, 9001}},
      {"op 1 for a held member updates it in place", 1, 8002, 310, 12, {}, {kPlayer, 8002, 8003, 9001}},
      {"op 3 raises the player's contribution and liveness", 3, kPlayer, 150, 70,
       {"帮派贡献 +30", "活跃度 +20"}, {kPlayer, 8002, 8003, 9001}},
      {"op 3 lowers the player's contribution; liveness falling shows nothing", 3, kPlayer, 130, 60,
       {"帮派贡献 -20"}, {kPlayer, 8002, 8003, 9001}},
      {"op 3 without change", 3, kPlayer, 130, 60, {}, {kPlayer, 8002, 8003, 9001}},
      {"op 3 for another member updates it without tips", 3, 8003, 500, 90, {}, {kPlayer, 8002, 8003, 9001}},
      {"op 3 for an id nobody has", 3, 4242, 1, 1, {}, {kPlayer, 8002, 8003, 9001}},
      {"any other op", 2, 8002, 0, 0, {}, {kPlayer, 8002, 8003, 9001}},
  };
  // Called once, ahead of the loop, so that 9001 from the first row is still a member in all later
  // ones.
  joinGuild();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tips.clear();
    refreshes.clear();
    ResMyMemberMessage message;
    message.op = c.op;
    // Each message also carries a new name and job, so an update that copied only the two numbers
    // would fail the name check below.
    message.member = member(c.id, 2, "新名", c.contribution, c.liveness);
    dispatch(message);
    EXPECT_EQ(tips, c.tips);
    // Both hooks run for each row, even for an unknown id or an op that changes nothing.
    EXPECT_EQ(refreshes, kBoth);
    EXPECT_EQ(memberIds(), c.members);
    // The lookup by id follows every change of the list.
    for (const auto& held : GangManager::getMyGang()->members) EXPECT_EQ(GangManager::getMember(held->playerId), held.get());
    // Op 1 has to leave a member behind. Op 3 does so only for an id already held, so 4242 is
    // skipped here and checked after the loop.
    if (c.op == 1 || (c.op == 3 && GangManager::getMember(c.id) != nullptr)) {
      const MemberBean* held = GangManager::getMember(c.id);
      ASSERT_NE(held, nullptr);
      EXPECT_NE(held, message.member.get());
      EXPECT_EQ(held->contribution, c.contribution);
      EXPECT_EQ(held->liveness, c.liveness);
      EXPECT_EQ(held->name, "新名");
    }
  }
  EXPECT_EQ(GangManager::getMember(4242), nullptr);
  EXPECT_EQ(GangManager::getMember(8002)->contribution, 310);  // op 2 changed nothing

  ResDelMemberMessage gone;
  // 8003 stands before 9001 in the list, so removing it moves 9001 forward. The lookup by id has
  // to follow that shift.
  gone.playerId = 8003;
  dispatch(gone);
  EXPECT_EQ(GangManager::getMember(8003), nullptr);
  ASSERT_NE(GangManager::getMember(9001), nullptr);
  EXPECT_EQ(GangManager::getMember(9001)->playerId, 9001);
}

TEST_F(GangManagerTest, MemberUpdateCopiesItsFieldsAndKeepsPresence) {
  joinGuild();
  MemberBean* held = GangManager::getMember(8002);
  // The three presence fields get values that differ from the message below, so a copy of any of
  // them would show: 33 against 1, 1 against 0 and 2 against 5.
  held->minutesOffline = 33;
  held->online = 1;
  held->actorType = 2;

  ResMyMemberMessage message;
  message.op = 3;
  message.member = member(8002, 4, "帮主丙", 300, 10);
  message.member->level = 55;
  message.member->fightPower = 99999;
  message.member->livenessLevel = 3;
  message.member->minutesOffline = 1;
  message.member->online = 0;
  message.member->actorType = 5;
  dispatch(message);

  // Looked up again, so the checks hold whether the store updates the bean in place or replaces
  // it.
  held = GangManager::getMember(8002);
  EXPECT_EQ(held->name, "帮主丙");
  EXPECT_EQ(held->job, 4);
  EXPECT_EQ(held->level, 55);
  EXPECT_EQ(held->fightPower, 99999);
  EXPECT_EQ(held->livenessLevel, 3);
  EXPECT_EQ(held->minutesOffline, 33);
  EXPECT_EQ(held->online, 1);
  EXPECT_EQ(held->actorType, 2);
  // The master is found through the job in the member list, so the update to job 4 is enough to
  // make 8002 the master.
  EXPECT_EQ(GangManager::getMasterID(), 8002);
}

TEST_F(GangManagerTest, ContributionTipsNeedALoggedInPlayerAndUseWideDifferences) {
  joinGuild();
  ResMyMemberMessage message;
  message.op = 3;
  // Both numbers rise, from 120 to 200 and from 50 to 60, so tips would appear if the player were
  // logged in. The values are stored all the same.
  message.member = member(kPlayer, 1, "我", 200, 60);
  dispatch(message);  // nobody logged in: no member is the player
  EXPECT_TRUE(tips.empty());
  EXPECT_EQ(GangManager::getMember(kPlayer)->contribution, 200);

  logIn(kPlayer);
  // INT32_MAX - INT32_MIN is 4294967295, which does not fit into 32 bits, so the difference has to
  // be taken in a wider type. The liveness stays at 60 and adds no second tip.
  GangManager::getMember(kPlayer)->contribution = INT32_MIN;
  message.member->contribution = INT32_MAX;
  message.member->liveness = 60;
  dispatch(message);
  EXPECT_EQ(tips, (std::vector<std::string>{"帮派贡献 +4294967295"}));
}

TEST_F(GangManagerTest, DelMemberRemovesEveryEntryWithTheId) {
  ResGangInfoMessage info;
  info.gang = std::make_unique<GangBean>();
  // The id 1 appears twice, around the 2, to show that a removal does not stop at the first match.
  info.gang->members.push_back(member(1, 1));
  info.gang->members.push_back(member(2, 1));
  info.gang->members.push_back(member(1, 2));
  dispatch(info);
  refreshes.clear();

  // The cases follow one another: removing 1 leaves only 2, the unknown 5 changes nothing, and
  // removing 2 empties the list. Both hooks run each time, also for the unknown id.
  const struct {
    int64_t id;
    std::vector<int64_t> after;
  } cases[] = {{1, {2}}, {5, {2}}, {2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    refreshes.clear();
    ResDelMemberMessage del;
    del.playerId = c.id;
    dispatch(del);
    EXPECT_EQ(memberIds(), c.after);
    EXPECT_EQ(refreshes, kBoth);
  }
}

TEST_F(GangManagerTest, GangAttributesAddByKind) {
  // The amounts add up from row to row, starting at level 3 with value1 and banners at 0. With 3
  // banners, adding INT32_MAX gives 2147483650, which wraps to INT32_MIN + 2. Plain signed
  // addition would be undefined there.
  const struct {
    const char* what;
    int8_t kind;
    int32_t amount;
    // One byte wide, so an amount of 258 counts as 2 and level 4 becomes 6.
    int8_t level;
    int32_t value1;
    int32_t banners;
  } cases[] = {
      {"kind 1 raises the level", 1, 1, 4, 0, 0},
      {"kind 2", 2, 70, 4, 70, 0},
      {"kind 3", 3, 5, 4, 70, 5},
      {"kind 3 takes away", 3, -2, 4, 70, 3},
      {"other kinds change nothing", 4, 100, 4, 70, 3},
      {"banners wrap instead of overflowing", 3, INT32_MAX, 4, 70, INT32_MIN + 2},
      {"the level adds as a byte", 1, 256 + 2, 6, 70, INT32_MIN + 2},
  };
  joinGuild(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    refreshes.clear();
    ResGangAttbutsMessage attrs;
    attrs.kind = c.kind;
    attrs.amount = c.amount;
    dispatch(attrs);
    const GangBean* gang = GangManager::getMyGang();
    EXPECT_EQ(gang->level, c.level);
    EXPECT_EQ(gang->value1, c.value1);
    EXPECT_EQ(gang->banners, c.banners);
    // An unknown kind changes no value but still calls both hooks.
    EXPECT_EQ(refreshes, kBoth);
  }
}

TEST_F(GangManagerTest, JobsAndLevelNames) {
  // Without a guild the ids are 0 and the member is null.
  EXPECT_EQ(GangManager::getMasterID(), 0);
  EXPECT_EQ(GangManager::getSecondMasterID(), 0);
  EXPECT_EQ(GangManager::getMember(kPlayer), nullptr);

  joinGuild();  // an elder and one deputy, no master
  EXPECT_EQ(GangManager::getMasterID(), 0);
  EXPECT_EQ(GangManager::getSecondMasterID(), 8003);

  ResMyMemberMessage add;
  add.op = 1;
  add.member = member(8004, 3);
  dispatch(add);
  // The message is reused with another member, which works because the store holds a copy of the
  // first one.
  add.member = member(8005, 4);
  dispatch(add);
  EXPECT_EQ(GangManager::getSecondMasterID(), 8003);  // the first deputy wins
  EXPECT_EQ(GangManager::getMasterID(), 8005);

  // Jobs 2 to 4 have a title and an icon of their own. Everything else tried here, including the
  // out-of-range 0 and 5, falls back to the plain member title without an icon.
  const struct {
    int job;
    const char* title;
    const char* icon;
  } jobs[] = {{4, "帮主", "gangZhu.png"}, {3, "副帮主", "gangFu.png"}, {2, "长老", "gangLao.png"},
              {1, "成员", ""},           {0, "成员", ""},           {5, "成员", ""}};
  for (const auto& j : jobs) {
    SCOPED_TRACE(j.job);
    EXPECT_EQ(gangJobTitle(j.job), j.title);
    EXPECT_EQ(gangJobIcon(j.job), j.icon);
  }
  EXPECT_EQ(gangLevelName(1), "一级帮派");
  EXPECT_EQ(gangLevelName(4), "四级帮派");
  EXPECT_EQ(gangLevelName(9), "九级帮派");
  // Names exist for the levels tried from 1 to 9; just outside, at 0 and 10, the result is an
  // empty string.
  EXPECT_EQ(gangLevelName(0), "");
  EXPECT_EQ(gangLevelName(10), "");
}

TEST_F(GangManagerTest, GuildBattleInfo) {
  // The second argument ends up in slot, the field that getBattleID is asked for below.
  auto fight = [](int64_t battle, int8_t round) {
    auto made = std::make_unique<GangFightBean>();
    made->battleId = battle;
    made->slot = round;
    return made;
  };
  // Only signedUp 1 counts as signed up, so 2 gives false just like 0. The score is signed and may
  // be negative.
  const struct {
    int16_t score;
    int8_t signedUp;
    int8_t week;
    bool sigup;
  } cases[] = {{-5, 1, 2, true}, {30, 0, 1, false}, {12, 2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    ResGangFightInfosMessage info;
    info.score = c.score;
    info.signedUp = c.signedUp;
    info.weekFlag = c.week;
    info.fights.push_back(fight(501, 1));
    info.fights.push_back(fight(502, 2));
    info.fights.push_back(fight(503, 2));
    dispatch(info);
    EXPECT_EQ(GangManager::BattleScore, c.score);
    EXPECT_EQ(GangManager::SigupBattle, c.sigup);
    EXPECT_EQ(GangManager::m_isFirstWeek, c.week);
    // Still three after the second and third message: each one replaces the list instead of adding
    // to it.
    ASSERT_EQ(GangManager::getGangBattles().size(), 3u);
    EXPECT_NE(GangManager::getGangBattles()[0], info.fights[0].get());
  }
  // Fights 502 and 503 share slot 2, and the first one in the list wins. A slot without a fight
  // gives 0.
  EXPECT_EQ(GangManager::getBattleID(2), 502);
  EXPECT_EQ(GangManager::getBattleID(30), 0);
  EXPECT_TRUE(refreshes.empty());
}

TEST_F(GangManagerTest, CopiesRankingAndWarehouse) {
  ResGangMapInfoMessage map;
  map.todayCopyId = 11;
  map.tomorrowCopyId = 12;
  map.maxCopyTeam = 15;
  dispatch(map);
  EXPECT_EQ(GangManager::m_todayCopyID, 11);
  EXPECT_EQ(GangManager::m_tomorrowCopyID, 12);
  EXPECT_EQ(GangManager::m_maxCopyTeam, 15);
  // Changes tomorrow's copy alone: 12 becomes 14 while today's stays 11.
  ResTomorrowAttackGangMapMessage tomorrow;
  tomorrow.copyId = 14;
  dispatch(tomorrow);
  EXPECT_EQ(GangManager::m_todayCopyID, 11);
  EXPECT_EQ(GangManager::m_tomorrowCopyID, 14);

  ResGangRankListMessage ranks;
  for (const char* name : {"甲", "乙"}) {
    auto rank = std::make_unique<GangRankBean>();
    rank->gangName = name;
    ranks.ranks.push_back(std::move(rank));
  }
  dispatch(ranks);
  ASSERT_EQ(GangManager::getRankGangs().size(), 2u);
  EXPECT_EQ(GangManager::getRankGangs()[1]->gangName, "乙");
  // Sending a shorter list shows that the old ranking is replaced and not extended.
  ranks.ranks.pop_back();
  dispatch(ranks);
  EXPECT_EQ(GangManager::getRankGangs().size(), 1u);

  ResMMWarehouseMessage warehouse;
  for (int32_t id : {21104, 21107}) {
    auto prop = std::make_unique<MMProp>();
    prop->itemId = id;
    // Derives the count from the id, 21107 giving 7, so the check below proves that the lookup
    // found the right entry and not just some entry.
    prop->count = id - 21100;
    warehouse.props.push_back(std::move(prop));
  }
  dispatch(warehouse);
  ASSERT_NE(GangManager::getOneMingmenProp(21107), nullptr);
  EXPECT_EQ(GangManager::getOneMingmenProp(21107)->count, 7);
  EXPECT_EQ(GangManager::getOneMingmenProp(1), nullptr);
  EXPECT_EQ(GangManager::getMingmenProps().size(), 2u);
  EXPECT_TRUE(refreshes.empty());
}

TEST_F(GangManagerTest, FamousSectSignUpsAndReports) {
  // Only the value 1 sets the flag; 3 is not zero but still means not signed up.
  const struct {
    int8_t signedUp;
    bool flag;
  } signups[] = {{1, true}, {0, false}, {3, false}};
  for (const auto& s : signups) {
    SCOPED_TRACE(static_cast<int>(s.signedUp));
    ResEnterListMessage list;
    list.signedUp = s.signedUp;
    list.members.push_back(std::make_unique<MingMenMenberBean>());
    dispatch(list);
    EXPECT_EQ(GangManager::SignupMingmen, s.flag);
    // One member after each of the three messages, so the list is replaced every time.
    EXPECT_EQ(GangManager::getMingmenMembers().size(), 1u);
  }

  // Any flag other than 0 marks a report of today, and the last such report wins: of 2 with flag 1
  // and 4 with flag 2, 4 is kept. The two cases that clear the values each follow one that set
  // them, so stale values would show.
  const struct {
    const char* what;
    std::vector<std::pair<int64_t, int8_t>> logs;  // report id, today flag
    bool today;
    int64_t todayId;
  } reports[] = {
      {"two of today keep the later", {{1, 0}, {2, 1}, {3, 0}, {4, 2}}, true, 4},
      {"none of today clears both", {{5, 0}}, false, 0},
      {"one of today", {{6, 1}, {7, 0}}, true, 6},
      {"an empty list clears both", {}, false, 0},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.what);
    ResFightMMLogMessage logs;
    for (const auto& [id, today] : r.logs) {
      auto log = std::make_unique<FightMMLog>();
      log->logId = id;
      log->today = today;
      logs.logs.push_back(std::move(log));
    }
    dispatch(logs);
    EXPECT_EQ(GangManager::hasTodayMingmenFightLog, r.today);
    EXPECT_EQ(GangManager::TodayMingmenLogID, r.todayId);
    EXPECT_EQ(GangManager::getMingmenFightLogs().size(), r.logs.size());
    for (const auto& [id, today] : r.logs) EXPECT_NE(GangManager::getOneMingmenFightLog(id), nullptr);
  }
  // The last case sent an empty list, so report 6 from the case before it must be gone.
  EXPECT_EQ(GangManager::getOneMingmenFightLog(6), nullptr);
}

TEST_F(GangManagerTest, ResetRestoresTheAccountAndKeepsTheTables) {
  joinGuild();
  ResGangFightInfosMessage fights;
  fights.score = 40;
  fights.signedUp = 1;
  // Differs from 1, the value that Reset gives m_isFirstWeek, so the check below cannot pass by
  // accident.
  fights.weekFlag = 2;
  fights.fights.push_back(std::make_unique<GangFightBean>());
  dispatch(fights);
  ResEnterListMessage list;
  list.signedUp = 1;
  list.members.push_back(std::make_unique<MingMenMenberBean>());
  dispatch(list);
  ResFightMMLogMessage logs;
  logs.logs.push_back(std::make_unique<FightMMLog>());
  logs.logs[0]->today = 1;
  logs.logs[0]->logId = 77;
  dispatch(logs);
  ResGangMapInfoMessage map;
  map.todayCopyId = map.tomorrowCopyId = map.maxCopyTeam = 3;
  dispatch(map);
  ResGangRankListMessage ranks;
  ranks.ranks.push_back(std::make_unique<GangRankBean>());
  dispatch(ranks);
  ResMMWarehouseMessage warehouse;
  warehouse.props.push_back(std::make_unique<MMProp>());
  dispatch(warehouse);
  // Any value other than 0 will do; it has to outlast the Reset below.
  GangManager::m_recruitTime = 12345;

  GangManager::Reset();

  EXPECT_EQ(GangManager::getMyGang(), nullptr);
  EXPECT_TRUE(GangManager::getRankGangs().empty());
  EXPECT_TRUE(GangManager::getGangBattles().empty());
  EXPECT_TRUE(GangManager::getMingmenMembers().empty());
  EXPECT_TRUE(GangManager::getMingmenFightLogs().empty());
  EXPECT_TRUE(GangManager::getMingmenProps().empty());
  EXPECT_FALSE(GangManager::SigupBattle);
  EXPECT_EQ(GangManager::BattleScore, 0);
  // The only flag here that returns to 1 and not to 0.
  EXPECT_EQ(GangManager::m_isFirstWeek, 1);
  EXPECT_FALSE(GangManager::SignupMingmen);
  EXPECT_FALSE(GangManager::hasTodayMingmenFightLog);
  EXPECT_EQ(GangManager::TodayMingmenLogID, 0);
  EXPECT_EQ(GangManager::m_todayCopyID, 0);
  EXPECT_EQ(GangManager::m_tomorrowCopyID, 0);
  EXPECT_EQ(GangManager::m_maxCopyTeam, 0);
  // A local spacing of recruit posts, not the account's guild state.
  EXPECT_EQ(GangManager::m_recruitTime, 12345);
  EXPECT_EQ(GangManager::m_changeCost, 200);
  EXPECT_EQ(GangManager::m_minFameSneakAttack, 1000);
  EXPECT_EQ(GangManager::m_livenessKeys.size(), 4u);
  // Tables are loaded by init alone, so a Reset that dropped them would leave the next account
  // without any.
  EXPECT_NE(GangManager::getBaseLevelData(1), nullptr);
  // Reset calls no hook, and neither do the battle, sign-up, report, copy, ranking and warehouse
  // messages sent above.
  EXPECT_TRUE(refreshes.empty());
}

TEST_F(GangManagerTest, OtherMessagesAndUnsetHooksAreHarmless) {
  joinGuild();
  ResGangListsMessage lists;  // the guild list popup's, not the store's
  lists.gangs.push_back(std::make_unique<GangList>());
  dispatch(lists);
  ResOtherGnagBeanMessage other;
  other.gang = std::make_unique<OtherGangBean>();
  dispatch(other);
  EXPECT_TRUE(refreshes.empty());
  EXPECT_EQ(memberIds().size(), 3u);

  // The op 3 message below raises both of the player's numbers, so it would reach the tip hook as
  // well as both refresh hooks. Each has to be checked before it is called, and the update must
  // still go through.
  GangManager::onRefresh = nullptr;
  GangManager::onRefresh1 = nullptr;
  GangManager::showTip = nullptr;
  logIn(kPlayer);
  ResMyMemberMessage message;
  message.op = 3;
  message.member = member(kPlayer, 1, "我", 999, 999);
  dispatch(message);
  EXPECT_EQ(GangManager::getMember(kPlayer)->contribution, 999);
  // A null message has to be ignored.
  GangManager::ProcessMsgData(nullptr);
}

}  // namespace
