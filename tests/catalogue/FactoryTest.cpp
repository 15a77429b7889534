/*
 * Checks which message ids the factory turns into objects and which it answers with null. Two
 * tables drive the parameterized tests: rows to be built are compared with a freshly constructed
 * object of the same class, and rows to be refused must give null while their class still exists
 * in the catalogue. The reference bytes come from a map that is filled once from the catalogue's
 * message list and shared by both suites. A final sweep over a million ids compares all that the
 * factory builds with the first table, so a new response needs a row there as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ByteBuf.h"
#include "protocol/Catalogue.h"
#include "protocol/MessageManager.h"

namespace {

// One table entry and the parameter of both suites. The name has to match the class name letter
// for letter, because it is compared with getName() and is also the key into the blank bodies.
struct FactoryRow {
  int32_t id;
  const char* name;
};

// Every response the factory builds.
const std::vector<FactoryRow> kBuilt = {
    {101111, "ResHeartMessage"},
    {101112, "ResErrorMessage"},
    {101113, "ResSubstituteMessage"},
    {101201, "ResPPLoginMessage"},
    {101202, "ResServerLvMessage"},
    {101203, "ResLoginUserNameMessage"},
    {101204, "ResWXLoginMessage"},
    {102110, "ResPlayerInfoMessage"},
    {102111, "ResAttbuteUpMessage"},
    {102201, "ResOtherPlayerMessage"},
    {102202, "ResGuaJiSetingMessage"},
    {102203, "ResPropUseNumMessage"},
    {102204, "ResRefrensTimeMessage"},
    {102205, "ResUpFirstPlayMessage"},
    {102206, "ResPassLvGiftMessage"},
    {102207, "ResPlayerBuffsMessage"},
    {102208, "ResOtherStatusMessage"},
    {102209, "ResServerOpenDayMessage"},
    {102210, "ResSevenLoginInfoMessage"},
    {102211, "ResYaowangBuffIdsMessage"},
    {102212, "ResMoneyTreeInfoMessage"},
    {102213, "ResResetDonateTimeMessage"},
    {102214, "ResDonateMessage"},
    {102215, "ResMoneyTreeCheckMessage"},
    {103201, "ResResultMessage"},
    {103202, "ResOffLineResultMessage"},
    {103203, "ResFightStatiMessage"},
    {103204, "ResMatchingResultMessage"},
    {103205, "ResShaoDangResultMessage"},
    {103206, "ResAllFightLogMessage"},
    {103207, "ResPlayerFightLogMessage"},
    {103208, "ResMenPaiFightLogMessage"},
    {103209, "ResYWFightResultMessage"},
    {103210, "ResFightBossRateMessage"},
    {103211, "ResWorldBossResultMessage"},
    {103212, "ResWorldBossRankMessage"},
    {103213, "ResWorldBossInfoMessage"},
    {103214, "ResPlayerWulinFightLogMessage"},
    {103215, "ResGangBangZhuFightResultMessage"},
    {103216, "ResSneakGangResultMessage"},
    {103217, "ResTomorrowAttackGangMapMessage"},
    {103218, "ResGangMapInfoMessage"},
    {103219, "ResAttackGangMapResultMessage"},
    {103220, "ResGangMapMonsterInfoMessage"},
    {104201, "ResSmeltEquipMessage"},
    {105110, "ResBackpackItemMessage"},
    {105201, "ResPlayerWearEquipMessage"},
    {105202, "ResUpEquiMessage"},
    {105203, "ResItemsMessage"},
    {105204, "ResRanAptitudeMessage"},
    {105205, "ResEquipInfosMessage"},
    {105206, "ResItemInfoMessage"},
    {105207, "ResOtherEquipMessage"},
    {105208, "ResEverydayEquipMessage"},
    {105209, "ResEquipListMessage"},
    {105210, "ResDelGoodsMessage"},
    {105211, "ResUpTokenMessage"},
    {105212, "ResWearTokenMessage"},
    {105213, "ResOtherWearTokenMessage"},
    {105214, "ResShowAnJEquipMessage"},
    {105215, "ResXiLianAttsMessage"},
    {106110, "ResMsgCodeMessage"},
    {106201, "ResAttbuteMessage"},
    {106202, "ResMailsMessage"},
    {106203, "ResReceiveMailsMessage"},
    {106204, "ResMsgMessage"},
    {106205, "ResSucceedMessage"},
    {106206, "ResFailureMessage"},
    {106207, "ResMarqueeMessage"},
    {106208, "ResMsgContentMessage"},
    {107201, "ResKungfuBackMessage"},
    {107202, "ResUpKungfuInfoMessage"},
    {107203, "ResUpGridMessage"},
    {107204, "ResOtherKungfuMessage"},
    {107205, "ResUpKungfuInfosMessage"},
    {107206, "ResSelfKungfuBackMessage"},
    {107207, "ResUpSelfKungfuInfoMessage"},
    {107208, "ResUpSelfKungfuInfosMessage"},
    {108201, "ResTeamInfoMessage"},
    {108202, "ResMatchingPlayerMessage"},
    {108203, "ResInviteTeamInfoMessage"},
    {109201, "ResAreaMessage"},
    {110201, "ResSoloAreaMessage"},
    {110202, "ResAreaMatchingMessage"},
    {110203, "ResOnePlayerUpMessage"},
    {110204, "ResMenPaiMatchingMessage"},
    {110205, "ResFirstMenpaiMessage"},
    {110206, "ResAreaFightLogsMessage"},
    {110207, "ResUpAreaFightLogsMessage"},
    {110208, "ResWulinFight1Message"},
    {110209, "ResWulinRankMessage"},
    {110210, "ResWulinFight2Message"},
    {110211, "ResWuLinStateMessage"},
    {111201, "ResSellGoodsMessage"},
    {111202, "ResExchangeGoodsMessage"},
    {111203, "ResRefrenseDollarMessage"},
    {112201, "ResDelTokenMessage"},
    {113201, "ResTitlesMessage"},
    {113202, "ResWearTitleMessage"},
    {113203, "ResUpTitleMessage"},
    {113204, "ResWearUpMessage"},
    {113205, "ResOtherWerarTitleMessage"},
    {113206, "ResActivityTitleMessage"},
    {114201, "ResRankingInfosMessage"},
    {115201, "ResAllTasksMessage"},
    {115202, "ResUpTasksMessage"},
    {115203, "ResAllTasks_JiangHuMessage"},
    {115204, "ResUpTasks_JiangHuMessage"},
    {116201, "ResGangInfoMessage"},
    {116202, "ResGangListsMessage"},
    {116203, "ResMyMemberMessage"},
    {116204, "ResDelMemberMessage"},
    {116205, "ResGangAttbutsMessage"},
    {116206, "ResGangRankListMessage"},
    {116207, "ResGangFightRankMessage"},
    {116208, "ResGangFightInfosMessage"},
    {116209, "ResEnterListMessage"},
    {116210, "ResFightMMLogMessage"},
    {116211, "ResMMWarehouseMessage"},
    {116212, "ResSendGangNO1Message"},
    {116213, "ResOtherGnagBeanMessage"},
    {116214, "ResGangShowValueMessage"},
    {117201, "ResPlayMoneyMessage"},
    {117202, "ResPlaySuccessMessage"},
    {117203, "ResPayCardEnabledMessage"},
    {117204, "ResUCPayMoneyMessage"},
    {118201, "ResAllActivityMessage"},
    {118202, "ResChouJiangGoodsMessage"},
    {118203, "ResYaoJiangItemMessage"},
    {118204, "ResSevenPayDayMessage"},
    {118205, "ResActivityGoodsMessage"},
    {118206, "ResOneActivityGoodsMessage"},
    {118210, "ResOpenGemsLevelActivityMessage"},
    {118211, "ResOpenJingmaiActivityMessage"},
    {118212, "ResOpenVIPActivityMessage"},
    {118213, "ResXiLianBuyTimesMessage"},
    {118214, "ResOpenGrowUpFundMessage"},
    {118215, "ResOpenLuckRankMessage"},
    {118216, "ResOpenLuckMessage"},
    {118217, "ResOpenTotalBuyMessage"},
    {118218, "ResOpenPaySendAwardMessage"},
    {118219, "ResActivityDataMessage"},
    {118220, "ResLuckDialMessage"},
    {119201, "ResFriendsListMessage"},
    {119202, "ResDelFriendMessage"},
    {119203, "ResAddFriendMessage"},
    {119204, "ResApplyMsgMessage"},
    {119205, "ResUpApplyMsgStatusMessage"},
    {119206, "ResDelApplyMsgMessage"},
    {119207, "ResAddRecordMsgMessage"},
    {119208, "ResReCommListMessage"},
    {119209, "ResHirePlayerListMessage"},
    {120201, "ResJingMaiInfoMessage"},
    {121201, "ResMiningMessage"},
    {121202, "ResMiningAddresssMessage"},
    {121203, "ResYaoWangRankMessage"},
    {121204, "ResMiningAddressTimeMessage"},
    {122201, "ResPlayerBufsMessage"},
    {122202, "ResUpBufMessage"},
    {123201, "ResCustomsInfoMessage"},
    {123202, "ResShaoDangCustomsMessage"},
    {123203, "ResBoxCustomsMessage"},
    {123204, "ResCustomsLogsMessage"},
    {123205, "ResCustomsRankMessage"},
    {123206, "ResAllZhenFaMessage"},
    {123207, "ResZhenFaGridUpMessage"},
    {123208, "ResChangeZhenFaListMessage"},
    {123209, "ResZhenFaInfoMessage"},
    {123210, "ResDeleteZhenFaMessage"},
    {123211, "ResZhenFaAllPropertyMessage"},
    {123212, "ResZhenFaForceMessage"},
    {123213, "ResCustomsRateMessage"},
    {201102, "ResServerListMessage"},
    {201103, "ResNoticeMessage"},
    {201201, "ResPlayMessage"},
    {201202, "ResCaozuoMessage"},
    {201203, "ResServerHradMessage"},
    {201204, "ResFiveStarMessage"},
    {202201, "ResUserCodeMessage"},
    {202202, "ResVersionMessage"},
    {203201, "ResGMmsgMessage"},
};

// Responses the client never builds from a frame (one of them it sends itself).
const std::vector<FactoryRow> kNotBuilt = {
    {120202, "ResUpJingMaiInfoMessage"},
    {121301, "ResStartMiningMessage"},
    {202102, "ResLoginUserMessage"},
    {202105, "ResLoginUserNewMessage"},
    {204201, "ResConnGameServerMessage"},
    {204203, "ResGangPlayerInfosMessage"},
    {204204, "ResWulinPickoutMessage"},
    {204205, "ResWulinPlayerInfoMessage"},
    {204206, "ResWulinEncourageMessage"},
};

// Serializes the message into a buffer of its own and copies out what was written, so the result
// outlives the buffer. Two messages with equal bodies wrote the same field values in the same
// layout, which allows a comparison without knowing the concrete class.
std::vector<unsigned char> bodyOf(Message& message) {
  ByteBuf buf;
  message.write_to(buf);
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// The body a freshly constructed object of each catalogue class writes, by class name.
const std::map<std::string, std::vector<unsigned char>>& blankBodies() {
  // The lambda runs once, on the first call. The map lives on the heap and is not destroyed, so it
  // stays usable while other globals are being torn down, and callers may keep references and
  // iterators into it.
  static const auto* bodies = [] {
    auto* map = new std::map<std::string, std::vector<unsigned char>>();
#define WUXIA_BLANK_BODY(Name) \
  {                            \
    Name blank;                \
    (*map)[#Name] = bodyOf(blank); \
  }
    // Expands to one block per message class. The braces give each blank object its own scope, so
    // the same variable name serves for all of them and each object is gone before the next is
    // made. Record classes are not put in the map, so a record's name in a table would count as
    // not in the catalogue.
    WUXIA_ALL_MESSAGES(WUXIA_BLANK_BODY)
#undef WUXIA_BLANK_BODY
    return map;
  }();
  return *bodies;
}

// Labels each test with the class name in place of an index, as in
// Responses/FactoryBuilds.AnEmptyObjectOfTheListedClass/ResHeartMessage. Since gtest refuses
// duplicate labels, a name may stand only once in each table.
std::string rowName(const ::testing::TestParamInfo<FactoryRow>& info) { return info.param.name; }

class FactoryBuilds : public ::testing::TestWithParam<FactoryRow> {};

TEST_P(FactoryBuilds, AnEmptyObjectOfTheListedClass) {
  const FactoryRow& row = GetParam();
  std::unique_ptr<Message> message = MessageManager::getMsg(row.id);
  // Fatal on purpose: the lines below dereference the pointer.
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getId(), row.id);
  // Compares the characters; comparing the two pointers would say nothing about the text.
  EXPECT_STREQ(message->getName(), row.name);
  const auto blank = blankBodies().find(row.name);
  // Also fatal, because the end iterator must not be dereferenced for the body check.
  ASSERT_NE(blank, blankBodies().end()) << "not in the catalogue";
  // Id and name alone would not show an object that arrives with fields already set. Its body has
  // to equal, byte for byte, that of a default-constructed object of the class.
  EXPECT_EQ(bodyOf(*message), blank->second);
}

// Each row becomes a test of its own, so one wrong response does not hide the others.
INSTANTIATE_TEST_SUITE_P(Responses, FactoryBuilds, ::testing::ValuesIn(kBuilt), rowName);

class FactoryRefuses : public ::testing::TestWithParam<FactoryRow> {};

TEST_P(FactoryRefuses, ResponsesTheClientDoesNotRead) {
  EXPECT_EQ(MessageManager::getMsg(GetParam().id), nullptr);
  // Without this check a misspelled class name would go unnoticed, since a null result proves
  // nothing about the name.
  EXPECT_NE(blankBodies().count(GetParam().name), 0u) << "not in the catalogue";
}

// The prefix is the same as for the other table; the differing fixture names keep the two suites
// apart.
INSTANTIATE_TEST_SUITE_P(Responses, FactoryRefuses, ::testing::ValuesIn(kNotBuilt), rowName);

TEST(Factory, BuildsNothingElse) {
  // Ids around and outside the sweep below: zero, negatives such as the negated 101111, both ends
  // of the 32-bit range, 202105 from the refused table, and 1011110, which is a valid id with one
  // more digit.
  for (int32_t id : {0, -1, -101111, INT32_MIN, INT32_MAX, 101102, 202105, 1011110}) {
    EXPECT_EQ(MessageManager::getMsg(id), nullptr) << id;
  }
  std::map<int32_t, std::string> listed;
  // Keyed by id, so if two rows had the same id the later name would replace the earlier one.
  for (const auto& row : kBuilt) listed[row.id] = row.name;
  std::map<int32_t, std::string> built;
  // Covers each id of up to six digits, and with that the whole first table, whose ids run from
  // 101111 to 203201. An id added beyond 999999 would need a wider loop, or the comparison below
  // would miss it.
  for (int32_t id = 0; id <= 999999; ++id) {
    // The message lives only for this one step; its name is copied into the map before it is
    // destroyed.
    if (auto message = MessageManager::getMsg(id)) built[id] = message->getName();
  }
  // Equality of the maps works in both directions: an id that is built but not listed fails, and
  // so does one that is listed but not built or built under another name. On failure gtest prints
  // both maps.
  EXPECT_EQ(built, listed);
}

}  // namespace
