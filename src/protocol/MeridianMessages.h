#pragma once

// Module 120: the four meridians: injecting true qi, raising a meridian's grade and raising the
// dantian. Meridian numbers: 1 ren (strength), 2 chong (constitution), 3 dai (endurance),
// 4 du (intelligence).

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Message.h"

struct JingMaiDetailBean final : Record<JingMaiDetailBean> {
  WUXIA_RECORD(JingMaiDetailBean)
  int8_t meridian = 0;
  int16_t level = 0;
  int8_t grade = 0;
  int32_t exp = 0;    // towards the next level
  int16_t bonus = 0;  // attribute points the meridian adds
  WUXIA_FIELDS(meridian, level, grade, exp, bonus)
};

// Injects the player's true qi into one meridian.
struct ReqInjectZhenQiMessage final : MessageOf<ReqInjectZhenQiMessage> {
  WUXIA_MESSAGE(ReqInjectZhenQiMessage, 120101)
  int8_t meridian = 0;
  WUXIA_FIELDS(meridian)
};

// useGold 1: missing material is made up with gold ingots.
struct ReqUpPinJieMessage final : MessageOf<ReqUpPinJieMessage> {
  WUXIA_MESSAGE(ReqUpPinJieMessage, 120102)
  int8_t meridian = 0;
  int8_t useGold = 0;
  WUXIA_FIELDS(meridian, useGold)
};

struct ReqUpDanTianMessage final : MessageOf<ReqUpDanTianMessage> {
  WUXIA_MESSAGE(ReqUpDanTianMessage, 120103)
  WUXIA_FIELDS()
};

struct ResJingMaiInfoMessage final : MessageOf<ResJingMaiInfoMessage> {
  WUXIA_MESSAGE(ResJingMaiInfoMessage, 120201)
  std::vector<std::unique_ptr<JingMaiDetailBean>> meridians;
  WUXIA_FIELDS(meridians)
};

// Part of the protocol; the factory does not build it and nothing handles it.
struct ResUpJingMaiInfoMessage final : MessageOf<ResUpJingMaiInfoMessage> {
  WUXIA_MESSAGE(ResUpJingMaiInfoMessage, 120202)
  std::vector<std::unique_ptr<JingMaiDetailBean>> meridians;
  WUXIA_FIELDS(meridians)
};

#define WUXIA_MERIDIAN_MESSAGES(X)                                                               \
  X(ReqInjectZhenQiMessage) X(ReqUpPinJieMessage) X(ReqUpDanTianMessage)                         \
  X(ResJingMaiInfoMessage) X(ResUpJingMaiInfoMessage)
#define WUXIA_MERIDIAN_RECORDS(X) X(JingMaiDetailBean)
