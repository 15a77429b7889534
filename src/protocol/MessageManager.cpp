/*
 * Turns a message id into an empty object of the matching response class, ready for its body to be
 * read. One list of class names is expanded into the case labels of a switch, so listing a class
 * is all it takes to make it constructible from a frame. The registry relies on the same function:
 * it calls getMsg for every catalogued class and marks a class as a response when the built object
 * has its name. Adding or removing an entry therefore also changes what requestById and
 * responseById return.
 */
#include "protocol/MessageManager.h"

#include "protocol/Catalogue.h"

// Every response the game and gateway servers send that the client reads, by module. Responses
// the client never reads (or sends itself) stay out, so their frames are dropped on arrival.
// Two classes with one id here would be two equal case labels, which does not compile.
#define WUXIA_FACTORY_RESPONSES(X) \
  /* 101 */ X(ResHeartMessage) X(ResErrorMessage) X(ResSubstituteMessage) X(ResPPLoginMessage) \
              X(ResServerLvMessage) X(ResLoginUserNameMessage) X(ResWXLoginMessage) \
  /* 102 */ X(ResPlayerInfoMessage) X(ResAttbuteUpMessage) X(ResOtherPlayerMessage) \
              X(ResGuaJiSetingMessage) X(ResPropUseNumMessage) X(ResRefrensTimeMessage) \
              X(ResUpFirstPlayMessage) X(ResPassLvGiftMessage) X(ResPlayerBuffsMessage) \
              X(ResOtherStatusMessage) X(ResServerOpenDayMessage) X(ResSevenLoginInfoMessage) \
              X(ResYaowangBuffIdsMessage) X(ResMoneyTreeInfoMessage) X(ResResetDonateTimeMessage) \
              X(ResDonateMessage) X(ResMoneyTreeCheckMessage) \
  /* 103 */ X(ResResultMessage) X(ResOffLineResultMessage) X(ResFightStatiMessage) \
              X(ResMatchingResultMessage) X(ResShaoDangResultMessage) X(ResAllFightLogMessage) \
              X(ResPlayerFightLogMessage) X(ResMenPaiFightLogMessage) X(ResYWFightResultMessage) \
              X(ResFightBossRateMessage) X(ResWorldBossResultMessage) X(ResWorldBossRankMessage) \
              X(ResWorldBossInfoMessage) X(ResPlayerWulinFightLogMessage) \
              X(ResGangBangZhuFightResultMessage) X(ResSneakGangResultMessage) \
              X(ResTomorrowAttackGangMapMessage) X(ResGangMapInfoMessage) \
              X(ResAttackGangMapResultMessage) X(ResGangMapMonsterInfoMessage) \
  /* 104 */ X(ResSmeltEquipMessage) \
  /* 105 */ X(ResBackpackItemMessage) X(ResPlayerWearEquipMessage) X(ResUpEquiMessage) \
              X(ResItemsMessage) X(ResRanAptitudeMessage) X(ResEquipInfosMessage) \
              X(ResItemInfoMessage) X(ResOtherEquipMessage) X(ResEverydayEquipMessage) \
              X(ResEquipListMessage) X(ResDelGoodsMessage) X(ResUpTokenMessage) \
              X(ResWearTokenMessage) X(ResOtherWearTokenMessage) X(ResShowAnJEquipMessage) \
              X(ResXiLianAttsMessage) \
  /* 106 */ X(ResMsgCodeMessage) X(ResAttbuteMessage) X(ResMailsMessage) X(ResReceiveMailsMessage) \
              X(ResMsgMessage) X(ResSucceedMessage) X(ResFailureMessage) X(ResMarqueeMessage) \
              X(ResMsgContentMessage) \
  /* 107 */ X(ResKungfuBackMessage) X(ResUpKungfuInfoMessage) X(ResUpGridMessage) \
              X(ResOtherKungfuMessage) X(ResUpKungfuInfosMessage) X(ResSelfKungfuBackMessage) \
              X(ResUpSelfKungfuInfoMessage) X(ResUpSelfKungfuInfosMessage) \
  /* 108 */ X(ResTeamInfoMessage) X(ResMatchingPlayerMessage) X(ResInviteTeamInfoMessage) \
  /* 109 */ X(ResAreaMessage) \
  /* 110 */ X(ResSoloAreaMessage) X(ResAreaMatchingMessage) X(ResOnePlayerUpMessage) \
              X(ResMenPaiMatchingMessage) X(ResFirstMenpaiMessage) X(ResAreaFightLogsMessage) \
              X(ResUpAreaFightLogsMessage) X(ResWulinFight1Message) X(ResWulinRankMessage) \
              X(ResWulinFight2Message) X(ResWuLinStateMessage) \
  /* 111 */ X(ResSellGoodsMessage) X(ResExchangeGoodsMessage) X(ResRefrenseDollarMessage) \
  /* 112 */ X(ResDelTokenMessage) \
  /* 113 */ X(ResTitlesMessage) X(ResWearTitleMessage) X(ResUpTitleMessage) X(ResWearUpMessage) \
              X(ResOtherWerarTitleMessage) X(ResActivityTitleMessage) \
  /* 114 */ X(ResRankingInfosMessage) \
  /* 115 */ X(ResAllTasksMessage) X(ResUpTasksMessage) X(ResAllTasks_JiangHuMessage) \
              X(ResUpTasks_JiangHuMessage) \
  /* 116 */ X(ResGangInfoMessage) X(ResGangListsMessage) X(ResMyMemberMessage) \
              X(ResDelMemberMessage) X(ResGangAttbutsMessage) X(ResGangRankListMessage) \
              X(ResGangFightRankMessage) X(ResGangFightInfosMessage) X(ResEnterListMessage) \
              X(ResFightMMLogMessage) X(ResMMWarehouseMessage) X(ResSendGangNO1Message) \
              X(ResOtherGnagBeanMessage) X(ResGangShowValueMessage) \
  /* 117 */ X(ResPlayMoneyMessage) X(ResPlaySuccessMessage) X(ResPayCardEnabledMessage) \
              X(ResUCPayMoneyMessage) \
  /* 118 */ X(ResAllActivityMessage) X(ResChouJiangGoodsMessage) X(ResYaoJiangItemMessage) \
              X(ResSevenPayDayMessage) X(ResActivityGoodsMessage) X(ResOneActivityGoodsMessage) \
              X(ResOpenGemsLevelActivityMessage) X(ResOpenJingmaiActivityMessage) \
              X(ResOpenVIPActivityMessage) X(ResXiLianBuyTimesMessage) X(ResOpenGrowUpFundMessage) \
              X(ResOpenLuckRankMessage) X(ResOpenLuckMessage) X(ResOpenTotalBuyMessage) \
              X(ResOpenPaySendAwardMessage) X(ResActivityDataMessage) X(ResLuckDialMessage) \
  /* 119 */ X(ResFriendsListMessage) X(ResDelFriendMessage) X(ResAddFriendMessage) \
              X(ResApplyMsgMessage) X(ResUpApplyMsgStatusMessage) X(ResDelApplyMsgMessage) \
              X(ResAddRecordMsgMessage) X(ResReCommListMessage) X(ResHirePlayerListMessage) \
  /* 120 */ X(ResJingMaiInfoMessage) \
  /* 121 */ X(ResMiningMessage) X(ResMiningAddresssMessage) X(ResYaoWangRankMessage) \
              X(ResMiningAddressTimeMessage) \
  /* 122 */ X(ResPlayerBufsMessage) X(ResUpBufMessage) \
  /* 123 */ X(ResCustomsInfoMessage) X(ResShaoDangCustomsMessage) X(ResBoxCustomsMessage) \
              X(ResCustomsLogsMessage) X(ResCustomsRankMessage) X(ResAllZhenFaMessage) \
              X(ResZhenFaGridUpMessage) X(ResChangeZhenFaListMessage) X(ResZhenFaInfoMessage) \
              X(ResDeleteZhenFaMessage) X(ResZhenFaAllPropertyMessage) X(ResZhenFaForceMessage) \
              X(ResCustomsRateMessage) \
  /* 201 */ X(ResServerListMessage) X(ResNoticeMessage) X(ResPlayMessage) X(ResCaozuoMessage) \
              X(ResServerHradMessage) X(ResFiveStarMessage) \
  /* 202 */ X(ResUserCodeMessage) X(ResVersionMessage) \
  /* 203 */ X(ResGMmsgMessage)

