/*
 * Declares one plain struct for each packet and nested record exchanged for activities, with zero
 * or empty defaults so that a newly made object is well defined. Each struct passes itself to its
 * base template and names its members in a field list, which lets the shared message code handle
 * the concrete type. Requests carry ids from 118101 and answers from 118201. Answers own their
 * nested records through unique_ptr, so they can be moved but not copied. The two class lists at
 * the end feed the explicit instantiations in the .cpp file, so a new struct has to be entered
 * there as well.
 */
#pragma once

// Module 118: the server's activity list and the pages reached from it: activity progress and
// reward tiers, the lucky draw, fortune wheel and lucky dial, the quiz, shops and exchanges.
//
// Sections: records; requests (118101-118126); responses (118201-118220).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// ---- Records ----

// The three arrays are always on the wire in full, whatever tierCount says.
struct Activity final : Record<Activity> {
  WUXIA_RECORD(Activity)
  int32_t id = 0;
  // Two activities may hold the same sort value, since nothing in the record makes it unique; id
  // is the field that other messages refer to.
  int16_t sort = 0;  // display order, smallest first
  int32_t icon = 0;
  std::string name;
  // The default 0 is neither of the two lists, so a record whose page was never filled in belongs
  // to no page.
  int8_t page = 0;  // 1 the activity list, 2 the recharge-rebate list
  std::string title;
  std::string time;
  std::string progressCaption;  // "无" hides the progress line
  int8_t recharge = 0;
  std::string content;
  // When this is 1, the page sends ReqActivityDataMessage with this id, and ResActivityDataMessage
  // brings back the progress and the state of each tier.
  int32_t queryProgress = 0;  // 1: opening the page asks for the activity's progress
  // Says how many leading entries of the tier arrays are in use. The arrays hold ten, so a loop
  // bounded by tierCount must also stop at 10; with tierCount 3 only indexes 0 to 2 describe
  // tiers.
  int32_t tierCount = 0;
  std::array<std::string, 10> tierTitles{};
  // The braces matter here: without them the ten integers would start with indeterminate values,
  // unlike the strings above, which start empty anyway.
  std::array<int32_t, 10> tierIcons{};
  // 0-9 the tier descriptions; 10-12 settings of the wheel and dial pages.
  std::array<std::string, 13> texts{};
  // Members appear in the order of their declaration. One that is declared but left out of this
  // list still compiles, yet the shared message code is never told about it.
  WUXIA_FIELDS(id, sort, icon, name, page, title, time, progressCaption, recharge, content,
               queryProgress, tierCount, tierTitles, tierIcons, texts)
};

// Differs by one letter from ActivityGoods below and is not interchangeable with it: this one
// travels in ResChouJiangGoodsMessage, the other in the shop answers.
struct ActivitGoods final : Record<ActivitGoods> {
  WUXIA_RECORD(ActivitGoods)
  int8_t value1 = 0;
  // The order of lookup counts: search the equipment first, because an id present in both tables
  // means the equipment.
  int32_t goodsId = 0;  // an equipment id, or a props id when no equipment has it
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, goodsId, value2)
};

struct ActivityGoods final : Record<ActivityGoods> {
  WUXIA_RECORD(ActivityGoods)
  int32_t goodsId = 0;
  int32_t remaining = 0;
  int32_t price = 0;
  WUXIA_FIELDS(goodsId, remaining, price)
};

struct LuckRankInfo final : Record<LuckRankInfo> {
  WUXIA_RECORD(LuckRankInfo)
  int64_t playerId = 0;
  std::string name;
  int32_t score = 0;
  int8_t job = 0;
  int8_t vip = 0;
  WUXIA_FIELDS(playerId, name, score, job, vip)
};

// Alone in an answer, equipId names the slot where the wheel or dial stops.
struct YaoJiangGoods final : Record<YaoJiangGoods> {
  // Both ResYaoJiangItemMessage and ResLuckDialMessage carry lists of this record, so a change to
  // its fields alters the two answers together.
  WUXIA_RECORD(YaoJiangGoods)
  int32_t equipId = 0;
  int32_t propId = 0;
  int32_t gold = 0;
  int32_t silver = 0;
  WUXIA_FIELDS(equipId, propId, gold, silver)
};

