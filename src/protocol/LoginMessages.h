/*
 * Declares each module 101 message as a plain struct whose id and field list drive every
 * conversion. MessageOf takes the id and name from WUXIA_MESSAGE and hands the members listed in
 * WUXIA_FIELDS to a reader, writer, copier or record dropper, so a member left out of that list is
 * not sent, received or cloned. The JSON conversions walk the same list and use the member names
 * as keys. A new class must also join WUXIA_LOGIN_MESSAGES below, and a response the client reads
 * must join the factory's list in MessageManager.cpp.
 */
#pragma once

// Module 101: the game-server login (one request per distribution channel; the client sends only
// ReqAndroidQuickLoginMessage), the heartbeat, actor creation, the exit notice and link notices.

#include <cstdint>
#include <string>

#include "protocol/Message.h"

// Shares its layout (number, two strings, number) with the DL, WX, IOSSdk, You31 and AnQu
// requests. Only the id tells these bodies apart, so a wrong id would still encode without an
// error.
struct ReqLoginMessage final : MessageOf<ReqLoginMessage> {
  WUXIA_MESSAGE(ReqLoginMessage, 101101)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  // The order here has to match the peer's: swapping text1 and text2 would still compile and
  // decode, but with the values exchanged.
  WUXIA_FIELDS(value1, text1, text2, value2)
};

struct ReqHeartMessage final : MessageOf<ReqHeartMessage> {
  WUXIA_MESSAGE(ReqHeartMessage, 101102)
  int32_t value = 0;
  WUXIA_FIELDS(value)
};

// The spelling is part of the interface: WUXIA_MESSAGE turns the class name into kName, which the
// registry uses as its lookup key. Renaming the class would break scenarios that name it.
struct ReqEixtLoginMessage final : MessageOf<ReqEixtLoginMessage> {
  WUXIA_MESSAGE(ReqEixtLoginMessage, 101103)
  WUXIA_FIELDS()
};

struct ReqUpNameMessage final : MessageOf<ReqUpNameMessage> {
  WUXIA_MESSAGE(ReqUpNameMessage, 101104)
  std::string text1;
  WUXIA_FIELDS(text1)
};

// Scenario data sets these by member name, for example {"actorType": 2, "name": "A"}; a key left
// out keeps the initial 0 or empty string.
struct ReqCreatePlayerMessage final : MessageOf<ReqCreatePlayerMessage> {
  WUXIA_MESSAGE(ReqCreatePlayerMessage, 101105)
  int32_t actorType = 0;
  std::string name;
  WUXIA_FIELDS(actorType, name)
};

// The string comes before the flag here, while the YJ, LJ, AZ and CC requests put their flag
// first, so the field lists are not interchangeable.
struct ReqXMWLoginMessage final : MessageOf<ReqXMWLoginMessage> {
  WUXIA_MESSAGE(ReqXMWLoginMessage, 101106)
  std::string text1;
  int8_t flag1 = 0;
  WUXIA_FIELDS(text1, flag1)
};

struct ReqUCLoginMessage final : MessageOf<ReqUCLoginMessage> {
  WUXIA_MESSAGE(ReqUCLoginMessage, 101107)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqYJDLLoginMessage final : MessageOf<ReqYJDLLoginMessage> {
  WUXIA_MESSAGE(ReqYJDLLoginMessage, 101108)
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(text1, text2)
};

struct ReqDLLoginMessage final : MessageOf<ReqDLLoginMessage> {
  WUXIA_MESSAGE(ReqDLLoginMessage, 101109)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, text1, text2, value2)
};

// Carries no data, yet the empty WUXIA_FIELDS() is required: MessageOf calls Derived::visitFields
// to read, write and reset every message, and clone needs the matching pair visitor.
struct ReqPlayerExitMessage final : MessageOf<ReqPlayerExitMessage> {
  WUXIA_MESSAGE(ReqPlayerExitMessage, 101110)
  WUXIA_FIELDS()
};

// This response and the next two have ids 101111 to 101113, inside the run otherwise used by
// requests, so the fourth digit does not reveal the direction. The registry instead asks the
// factory which class it builds for an id.
struct ResHeartMessage final : MessageOf<ResHeartMessage> {
  WUXIA_MESSAGE(ResHeartMessage, 101111)
  int32_t serverTime = 0;
  WUXIA_FIELDS(serverTime)
};

// A new object already holds code 0, so a scenario that omits the code gives the same message as
// one that sets it to 0.
struct ResErrorMessage final : MessageOf<ResErrorMessage> {
  WUXIA_MESSAGE(ResErrorMessage, 101112)
  int32_t code = 0;
  WUXIA_FIELDS(code)
};

