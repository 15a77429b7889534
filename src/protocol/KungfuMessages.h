#pragma once

// Module 107: the player's kung-fu: learned kung-fu and the slots of the sect and jianghu pages,
// learning, upgrading, wearing, practising, the kung-fu of the player's own making, and another
// player's worn kung-fu for the profile.
//
// Sections: [Records] KungfuInfo, SelfKungfuInfo; [Requests] 107101 .. 107110, 107206;
// [Responses] 107201 .. 107208; [Class lists].
// A kung-fu id's last decimal digit is its tier (id % 10 + 1); ids from 131000 up are the
// player's own making.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

// [Records] ------------------------------------------------------------------------------------

struct KungfuInfo final : Record<KungfuInfo> {
  WUXIA_RECORD(KungfuInfo)
  int32_t kungfuId = 0;
  int32_t proficiency = 0;
  int8_t category = 0;  // 1 sect page, 2 jianghu page
  WUXIA_FIELDS(kungfuId, proficiency, category)
};

struct SelfKungfuInfo final : Record<SelfKungfuInfo> {
  WUXIA_RECORD(SelfKungfuInfo)
  int32_t kungfuId = 0;
  std::string name;
  std::string text2;
  int32_t proficiency = 0;
  int8_t category = 0;  // the page byte sent when it is worn
  // 0 normal, 1 bare-handed, 2 weapon, 3 inner power, 4 arcane.
  int32_t kungfuKind = 0;
  std::string ownEffects;   // "key=value" pieces separated by ","
  std::string tierEffects;  // per tier, separated by ";"
  int32_t value3 = 0;
  WUXIA_FIELDS(kungfuId, name, text2, proficiency, category, kungfuKind, ownEffects, tierEffects,
               value3)
};

// [Requests] -----------------------------------------------------------------------------------

struct ReqOpenKungfuBackMessage final : MessageOf<ReqOpenKungfuBackMessage> {
  WUXIA_MESSAGE(ReqOpenKungfuBackMessage, 107101)
  WUXIA_FIELDS()
};

struct ReqStudyKungfuMessage final : MessageOf<ReqStudyKungfuMessage> {
  WUXIA_MESSAGE(ReqStudyKungfuMessage, 107102)
  int32_t kungfuId = 0;
  WUXIA_FIELDS(kungfuId)
};

// Puts a learned (or own-made) kung-fu into a slot; category is that kung-fu's own.
struct ReqWearKungfuMessage final : MessageOf<ReqWearKungfuMessage> {
  WUXIA_MESSAGE(ReqWearKungfuMessage, 107103)
  int64_t gridId = 0;
  int32_t kungfuId = 0;
  int8_t category = 0;
  WUXIA_FIELDS(gridId, kungfuId, category)
};

struct ReqUpKungfuLvMessage final : MessageOf<ReqUpKungfuLvMessage> {
  WUXIA_MESSAGE(ReqUpKungfuLvMessage, 107104)
  int32_t kungfuId = 0;
  WUXIA_FIELDS(kungfuId)
};

// Empties a slot.
struct ReqDischargeKungfuMessage final : MessageOf<ReqDischargeKungfuMessage> {
  WUXIA_MESSAGE(ReqDischargeKungfuMessage, 107105)
  int64_t gridId = 0;
  WUXIA_FIELDS(gridId)
};

// Practice with a secret manual; payGold 1 pays in gold ingots, 0 in silver.
struct ReqExerciseKungfuMessage final : MessageOf<ReqExerciseKungfuMessage> {
  WUXIA_MESSAGE(ReqExerciseKungfuMessage, 107106)
  int32_t manualPropId = 0;
  int8_t payGold = 0;
  WUXIA_FIELDS(manualPropId, payGold)
};

struct ReqOpenSelfKungfuBackMessage final : MessageOf<ReqOpenSelfKungfuBackMessage> {
  WUXIA_MESSAGE(ReqOpenSelfKungfuBackMessage, 107107)
  WUXIA_FIELDS()
};

// Comprehension: backpack ids of the skill books, in slot order.
struct ReqUpSelfKungfuLvMessage final : MessageOf<ReqUpSelfKungfuLvMessage> {
  WUXIA_MESSAGE(ReqUpSelfKungfuLvMessage, 107108)
  int32_t kungfuId = 0;
  std::vector<int64_t> bookItemIds;
  WUXIA_FIELDS(kungfuId, bookItemIds)
};

struct ReqForgetSelfKungfuMessage final : MessageOf<ReqForgetSelfKungfuMessage> {
  WUXIA_MESSAGE(ReqForgetSelfKungfuMessage, 107109)
  int32_t kungfuId = 0;
  WUXIA_FIELDS(kungfuId)
};

// kungfuKind: 1 bare-handed, 2 weapon, 3 inner power, 4 arcane; style 0 to 2.
struct ReqCreateSelfKungfuMessage final : MessageOf<ReqCreateSelfKungfuMessage> {
  WUXIA_MESSAGE(ReqCreateSelfKungfuMessage, 107110)
  std::string name;
  int32_t kungfuKind = 0;
  int32_t style = 0;
  WUXIA_FIELDS(name, kungfuKind, style)
};

