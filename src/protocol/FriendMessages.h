/*
 * Defines the data that friend requests and responses carry, as plain structs with no logic beyond
 * walking their own fields. A struct names its members in a field list, which yields static
 * visitor functions, so generic code can handle them by name; one message writes those functions
 * by hand. Ids 119101 to 119111 are requests and 119201 to 119209 responses, and the responses own
 * their nested records through unique_ptr. The two class lists at the end drive the instantiation
 * in FriendMessages.cpp.
 */
#pragma once

// Module 119: the friend list and its limit, friend applications and their outcome records,
// recommendations, gifts, and hiring friends or guild members as battle partners.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Message.h"

// Travels in bulk in ResFriendsListMessage and singly in ResAddFriendMessage, so a change to its
// fields alters both messages.
struct MyFriendBean final : Record<MyFriendBean> {
  WUXIA_RECORD(MyFriendBean)
  int64_t playerId = 0;
  std::string name;
  int8_t vipLevel = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t level = 0;
  int8_t actorType = 0;
  int8_t online = 0;
  // Visitors see just the members named here: one declared above but left out would compile and
  // silently keep its default.
  WUXIA_FIELDS(playerId, name, vipLevel, value1, value2, level, actorType, online)
};

// Shared by ResApplyMsgMessage, which holds a list of these, and ResAddRecordMsgMessage, which
// holds one.
struct MsgRecordBean final : Record<MsgRecordBean> {
  WUXIA_RECORD(MsgRecordBean)
  int64_t recordId = 0;
  // Identifies the player, while recordId identifies the entry; answers, state changes and
  // deletions refer to recordId.
  int64_t playerId = 0;
  // 0 an application to us, 1 we accepted, 2 ours accepted, 3 ours refused, other: we refused.
  int8_t state = 0;
  std::string name;
  std::string text2;
  WUXIA_FIELDS(recordId, playerId, state, name, text2)
};

struct MyHireBean final : Record<MyHireBean> {
  WUXIA_RECORD(MyHireBean)
  int64_t playerId = 0;
  std::string name;
  int32_t fightPower = 0;
  int32_t level = 0;
  int8_t actorType = 0;
  int8_t chosen = 0;
  WUXIA_FIELDS(playerId, name, fightPower, level, actorType, chosen)
};

struct ReCommInfo final : Record<ReCommInfo> {
  WUXIA_RECORD(ReCommInfo)
  int64_t playerId = 0;
  std::string name;
  int32_t fightPower = 0;
  int32_t level = 0;
  int8_t actorType = 0;
  // Plain numbers held by value, unlike the record lists, so there are no null elements to check
  // for.
  std::vector<int32_t> titleIds;
  WUXIA_FIELDS(playerId, name, fightPower, level, actorType, titleIds)
};

