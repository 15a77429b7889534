/*
 * Lets one macro be applied to each listed protocol class in turn. A user includes this header and
 * passes a one-argument macro X to one of the two joined lists; the list hands X down to the
 * module lists, which call X(ClassName) for their classes. Nothing is generated until a list is
 * used. A class left out of its module's list is silently absent from whatever is built from here.
 */
#pragma once

// Every message and record class of the protocol, by module. Each module header defines
// WUXIA_<MODULE>_MESSAGES(X) and WUXIA_<MODULE>_RECORDS(X) listing its classes; the lists below
// join them for catalogue-wide tables (schema, JSON, tests).

#include "protocol/CommonRecords.h"
#include "protocol/ActivityMessages.h"
#include "protocol/BuffMessages.h"
#include "protocol/CrossServerMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/MiningMessages.h"
#include "protocol/SummitMessages.h"
#include "protocol/AccountMessages.h"
#include "protocol/BackpackMessages.h"
#include "protocol/CommandMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ServerListMessages.h"
#include "protocol/TokenMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/RankMessages.h"
#include "protocol/RechargeMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/TaskMessages.h"
#include "protocol/TeamMessages.h"
#include "protocol/TitleMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "protocol/MeridianMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/ArenaMessages.h"

// The calls are set side by side, as in X(A) X(B), so X has to supply its own semicolons or
// commas. A new module needs its include above and a line in both lists. A line comment placed
// inside would swallow the rest of the list, because the backslashes join the lines first.
#define WUXIA_ALL_MESSAGES(X) \
  WUXIA_ACTIVITY_MESSAGES(X) \
  WUXIA_BUFF_MESSAGES(X) \
  WUXIA_CROSS_SERVER_MESSAGES(X) \
  WUXIA_FRIEND_MESSAGES(X) \
  WUXIA_MINING_MESSAGES(X) \
  WUXIA_SUMMIT_MESSAGES(X) \
  WUXIA_ACCOUNT_MESSAGES(X) \
  WUXIA_BACKPACK_MESSAGES(X) \
  WUXIA_COMMAND_MESSAGES(X) \
  WUXIA_EQUIP_MESSAGES(X) \
  WUXIA_PLAYER_MESSAGES(X) \
  WUXIA_SERVER_LIST_MESSAGES(X) \
  WUXIA_TOKEN_MESSAGES(X) \
  WUXIA_GANG_MESSAGES(X) \
  WUXIA_RANK_MESSAGES(X) \
  WUXIA_RECHARGE_MESSAGES(X) \
  WUXIA_SHOP_MESSAGES(X) \
  WUXIA_TASK_MESSAGES(X) \
  WUXIA_TEAM_MESSAGES(X) \
  WUXIA_TITLE_MESSAGES(X) \
  WUXIA_BATTLE_MESSAGES(X) \
  WUXIA_CHAT_MESSAGES(X) \
  WUXIA_KUNGFU_MESSAGES(X) \
  WUXIA_MERIDIAN_MESSAGES(X) \
  WUXIA_LADDER_MESSAGES(X) \
  WUXIA_ARENA_MESSAGES(X) \
  WUXIA_LOGIN_MESSAGES(X)

// Has one entry more than the message list: the common records, whose own message list is empty. A
// module without records, such as the command module, expands to nothing here.
#define WUXIA_ALL_RECORDS(X) \
  WUXIA_ACTIVITY_RECORDS(X) \
  WUXIA_BUFF_RECORDS(X) \
  WUXIA_CROSS_SERVER_RECORDS(X) \
  WUXIA_FRIEND_RECORDS(X) \
  WUXIA_MINING_RECORDS(X) \
  WUXIA_SUMMIT_RECORDS(X) \
  WUXIA_ACCOUNT_RECORDS(X) \
  WUXIA_BACKPACK_RECORDS(X) \
  WUXIA_COMMAND_RECORDS(X) \
  WUXIA_EQUIP_RECORDS(X) \
  WUXIA_PLAYER_RECORDS(X) \
  WUXIA_SERVER_LIST_RECORDS(X) \
  WUXIA_TOKEN_RECORDS(X) \
  WUXIA_GANG_RECORDS(X) \
  WUXIA_RANK_RECORDS(X) \
  WUXIA_RECHARGE_RECORDS(X) \
  WUXIA_SHOP_RECORDS(X) \
  WUXIA_TASK_RECORDS(X) \
  WUXIA_TEAM_RECORDS(X) \
  WUXIA_TITLE_RECORDS(X) \
  WUXIA_BATTLE_RECORDS(X) \
  WUXIA_CHAT_RECORDS(X) \
  WUXIA_KUNGFU_RECORDS(X) \
  WUXIA_MERIDIAN_RECORDS(X) \
  WUXIA_LADDER_RECORDS(X) \
  WUXIA_ARENA_RECORDS(X) \
  WUXIA_COMMON_RECORDS(X) \
  WUXIA_LOGIN_RECORDS(X)
