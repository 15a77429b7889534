/*
 * Declares plain data classes whose shared behaviour comes from the base templates and macros they
 * use. A class names its fields in WUXIA_FIELDS, and a visitor such as schema::line sees a field
 * only through visitFields, so the member declarations and that list have to be kept in step.
 * Records have no message id and are held by messages through unique_ptr, so destroying a message
 * frees them. The X-lists at the end pass the class names to a macro, which is how the source file
 * instantiates them.
 */
#pragma once

// Module 201: what the login gateway sends about its game servers (the server list and the public
// notices), plus the gateway's own housekeeping requests, which the client never sends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// One game server of the gateway's list; a server numbered 0 is listed only in pre-publish mode.
struct Gate2ClientServerInfo final : Record<Gate2ClientServerInfo> {
  WUXIA_RECORD(Gate2ClientServerInfo)
  int32_t serverId = 0;
  std::string serverName;
  // Ports run to 65535, beyond a signed 16-bit field: 40000 would become -25536 in an int16_t.
  int32_t port = 0;
  std::string host;  // address or host name, resolved before connecting
  WUXIA_FIELDS(serverId, serverName, port, host)
};

// Used only by ReqRegisterMessage, once on its own and once as a list; the server list uses
// Gate2ClientServerInfo instead.
struct ServerInfo final : Record<ServerInfo> {
  WUXIA_RECORD(ServerInfo)
  int32_t value1 = 0;
  std::string text1;
  int32_t value2 = 0;
  std::string text2;
  WUXIA_FIELDS(value1, text1, value2, text2)
};

// Shared by ResNoticeMessage and ReqChangeNoticeMessage, so a change to its fields alters what
// both carry.
struct NoticeInfo final : Record<NoticeInfo> {
  WUXIA_RECORD(NoticeInfo)
  std::string title;
  std::string content;
  std::string text3;  // carried, never shown
  WUXIA_FIELDS(title, content, text3)
};

struct OrderBean final : Record<OrderBean> {
  WUXIA_RECORD(OrderBean)
  int64_t value1 = 0;
  int64_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
  WUXIA_FIELDS(value1, value2, value3, value4)
};

// server is null in a newly built message, while servers starts as an empty list, so only the
// first needs a null check before use.
struct ReqRegisterMessage final : MessageOf<ReqRegisterMessage> {
  WUXIA_MESSAGE(ReqRegisterMessage, 201101)
  std::unique_ptr<ServerInfo> server;
  std::vector<std::unique_ptr<ServerInfo>> servers;
  WUXIA_FIELDS(server, servers)
};

// Ids 201102 and 201103 lie among the Req classes of 2011xx, so the number range does not tell a
// Req class from a Res one.
struct ResServerListMessage final : MessageOf<ResServerListMessage> {
  WUXIA_MESSAGE(ResServerListMessage, 201102)
  std::vector<std::unique_ptr<Gate2ClientServerInfo>> servers;
  WUXIA_FIELDS(servers)
};

struct ResNoticeMessage final : MessageOf<ResNoticeMessage> {
  WUXIA_MESSAGE(ResNoticeMessage, 201103)
  std::vector<std::unique_ptr<NoticeInfo>> notices;
  WUXIA_FIELDS(notices)
};

// With no fields the visitor is not called, and schema::line gives "201104 ReqNoticeMessage: "
// with the trailing space.
struct ReqNoticeMessage final : MessageOf<ReqNoticeMessage> {
  WUXIA_MESSAGE(ReqNoticeMessage, 201104)
  WUXIA_FIELDS()
};

struct ReqEnterThreadMessage final : MessageOf<ReqEnterThreadMessage> {
  WUXIA_MESSAGE(ReqEnterThreadMessage, 201105)
  WUXIA_FIELDS()
};

struct ReqExitThreadMessage final : MessageOf<ReqExitThreadMessage> {
  WUXIA_MESSAGE(ReqExitThreadMessage, 201106)
  WUXIA_FIELDS()
};

struct ReqServerHradMessage final : MessageOf<ReqServerHradMessage> {
  WUXIA_MESSAGE(ReqServerHradMessage, 201107)
  WUXIA_FIELDS()
};

struct ReqOrderInfoMessage final : MessageOf<ReqOrderInfoMessage> {
  WUXIA_MESSAGE(ReqOrderInfoMessage, 201108)
  std::unique_ptr<OrderBean> order;
  WUXIA_FIELDS(order)
};

struct ReqChangeNoticeMessage final : MessageOf<ReqChangeNoticeMessage> {
  WUXIA_MESSAGE(ReqChangeNoticeMessage, 201109)
  std::vector<std::unique_ptr<NoticeInfo>> notices;
  WUXIA_FIELDS(notices)
};

struct ResPlayMessage final : MessageOf<ResPlayMessage> {
  WUXIA_MESSAGE(ResPlayMessage, 201201)
  int64_t value1 = 0;
  int8_t flag1 = 0;
  WUXIA_FIELDS(value1, flag1)
};

struct ResCaozuoMessage final : MessageOf<ResCaozuoMessage> {
  WUXIA_MESSAGE(ResCaozuoMessage, 201202)
  int8_t flag1 = 0;
  WUXIA_FIELDS(flag1)
};

struct ResServerHradMessage final : MessageOf<ResServerHradMessage> {
  WUXIA_MESSAGE(ResServerHradMessage, 201203)
  WUXIA_FIELDS()
};

struct ResFiveStarMessage final : MessageOf<ResFiveStarMessage> {
  WUXIA_MESSAGE(ResFiveStarMessage, 201204)
  int64_t value1 = 0;
  WUXIA_FIELDS(value1)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_SERVER_LIST_MESSAGES(X)                                                            \
  X(ReqRegisterMessage) X(ResServerListMessage) X(ResNoticeMessage) X(ReqNoticeMessage)          \
  X(ReqEnterThreadMessage) X(ReqExitThreadMessage) X(ReqServerHradMessage)                       \
  X(ReqOrderInfoMessage) X(ReqChangeNoticeMessage) X(ResPlayMessage) X(ResCaozuoMessage)         \
  X(ResServerHradMessage) X(ResFiveStarMessage)
// A record added above belongs here too, or the source file will not instantiate it.
#define WUXIA_SERVER_LIST_RECORDS(X) \
  X(Gate2ClientServerInfo) X(ServerInfo) X(NoticeInfo) X(OrderBean)
