/*
 * Declares the data exchanged for the summit and its formation screen, with almost no logic of its
 * own. Requests carry little more than a mode or the ids they act on, while responses hold records
 * through unique_ptr, some of them nested: a log owns its goods, and an art owns three lists of
 * property lines. Slots and arts are linked by number, a slot naming its art by artSid, not by
 * pointer. Two responses with lists of bare ids override reset() to extend the base version. The
 * X-lists at the end pass the class names to whatever macro the includer supplies.
 */
#pragma once

// Module 123: the bright summit: progress through the summit levels, sweeps and chests, battle
// reports, ranking and win rates, and the formation screen with its learned arts and slots.
//
// Sections: records; requests (123101-123112); responses (123201-123213).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

// ---- Records ----

struct CustomsRankInfo final : Record<CustomsRankInfo> {
  WUXIA_RECORD(CustomsRankInfo)
  int64_t playerId = 0;
  std::string name;
  int32_t level = 0;  // summit level reached
  // An int8_t holds no rank above 127.
  int8_t rank = 0;
  int8_t job = 0;
  WUXIA_FIELDS(playerId, name, level, rank, job)
};

struct GMDFightGoods final : Record<GMDFightGoods> {
  WUXIA_RECORD(GMDFightGoods)
  int32_t itemId = 0;  // a props id, or an equipment id when no props row has it
  int16_t count = 0;
  WUXIA_FIELDS(itemId, count)
};

struct GMDFightLogs final : Record<GMDFightLogs> {
  WUXIA_RECORD(GMDFightLogs)
  int32_t levelId = 0;
  int32_t exp = 0;
  int32_t silver = 0;
  int32_t zhenqi = 0;
  int32_t gold = 0;
  // Needs 64 bits: an int32_t of milliseconds overflows after about 24.8 days.
  int64_t time = 0;  // milliseconds since the epoch
  std::vector<std::unique_ptr<GMDFightGoods>> goods;
  WUXIA_FIELDS(levelId, exp, silver, zhenqi, gold, time, goods)
};

// Links a slot to an art by number only, so the art's own data has to be looked up by artSid in a
// list of arts.
struct ZhenFaGridInfo final : Record<ZhenFaGridInfo> {
  WUXIA_RECORD(ZhenFaGridInfo)
  int64_t gridId = 0;
  int64_t artSid = 0;  // 0 for an empty slot
  WUXIA_FIELDS(gridId, artSid)
};

// Which fields a line uses depends on the list that holds it.
struct ZhenFaPropertyInfo final : Record<ZhenFaPropertyInfo> {
  WUXIA_RECORD(ZhenFaPropertyInfo)
  int32_t value1 = 0;
  int32_t value2 = 0;
  int8_t flag = 0;
  int32_t propertyId = 0;
  int32_t value = 0;
  // One shape serves all three property lists of ZhenFaInfo, so a line taken out of its list no
  // longer shows how to read it.
  WUXIA_FIELDS(value1, value2, flag, propertyId, value)
};

// The first five fields are those of ZhenFaSimple.
struct ZhenFaInfo final : Record<ZhenFaInfo> {
  WUXIA_RECORD(ZhenFaInfo)
  int64_t sid = 0;
  // Not interchangeable with the 64-bit sid: the load, delete and info requests name an art by
  // artSid, and no request carries an artId.
  int32_t artId = 0;
  int16_t level = 0;
  int32_t quality = 0;
  int8_t flag = 0;
  int64_t exp = 0;
  std::vector<std::unique_ptr<ZhenFaPropertyInfo>> properties1;  // attribute lines at this level
  std::vector<std::unique_ptr<ZhenFaPropertyInfo>> properties2;  // lines labelled by level
  std::vector<std::unique_ptr<ZhenFaPropertyInfo>> properties3;  // lines naming another art
  // The three lists have the same type, so swapping two of them here would still compile while
  // changing the order in which the fields are visited.
  WUXIA_FIELDS(sid, artId, level, quality, flag, exp, properties1, properties2, properties3)
};

// Only a property and its value, without the flag and the two extra numbers of ZhenFaPropertyInfo;
// ResZhenFaAllPropertyMessage is its one user.
struct ZhenFaSingleProperty final : Record<ZhenFaSingleProperty> {
  WUXIA_RECORD(ZhenFaSingleProperty)
  int32_t propertyId = 0;
  int32_t value = 0;
  WUXIA_FIELDS(propertyId, value)
};

// ---- Requests ----

struct ReqCustomsInfoMessage final : MessageOf<ReqCustomsInfoMessage> {
  WUXIA_MESSAGE(ReqCustomsInfoMessage, 123101)
  WUXIA_FIELDS()
};

// mode starts at 0, which is none of the three listed modes, so the sender has to set it along
// with levelId.
struct ReqFightCustomsMessage final : MessageOf<ReqFightCustomsMessage> {
  WUXIA_MESSAGE(ReqFightCustomsMessage, 123102)
  int8_t mode = 0;  // 1 challenge, 2 sweep, 3 open a chest level
  int32_t levelId = 0;
  WUXIA_FIELDS(mode, levelId)
};

