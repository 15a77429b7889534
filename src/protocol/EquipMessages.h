#pragma once

// Module 104: the client's operations on one piece of equipment or a batch of it (wear, lock,
// strengthen, re-roll, gems, sale, smelting, forging, suits, dark gold). Equipment goes by id;
// the server answers mostly with module 105 updates, and here only with the smelting result.

#include <cstdint>
#include <vector>

#include "protocol/Message.h"

struct ReqWearEquipMessage final : MessageOf<ReqWearEquipMessage> {
  WUXIA_MESSAGE(ReqWearEquipMessage, 104101)
  int64_t equipId = 0;
  WUXIA_FIELDS(equipId)
};

struct ReqDischargeEquipMessage final : MessageOf<ReqDischargeEquipMessage> {
  WUXIA_MESSAGE(ReqDischargeEquipMessage, 104102)
  int64_t equipId = 0;
  WUXIA_FIELDS(equipId)
};

struct ReqIntensifyEquipMessage final : MessageOf<ReqIntensifyEquipMessage> {
  WUXIA_MESSAGE(ReqIntensifyEquipMessage, 104103)
  int64_t equipId = 0;
  int8_t charmCount = 0;  // luck charms spent, each adding 10% to the chance
  WUXIA_FIELDS(equipId, charmCount)
};

struct ReqXiLianMessage final : MessageOf<ReqXiLianMessage> {
  WUXIA_MESSAGE(ReqXiLianMessage, 104104)
  int64_t equipId = 0;
  WUXIA_FIELDS(equipId)
};

struct ReqInlayMessage final : MessageOf<ReqInlayMessage> {
  WUXIA_MESSAGE(ReqInlayMessage, 104105)
  int64_t equipId = 0;
  int64_t gemItemId = 0;  // backpack stack of the gem
  WUXIA_FIELDS(equipId, gemItemId)
};

struct ReqInlayDischargeMessage final : MessageOf<ReqInlayDischargeMessage> {
  WUXIA_MESSAGE(ReqInlayDischargeMessage, 104106)
  int64_t equipId = 0;
  int32_t gemPropId = 0;  // props row of the gem in the hole to empty
  WUXIA_FIELDS(equipId, gemPropId)
};

// quality: the colour to sell (1 white .. 4 purple); 0 from the one-key button.
struct ReqSellEquipMessage final : MessageOf<ReqSellEquipMessage> {
  WUXIA_MESSAGE(ReqSellEquipMessage, 104107)
  int8_t quality = 0;
  WUXIA_FIELDS(quality)
};

struct ReqSmeltEquipMessage final : MessageOf<ReqSmeltEquipMessage> {
  WUXIA_MESSAGE(ReqSmeltEquipMessage, 104108)
  std::vector<int64_t> equipIds;
  WUXIA_FIELDS(equipIds)
};

// op: 0 forge the offer, 1 refresh it.
struct ReqForgeEquipMessage final : MessageOf<ReqForgeEquipMessage> {
  WUXIA_MESSAGE(ReqForgeEquipMessage, 104109)
  int8_t op = 0;
  WUXIA_FIELDS(op)
};

struct ReqUpArtifactAttbtMessage final : MessageOf<ReqUpArtifactAttbtMessage> {
  WUXIA_MESSAGE(ReqUpArtifactAttbtMessage, 104110)
  int64_t equipId = 0;
  int32_t charmPropId = 0;
  WUXIA_FIELDS(equipId, charmPropId)
};

struct ReqDuanZaoEquipMessage final : MessageOf<ReqDuanZaoEquipMessage> {
  WUXIA_MESSAGE(ReqDuanZaoEquipMessage, 104111)
  int64_t equipId = 0;
  int32_t scrollPropId = 0;
  WUXIA_FIELDS(equipId, scrollPropId)
};

// Switches the lock flag: the same request locks and unlocks.
struct ReqLockEquipMessage final : MessageOf<ReqLockEquipMessage> {
  WUXIA_MESSAGE(ReqLockEquipMessage, 104112)
  int64_t equipId = 0;
  WUXIA_FIELDS(equipId)
};

struct ReqInheritSuitMessage final : MessageOf<ReqInheritSuitMessage> {
  WUXIA_MESSAGE(ReqInheritSuitMessage, 104113)
  int64_t fromEquipId = 0;
  int64_t toEquipId = 0;
  WUXIA_FIELDS(fromEquipId, toEquipId)
};

struct ReqCompoundAnJinMessage final : MessageOf<ReqCompoundAnJinMessage> {
  WUXIA_MESSAGE(ReqCompoundAnJinMessage, 104114)
  int32_t materialPropId = 0;
  int8_t position = 0;  // equipment position of the result; 0 when none chosen
  WUXIA_FIELDS(materialPropId, position)
};

struct ReqXiLianAnJinMessage final : MessageOf<ReqXiLianAnJinMessage> {
  WUXIA_MESSAGE(ReqXiLianAnJinMessage, 104115)
  int64_t equipId = 0;
  std::vector<int16_t> attrTypes;  // attribute ids of the dark-gold lines to roll again
  WUXIA_FIELDS(equipId, attrTypes)
};

struct ReqXiLianYesOrNoMessage final : MessageOf<ReqXiLianYesOrNoMessage> {
  WUXIA_MESSAGE(ReqXiLianYesOrNoMessage, 104116)
  int8_t accept = 0;
  WUXIA_FIELDS(accept)
};

struct ReqInlayAllMessage final : MessageOf<ReqInlayAllMessage> {
  WUXIA_MESSAGE(ReqInlayAllMessage, 104117)
  int64_t id = 0;
  WUXIA_FIELDS(id)
};

// Equipment-table ids gained by chance from a smelt; empty when nothing was gained.
struct ResSmeltEquipMessage final : MessageOf<ResSmeltEquipMessage> {
  WUXIA_MESSAGE(ResSmeltEquipMessage, 104201)
  std::vector<int32_t> equipConfigIds;
  WUXIA_FIELDS(equipConfigIds)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_EQUIP_MESSAGES(X)                                                                  \
  X(ReqWearEquipMessage) X(ReqDischargeEquipMessage) X(ReqIntensifyEquipMessage)                 \
  X(ReqXiLianMessage) X(ReqInlayMessage) X(ReqInlayDischargeMessage) X(ReqSellEquipMessage)      \
  X(ReqSmeltEquipMessage) X(ReqForgeEquipMessage) X(ReqUpArtifactAttbtMessage)                   \
  X(ReqDuanZaoEquipMessage) X(ReqLockEquipMessage) X(ReqInheritSuitMessage)                      \
  X(ReqCompoundAnJinMessage) X(ReqXiLianAnJinMessage) X(ReqXiLianYesOrNoMessage)                 \
  X(ReqInlayAllMessage) X(ResSmeltEquipMessage)
#define WUXIA_EQUIP_RECORDS(X)
