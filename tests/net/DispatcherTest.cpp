// The main-thread dispatcher: the central effects, the attribute mirrors, result codes before and
// after login, the order of stores, scene and global handlers, and the end of every response.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DispatcherTestRig.h"
#include "battle/BattleViews.h"
#include "battle/model/BattleManager.h"
#include "battle/model/MartialManager.h"
#include "core/AttributeId.h"
#include "character/model/SkillManager.h"
#include "character/model/TitleManager.h"
#include "events/model/BrightSummitManager.h"
#include "guild/model/GangManager.h"
#include "hub/model/ActivityManager.h"
#include "hub/model/TaskManager.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BackpackMessages.h"
#include "protocol/BuffMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/RechargeMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/TeamMessages.h"
#include "social/model/FriendsManager.h"
#include "social/model/MailManager.h"
#include "support/LogCapture.h"

// Hands ready-made responses to the dispatcher without a socket and reads the outcome from the
// stores, the logged events and the collected tips. Small builders make the responses, and
// handlers append to one shared list, so the order of delivery shows as plain text. Much depends
// on whether there is a current player: login() supplies one by delivering a player response, and
// since that delivery is logged too, tests that check events afterwards clear the list first.
// Tests seed the stores with known values before a dispatch, so that a set, an add and no change
// can be told apart.
bool operator==(const AttributeUpgrade& a, const AttributeUpgrade& b) { return a.id == b.id && a.change == b.change; }
// Lets gtest print the id and the change when a comparison fails. Both operators stand in the
// global namespace because the vector comparison and the gtest printer find them by
// argument-dependent lookup, which would not look inside the unnamed namespace below.
std::ostream& operator<<(std::ostream& out, const AttributeUpgrade& a) { return out << "{" << a.id << ", " << a.change << "}"; }

using dispatcher_test::DispatcherRig;
using dispatcher_test::Events;

namespace {

template <class M>
std::unique_ptr<M> make() {
  return std::make_unique<M>();
}

std::unique_ptr<ResAttbuteMessage> attribute(int16_t id, int64_t value) {
  auto message = make<ResAttbuteMessage>();
  message->attrId = id;
  message->value = value;
  return message;
}

// Keeps the order of the given pairs, which the tests rely on when they compare the order of the
// resulting tips.
std::unique_ptr<ResAttbuteUpMessage> attributes(std::vector<std::pair<int16_t, int64_t>> values) {
  auto message = make<ResAttbuteUpMessage>();
  for (const auto& [id, value] : values) {
    auto record = std::make_unique<PlayerAttbute>();
    record->attrId = id;
    record->value = value;
    message->attributes.push_back(std::move(record));
  }
  return message;
}

std::unique_ptr<ResMsgCodeMessage> code(int32_t value) {
  auto message = make<ResMsgCodeMessage>();
  message->code = value;
  return message;
}

std::unique_ptr<PlayerBufferBean> buff(int32_t buffId, int32_t seconds) {
  auto record = std::make_unique<PlayerBufferBean>();
  // The countdown is checked against buffId. A fixed 99 here makes it show if the record's own id
  // were taken instead.
  record->id = 99;
  record->buffId = buffId;
  record->seconds = seconds;
  return record;
}

std::unique_ptr<AreaFightLog> fightLog(int64_t logId, const std::string& name) {
  auto record = std::make_unique<AreaFightLog>();
  record->logId = logId;
  record->name = name;
  return record;
}

// Joins id and name in list order, so two logs with the same id stay distinct, as in "1a" and
// "1d".
std::vector<std::string> fightLogNames() {
  std::vector<std::string> names;
  for (const auto& log : GlobalData::myFightLog) names.push_back(std::to_string(log->logId) + log->name);
  return names;
}

using Tips = std::vector<std::vector<AttributeUpgrade>>;

// Counts its destructions; its id belongs to no class of the catalogue.
class CountedMessage final : public Message {
 public:
  static constexpr int32_t kId = 199901;
  explicit CountedMessage(int* destroyed) : m_destroyed(destroyed) {}
  // The count lives outside the message, so a test can still read it once the message is gone.
  ~CountedMessage() override { ++*m_destroyed; }
  int read_from(ByteBuf&) override { return 1; }
  int write_to(ByteBuf&) override { return 1; }
  int32_t getId() const override { return kId; }
  const char* getName() const override { return "CountedMessage"; }

