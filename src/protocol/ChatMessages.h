#pragma once

// Module 106: chat channels, the mailbox, single attribute changes, the server's result codes
// and general success/failure answers, the system marquee and free-text tips.
//
// Sections: [Records] GoodsBean, MailBean; [Requests] 106101 .. 106108; [Responses] 106110,
// 106201 .. 106208; [Class lists].

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// [Records] ------------------------------------------------------------------------------------

// One mail attachment. kind: 1 props, 2 equipment, 3 silver, 4 gold ingots, 5 prestige,
// 6 honour, 7 experience, 8 guild contribution, 9 token; configId only for kinds 1 and 2.
struct GoodsBean final : Record<GoodsBean> {
  WUXIA_RECORD(GoodsBean)
  int8_t kind = 0;
  int32_t configId = 0;
  int32_t count = 0;
  WUXIA_FIELDS(kind, configId, count)
};

struct MailBean final : Record<MailBean> {
  WUXIA_RECORD(MailBean)
  int64_t mailId = 0;
  int64_t senderId = 0;  // 0 or less: the mail cannot be answered
  std::string title;
  std::string content;
  std::vector<std::unique_ptr<GoodsBean>> goods;
  int8_t value1 = 0;
  std::string sortText;  // shown in the row; rows are ordered by it
  WUXIA_FIELDS(mailId, senderId, title, content, goods, value1, sortText)
};

// [Requests] -----------------------------------------------------------------------------------

struct ReqOpenMailMessage final : MessageOf<ReqOpenMailMessage> {
  WUXIA_MESSAGE(ReqOpenMailMessage, 106101)
  WUXIA_FIELDS()
};

// op: 1 delete the mail, 2 claim its attachments.
struct ReqOperateMailMessage final : MessageOf<ReqOperateMailMessage> {
  WUXIA_MESSAGE(ReqOperateMailMessage, 106102)
  int8_t op = 0;
  int64_t mailId = 0;
  WUXIA_FIELDS(op, mailId)
};

// The world channel.
struct ReqMsgWorkMessage final : MessageOf<ReqMsgWorkMessage> {
  WUXIA_MESSAGE(ReqMsgWorkMessage, 106103)
  std::string text;
  WUXIA_FIELDS(text)
};

// A private message.
struct ReqMsgPlayerMessage final : MessageOf<ReqMsgPlayerMessage> {
  WUXIA_MESSAGE(ReqMsgPlayerMessage, 106104)
  int64_t playerId = 0;
  std::string text;
  WUXIA_FIELDS(playerId, text)
};

// The guild channel.
struct ReqGangMsgMessage final : MessageOf<ReqGangMsgMessage> {
  WUXIA_MESSAGE(ReqGangMsgMessage, 106105)
  std::string text;
  WUXIA_FIELDS(text)
};

struct ReqTongYongMessage final : MessageOf<ReqTongYongMessage> {
  WUXIA_MESSAGE(ReqTongYongMessage, 106106)
  int8_t value = 0;  // the client always sends 1
  WUXIA_FIELDS(value)
};

// A left message or a mail reply.
struct ReqMailPlayerMessage final : MessageOf<ReqMailPlayerMessage> {
  WUXIA_MESSAGE(ReqMailPlayerMessage, 106107)
  int64_t playerId = 0;
  std::string text;
  WUXIA_FIELDS(playerId, text)
};

// op: 0 claim all attachments, 1 delete all mails.
struct ReqOptionMailMessage final : MessageOf<ReqOptionMailMessage> {
  WUXIA_MESSAGE(ReqOptionMailMessage, 106108)
  int8_t op = 0;
  WUXIA_FIELDS(op)
};

// [Responses] ----------------------------------------------------------------------------------

// A row id of the msg-code table; 3001 is the level-up.
struct ResMsgCodeMessage final : MessageOf<ResMsgCodeMessage> {
  WUXIA_MESSAGE(ResMsgCodeMessage, 106110)
  int32_t code = 0;
  WUXIA_FIELDS(code)
};

// value is added to the attribute, except for ids 137 and 140 where it is the new value.
struct ResAttbuteMessage final : MessageOf<ResAttbuteMessage> {
  WUXIA_MESSAGE(ResAttbuteMessage, 106201)
  int16_t attrId = 0;
  int64_t value = 0;
  WUXIA_FIELDS(attrId, value)
};

struct ResMailsMessage final : MessageOf<ResMailsMessage> {
  WUXIA_MESSAGE(ResMailsMessage, 106202)
  std::vector<std::unique_ptr<MailBean>> mails;
  WUXIA_FIELDS(mails)
};

// op: 1 add, 2 update, any other value removes.
struct ResReceiveMailsMessage final : MessageOf<ResReceiveMailsMessage> {
  WUXIA_MESSAGE(ResReceiveMailsMessage, 106203)
  int8_t op = 0;
  std::vector<std::unique_ptr<MailBean>> mails;
  WUXIA_FIELDS(op, mails)
};

// One chat line. channel: 1 private, 2 world, anything else the guild channel.
struct ResMsgMessage final : MessageOf<ResMsgMessage> {
  WUXIA_MESSAGE(ResMsgMessage, 106204)
  int64_t senderId = 0;
  int32_t headId = 0;
  int32_t fightPower = 0;
  int16_t level = 0;
  int8_t channel = 0;
  std::string senderName;
  std::string text;
  std::vector<int16_t> titleIds;
  WUXIA_FIELDS(senderId, headId, fightPower, level, channel, senderName, text, titleIds)
};

// tag names the operation; each waiting screen acts only on its own.
struct ResSucceedMessage final : MessageOf<ResSucceedMessage> {
  WUXIA_MESSAGE(ResSucceedMessage, 106205)
  int32_t tag = 0;
  WUXIA_FIELDS(tag)
};

struct ResFailureMessage final : MessageOf<ResFailureMessage> {
  WUXIA_MESSAGE(ResFailureMessage, 106206)
  int32_t tag = 0;
  WUXIA_FIELDS(tag)
};

// "|"-separated: every second piece is a props-table id replaced by the prop's name.
struct ResMarqueeMessage final : MessageOf<ResMarqueeMessage> {
  WUXIA_MESSAGE(ResMarqueeMessage, 106207)
  std::string text;
  WUXIA_FIELDS(text)
};

// A tip, in the same "|"-separated form as the marquee.
struct ResMsgContentMessage final : MessageOf<ResMsgContentMessage> {
  WUXIA_MESSAGE(ResMsgContentMessage, 106208)
  std::string text;
  WUXIA_FIELDS(text)
};

// [Class lists] --------------------------------------------------------------------------------
#define WUXIA_CHAT_MESSAGES(X)                                                                   \
  X(ReqOpenMailMessage) X(ReqOperateMailMessage) X(ReqMsgWorkMessage) X(ReqMsgPlayerMessage)     \
  X(ReqGangMsgMessage) X(ReqTongYongMessage) X(ReqMailPlayerMessage) X(ReqOptionMailMessage)     \
  X(ResMsgCodeMessage) X(ResAttbuteMessage) X(ResMailsMessage) X(ResReceiveMailsMessage)         \
  X(ResMsgMessage) X(ResSucceedMessage) X(ResFailureMessage) X(ResMarqueeMessage)                \
  X(ResMsgContentMessage)
#define WUXIA_CHAT_RECORDS(X) X(GoodsBean) X(MailBean)