// ---- Requests ----

struct ReqActivityListMessage final : MessageOf<ReqActivityListMessage> {
  // The default 0 already fits a new login. Later requests send the version taken from the last
  // ResAllActivityMessage.
  WUXIA_MESSAGE(ReqActivityListMessage, 118101)
  int32_t version = 0;  // the list version held; 0 after a new login
  WUXIA_FIELDS(version)
};

struct ReqChouJiangMessage final : MessageOf<ReqChouJiangMessage> {
  // Set mode explicitly: the default 0 asks for ten draws, not one, and 2 is not among the known
  // values.
  WUXIA_MESSAGE(ReqChouJiangMessage, 118102)
  int8_t mode = 0;  // 0 ten draws, 1 one draw, 3 the free draw
  WUXIA_FIELDS(mode)
};

struct ReqCommitAnswerMessage final : MessageOf<ReqCommitAnswerMessage> {
  // Choices count from 1, so a zero-based button index needs 1 added: the third button, index 2,
  // is sent as 3. An untouched message means no answer.
  WUXIA_MESSAGE(ReqCommitAnswerMessage, 118103)
  int8_t answer = 0;  // 1-4, or 0 for no answer
  WUXIA_FIELDS(answer)
};

struct ReqExchangeGiftMessage final : MessageOf<ReqExchangeGiftMessage> {
  WUXIA_MESSAGE(ReqExchangeGiftMessage, 118104)
  int8_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqYaoJiangMessage final : MessageOf<ReqYaoJiangMessage> {
  // The numbering runs opposite to ReqChouJiangMessage: here 0 is the single spin and 1 the ten,
  // so a mode value must not be passed from one request to the other.
  WUXIA_MESSAGE(ReqYaoJiangMessage, 118105)
  int8_t mode = 0;  // 0 a single spin, 1 ten spins
  WUXIA_FIELDS(mode)
};

struct ReqQiFuDuiHuanMessage final : MessageOf<ReqQiFuDuiHuanMessage> {
  WUXIA_MESSAGE(ReqQiFuDuiHuanMessage, 118106)
  int32_t exchangeId = 0;
  WUXIA_FIELDS(exchangeId)
};

struct ReqSevenLoginAwardMessage final : MessageOf<ReqSevenLoginAwardMessage> {
  WUXIA_MESSAGE(ReqSevenLoginAwardMessage, 118107)
  int32_t value1 = 0;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, value2)
};

struct ReqOpenActivityShopMessage final : MessageOf<ReqOpenActivityShopMessage> {
  WUXIA_MESSAGE(ReqOpenActivityShopMessage, 118108)
  int8_t shopType = 0;
  WUXIA_FIELDS(shopType)
};

struct ReqBuyActivityGoodsMessage final : MessageOf<ReqBuyActivityGoodsMessage> {
  // The default shopType 0 names neither of the two shops, so both fields have to be filled in
  // before sending.
  WUXIA_MESSAGE(ReqBuyActivityGoodsMessage, 118109)
  int8_t shopType = 0;  // 1 the activity shop, 3 the mines' honour exchange
  int32_t goodsId = 0;
  WUXIA_FIELDS(shopType, goodsId)
};

struct ReqOpenGemsLevelActivityMessage final : MessageOf<ReqOpenGemsLevelActivityMessage> {
  // The field list is empty because the id alone says what is asked; the macro is still written,
  // as in the other requests without data.
  WUXIA_MESSAGE(ReqOpenGemsLevelActivityMessage, 118110)
  WUXIA_FIELDS()
};