 private:
  // Not owned. The counter must outlive every message that points to it.
  int* m_destroyed;
};

class DispatcherTest : public DispatcherRig {};

// ---- the central effects of simple messages -------------------------------------------------

TEST_F(DispatcherTest, ServerValuesTakeTheMessagesFields) {
  // Opened before the first dispatch, because the log lines checked below are written during it.
  testing_support::LogCapture log;
  auto heart = make<ResHeartMessage>();
  heart->serverTime = 1700000000;
  dispatch(std::move(heart));
  EXPECT_EQ(GlobalData::getInstance()->m_ServerTime, 1700000000);
  EXPECT_TRUE(log.contains("recv message 101111"));
  EXPECT_TRUE(log.contains("heart:1700000000"));

  auto openDay = make<ResServerOpenDayMessage>();
  openDay->openDay = 12;
  dispatch(std::move(openDay));
  EXPECT_EQ(GlobalData::ServerOpenedDay, 12);

  auto payCard = make<ResPayCardEnabledMessage>();
  // As a signed byte 0x81 is -127, while the test expects 129, so the dispatcher must widen the
  // byte without its sign.
  payCard->featureSwitches = static_cast<int8_t>(0x81);
  payCard->versionOpenTo = 205;
  dispatch(std::move(payCard));
  EXPECT_EQ(GlobalData::iosindex, 0x81);
  EXPECT_EQ(GlobalData::Version_OpenTo, 205);

  auto serverLv = make<ResServerLvMessage>();
  serverLv->serverLevel = 45;
  dispatch(std::move(serverLv));
  EXPECT_EQ(GlobalData::serverLv, 45);

  auto payDay = make<ResSevenPayDayMessage>();
  payDay->value1 = 3;
  dispatch(std::move(payDay));
  EXPECT_EQ(GlobalData::getInstance()->m_SevenPayDay, 3);

  // Code 1004 goes first to show that the flag stays down for other errors. After 1005 has raised
  // it, that could no longer be seen.
  auto otherError = make<ResErrorMessage>();
  otherError->code = 1004;
  dispatch(std::move(otherError));
  EXPECT_FALSE(EquipManager::HintFull);
  auto bagFull = make<ResErrorMessage>();
  bagFull->code = 1005;
  dispatch(std::move(bagFull));
  EXPECT_TRUE(EquipManager::HintFull);
}

TEST_F(DispatcherTest, ArenaAndLadderRecordsAreKeptAsClones) {
  auto solo = make<ResSoloAreaMessage>();
  solo->myRank = 17;
  solo->first = std::make_unique<AreaBean>();
  solo->first->name = "榜首";
  dispatch(std::move(solo));
  EXPECT_EQ(PlayerManager::getRanking(), 17);
  // The response is destroyed at the end of its delivery, so the name read here must belong to a
  // record the store holds itself.
  ASSERT_NE(GlobalData::getInstance()->m_FirstSoloArea, nullptr);
  EXPECT_EQ(GlobalData::getInstance()->m_FirstSoloArea->name, "榜首");

  auto up = make<ResOnePlayerUpMessage>();
  up->first = std::make_unique<AreaBean>();
  up->first->name = "新榜首";
  dispatch(std::move(up));
  EXPECT_EQ(GlobalData::getInstance()->m_FirstSoloArea->name, "新榜首");

  auto ladder = make<ResAreaMessage>();
  ladder->ladderScore = 880;
  ladder->fightPower = 123456;
  ladder->myTeam = std::make_unique<TeamAreaBean>();
  ladder->myTeam->leaderName = "我队";
  // Five different numbers, so the expected ranking of 33 can only come from the third one.
  ladder->myTeam->values = {1, 2, 33, 4, 5};
  ladder->firstTeam = std::make_unique<TeamAreaBean>();
  ladder->firstTeam->leaderName = "首队";
  dispatch(std::move(ladder));
  EXPECT_EQ(TeamManager::getTianTiScore(), 880);
  EXPECT_EQ(TeamManager::getFightPower(), 123456);
  EXPECT_EQ(TeamManager::getRanking(), 33);
  EXPECT_EQ(GlobalData::getInstance()->m_MyTeamArea->leaderName, "我队");
  EXPECT_EQ(GlobalData::getInstance()->m_FirstTeamArea->leaderName, "首队");

  auto matches = make<ResAreaMatchingMessage>();
  // Two candidates go in first, so that the empty list that follows has something to clear.
  for (const char* name : {"甲", "乙"}) {
    matches->candidates.push_back(std::make_unique<AreaBean>());
    matches->candidates.back()->name = name;
  }
  dispatch(std::move(matches));
  dispatch(make<ResAreaMatchingMessage>());  // an empty list empties the kept one
  EXPECT_TRUE(GlobalData::getInstance()->m_SoloMatches.empty());
  auto again = make<ResAreaMatchingMessage>();
  again->candidates.push_back(std::make_unique<AreaBean>());
  again->candidates.back()->name = "丙";
  dispatch(std::move(again));
  ASSERT_EQ(GlobalData::getInstance()->m_SoloMatches.size(), 1u);
  EXPECT_EQ(GlobalData::getInstance()->m_SoloMatches[0]->name, "丙");
}

TEST_F(DispatcherTest, FightLogListFollowsItsUpdates) {
  auto logs = make<ResAreaFightLogsMessage>();
  logs->logs.push_back(fightLog(1, "a"));
  logs->logs.push_back(fightLog(2, "b"));
  logs->logs.push_back(fightLog(1, "d"));  // the server may list a log twice
  dispatch(std::move(logs));
  EXPECT_EQ(fightLogNames(), (std::vector<std::string>{"1a", "2b", "1d"}));

  struct Case {
    int8_t op;
    int64_t logId;
    const char* name;
    std::vector<std::string> expected;
  };
  // The rows share one list and build on each other: each row starts from the list the row before
  // it expects, so they cannot be reordered. The removal of log 1 takes out both "1a" and "1d".
  const Case cases[] = {
      {1, 3, "c", {"1a", "2b", "1d", "3c"}},  // appended
      {3, 2, "B", {"1a", "2B", "1d", "3c"}},  // replaced
      {2, 1, "", {"2B", "3c"}},               // every entry of the log removed
      {2, 9, "", {"2B", "3c"}},         // no such log
      {7, 3, "x", {"2B", "3c"}},        // unknown operation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.op) + "/" + std::to_string(c.logId));
    auto update = make<ResUpAreaFightLogsMessage>();
    update->op = c.op;
    update->log = fightLog(c.logId, c.name);
    dispatch(std::move(update));
    EXPECT_EQ(fightLogNames(), c.expected);
  }
}

TEST_F(DispatcherTest, TeamMarketAndExchangeAreFedFromTheirMessages) {
  auto team = make<ResTeamInfoMessage>();
  team->teamId = 55;
  team->captainId = 7001;
  team->teamLevel = 3;
  team->secondsToLevelUp = 600;
  team->members.push_back(std::make_unique<TeamPlayer>());
  // The lookup by player id below needs a member with this id; the captain's id alone is a
  // separate field.
  team->members.back()->playerId = 7001;
  dispatch(std::move(team));
  EXPECT_EQ(TeamManager::getTeamID(), 55);
  EXPECT_EQ(TeamManager::getCaptainID(), 7001);
  // The team level of 3 from the message is what getDay returns.
  EXPECT_EQ(TeamManager::getDay(), 3);
  EXPECT_EQ(TeamManager::getNextLevelTime(), 600);
  ASSERT_NE(TeamManager::getPlayer(7001), nullptr);

  auto sell = make<ResSellGoodsMessage>();
  sell->refreshCost = 20;
  sell->goods.push_back(std::make_unique<SellGoods>());
  sell->goods.back()->itemId = 20015;
  dispatch(std::move(sell));
  EXPECT_EQ(MarketManger::getRefreshCost(), 20);
  EXPECT_NE(MarketManger::getSellGoods(20015), nullptr);

  auto exchange = make<ResExchangeGoodsMessage>();
  exchange->goods.push_back(std::make_unique<SellGoods>());
  exchange->goods.back()->itemId = 30031;
  dispatch(std::move(exchange));
  EXPECT_NE(ExchangeManager::getExchangeGoods(30031), nullptr);
}

TEST_F(DispatcherTest, ChatLineWithoutTheLowerPanelIsDropped) {
  // The premise of the test: with a panel present the line would have somewhere to go.
  ASSERT_EQ(BattleViews::m_GameBattleUI, nullptr);
  auto chat = make<ResMsgMessage>();
  chat->text = "你好";
  dispatch(std::move(chat));
  // Only the text is dropped. The response itself still travels on to the scene, whose hook logs
  // its id.
  EXPECT_EQ(events, (Events{"scene 106204"}));
}

TEST_F(DispatcherTest, BuffCountdownFollowsTheBuffMessages) {
  struct Case {
    const char* name;
    // A factory rather than a message, because recv takes ownership and destroys what it is given.
    std::function<std::unique_ptr<Message>()> message;
    int32_t sid;
    int32_t seconds;
  };
  auto upBuf = [](int8_t op, bool withBuff) {
    auto message = make<ResUpBufMessage>();
    message->op = op;
    if (withBuff) message->buffs.push_back(buff(8, 300));
    return message;
  };
  // An expected 1 and 100 means the countdown was left alone, since those are the values set
  // before each row. A list counts by its first buff only, so buff 6 with 999 seconds is passed
  // over. Operations 1 and 3 take the buff they carry, 2 sets both values to zero, and 4 changes
  // nothing.
  const Case cases[] = {
      {"empty list", [] { return make<ResPlayerBufsMessage>(); }, 1, 100},
      {"list", [] {
         auto message = make<ResPlayerBufsMessage>();
         message->buffs.push_back(buff(5, 200));
         message->buffs.push_back(buff(6, 999));
         return message;
       }, 5, 200},
      {"op 1 with an empty list", [&] { return upBuf(1, false); }, 1, 100},
      {"op 1", [&] { return upBuf(1, true); }, 8, 300},
      {"op 3", [&] { return upBuf(3, true); }, 8, 300},
      {"op 2", [&] { return upBuf(2, true); }, 0, 0},
      {"op 4", [&] { return upBuf(4, true); }, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each row, as the values are global and would otherwise carry over from the row
    // before.
    GlobalData::xiulainBuffSid = 1;
    GlobalData::xiulianBuffTime = 100;
    MessageHandleManager::getInstance()->recv(c.message());
    EXPECT_EQ(GlobalData::xiulainBuffSid, c.sid);
    EXPECT_EQ(GlobalData::xiulianBuffTime, c.seconds);
  }
}

TEST_F(DispatcherTest, SevenDayLoginTextMarksDays) {
  auto& days = GlobalData::getInstance()->m_SevenLoginInfo;
  // Day 5 is not in the message. Its mark must survive, which shows that the text is merged into
  // the map and does not replace it.
  days[5] = "1";
  auto seven = make<ResSevenLoginInfoMessage>();
  // Day 1 is followed by a value and becomes "2"; day 2 has nothing after its colon and becomes
  // "1".
  seven->loginDays = "1:1,2:";
  dispatch(std::move(seven));
  EXPECT_EQ(days, (std::map<int32_t, std::string>{{1, "2"}, {2, "1"}, {5, "1"}}));

  // Parts without a colon or without a numeric day are skipped; empty parts too.
  days.clear();
  auto odd = make<ResSevenLoginInfoMessage>();
  // Only the last two parts count: "5:1" gives "2" and "6:" gives "1". The part "4x:1" is skipped
  // although it begins with a digit, so a day must be a number as a whole.
  odd->loginDays = "3,,x:1,:1,4x:1,5:1,6:";
  dispatch(std::move(odd));
  EXPECT_EQ(days, (std::map<int32_t, std::string>{{5, "2"}, {6, "1"}}));
}

// ---- attributes ----------------------------------------------------------------------------

TEST_F(DispatcherTest, AttributeMessageSetsOrAddsMirrorsAndTips) {
  login();
  PlayerManager::setAttribute(137, 10);
  // Attribute 137 is set, not added: 10 becomes 50 and not 60. The tip carries the value sent, 50,
  // and not the difference of 40.
  dispatch(attribute(137, 50));
  EXPECT_EQ(PlayerManager::getAttribute(137), 50);
  EXPECT_EQ(tipped, (Tips{{{137, 50}}}));

  PlayerManager::setAttribute(3, 1000);
  // The attribute map and the player record are separate copies, so both are seeded with 1000.
  // Attribute 3 is added, and both must reach 750.
  PlayerManager::getCurrentPlayer()->values[0] = 1000;
  dispatch(attribute(3, -250));
  EXPECT_EQ(PlayerManager::getAttribute(3), 750);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->values[0], 750);
  EXPECT_EQ(tipped.back(), (std::vector<AttributeUpgrade>{{3, -250}}));

  EquipManager::setBagCount(40);
  // For attribute 53 the message's 5 is added to the bag count, 40 to 45, while the attribute
  // itself reads 5.
  dispatch(attribute(53, 5));
  EXPECT_EQ(EquipManager::getBagCount(), 45);
  EXPECT_EQ(PlayerManager::getAttribute(53), 5);
}

TEST_F(DispatcherTest, AttributeMessageBeforeLoginStoresAndTipsButMirrorsNothing) {
  EquipManager::setBagCount(40);
  dispatch(attribute(53, 5));
  dispatch(attribute(3, 70));
  // Without a current player the bag count does not follow, though the attribute is stored and the
  // tip is raised as usual.
  EXPECT_EQ(EquipManager::getBagCount(), 40);
  EXPECT_EQ(PlayerManager::getAttribute(3), 70);
  EXPECT_EQ(tipped, (Tips{{{53, 5}}, {{3, 70}}}));
}

TEST_F(DispatcherTest, RealAttributeTipShowsOnTheScene) {
  // With no sink set, the tip goes to the scene, where tipTexts can read it, and not into the
  // collected list.
  MessageHandleManager::setAttributeTipSink(nullptr);
  login();
  dispatch(attribute(3, 100));
  dispatch(attribute(137, 5));  // not a tipped attribute
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"攻击   +100"}));
}

