#pragma once

// Module 202: accounts and versions at the login gateway (the account and channel logins, the
// resource updater's version check and the gateway's answers to them).

#include <cstdint>
#include <string>

#include "protocol/Message.h"

struct ReqRegisterUserMessage final : MessageOf<ReqRegisterUserMessage> {
  WUXIA_MESSAGE(ReqRegisterUserMessage, 202101)
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(text1, text2)
};

// Neither sent nor read by the client.
struct ResLoginUserMessage final : MessageOf<ResLoginUserMessage> {
  WUXIA_MESSAGE(ResLoginUserMessage, 202102)
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(text1, text2)
};

// channelCode: the channel id as a number, plus 60000.
struct ReqCheckVersionMessage final : MessageOf<ReqCheckVersionMessage> {
  WUXIA_MESSAGE(ReqCheckVersionMessage, 202103)
  int32_t channelCode = 0;
  WUXIA_FIELDS(channelCode)
};

struct ReqAgentLoginMessage final : MessageOf<ReqAgentLoginMessage> {
  WUXIA_MESSAGE(ReqAgentLoginMessage, 202104)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

// Named as a response, but the client writes it: the account login to the gateway.
// channelCode: the channel id as a number, times 100, plus 42.
struct ResLoginUserNewMessage final : MessageOf<ResLoginUserNewMessage> {
  WUXIA_MESSAGE(ResLoginUserNewMessage, 202105)
  std::string userName;
  std::string password;
  int32_t channelCode = 0;
  WUXIA_FIELDS(userName, password, channelCode)
};

// The channel login; fixedCode is always 42, channelCode the channel id plus 60000.
struct ReqAgentLoginNewMessage final : MessageOf<ReqAgentLoginNewMessage> {
  WUXIA_MESSAGE(ReqAgentLoginNewMessage, 202106)
  int32_t fixedCode = 0;
  int32_t channelCode = 0;
  WUXIA_FIELDS(fixedCode, channelCode)
};

// code: 11 no such user, 100 nothing to do, 10000 the account is already logged in.
struct ResUserCodeMessage final : MessageOf<ResUserCodeMessage> {
  WUXIA_MESSAGE(ResUserCodeMessage, 202201)
  int32_t code = 0;
  WUXIA_FIELDS(code)
};

// notice: parts separated by "+".
struct ResVersionMessage final : MessageOf<ResVersionMessage> {
  WUXIA_MESSAGE(ResVersionMessage, 202202)
  int16_t resVersion = 0;
  int16_t clientVersion = 0;
  std::string notice;
  int8_t serverType = 0;
  WUXIA_FIELDS(resVersion, clientVersion, notice, serverType)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_ACCOUNT_MESSAGES(X)                                                                \
  X(ReqRegisterUserMessage) X(ResLoginUserMessage) X(ReqCheckVersionMessage)                     \
  X(ReqAgentLoginMessage) X(ResLoginUserNewMessage) X(ReqAgentLoginNewMessage)                   \
  X(ResUserCodeMessage) X(ResVersionMessage)
#define WUXIA_ACCOUNT_RECORDS(X)
