#pragma once

// Module 105: the backpack. The full inventory, the updates and removals that keep the client's
// copies of equipment, props and tokens current, the use, sale and decomposition of props, the
// aptitude medicines, gem conversion, backpack extension and the views of another player's gear.
// The equipment, props and token records live here; module 104 and 112 refer to them by id.
//
// [SECTION] Equipment records: AddAttribute, HoleInfo, AnJinAtt, KungFuAndEquip, EquipInfo
// [SECTION] Props and token records: ItemInfo, AptitudeInfo, TokenInfo
// [SECTION] Update records: UpEquip, UpToken
// [SECTION] Messages, in id order

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// ---- Equipment records ----------------------------------------------------------------------

// An extra attribute; type is the record's own numbering (1 strength, 2 constitution,
// 3 intelligence, 4 endurance), not an attribute id.
struct AddAttribute final : Record<AddAttribute> {
  WUXIA_RECORD(AddAttribute)
  int8_t type = 0;
  int32_t value = 0;
  WUXIA_FIELDS(type, value)
};

// One open gem hole; gemPropId 0 is an empty hole. value1 and value2 are carried unread.
struct HoleInfo final : Record<HoleInfo> {
  WUXIA_RECORD(HoleInfo)
  int32_t gemPropId = 0;
  int8_t value1 = 0;
  int16_t value2 = 0;
  WUXIA_FIELDS(gemPropId, value1, value2)
};

// A dark-gold line: attribute id, current and reachable value, 1 when locked.
struct AnJinAtt final : Record<AnJinAtt> {
  WUXIA_RECORD(AnJinAtt)
  int8_t type = 0;
  int32_t value = 0;
  int32_t maxValue = 0;
  int8_t locked = 0;
  WUXIA_FIELDS(type, value, maxValue, locked)
};

// A kung-fu bonus line: kind is a row of the dark-gold table, kungfuGroup x 100 the kung-fu row.
struct KungFuAndEquip final : Record<KungFuAndEquip> {
  WUXIA_RECORD(KungFuAndEquip)
  int8_t kind = 0;
  int32_t value = 0;
  int32_t kungfuGroup = 0;
  WUXIA_FIELDS(kind, value, kungfuGroup)
};

// One piece of equipment.
struct EquipInfo final : Record<EquipInfo> {
  WUXIA_RECORD(EquipInfo)
  int64_t id = 0;
  int32_t configId = 0;
  int32_t displayPropId = 0;  // when >= 1, a props row whose name and icon are shown instead
  int8_t mainAttrType = 0;
  int32_t mainAttrValue = 0;
  int8_t artifactAttrType = 0;  // <= 0: no artifact attribute
  int32_t artifactAttrValue = 0;  // percent
  int8_t strengthenLevel = 0;
  int32_t score = 0;
  int8_t locked = 0;
  int32_t enchantCount = 0;
  int32_t suitId = 0;  // 0: not a suit piece
  std::vector<std::unique_ptr<AddAttribute>> extraAttrs;
  std::vector<std::unique_ptr<HoleInfo>> holes;
  std::vector<std::unique_ptr<AnJinAtt>> anjinAttrs;
  std::vector<std::unique_ptr<KungFuAndEquip>> kungfuBonuses;
  WUXIA_FIELDS(id, configId, displayPropId, mainAttrType, mainAttrValue, artifactAttrType,
               artifactAttrValue, strengthenLevel, score, locked, enchantCount, suitId, extraAttrs,
               holes, anjinAttrs, kungfuBonuses)
};

// ---- Props and token records ----------------------------------------------------------------

// One stack of props.
struct ItemInfo final : Record<ItemInfo> {
  WUXIA_RECORD(ItemInfo)
  int64_t id = 0;
  int32_t configId = 0;
  int8_t luck = 0;
  int32_t count = 0;
  WUXIA_FIELDS(id, configId, luck, count)
};

// Points of one aptitude (attribute ids 38 to 41).
struct AptitudeInfo final : Record<AptitudeInfo> {
  WUXIA_RECORD(AptitudeInfo)
  int8_t type = 0;
  int32_t value = 0;
  WUXIA_FIELDS(type, value)
};

// One token; id 0 in a message means no token.
struct TokenInfo final : Record<TokenInfo> {
  WUXIA_RECORD(TokenInfo)
  int64_t id = 0;
  int32_t configId = 0;
  int8_t luck = 0;
  int8_t refinesLeft = 0;
  std::vector<int32_t> dragonSouls;  // props-table ids of the injected dragon souls
  std::vector<std::unique_ptr<AptitudeInfo>> aptitudes;
  WUXIA_FIELDS(id, configId, luck, refinesLeft, dragonSouls, aptitudes)
};

// ---- Update records -------------------------------------------------------------------------

// op: 1 add, 2 remove by id, 3 update; other values are ignored.
struct UpEquip final : Record<UpEquip> {
  WUXIA_RECORD(UpEquip)
  int8_t op = 0;
  std::unique_ptr<EquipInfo> equip;
  WUXIA_FIELDS(op, equip)
};