// Each row: the attribute, the field that mirrors it, and whether ResAttbuteMessage (add) and
// ResAttbuteUpMessage (set) write it.
struct MirrorCase {
  int16_t id;
  const char* field;
  // Returns 64 bits whatever the field's own width, so that one comparison serves all rows.
  std::function<int64_t(const PlayerInfo&)> read;
  bool add;
  bool set;
};

TEST_F(DispatcherTest, MirrorTable) {
  // Each helper returns a reader for one array slot. The index is captured by value because the
  // reader outlives the call that made it.
  auto counter = [](size_t i) { return [i](const PlayerInfo& p) -> int64_t { return p.counters[i]; }; };
  auto value = [](size_t i) { return [i](const PlayerInfo& p) -> int64_t { return p.values[i]; }; };
  // The ids do not run in step with the slots: 66 belongs to counters[9], and no row covers
  // counters[8]. Attribute 59 is the one row that the single message leaves alone.
  const MirrorCase cases[] = {
      {1, "exp", [](const PlayerInfo& p) -> int64_t { return p.exp; }, true, true},
      {3, "values[0]", value(0), true, true},
      {4, "values[1]", value(1), true, true},
      {49, "values[2]", value(2), true, true},
      {50, "values[3]", value(3), true, true},
      {136, "values[4]", value(4), true, true},
      {43, "counters[0]", counter(0), true, true},
      {52, "counters[1]", counter(1), true, true},
      {46, "counters[2]", counter(2), true, true},
      {47, "counters[3]", counter(3), true, true},
      {48, "counters[4]", counter(4), true, true},
      {51, "counters[5]", counter(5), true, true},
      {54, "counters[6]", counter(6), true, true},
      {65, "counters[7]", counter(7), true, true},
      {66, "counters[9]", counter(9), true, true},
      {57, "vipExp", [](const PlayerInfo& p) -> int64_t { return p.vipExp; }, true, true},
      {58, "vipLevel", [](const PlayerInfo& p) -> int64_t { return p.vipLevel; }, true, true},
      {42, "attr42", [](const PlayerInfo& p) -> int64_t { return p.attr42; }, true, true},
      {44, "smeltValue", [](const PlayerInfo& p) -> int64_t { return p.smeltValue; }, true, true},
      {59, "hasGang", [](const PlayerInfo& p) -> int64_t { return p.hasGang; }, false, true},
  };
  login();
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.field);
    PlayerInfo& player = *PlayerManager::getCurrentPlayer();
    // Overwrites the current player in place with an empty record, so nothing an earlier row wrote
    // can satisfy this one.
    player = PlayerInfo();
    PlayerManager::setAttribute(c.id, 0);

    dispatch(attribute(c.id, 3));
    // Two messages are needed to tell adding from setting: 3 and then 4 give 7 when added, but 4
    // when set.
    dispatch(attribute(c.id, 4));
    EXPECT_EQ(c.read(*PlayerManager::getCurrentPlayer()), c.add ? 7 : 0) << "add";

    // The value 2 differs from both 7 and 0, so a field that the list message failed to write
    // would show.
    dispatch(attributes({{c.id, 2}}));
    EXPECT_EQ(c.read(*PlayerManager::getCurrentPlayer()), c.set ? 2 : (c.add ? 7 : 0)) << "set";
    EXPECT_EQ(PlayerManager::getAttribute(c.id), 2);
  }

  // A narrow field keeps the low bits; the map keeps the whole value.
  PlayerManager::getCurrentPlayer()->counters[0] = 0;
  // 0x1FF is 511. Its low byte 0xFF, read as a signed byte, is -1.
  dispatch(attributes({{43, 0x1FF}}));
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->counters[0], -1);
  EXPECT_EQ(PlayerManager::getAttribute(43), 0x1FF);

  // Other fields stay untouched by ids without a field.
  const auto before = PlayerManager::getCurrentPlayer()->clone();
  dispatch(attribute(29, 9));
  dispatch(attributes({{2, 9}, {53, 9}}));
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->values, before->values);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->counters, before->counters);
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->exp, before->exp);
}