struct ReqCustomsLogsMessage final : MessageOf<ReqCustomsLogsMessage> {
  WUXIA_MESSAGE(ReqCustomsLogsMessage, 123103)
  WUXIA_FIELDS()
};

struct ReqCustomsRankMessage final : MessageOf<ReqCustomsRankMessage> {
  WUXIA_MESSAGE(ReqCustomsRankMessage, 123104)
  WUXIA_FIELDS()
};

struct ReqBuyZhenFaLimitMessage final : MessageOf<ReqBuyZhenFaLimitMessage> {
  WUXIA_MESSAGE(ReqBuyZhenFaLimitMessage, 123105)
  WUXIA_FIELDS()
};

struct ReqAllZhenFaMessage final : MessageOf<ReqAllZhenFaMessage> {
  WUXIA_MESSAGE(ReqAllZhenFaMessage, 123106)
  WUXIA_FIELDS()
};

// Names both the slot and the art to put in it; unloading needs the slot alone, since a
// ZhenFaGridInfo holds a single artSid.
struct ReqLoadZhenFaMessage final : MessageOf<ReqLoadZhenFaMessage> {
  WUXIA_MESSAGE(ReqLoadZhenFaMessage, 123107)
  int64_t gridId = 0;
  int64_t artSid = 0;
  WUXIA_FIELDS(gridId, artSid)
};

struct ReqUnloadZhenFaMessage final : MessageOf<ReqUnloadZhenFaMessage> {
  WUXIA_MESSAGE(ReqUnloadZhenFaMessage, 123108)
  int64_t gridId = 0;
  WUXIA_FIELDS(gridId)
};

struct ReqDeleteZhenFaMessage final : MessageOf<ReqDeleteZhenFaMessage> {
  WUXIA_MESSAGE(ReqDeleteZhenFaMessage, 123109)
  int64_t artSid = 0;
  WUXIA_FIELDS(artSid)
};

struct ReqZhenFaInfoMessage final : MessageOf<ReqZhenFaInfoMessage> {
  WUXIA_MESSAGE(ReqZhenFaInfoMessage, 123110)
  int64_t artSid = 0;
  WUXIA_FIELDS(artSid)
};

struct ReqZhenFaAllPropertyMessage final : MessageOf<ReqZhenFaAllPropertyMessage> {
  WUXIA_MESSAGE(ReqZhenFaAllPropertyMessage, 123111)
  WUXIA_FIELDS()
};

struct ReqCustomsRateMessage final : MessageOf<ReqCustomsRateMessage> {
  WUXIA_MESSAGE(ReqCustomsRateMessage, 123112)
  int32_t levelId = 0;
  WUXIA_FIELDS(levelId)
};

// ---- Responses ----

struct ResCustomsInfoMessage final : MessageOf<ResCustomsInfoMessage> {
  WUXIA_MESSAGE(ResCustomsInfoMessage, 123201)
  int32_t maxLevelId = 0;  // highest level passed; 0 for none
  std::vector<int32_t> freeLevels;
  std::vector<int32_t> openedChests;
  // schema::line turns this into "123201 ResCustomsInfoMessage: i32 maxLevelId; [i32] freeLevels;
  // [i32] openedChests". A field of a type without a TypeName, such as bool, would not compile
  // there.
  WUXIA_FIELDS(maxLevelId, freeLevels, openedChests)

  // Also empties both lists of level ids, not only owned records.
  void reset() override {
    // The qualified name calls the base version directly; a plain reset() would call this override
    // again without end.
    MessageOf::reset();
    // clear() drops the ids but keeps the vector's capacity, so a reused message can refill the
    // list without allocating again.
    freeLevels.clear();
    openedChests.clear();
  }
};

// Has the fields of GMDFightLogs in the same order, except for time.
struct ResShaoDangCustomsMessage final : MessageOf<ResShaoDangCustomsMessage> {
  WUXIA_MESSAGE(ResShaoDangCustomsMessage, 123202)
  int32_t levelId = 0;
  int32_t exp = 0;
  int32_t silver = 0;
  int32_t zhenqi = 0;
  int32_t gold = 0;
  std::vector<std::unique_ptr<GMDFightGoods>> goods;
  WUXIA_FIELDS(levelId, exp, silver, zhenqi, gold, goods)
};