struct ReqGetGemsLevelRewardMessage final : MessageOf<ReqGetGemsLevelRewardMessage> {
  WUXIA_MESSAGE(ReqGetGemsLevelRewardMessage, 118111)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqOpenJingmaiActivityMessage final : MessageOf<ReqOpenJingmaiActivityMessage> {
  WUXIA_MESSAGE(ReqOpenJingmaiActivityMessage, 118112)
  WUXIA_FIELDS()
};

struct ReqGetJingmaiRewardMessage final : MessageOf<ReqGetJingmaiRewardMessage> {
  WUXIA_MESSAGE(ReqGetJingmaiRewardMessage, 118113)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqOpenVIPActivityMessage final : MessageOf<ReqOpenVIPActivityMessage> {
  WUXIA_MESSAGE(ReqOpenVIPActivityMessage, 118114)
  WUXIA_FIELDS()
};

struct ReqBuyVIPBoxMessage final : MessageOf<ReqBuyVIPBoxMessage> {
  WUXIA_MESSAGE(ReqBuyVIPBoxMessage, 118115)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqBuyGrowUpFundMessage final : MessageOf<ReqBuyGrowUpFundMessage> {
  WUXIA_MESSAGE(ReqBuyGrowUpFundMessage, 118116)
  WUXIA_FIELDS()
};

struct ReqGetGrowUpFundMessage final : MessageOf<ReqGetGrowUpFundMessage> {
  WUXIA_MESSAGE(ReqGetGrowUpFundMessage, 118117)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqOpenGrowUpFundMessage final : MessageOf<ReqOpenGrowUpFundMessage> {
  WUXIA_MESSAGE(ReqOpenGrowUpFundMessage, 118118)
  WUXIA_FIELDS()
};

struct ReqOpenLuckRankMessage final : MessageOf<ReqOpenLuckRankMessage> {
  WUXIA_MESSAGE(ReqOpenLuckRankMessage, 118119)
  WUXIA_FIELDS()
};

struct ReqOpenLuckMessage final : MessageOf<ReqOpenLuckMessage> {
  WUXIA_MESSAGE(ReqOpenLuckMessage, 118120)
  WUXIA_FIELDS()
};

struct ReqActivityExchangeMessage final : MessageOf<ReqActivityExchangeMessage> {
  WUXIA_MESSAGE(ReqActivityExchangeMessage, 118121)
  int32_t goodsId = 0;
  WUXIA_FIELDS(goodsId)
};

struct ReqOpenTotalBuyMessage final : MessageOf<ReqOpenTotalBuyMessage> {
  WUXIA_MESSAGE(ReqOpenTotalBuyMessage, 118122)
  WUXIA_FIELDS()
};

struct ReqOpenPaySendAwardMessage final : MessageOf<ReqOpenPaySendAwardMessage> {
  WUXIA_MESSAGE(ReqOpenPaySendAwardMessage, 118123)
  WUXIA_FIELDS()
};

struct ReqActivityDataMessage final : MessageOf<ReqActivityDataMessage> {
  // Carries the id of the Activity record whose page is open; the answer repeats it, so a reply
  // can be matched to its page even after the player has moved on.
  WUXIA_MESSAGE(ReqActivityDataMessage, 118124)
  int32_t activityId = 0;
  WUXIA_FIELDS(activityId)
};

// A request, although its name carries no Req prefix: the client sends it to claim a tier.
struct GetActivityAwardMessage final : MessageOf<GetActivityAwardMessage> {
  WUXIA_MESSAGE(GetActivityAwardMessage, 118125)
  int32_t activityId = 0;
  // Counts from 0, so the default claims the first tier. A value of 2 claims the third, the one
  // shown by tierTitles[2], tierIcons[2] and texts[2], with its state in tierStates[2]. Indexes 10
  // to 12 of texts are settings, never tiers.
  int8_t tier = 0;  // index 0-9 into the activity's tier arrays
  WUXIA_FIELDS(activityId, tier)
};

struct ReqLuckDialMessage final : MessageOf<ReqLuckDialMessage> {
  WUXIA_MESSAGE(ReqLuckDialMessage, 118126)
  WUXIA_FIELDS()
};

// ---- Responses ----

struct ResAllActivityMessage final : MessageOf<ResAllActivityMessage> {
  WUXIA_MESSAGE(ResAllActivityMessage, 118201)
  int32_t version = 0;
  // The message owns these records. Code that keeps them must move the pointers out, which leaves
  // null entries behind, or move the whole vector.
  std::vector<std::unique_ptr<Activity>> activities;
  WUXIA_FIELDS(version, activities)
};

struct ResChouJiangGoodsMessage final : MessageOf<ResChouJiangGoodsMessage> {
  WUXIA_MESSAGE(ResChouJiangGoodsMessage, 118202)
  std::vector<std::unique_ptr<ActivitGoods>> goods;
  WUXIA_FIELDS(goods)
};

struct ResYaoJiangItemMessage final : MessageOf<ResYaoJiangItemMessage> {
  WUXIA_MESSAGE(ResYaoJiangItemMessage, 118203)
  std::vector<std::unique_ptr<YaoJiangGoods>> goods;
  WUXIA_FIELDS(goods)
};

struct ResSevenPayDayMessage final : MessageOf<ResSevenPayDayMessage> {
  WUXIA_MESSAGE(ResSevenPayDayMessage, 118204)
  int8_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResActivityGoodsMessage final : MessageOf<ResActivityGoodsMessage> {
  WUXIA_MESSAGE(ResActivityGoodsMessage, 118205)
  int8_t value1 = 0;
  std::vector<std::unique_ptr<ActivityGoods>> goods;
  WUXIA_FIELDS(value1, goods)
};

struct ResOneActivityGoodsMessage final : MessageOf<ResOneActivityGoodsMessage> {
  // Null in a newly made message, unlike the list in ResActivityGoodsMessage, which starts empty;
  // test it before reading the goods.
  WUXIA_MESSAGE(ResOneActivityGoodsMessage, 118206)
  std::unique_ptr<ActivityGoods> goods;
  WUXIA_FIELDS(goods)
};

struct ResOpenGemsLevelActivityMessage final : MessageOf<ResOpenGemsLevelActivityMessage> {
  // Ids jump from 118206 to 118210 here; 118207 to 118209 belong to no class in this header.
  WUXIA_MESSAGE(ResOpenGemsLevelActivityMessage, 118210)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ResOpenJingmaiActivityMessage final : MessageOf<ResOpenJingmaiActivityMessage> {
  WUXIA_MESSAGE(ResOpenJingmaiActivityMessage, 118211)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ResOpenVIPActivityMessage final : MessageOf<ResOpenVIPActivityMessage> {
  WUXIA_MESSAGE(ResOpenVIPActivityMessage, 118212)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ResXiLianBuyTimesMessage final : MessageOf<ResXiLianBuyTimesMessage> {
  WUXIA_MESSAGE(ResXiLianBuyTimesMessage, 118213)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResOpenGrowUpFundMessage final : MessageOf<ResOpenGrowUpFundMessage> {
  WUXIA_MESSAGE(ResOpenGrowUpFundMessage, 118214)
  int8_t value1 = 0;
  std::vector<int32_t> values;
  WUXIA_FIELDS(value1, values)

  // Also empties the list of numbers, not only owned records.
  void reset() override {
    MessageOf::reset();
    // clear() drops the numbers but keeps the vector's capacity, so a reused message can be filled
    // again without a new allocation. Without this line, numbers from the previous use could
    // remain. value1 is not touched here.
    values.clear();
  }
};

struct ResOpenLuckRankMessage final : MessageOf<ResOpenLuckRankMessage> {
  // LuckRankInfo has no place number, so the position in this list is the only order the answer
  // gives; sorting or filtering it loses that.
  WUXIA_MESSAGE(ResOpenLuckRankMessage, 118215)
  std::vector<std::unique_ptr<LuckRankInfo>> ranks;
  WUXIA_FIELDS(ranks)
};

struct ResOpenLuckMessage final : MessageOf<ResOpenLuckMessage> {
  WUXIA_MESSAGE(ResOpenLuckMessage, 118216)
  int32_t score = 0;
  // Add 1 for display: 0 is first place and 4 is fifth. As 0 is also the default, a message not
  // yet filled in looks like first place.
  int32_t rank = 0;  // place of the day counted from 0
  WUXIA_FIELDS(score, rank)
};

struct ResOpenTotalBuyMessage final : MessageOf<ResOpenTotalBuyMessage> {
  WUXIA_MESSAGE(ResOpenTotalBuyMessage, 118217)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResOpenPaySendAwardMessage final : MessageOf<ResOpenPaySendAwardMessage> {
  WUXIA_MESSAGE(ResOpenPaySendAwardMessage, 118218)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResActivityDataMessage final : MessageOf<ResActivityDataMessage> {
  WUXIA_MESSAGE(ResActivityDataMessage, 118219)
  int32_t activityId = 0;
  // One figure for the whole activity, while tierStates below holds a value for each tier. That
  // list has its own length, so check its size before using a tier index from the fixed arrays of
  // Activity.
  int32_t progress = 0;
  // Per tier: 1 claimable, 2 not reached yet, 3 claimed.
  std::vector<int8_t> tierStates;
  WUXIA_FIELDS(activityId, progress, tierStates)

  // Also empties the list of tier states, not only owned records.
  void reset() override {
    MessageOf::reset();
    // Tier states are plain numbers, not owned records, so they need their own clearing; otherwise
    // the states of one activity could linger when the message is reused for another.
    tierStates.clear();
  }
};

struct ResLuckDialMessage final : MessageOf<ResLuckDialMessage> {
  // When the list holds a single record, read its equipId as the stopping slot and not as an item
  // won.
  WUXIA_MESSAGE(ResLuckDialMessage, 118220)
  std::vector<std::unique_ptr<YaoJiangGoods>> goods;
  WUXIA_FIELDS(goods)
};

// X is applied to each message class once, with no comma or semicolon between entries, so X has to
// bring its own. A class missing here is not instantiated by the .cpp file; one listed twice would
// be instantiated twice.
#define WUXIA_ACTIVITY_MESSAGES(X)                                                               \
  X(ReqActivityListMessage) X(ReqChouJiangMessage) X(ReqCommitAnswerMessage)                     \
  X(ReqExchangeGiftMessage) X(ReqYaoJiangMessage) X(ReqQiFuDuiHuanMessage)                       \
  X(ReqSevenLoginAwardMessage) X(ReqOpenActivityShopMessage) X(ReqBuyActivityGoodsMessage)       \
  X(ReqOpenGemsLevelActivityMessage) X(ReqGetGemsLevelRewardMessage)                             \
  X(ReqOpenJingmaiActivityMessage) X(ReqGetJingmaiRewardMessage) X(ReqOpenVIPActivityMessage)    \
  X(ReqBuyVIPBoxMessage) X(ReqBuyGrowUpFundMessage) X(ReqGetGrowUpFundMessage)                   \
  X(ReqOpenGrowUpFundMessage) X(ReqOpenLuckRankMessage) X(ReqOpenLuckMessage)                    \
  X(ReqActivityExchangeMessage) X(ReqOpenTotalBuyMessage) X(ReqOpenPaySendAwardMessage)          \
  X(ReqActivityDataMessage) X(GetActivityAwardMessage) X(ReqLuckDialMessage)                     \
  X(ResAllActivityMessage) X(ResChouJiangGoodsMessage) X(ResYaoJiangItemMessage)                 \
  X(ResSevenPayDayMessage) X(ResActivityGoodsMessage) X(ResOneActivityGoodsMessage)              \
  X(ResOpenGemsLevelActivityMessage) X(ResOpenJingmaiActivityMessage)                            \
  X(ResOpenVIPActivityMessage) X(ResXiLianBuyTimesMessage) X(ResOpenGrowUpFundMessage)           \
  X(ResOpenLuckRankMessage) X(ResOpenLuckMessage) X(ResOpenTotalBuyMessage)                      \
  X(ResOpenPaySendAwardMessage) X(ResActivityDataMessage) X(ResLuckDialMessage)
// Kept apart from the messages because records are instantiated with a different macro. A new
// record goes here even when only one message uses it.
#define WUXIA_ACTIVITY_RECORDS(X) \
  X(Activity) X(ActivitGoods) X(ActivityGoods) X(LuckRankInfo) X(YaoJiangGoods)