TEST_F(DispatcherTest, AttributeListTipsOnlyChangesAndAlwaysRewritesMirrors) {
  login();
  PlayerManager::setAttribute(3, 500);
  PlayerManager::setAttribute(4, 20);
  PlayerInfo& player = *PlayerManager::getCurrentPlayer();
  // The mirrors are put out of step with the map on purpose: 1 against 500, and 2 against 20. The
  // list then repeats the map's values, so there is nothing to tip, yet both mirrors must be
  // corrected.
  player.values[0] = 1;
  player.values[1] = 2;

  dispatch(attributes({{3, 500}, {4, 20}}));
  EXPECT_TRUE(tipped.empty());
  EXPECT_EQ(player.values[0], 500);
  EXPECT_EQ(player.values[1], 20);

  // Attribute 4 rises from 20 to 25 and tips 5, attribute 3 is unchanged and gives no entry, and
  // attribute 2 had no value and tips the full 900. The changes form a single tip, in the order of
  // the list.
  dispatch(attributes({{4, 25}, {3, 500}, {2, 900}}));
  EXPECT_EQ(tipped, (Tips{{{4, 5}, {2, 900}}}));
  EXPECT_EQ(PlayerManager::getAttribute(4), 25);
  EXPECT_EQ(PlayerManager::getAttribute(2), 900);
}