// op: 1 add, 3 update; tokens are removed by ResDelGoodsMessage, so 2 is ignored.
struct UpToken final : Record<UpToken> {
  WUXIA_RECORD(UpToken)
  int8_t op = 0;
  std::unique_ptr<TokenInfo> token;
  WUXIA_FIELDS(op, token)
};

// ---- Messages -------------------------------------------------------------------------------

struct ReqOpenBackpackMessage final : MessageOf<ReqOpenBackpackMessage> {
  WUXIA_MESSAGE(ReqOpenBackpackMessage, 105101)
  WUXIA_FIELDS()
};

struct ReqUseGoodsMessage final : MessageOf<ReqUseGoodsMessage> {
  WUXIA_MESSAGE(ReqUseGoodsMessage, 105102)
  int64_t itemId = 0;
  int32_t count = 0;
  int8_t option = 0;  // 1: kung-fu upgrade, or gem upgrade making up material with gold ingots
  int8_t oneKey = 0;
  std::string text;  // the new role name when a rename item is used
  std::vector<std::unique_ptr<AptitudeInfo>> aptitudes;
  WUXIA_FIELDS(itemId, count, option, oneKey, text, aptitudes)
};

struct ReqRanAptitudeMessage final : MessageOf<ReqRanAptitudeMessage> {
  WUXIA_MESSAGE(ReqRanAptitudeMessage, 105103)
  int64_t itemId = 0;
  WUXIA_FIELDS(itemId)
};

struct ReqUseAptitudeMessage final : MessageOf<ReqUseAptitudeMessage> {
  WUXIA_MESSAGE(ReqUseAptitudeMessage, 105104)
  std::vector<std::unique_ptr<AptitudeInfo>> aptitudes;
  WUXIA_FIELDS(aptitudes)
};

struct ReqConfirmAddAptitudeMessage final : MessageOf<ReqConfirmAddAptitudeMessage> {
  WUXIA_MESSAGE(ReqConfirmAddAptitudeMessage, 105105)
  int32_t propId = 0;
  WUXIA_FIELDS(propId)
};

struct ReqExpansionBackMessage final : MessageOf<ReqExpansionBackMessage> {
  WUXIA_MESSAGE(ReqExpansionBackMessage, 105106)
  WUXIA_FIELDS()
};

struct ReqSalePropMessage final : MessageOf<ReqSalePropMessage> {
  WUXIA_MESSAGE(ReqSalePropMessage, 105107)
  int64_t itemId = 0;
  int32_t count = 0;
  WUXIA_FIELDS(itemId, count)
};

struct ReqResolvePropMessage final : MessageOf<ReqResolvePropMessage> {
  WUXIA_MESSAGE(ReqResolvePropMessage, 105108)
  int64_t itemId = 0;
  WUXIA_FIELDS(itemId)
};

// The target gem differs from the source only in its last decimal digit (same level).
struct ReqChangeGemMessage final : MessageOf<ReqChangeGemMessage> {
  WUXIA_MESSAGE(ReqChangeGemMessage, 105109)
  int32_t sourcePropId = 0;
  int32_t targetPropId = 0;
  WUXIA_FIELDS(sourcePropId, targetPropId)
};

struct ResBackpackItemMessage final : MessageOf<ResBackpackItemMessage> {
  WUXIA_MESSAGE(ResBackpackItemMessage, 105110)
  int32_t capacity = 0;  // equipment places
  std::vector<std::unique_ptr<EquipInfo>> equips;
  std::vector<std::unique_ptr<ItemInfo>> items;
  std::vector<std::unique_ptr<TokenInfo>> tokens;
  WUXIA_FIELDS(capacity, equips, items, tokens)
};

struct ResPlayerWearEquipMessage final : MessageOf<ResPlayerWearEquipMessage> {
  WUXIA_MESSAGE(ResPlayerWearEquipMessage, 105201)
  std::vector<std::unique_ptr<EquipInfo>> equips;
  WUXIA_FIELDS(equips)
};

// op: 1 add, 2 remove the equipment with this id, anything else update.
struct ResUpEquiMessage final : MessageOf<ResUpEquiMessage> {
  WUXIA_MESSAGE(ResUpEquiMessage, 105202)
  int8_t op = 0;
  std::unique_ptr<EquipInfo> equip;
  WUXIA_FIELDS(op, equip)
};

struct ResItemsMessage final : MessageOf<ResItemsMessage> {
  WUXIA_MESSAGE(ResItemsMessage, 105203)
  std::vector<std::unique_ptr<ItemInfo>> items;
  WUXIA_FIELDS(items)
};

struct ResRanAptitudeMessage final : MessageOf<ResRanAptitudeMessage> {
  WUXIA_MESSAGE(ResRanAptitudeMessage, 105204)
  std::vector<std::unique_ptr<AptitudeInfo>> aptitudes;
  WUXIA_FIELDS(aptitudes)
};