struct ResBoxCustomsMessage final : MessageOf<ResBoxCustomsMessage> {
  WUXIA_MESSAGE(ResBoxCustomsMessage, 123203)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResCustomsLogsMessage final : MessageOf<ResCustomsLogsMessage> {
  WUXIA_MESSAGE(ResCustomsLogsMessage, 123204)
  std::vector<std::unique_ptr<GMDFightLogs>> logs;
  WUXIA_FIELDS(logs)
};

struct ResCustomsRankMessage final : MessageOf<ResCustomsRankMessage> {
  WUXIA_MESSAGE(ResCustomsRankMessage, 123205)
  std::vector<std::unique_ptr<CustomsRankInfo>> ranks;
  WUXIA_FIELDS(ranks)
};

// Brings the learned arts, the slots and the space for arts together, so a slot's artSid can be
// matched against arts from the same message.
struct ResAllZhenFaMessage final : MessageOf<ResAllZhenFaMessage> {
  WUXIA_MESSAGE(ResAllZhenFaMessage, 123206)
  int8_t learnSpace = 0;  // places for learned arts
  std::vector<std::unique_ptr<ZhenFaSimple>> arts;
  std::vector<std::unique_ptr<ZhenFaGridInfo>> grids;
  WUXIA_FIELDS(learnSpace, arts, grids)
};

// op starts at 0, neither of its two listed values, and grid is null until filled, so both need
// setting before the message means anything.
struct ResZhenFaGridUpMessage final : MessageOf<ResZhenFaGridUpMessage> {
  WUXIA_MESSAGE(ResZhenFaGridUpMessage, 123207)
  int8_t op = 0;  // 1 a slot added, 2 a slot changed
  std::unique_ptr<ZhenFaGridInfo> grid;
  WUXIA_FIELDS(op, grid)
};

// Carries arts alone: unlike ResAllZhenFaMessage it says nothing of slots or learnSpace.
struct ResChangeZhenFaListMessage final : MessageOf<ResChangeZhenFaListMessage> {
  WUXIA_MESSAGE(ResChangeZhenFaListMessage, 123208)
  std::vector<std::unique_ptr<ZhenFaSimple>> arts;
  WUXIA_FIELDS(arts)
};

struct ResZhenFaInfoMessage final : MessageOf<ResZhenFaInfoMessage> {
  WUXIA_MESSAGE(ResZhenFaInfoMessage, 123209)
  std::unique_ptr<ZhenFaInfo> art;
  WUXIA_FIELDS(art)
};

// Holds a list, though ReqDeleteZhenFaMessage names a single art, so a reader has to loop over it
// and allow for an empty one.
struct ResDeleteZhenFaMessage final : MessageOf<ResDeleteZhenFaMessage> {
  WUXIA_MESSAGE(ResDeleteZhenFaMessage, 123210)
  std::vector<int64_t> artSids;
  WUXIA_FIELDS(artSids)

  // Also empties the list of art ids, not only owned records.
  void reset() override {
    MessageOf::reset();
    // The ids are plain numbers owned by the vector itself, so clearing it leaves nothing else to
    // free.
    artSids.clear();
  }
};

struct ResZhenFaAllPropertyMessage final : MessageOf<ResZhenFaAllPropertyMessage> {
  WUXIA_MESSAGE(ResZhenFaAllPropertyMessage, 123211)
  std::vector<std::unique_ptr<ZhenFaSingleProperty>> properties;
  WUXIA_FIELDS(properties)
};

struct ResZhenFaForceMessage final : MessageOf<ResZhenFaForceMessage> {
  WUXIA_MESSAGE(ResZhenFaForceMessage, 123212)
  int32_t power = 0;
  WUXIA_FIELDS(power)
};

// Holds the rate without a level id, so a reader cannot tell from the message alone which level it
// belongs to.
struct ResCustomsRateMessage final : MessageOf<ResCustomsRateMessage> {
  WUXIA_MESSAGE(ResCustomsRateMessage, 123213)
  int8_t rate = 0;  // win rate in percent
  WUXIA_FIELDS(rate)
};

// The entries have no separators, so the macro passed as X must supply any semicolon or comma
// itself. A new message has to be added here, or the source file will not instantiate it.
#define WUXIA_SUMMIT_MESSAGES(X)                                                                 \
  X(ReqCustomsInfoMessage) X(ReqFightCustomsMessage) X(ReqCustomsLogsMessage)                    \
  X(ReqCustomsRankMessage) X(ReqBuyZhenFaLimitMessage) X(ReqAllZhenFaMessage)                    \
  X(ReqLoadZhenFaMessage) X(ReqUnloadZhenFaMessage) X(ReqDeleteZhenFaMessage)                    \
  X(ReqZhenFaInfoMessage) X(ReqZhenFaAllPropertyMessage) X(ReqCustomsRateMessage)                \
  X(ResCustomsInfoMessage) X(ResShaoDangCustomsMessage) X(ResBoxCustomsMessage)                  \
  X(ResCustomsLogsMessage) X(ResCustomsRankMessage) X(ResAllZhenFaMessage)                       \
  X(ResZhenFaGridUpMessage) X(ResChangeZhenFaListMessage) X(ResZhenFaInfoMessage)                \
  X(ResDeleteZhenFaMessage) X(ResZhenFaAllPropertyMessage) X(ResZhenFaForceMessage)              \
  X(ResCustomsRateMessage)
// ZhenFaSimple is absent although two responses carry it, because it is not declared in this
// header.
#define WUXIA_SUMMIT_RECORDS(X)                                                                  \
  X(CustomsRankInfo) X(GMDFightGoods) X(GMDFightLogs) X(ZhenFaGridInfo) X(ZhenFaPropertyInfo)    \
  X(ZhenFaInfo) X(ZhenFaSingleProperty)