TEST_F(DispatcherTest, AttributeListBeforeLoginChangesNothing) {
  PlayerManager::setAttribute(3, 500);
  // Unlike the single attribute message, which stores its value before login, the whole list is
  // ignored: 3 keeps its 500 and 4 stays at 0.
  dispatch(attributes({{3, 800}, {4, 1}}));
  EXPECT_EQ(PlayerManager::getAttribute(3), 500);
  EXPECT_EQ(PlayerManager::getAttribute(4), 0);
  EXPECT_TRUE(tipped.empty());
}

// ---- result codes --------------------------------------------------------------------------

TEST_F(DispatcherTest, ResultCodeBeforeLoginReachesNothing) {
  // Counted and not logged, so the event list below shows only the scene's part and the global id
  // handler.
  int globalCodeRuns = 0;
  globalCodeHandler(1001, [&] { ++globalCodeRuns; });
  globalHandler(ResMsgCodeMessage::_ID, [&](Message*) { events.push_back("global"); });
  scene->registerMsgCodeHandle(MessageCodeHandle(1001, [&] { events.push_back("scene code"); }, "T"));
  scene->registerMsgHandle(MessageHandle(ResMsgCodeMessage::_ID, [&](Message*) { events.push_back("scene id"); }, "T"));

  dispatch(code(1001));
  EXPECT_EQ(globalCodeRuns, 0);
  // Not even the scene's hook is called, since it would have logged the id.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(tipTexts().empty());

  login();
  events.clear();
  dispatch(code(1001));
  EXPECT_EQ(globalCodeRuns, 1);
  // After login the same code passes the scene's hook, then its id handler, then its code handler,
  // and reaches the global id handler last.
  EXPECT_EQ(events, (Events{"scene 106110", "scene id", "scene code", "global"}));
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"银两不足"}));
}