// Makes one case per listed class. The label needs a compile-time constant, which the static
// constexpr _ID from WUXIA_MESSAGE provides. The return converts the derived unique_ptr to one of
// Message, and deleting through that base works because Message has a virtual destructor. A class
// listed twice would also repeat its label and stop the build.
#define WUXIA_FACTORY_CASE(Name) \
  case Name::_ID:                \
    return std::make_unique<Name>();

// Each call allocates a new object that the caller owns, so two frames with the same id never
// share fields. The object holds only its initial values: 121201 gives a ResMiningMessage with an
// empty mines list, and the caller then fills it through read_from. Nothing is cached and no
// earlier init call is needed, since the switch is fixed at compile time.
std::unique_ptr<Message> MessageManager::getMsg(int32_t id) {
  switch (id) {
    // Expands to the whole set of cases. The name Message::getName returns is not consulted here;
    // the id alone decides, so where a request and a response share an id, the listed response is
    // the one built.
    WUXIA_FACTORY_RESPONSES(WUXIA_FACTORY_CASE)
    default:
      // Reached by requests such as 101101, by ids that belong to no class, and by response
      // classes left off the list, such as ResStartMiningMessage with 121301. The result is null
      // rather than an exception, so a caller has to test it before use, as the registry does
      // before comparing names.
      return nullptr;
  }
}