struct ReqApplyFriendMessage final : MessageOf<ReqApplyFriendMessage> {
  WUXIA_MESSAGE(ReqApplyFriendMessage, 119101)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

// op defaults to 0, so a message whose op is never set is a refusal; accepting record 7 needs op =
// 1 and recordId = 7.
struct ReqAcceptOrRefuseMessage final : MessageOf<ReqAcceptOrRefuseMessage> {
  WUXIA_MESSAGE(ReqAcceptOrRefuseMessage, 119102)
  int8_t op = 0;  // 1 accept, 0 refuse
  int64_t recordId = 0;
  WUXIA_FIELDS(op, recordId)
};

struct ReqOpenFriendListMessage final : MessageOf<ReqOpenFriendListMessage> {
  WUXIA_MESSAGE(ReqOpenFriendListMessage, 119103)
  WUXIA_FIELDS()
};

struct ReqRecommListMessage final : MessageOf<ReqRecommListMessage> {
  WUXIA_MESSAGE(ReqRecommListMessage, 119104)
  WUXIA_FIELDS()
};

// The counterpart of ReqApplyFriendMessage for when the name is known but not the player id.
struct ReqApplyFriendByNameMessage final : MessageOf<ReqApplyFriendByNameMessage> {
  WUXIA_MESSAGE(ReqApplyFriendByNameMessage, 119105)
  std::string name;
  WUXIA_FIELDS(name)
};

struct ReqExtensionFriendMessage final : MessageOf<ReqExtensionFriendMessage> {
  WUXIA_MESSAGE(ReqExtensionFriendMessage, 119106)
  WUXIA_FIELDS()
};

struct ReqHirePlayerMessage final : MessageOf<ReqHirePlayerMessage> {
  WUXIA_MESSAGE(ReqHirePlayerMessage, 119107)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqHireListMessage final : MessageOf<ReqHireListMessage> {
  WUXIA_MESSAGE(ReqHireListMessage, 119108)
  WUXIA_FIELDS()
};

// The two battle partners; 0 marks an empty place.
struct ReqBattleListMessage final : MessageOf<ReqBattleListMessage> {
  WUXIA_MESSAGE(ReqBattleListMessage, 119109)
  int64_t partnerId1 = 0;
  // Both places go out together. To change one partner, fill in the other as well: setting
  // partnerId1 = 42 alone leaves partnerId2 at 0, an empty place.
  int64_t partnerId2 = 0;
  WUXIA_FIELDS(partnerId1, partnerId2)
};

struct ReqSendPresentMessage final : MessageOf<ReqSendPresentMessage> {
  WUXIA_MESSAGE(ReqSendPresentMessage, 119110)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ReqDelFriendMessage final : MessageOf<ReqDelFriendMessage> {
  WUXIA_MESSAGE(ReqDelFriendMessage, 119111)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

struct ResFriendsListMessage final : MessageOf<ResFriendsListMessage> {
  WUXIA_MESSAGE(ResFriendsListMessage, 119201)
  std::vector<std::unique_ptr<MyFriendBean>> friends;
  WUXIA_FIELDS(friends)
};

// Has the same single field as ReqDelFriendMessage but its own id; the playerId matches the one in
// MyFriendBean.
struct ResDelFriendMessage final : MessageOf<ResDelFriendMessage> {
  WUXIA_MESSAGE(ResDelFriendMessage, 119202)
  int64_t playerId = 0;
  WUXIA_FIELDS(playerId)
};

// The wire name of the field is "friend", a C++ keyword: the member is friend_ and the one-field
// list below is what WUXIA_FIELDS(friend) would generate, with the wire name given by hand.
struct ResAddFriendMessage final : MessageOf<ResAddFriendMessage> {
  WUXIA_MESSAGE(ResAddFriendMessage, 119203)
  std::unique_ptr<MyFriendBean> friend_;

  // Self is deduced, so one function serves both const and mutable messages.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& visitor) {
    // The string is the wire name and must stay "friend" even if the member is renamed.
    visitor("friend", self.friend_);
  }
  // Walks two messages in step; Self and Other are deduced separately, so one may be const while
  // the other is written to.
  template <class Self, class Other, class Visitor>
  static void visitFieldPairs(Self& self, Other& other, Visitor&& visitor) {
    visitor("friend", self.friend_, other.friend_);
  }
};

struct ResApplyMsgMessage final : MessageOf<ResApplyMsgMessage> {
  WUXIA_MESSAGE(ResApplyMsgMessage, 119204)
  std::vector<std::unique_ptr<MsgRecordBean>> records;
  WUXIA_FIELDS(records)
};

// Carries the state alone, without the name and text2 of the record, which has to be found by
// recordId.
struct ResUpApplyMsgStatusMessage final : MessageOf<ResUpApplyMsgStatusMessage> {
  WUXIA_MESSAGE(ResUpApplyMsgStatusMessage, 119205)
  int64_t recordId = 0;
  int8_t state = 0;
  WUXIA_FIELDS(recordId, state)
};

struct ResDelApplyMsgMessage final : MessageOf<ResDelApplyMsgMessage> {
  WUXIA_MESSAGE(ResDelApplyMsgMessage, 119206)
  int64_t recordId = 0;
  WUXIA_FIELDS(recordId)
};

// The pointer is null until filled, so check it before reading the record.
struct ResAddRecordMsgMessage final : MessageOf<ResAddRecordMsgMessage> {
  WUXIA_MESSAGE(ResAddRecordMsgMessage, 119207)
  std::unique_ptr<MsgRecordBean> record;
  WUXIA_FIELDS(record)
};

struct ResReCommListMessage final : MessageOf<ResReCommListMessage> {
  WUXIA_MESSAGE(ResReCommListMessage, 119208)
  std::vector<std::unique_ptr<ReCommInfo>> players;
  WUXIA_FIELDS(players)
};

struct ResHirePlayerListMessage final : MessageOf<ResHirePlayerListMessage> {
  WUXIA_MESSAGE(ResHirePlayerListMessage, 119209)
  std::vector<std::unique_ptr<MyHireBean>> players;
  WUXIA_FIELDS(players)
};

// A new message class must be added here too, or FriendMessages.cpp will not instantiate it.
#define WUXIA_FRIEND_MESSAGES(X)                                                                 \
  X(ReqApplyFriendMessage) X(ReqAcceptOrRefuseMessage) X(ReqOpenFriendListMessage)               \
  X(ReqRecommListMessage) X(ReqApplyFriendByNameMessage) X(ReqExtensionFriendMessage)            \
  X(ReqHirePlayerMessage) X(ReqHireListMessage) X(ReqBattleListMessage) X(ReqSendPresentMessage) \
  X(ReqDelFriendMessage) X(ResFriendsListMessage) X(ResDelFriendMessage) X(ResAddFriendMessage)  \
  X(ResApplyMsgMessage) X(ResUpApplyMsgStatusMessage) X(ResDelApplyMsgMessage)                   \
  X(ResAddRecordMsgMessage) X(ResReCommListMessage) X(ResHirePlayerListMessage)
// Records have a separate list because they are instantiated with a different macro from the
// messages.
#define WUXIA_FRIEND_RECORDS(X) X(MyFriendBean) X(MsgRecordBean) X(MyHireBean) X(ReCommInfo)