TEST_F(DispatcherTest, LevelUpRaisesTheLevelAndHintsNewSkills) {
  struct Case {
    int32_t from;
    bool hint;
  };
  // The level reached decides: 10, 5 and 30 raise the hint, while 31, 35 and 11 do not. Since 35
  // is also a multiple of five, the rows show that the hint has an upper limit as well as a step.
  const Case cases[] = {{9, true}, {4, true}, {29, true}, {30, false}, {34, false}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    login(c.from);
    // Lowered before each row, or a hint raised by an earlier row would be taken for this one's.
    GlobalData::HintNewSkill = false;
    dispatch(code(3001));
    EXPECT_EQ(PlayerManager::getCurrentPlayer()->level, c.from + 1);
    EXPECT_EQ(GlobalData::HintNewSkill, c.hint);
  }
  // Another code leaves the level alone.
  login(9);
  dispatch(code(3002));
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->level, 9);
}

TEST_F(DispatcherTest, LevelUpRunsGlobalThenSceneCodeHandlersWithoutATip) {
  login(9);
  globalCodeHandler(3001, [&] {
    events.push_back("global code, level " + std::to_string(PlayerManager::getCurrentPlayer()->level));
  });
  scene->registerMsgCodeHandle(MessageCodeHandle(3001, [&] { events.push_back("scene code"); }, "T"));
  events.clear();
  dispatch(code(3001));
  // The global code handler runs before the scene hears of the response, and it already sees level
  // 10, so the level is raised before any handler is called.
  EXPECT_EQ(events, (Events{"global code, level 10", "scene 106110", "scene code"}));
  EXPECT_TRUE(tipTexts().empty());

  // An emptied code handler no longer runs.
  MessageHandleManager::getInstance()->removeGlobalMsgCodeHandle(3001);
  EXPECT_FALSE(MessageHandleManager::getInstance()->hasGlobalMsgCodeHandle(3001));
  events.clear();
  dispatch(code(3001));
  EXPECT_EQ(events, (Events{"scene 106110", "scene code"}));
}