struct ResEquipInfosMessage final : MessageOf<ResEquipInfosMessage> {
  WUXIA_MESSAGE(ResEquipInfosMessage, 105205)
  std::vector<std::unique_ptr<EquipInfo>> equips;
  WUXIA_FIELDS(equips)
};

// op: 1 add, 2 remove the stack with this id, anything else update.
struct ResItemInfoMessage final : MessageOf<ResItemInfoMessage> {
  WUXIA_MESSAGE(ResItemInfoMessage, 105206)
  int8_t op = 0;
  std::unique_ptr<ItemInfo> item;
  WUXIA_FIELDS(op, item)
};

struct ResOtherEquipMessage final : MessageOf<ResOtherEquipMessage> {
  WUXIA_MESSAGE(ResOtherEquipMessage, 105207)
  std::vector<std::unique_ptr<EquipInfo>> equips;
  WUXIA_FIELDS(equips)
};

// The daily forge offer.
struct ResEverydayEquipMessage final : MessageOf<ResEverydayEquipMessage> {
  WUXIA_MESSAGE(ResEverydayEquipMessage, 105208)
  int32_t equipConfigId = 0;
  int32_t score = 0;
  std::vector<std::unique_ptr<AddAttribute>> extraAttrs;
  WUXIA_FIELDS(equipConfigId, score, extraAttrs)
};

struct ResEquipListMessage final : MessageOf<ResEquipListMessage> {
  WUXIA_MESSAGE(ResEquipListMessage, 105209)
  std::vector<std::unique_ptr<UpEquip>> updates;
  WUXIA_FIELDS(updates)
};

// kind: 1 equipment, 2 props, 3 tokens.
struct ResDelGoodsMessage final : MessageOf<ResDelGoodsMessage> {
  WUXIA_MESSAGE(ResDelGoodsMessage, 105210)
  int8_t kind = 0;
  std::vector<int64_t> ids;
  WUXIA_FIELDS(kind, ids)
};

struct ResUpTokenMessage final : MessageOf<ResUpTokenMessage> {
  WUXIA_MESSAGE(ResUpTokenMessage, 105211)
  std::vector<std::unique_ptr<UpToken>> updates;
  WUXIA_FIELDS(updates)
};

// A token id of 0 means none is worn.
struct ResWearTokenMessage final : MessageOf<ResWearTokenMessage> {
  WUXIA_MESSAGE(ResWearTokenMessage, 105212)
  std::unique_ptr<TokenInfo> token;
  WUXIA_FIELDS(token)
};

struct ResOtherWearTokenMessage final : MessageOf<ResOtherWearTokenMessage> {
  WUXIA_MESSAGE(ResOtherWearTokenMessage, 105213)
  std::unique_ptr<TokenInfo> token;
  WUXIA_FIELDS(token)
};

// The dark-gold equipment just compounded from ore.
struct ResShowAnJEquipMessage final : MessageOf<ResShowAnJEquipMessage> {
  WUXIA_MESSAGE(ResShowAnJEquipMessage, 105214)
  std::unique_ptr<EquipInfo> equip;
  WUXIA_FIELDS(equip)
};

// The re-rolled dark-gold lines offered in place of the old ones.
struct ResXiLianAttsMessage final : MessageOf<ResXiLianAttsMessage> {
  WUXIA_MESSAGE(ResXiLianAttsMessage, 105215)
  std::vector<std::unique_ptr<AnJinAtt>> lines;
  WUXIA_FIELDS(lines)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_BACKPACK_MESSAGES(X)                                                               \
  X(ReqOpenBackpackMessage) X(ReqUseGoodsMessage) X(ReqRanAptitudeMessage)                       \
  X(ReqUseAptitudeMessage) X(ReqConfirmAddAptitudeMessage) X(ReqExpansionBackMessage)            \
  X(ReqSalePropMessage) X(ReqResolvePropMessage) X(ReqChangeGemMessage)                          \
  X(ResBackpackItemMessage) X(ResPlayerWearEquipMessage) X(ResUpEquiMessage) X(ResItemsMessage)  \
  X(ResRanAptitudeMessage) X(ResEquipInfosMessage) X(ResItemInfoMessage)                         \
  X(ResOtherEquipMessage) X(ResEverydayEquipMessage) X(ResEquipListMessage)                      \
  X(ResDelGoodsMessage) X(ResUpTokenMessage) X(ResWearTokenMessage)                              \
  X(ResOtherWearTokenMessage) X(ResShowAnJEquipMessage) X(ResXiLianAttsMessage)
#define WUXIA_BACKPACK_RECORDS(X)                                                                \
  X(AddAttribute) X(HoleInfo) X(AnJinAtt) X(KungFuAndEquip) X(EquipInfo) X(ItemInfo)            \
  X(AptitudeInfo) X(TokenInfo) X(UpEquip) X(UpToken)