struct ResSubstituteMessage final : MessageOf<ResSubstituteMessage> {
  WUXIA_MESSAGE(ResSubstituteMessage, 101113)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ReqAYXLoginMessage final : MessageOf<ReqAYXLoginMessage> {
  WUXIA_MESSAGE(ReqAYXLoginMessage, 101114)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ReqOPPOLoginMessage final : MessageOf<ReqOPPOLoginMessage> {
  WUXIA_MESSAGE(ReqOPPOLoginMessage, 101115)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqBaiduLoginMessage final : MessageOf<ReqBaiduLoginMessage> {
  WUXIA_MESSAGE(ReqBaiduLoginMessage, 101116)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ReqXiaoMiLoginMessage final : MessageOf<ReqXiaoMiLoginMessage> {
  WUXIA_MESSAGE(ReqXiaoMiLoginMessage, 101117)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(value1, text1, text2)
};

// A body of one string, like the AYX, Baidu and PP requests; the id alone selects the class.
struct ReqSLLLoginMessage final : MessageOf<ReqSLLLoginMessage> {
  WUXIA_MESSAGE(ReqSLLLoginMessage, 101118)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ReqWDJLoginMessage final : MessageOf<ReqWDJLoginMessage> {
  WUXIA_MESSAGE(ReqWDJLoginMessage, 101119)
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(text1, text2)
};

struct ReqYJLoginMessage final : MessageOf<ReqYJLoginMessage> {
  WUXIA_MESSAGE(ReqYJLoginMessage, 101120)
  int8_t flag1 = 0;
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(flag1, text1, text2)
};

struct ReqYDLoginMessage final : MessageOf<ReqYDLoginMessage> {
  WUXIA_MESSAGE(ReqYDLoginMessage, 101121)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqPPLoginMessage final : MessageOf<ReqPPLoginMessage> {
  WUXIA_MESSAGE(ReqPPLoginMessage, 101122)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct Req91LoginMessage final : MessageOf<Req91LoginMessage> {
  WUXIA_MESSAGE(Req91LoginMessage, 101123)
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(text1, text2)
};

// The flag is a single signed byte, so it holds -128 to 127; widening the member would change the
// encoded layout as well as the C++ type.
struct ReqLJLoginMessage final : MessageOf<ReqLJLoginMessage> {
  WUXIA_MESSAGE(ReqLJLoginMessage, 101124)
  int8_t flag1 = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  WUXIA_FIELDS(flag1, text1, text2, text3)
};

struct ReqYDAndroidLoginMessage final : MessageOf<ReqYDAndroidLoginMessage> {
  WUXIA_MESSAGE(ReqYDAndroidLoginMessage, 101125)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqAZLoginMessage final : MessageOf<ReqAZLoginMessage> {
  WUXIA_MESSAGE(ReqAZLoginMessage, 101126)
  int8_t flag1 = 0;
  std::string text1;
  WUXIA_FIELDS(flag1, text1)
};

struct ReqCCLoginMessage final : MessageOf<ReqCCLoginMessage> {
  WUXIA_MESSAGE(ReqCCLoginMessage, 101127)
  int8_t flag1 = 0;
  std::string text1;
  WUXIA_FIELDS(flag1, text1)
};

// Has the same field types as ReqHWLoginVornalMessage, but the string's JSON key is "authCode"
// here and "text1" there. A scenario written for one leaves the other's string empty, because
// unknown keys are skipped.
struct ReqHWLoginMessage final : MessageOf<ReqHWLoginMessage> {
  WUXIA_MESSAGE(ReqHWLoginMessage, 101128)
  int32_t value1 = 0;
  std::string authCode;
  WUXIA_FIELDS(value1, authCode)
};

struct ReqVIVOLoginMessage final : MessageOf<ReqVIVOLoginMessage> {
  WUXIA_MESSAGE(ReqVIVOLoginMessage, 101129)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

// Repeats the fields of ReqUCLoginMessage under another id, 101130 instead of 101107. A layout
// change to one does not reach the other, as is also true of the HW, OPPO and XiaoMi pairs.
struct ReqUCLoginVornalMessage final : MessageOf<ReqUCLoginVornalMessage> {
  WUXIA_MESSAGE(ReqUCLoginVornalMessage, 101130)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqHWLoginVornalMessage final : MessageOf<ReqHWLoginVornalMessage> {
  WUXIA_MESSAGE(ReqHWLoginVornalMessage, 101131)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqOPPOLoginVornalMessage final : MessageOf<ReqOPPOLoginVornalMessage> {
  WUXIA_MESSAGE(ReqOPPOLoginVornalMessage, 101132)
  int32_t value1 = 0;
  std::string text1;
  WUXIA_FIELDS(value1, text1)
};

struct ReqXiaoMiLoginVornalMessage final : MessageOf<ReqXiaoMiLoginVornalMessage> {
  WUXIA_MESSAGE(ReqXiaoMiLoginVornalMessage, 101133)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(value1, text1, text2)
};

struct ReqWXLoginMessage final : MessageOf<ReqWXLoginMessage> {
  WUXIA_MESSAGE(ReqWXLoginMessage, 101134)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, text1, text2, value2)
};

struct ReqIOSSdkLoginMessage final : MessageOf<ReqIOSSdkLoginMessage> {
  WUXIA_MESSAGE(ReqIOSSdkLoginMessage, 101135)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, text1, text2, value2)
};

struct ReqAiBeiLoginMessage final : MessageOf<ReqAiBeiLoginMessage> {
  WUXIA_MESSAGE(ReqAiBeiLoginMessage, 101136)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  WUXIA_FIELDS(value1, text1, text2)
};

struct ReqYou31LoginMessage final : MessageOf<ReqYou31LoginMessage> {
  WUXIA_MESSAGE(ReqYou31LoginMessage, 101137)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, text1, text2, value2)
};

// The id 101138 splits into 1 for the game server, 01 for the module, 1 for a request and 38 for
// the index. The three strings sit next to each other and share a type, so exchanging two of them
// would raise no compile error.
struct ReqAndroidQuickLoginMessage final : MessageOf<ReqAndroidQuickLoginMessage> {
  WUXIA_MESSAGE(ReqAndroidQuickLoginMessage, 101138)
  int32_t serverId = 0;
  std::string channelId;
  std::string openId;
  std::string authCode;
  int32_t fixedCode = 0;
  // These five names are also the keys under which the dev server sees a decoded login, so
  // renaming a member changes its JSON even though the encoded values stay the same.
  WUXIA_FIELDS(serverId, channelId, openId, authCode, fixedCode)
};

struct ReqAnQuLoginMessage final : MessageOf<ReqAnQuLoginMessage> {
  WUXIA_MESSAGE(ReqAnQuLoginMessage, 101139)
  int32_t value1 = 0;
  std::string text1;
  std::string text2;
  int32_t value2 = 0;
  WUXIA_FIELDS(value1, text1, text2, value2)
};

// From here on the ids follow the usual response pattern, with 2 as the fourth digit. The request
// of the similar name has id 101122, so the two never compete for one id.
struct ResPPLoginMessage final : MessageOf<ResPPLoginMessage> {
  WUXIA_MESSAGE(ResPPLoginMessage, 101201)
  int8_t flag1 = 0;
  WUXIA_FIELDS(flag1)
};

// The level is 16 bits wide, so values in test data must stay within -32768 to 32767; the JSON
// reader casts to the member's type without a range check.
struct ResServerLvMessage final : MessageOf<ResServerLvMessage> {
  WUXIA_MESSAGE(ResServerLvMessage, 101202)
  int16_t serverLevel = 0;
  WUXIA_FIELDS(serverLevel)
};

struct ResLoginUserNameMessage final : MessageOf<ResLoginUserNameMessage> {
  WUXIA_MESSAGE(ResLoginUserNameMessage, 101203)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ResWXLoginMessage final : MessageOf<ResWXLoginMessage> {
  WUXIA_MESSAGE(ResWXLoginMessage, 101204)
  std::string text1;
  WUXIA_FIELDS(text1)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_LOGIN_MESSAGES(X)                                                                  \
  X(ReqLoginMessage) X(ReqHeartMessage) X(ReqEixtLoginMessage) X(ReqUpNameMessage)               \
  X(ReqCreatePlayerMessage) X(ReqXMWLoginMessage) X(ReqUCLoginMessage) X(ReqYJDLLoginMessage)    \
  X(ReqDLLoginMessage) X(ReqPlayerExitMessage) X(ResHeartMessage) X(ResErrorMessage)             \
  X(ResSubstituteMessage) X(ReqAYXLoginMessage) X(ReqOPPOLoginMessage) X(ReqBaiduLoginMessage)   \
  X(ReqXiaoMiLoginMessage) X(ReqSLLLoginMessage) X(ReqWDJLoginMessage) X(ReqYJLoginMessage)      \
  X(ReqYDLoginMessage) X(ReqPPLoginMessage) X(Req91LoginMessage) X(ReqLJLoginMessage)            \
  X(ReqYDAndroidLoginMessage) X(ReqAZLoginMessage) X(ReqCCLoginMessage) X(ReqHWLoginMessage)     \
  X(ReqVIVOLoginMessage) X(ReqUCLoginVornalMessage) X(ReqHWLoginVornalMessage)                   \
  X(ReqOPPOLoginVornalMessage) X(ReqXiaoMiLoginVornalMessage) X(ReqWXLoginMessage)               \
  X(ReqIOSSdkLoginMessage) X(ReqAiBeiLoginMessage) X(ReqYou31LoginMessage)                       \
  X(ReqAndroidQuickLoginMessage) X(ReqAnQuLoginMessage) X(ResPPLoginMessage)                     \
  X(ResServerLvMessage) X(ResLoginUserNameMessage) X(ResWXLoginMessage)
// Expands to nothing because no message here holds a nested record. The record list still exists
// beside the message list, as in the other modules, and a record type added to this module would
// be entered here.
#define WUXIA_LOGIN_RECORDS(X)