// ---- order and ownership -------------------------------------------------------------------

// No response feeds two stores, so what recv must keep is that each store's hook has run by the
// time the scene and the global handler see the response.
TEST_F(DispatcherTest, StoreHooksHaveRunWhenTheSceneAndTheGlobalHandlerSeeTheResponse) {
  struct Case {
    const char* store;
    std::function<std::unique_ptr<Message>()> message;
    // Tells whether the store already holds what the message brings. It is asked once before the
    // delivery and then from inside each handler.
    std::function<bool()> fed;
  };
  const Case cases[] = {
      {"PropsManager",
       [] {
         auto info = make<ResItemInfoMessage>();
         info->op = 1;
         info->item = std::make_unique<ItemInfo>();
         info->item->id = 880001;
         return std::unique_ptr<Message>(std::move(info));
       },
       [] { return PropsManager::getItemInfo(880001LL) != nullptr; }},
      {"PlayerManager", [] { return std::unique_ptr<Message>(dispatcher_test::playerInfo(20)); },
       [] { return PlayerManager::getCurrentPlayer() != nullptr; }},
      {"MarketManger",
       [] {
         auto sell = make<ResSellGoodsMessage>();
         sell->refreshCost = 20;
         sell->goods.push_back(std::make_unique<SellGoods>());
         sell->goods.back()->itemId = 20015;
         return std::unique_ptr<Message>(std::move(sell));
       },
       [] { return MarketManger::getSellGoods(20015) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    std::unique_ptr<Message> message = c.message();
    // Read now, because the message is moved into recv and gone by the time the handlers have run.
    const int32_t id = message->getId();
    // Without this, a true seen later could stem from older data. It is also why the test does not
    // log in: the player row needs a start with no current player.
    ASSERT_FALSE(c.fed());
    std::vector<bool> seenFed;
    scene->onMessage = [&](Message*) { seenFed.push_back(c.fed()); };
    scene->registerMsgHandle(MessageHandle(id, [&](Message*) { seenFed.push_back(c.fed()); }, "probe"));
    globalHandler(id, [&](Message*) { seenFed.push_back(c.fed()); });
    MessageHandleManager::getInstance()->recv(std::move(message));
    EXPECT_EQ(seenFed, (std::vector<bool>{true, true, true})) << "scene hook, scene handler, global handler";
    // The hook and the handler hold references to this row's locals, so they must be gone before
    // the next delivery.
    scene->onMessage = nullptr;
    scene->removeMsgHandle("probe");
  }
}

TEST_F(DispatcherTest, StoresThenSceneThenGlobalHandler) {
  globalHandler(ResPlayerInfoMessage::_ID, [&](Message* message) {
    events.push_back("global " + static_cast<ResPlayerInfoMessage*>(message)->player->name);
  });
  scene->onMessage = [&](Message*) {
    events.push_back(PlayerManager::getCurrentPlayer() != nullptr ? "player known" : "no player");
  };
  scene->registerMsgHandle(MessageHandle(ResPlayerInfoMessage::_ID, [&](Message*) { events.push_back("scene id"); }));
  // Logging in is the response under test: it delivers the player message with the id 102110 that
  // the expected list begins with.
  login();
  EXPECT_EQ(events, (Events{"scene 102110", "player known", "scene id", "global 张三"}));
  // Dispatching never brings the battle model into being, and hooks of absent stores are skipped.
  EXPECT_EQ(BattleManager::peekInstance(), nullptr);
  EXPECT_EQ(TaskManager::getInstance(), nullptr);
}

TEST_F(DispatcherTest, GlobalHandlersReplaceAndCanBeRemovedById) {
  MessageHandleManager* dispatcher = MessageHandleManager::getInstance();
  globalHandler(CountedMessage::kId, [&](Message*) { events.push_back("first"); });
  globalHandler(CountedMessage::kId, [&](Message*) { events.push_back("second"); });
  int destroyed = 0;
  // Empties the list during each delivery, which also drops the id the scene has just logged. What
  // remains comes from the global handlers alone.
  scene->onMessage = [&](Message*) { events.clear(); };
  dispatcher->recv(new CountedMessage(&destroyed));
  // One id has room for one global handler, so the second registration has pushed out the first.
  EXPECT_EQ(events, (Events{"second"}));

  dispatcher->removeGlobalMsgHandle(CountedMessage::kId);
  EXPECT_FALSE(dispatcher->hasGlobalMsgHandle(CountedMessage::kId));
  dispatcher->recv(new CountedMessage(&destroyed));
  EXPECT_TRUE(events.empty());

  // A handler that registers another for its own id while it runs: the new one waits.
  globalHandler(CountedMessage::kId, [&](Message*) {
    events.push_back("old");
    dispatcher->registerGlobalMsgHandle(CountedMessage::kId, [&](Message*) { events.push_back("new"); }, false);
  });
  dispatcher->recv(new CountedMessage(&destroyed));
  EXPECT_EQ(events, (Events{"old"}));
  dispatcher->recv(new CountedMessage(&destroyed));
  EXPECT_EQ(events, (Events{"new"}));
  // Four messages shared this counter, one for each call of recv above, including the one that had
  // no global handler.
  EXPECT_EQ(destroyed, 4);
}

TEST_F(DispatcherTest, EveryResponseIsDestroyedOnceAfterTheLastHandler) {
  int destroyed = 0;
  // Logs the count at the time of the call, so "alive 0" proves that the message still exists
  // while the handler runs.
  scene->onMessage = [&](Message*) { events.push_back("alive " + std::to_string(destroyed)); };
  globalHandler(CountedMessage::kId, [&](Message*) { events.push_back("global alive " + std::to_string(destroyed)); });
  MessageHandleManager::getInstance()->recv(new CountedMessage(&destroyed));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(events, (Events{"scene 199901", "alive 0", "global alive 0"}));

  // No scene and no handler: destroyed all the same; a null response is ignored.
  MessageHandleManager::getInstance()->removeGlobalMsgHandle(CountedMessage::kId);
  MessageReciver::Reciver = nullptr;
  MessageHandleManager::getInstance()->recv(new CountedMessage(&destroyed));
  EXPECT_EQ(destroyed, 2);
  // The cast picks the overload that takes a raw pointer.
  MessageHandleManager::getInstance()->recv(static_cast<Message*>(nullptr));
  EXPECT_EQ(destroyed, 2);
}

TEST_F(DispatcherTest, SceneReplacedByAHandlerLivesToTheEndOfTheDelivery) {
  int destroyed = 0;
  bool laterHandlerRan = false;
  scene->registerMsgHandle(MessageHandle(CountedMessage::kId, [&](Message*) {
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    engine.frame();  // the old scene leaves the director and loses its last reference but ours
  }, "A"));
  // Registered on the same scene after the handler that replaces it, so it runs only if the walk
  // goes on once the director has let the scene go.
  scene->registerMsgHandle(MessageHandle(CountedMessage::kId, [&](Message*) { laterHandlerRan = true; }, "B"));
  MessageHandleManager::getInstance()->recv(new CountedMessage(&destroyed));
  EXPECT_TRUE(laterHandlerRan);
  EXPECT_EQ(destroyed, 1);
  // The old scene has gone with the end of the delivery and took the door with it.
  EXPECT_EQ(MessageReciver::Reciver, nullptr);
  // The fixture's pointer would otherwise refer to the destroyed scene.
  scene = nullptr;
}

}  // namespace