// A request that carries its response's id: the factory builds ResSelfKungfuBackMessage for
// 107206, never this class. The client does not send it.
struct ReqSelfKungfuBackMessage final : MessageOf<ReqSelfKungfuBackMessage> {
  WUXIA_MESSAGE(ReqSelfKungfuBackMessage, 107206)
  WUXIA_FIELDS()
};

// [Responses] ----------------------------------------------------------------------------------

struct ResKungfuBackMessage final : MessageOf<ResKungfuBackMessage> {
  WUXIA_MESSAGE(ResKungfuBackMessage, 107201)
  std::vector<std::unique_ptr<KungfuInfo>> kungfus;
  std::vector<std::unique_ptr<KungfuGrid>> sectGrids;
  std::vector<std::unique_ptr<KungfuGrid>> jianghuGrids;
  WUXIA_FIELDS(kungfus, sectGrids, jianghuGrids)
};

struct ResUpKungfuInfoMessage final : MessageOf<ResUpKungfuInfoMessage> {
  WUXIA_MESSAGE(ResUpKungfuInfoMessage, 107202)
  std::unique_ptr<KungfuInfo> info;
  WUXIA_FIELDS(info)
};

// op: 1 add the slot, 2 update it; page (1 sect, else jianghu) is read only when adding.
struct ResUpGridMessage final : MessageOf<ResUpGridMessage> {
  WUXIA_MESSAGE(ResUpGridMessage, 107203)
  int8_t op = 0;
  int8_t page = 0;
  std::unique_ptr<KungfuGrid> grid;
  WUXIA_FIELDS(op, page, grid)
};

// Another player's slots in slot order (0 for an empty slot).
struct ResOtherKungfuMessage final : MessageOf<ResOtherKungfuMessage> {
  WUXIA_MESSAGE(ResOtherKungfuMessage, 107204)
  std::vector<int32_t> kungfuIds;
  std::string selfKungfuName;  // the name shown for ids from 131000 up
  WUXIA_FIELDS(kungfuIds, selfKungfuName)
};

struct ResUpKungfuInfosMessage final : MessageOf<ResUpKungfuInfosMessage> {
  WUXIA_MESSAGE(ResUpKungfuInfosMessage, 107205)
  std::vector<std::unique_ptr<KungfuInfo>> infos;
  WUXIA_FIELDS(infos)
};

// The two grid lists are carried but not used by the client.
struct ResSelfKungfuBackMessage final : MessageOf<ResSelfKungfuBackMessage> {
  WUXIA_MESSAGE(ResSelfKungfuBackMessage, 107206)
  std::vector<std::unique_ptr<SelfKungfuInfo>> selfKungfus;
  std::vector<std::unique_ptr<KungfuGrid>> grids1;
  std::vector<std::unique_ptr<KungfuGrid>> grids2;
  WUXIA_FIELDS(selfKungfus, grids1, grids2)
};

// For a held kung-fu op 3 removes it and other values update it; an unknown one is added.
struct ResUpSelfKungfuInfoMessage final : MessageOf<ResUpSelfKungfuInfoMessage> {
  WUXIA_MESSAGE(ResUpSelfKungfuInfoMessage, 107207)
  int32_t op = 0;
  std::unique_ptr<SelfKungfuInfo> info;
  WUXIA_FIELDS(op, info)
};

struct ResUpSelfKungfuInfosMessage final : MessageOf<ResUpSelfKungfuInfosMessage> {
  WUXIA_MESSAGE(ResUpSelfKungfuInfosMessage, 107208)
  std::vector<std::unique_ptr<SelfKungfuInfo>> infos;
  WUXIA_FIELDS(infos)
};

// [Class lists] --------------------------------------------------------------------------------
#define WUXIA_KUNGFU_MESSAGES(X)                                                                 \
  X(ReqOpenKungfuBackMessage) X(ReqStudyKungfuMessage) X(ReqWearKungfuMessage)                   \
  X(ReqUpKungfuLvMessage) X(ReqDischargeKungfuMessage) X(ReqExerciseKungfuMessage)               \
  X(ReqOpenSelfKungfuBackMessage) X(ReqUpSelfKungfuLvMessage) X(ReqForgetSelfKungfuMessage)      \
  X(ReqCreateSelfKungfuMessage) X(ReqSelfKungfuBackMessage) X(ResKungfuBackMessage)              \
  X(ResUpKungfuInfoMessage) X(ResUpGridMessage) X(ResOtherKungfuMessage)                         \
  X(ResUpKungfuInfosMessage) X(ResSelfKungfuBackMessage) X(ResUpSelfKungfuInfoMessage)           \
  X(ResUpSelfKungfuInfosMessage)
#define WUXIA_KUNGFU_RECORDS(X) X(KungfuInfo) X(SelfKungfuInfo)
