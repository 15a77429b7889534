#pragma once

// Module 117: recharge purchases, month and year cards, the payment order and its confirmation,
// a completed payment, and the feature switches the server sets.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/Message.h"

struct ReqPlayMoneyMessage final : MessageOf<ReqPlayMoneyMessage> {
  WUXIA_MESSAGE(ReqPlayMoneyMessage, 117101)
  // Row of Config/RechargeConfig.xml.
  int32_t rechargeId = 0;
  WUXIA_FIELDS(rechargeId)
};

struct ReqPlayYueKaMessage final : MessageOf<ReqPlayYueKaMessage> {
  WUXIA_MESSAGE(ReqPlayYueKaMessage, 117102)
  WUXIA_FIELDS()
};

struct ReqAgentMessage final : MessageOf<ReqAgentMessage> {
  WUXIA_MESSAGE(ReqAgentMessage, 117103)
  // value2 of the ResPlayMoneyMessage just handed to the payment side.
  int64_t value2 = 0;
  WUXIA_FIELDS(value2)
};

struct ReqLingQuDollarMessage final : MessageOf<ReqLingQuDollarMessage> {
  WUXIA_MESSAGE(ReqLingQuDollarMessage, 117104)
  WUXIA_FIELDS()
};

struct ReqPlayGangYueKaMessage final : MessageOf<ReqPlayGangYueKaMessage> {
  WUXIA_MESSAGE(ReqPlayGangYueKaMessage, 117105)
  int64_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqPlayYearCardMessage final : MessageOf<ReqPlayYearCardMessage> {
  WUXIA_MESSAGE(ReqPlayYearCardMessage, 117106)
  WUXIA_FIELDS()
};

struct ReqCheckApplePayMessage final : MessageOf<ReqCheckApplePayMessage> {
  WUXIA_MESSAGE(ReqCheckApplePayMessage, 117107)
  std::string text1;
  int64_t value1 = 0;
  WUXIA_FIELDS(text1, value1)
};

struct ResPlayMoneyMessage final : MessageOf<ResPlayMoneyMessage> {
  WUXIA_MESSAGE(ResPlayMoneyMessage, 117201)
  // Never read.
  std::string text1;
  // Seventh payment argument.
  int32_t value1 = 0;
  // Sixth payment argument, echoed in ReqAgentMessage.
  int64_t value2 = 0;
  // Never read.
  int64_t value3 = 0;
  // Eighth payment argument.
  std::string text2;
  WUXIA_FIELDS(text1, value1, value2, value3, text2)
};

struct ResPlaySuccessMessage final : MessageOf<ResPlaySuccessMessage> {
  WUXIA_MESSAGE(ResPlaySuccessMessage, 117202)
  int32_t amount = 0;
  std::string orderText;
  WUXIA_FIELDS(amount, orderText)
};

struct ResPayCardEnabledMessage final : MessageOf<ResPayCardEnabledMessage> {
  WUXIA_MESSAGE(ResPayCardEnabledMessage, 117203)
  // Bit set; bit 0 lists the month and year cards among the recharge rows.
  int8_t featureSwitches = 0;
  // Some entries open only when this modulo 10 is not 0.
  int32_t versionOpenTo = 0;
  WUXIA_FIELDS(featureSwitches, versionOpenTo)
};

struct ResUCPayMoneyMessage final : MessageOf<ResUCPayMoneyMessage> {
  WUXIA_MESSAGE(ResUCPayMoneyMessage, 117204)
  std::string text1;
  int32_t value1 = 0;
  int64_t value2 = 0;
  int64_t value3 = 0;
  std::string text2;
  // Four strings, no count.
  std::array<std::string, 4> extras;
  WUXIA_FIELDS(text1, value1, value2, value3, text2, extras)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_RECHARGE_MESSAGES(X)                                                                 \
  X(ReqPlayMoneyMessage) X(ReqPlayYueKaMessage) X(ReqAgentMessage) X(ReqLingQuDollarMessage)       \
  X(ReqPlayGangYueKaMessage) X(ReqPlayYearCardMessage) X(ReqCheckApplePayMessage)                  \
  X(ResPlayMoneyMessage) X(ResPlaySuccessMessage) X(ResPayCardEnabledMessage)                      \
  X(ResUCPayMoneyMessage)
#define WUXIA_RECHARGE_RECORDS(X)
