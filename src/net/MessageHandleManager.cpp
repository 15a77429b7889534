/*
 * Takes one received message through a fixed sequence on the way to its destruction: central
 * effects first, then the store hooks, the request tracker, the scene's receiver and last the
 * global handler for its id. The central effects are a switch on the id that casts the message to
 * its concrete type and writes into shared state such as GlobalData, PlayerManager and
 * TeamManager. Hooks and handlers therefore run against state that is already updated. Because the
 * message dies when recv returns, whatever must outlast the call is cloned or copied out of it.
 * Attribute tips and chat lines leave through replaceable sinks.
 */
#include "net/MessageHandleManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <utility>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "battle/model/BattleManager.h"
#include "battle/model/ExchangeManager.h"
#include "battle/model/MartialManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "character/model/TitleManager.h"
#include "events/model/BrightSummitManager.h"
#include "guild/model/GangManager.h"
#include "hub/model/ActivityManager.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageReciver.h"
#include "net/RequestTracker.h"
#include "net/ResPonseThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Ref.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BuffMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/TeamMessages.h"
#include "shop/model/MarketManger.h"
#include "social/model/FriendsManager.h"
#include "core/MacroHelper.h"
#include "social/model/MailManager.h"
#include "social/model/TeamManager.h"

namespace {

constexpr int32_t kBagFullCode = 1005;
constexpr int32_t kLevelUpCode = 3001;
// The last level, inclusive, at which a level-up can raise the new-skill hint.
constexpr int32_t kLastSkillHintLevel = 30;

// Operation codes as they arrive in ResUpBufMessage; a value outside these three changes nothing.
enum BuffOp : int8_t { kBuffAdded = 1, kBuffEnded = 2, kBuffUpdated = 3 };
enum FightLogOp : int8_t { kLogAdded = 1, kLogRemoved = 2, kLogReplaced = 3 };

// Holds the override set by setAttributeTipSink. It is returned by reference so that the setter
// can assign to it, and being a local static it exists from its first use.
MessageHandleManager::AttributeTipSink& attributeTipSink() {
  static MessageHandleManager::AttributeTipSink sink;
  return sink;
}

// The override wins when it is set; otherwise the shell's sink is looked up at the time of the
// call, so filling it later still takes effect. With both empty the changes are dropped.
void showAttributeTips(const std::vector<AttributeUpgrade>& changes) {
  const auto& sink = attributeTipSink();
  const auto& shown = sink ? sink : MessageHandleManager::screenSinks().attributeTips;
  if (shown) shown(changes);
}

// A whole decimal number, nothing before or after it.
bool parseWholeInt(const std::string& text, int32_t& out) {
  // from_chars takes no leading space or plus sign and reports overflow through ec. Comparing ptr
  // with the end rejects trailing text: "12" gives 12, while "12a" stops at the "a" and fails.
  const char* first = text.data();
  const char* last = first + text.size();
  const auto result = std::from_chars(first, last, out);
  return !text.empty() && result.ec == std::errc() && result.ptr == last;
}

// The difference as the 64-bit value would wrap, never overflowing.
int64_t wrappingDifference(int64_t value, int64_t old) {
  // Signed overflow is undefined, so the subtraction is done unsigned, modulo 2^64. 130 against
  // 100 gives 30, and INT64_MIN against 1 wraps to INT64_MAX.
  return static_cast<int64_t>(static_cast<uint64_t>(value) - static_cast<uint64_t>(old));
}

// Saturates instead of cutting off high bits: 3000000000 becomes 2147483647, not a negative
// number.
int clampToInt(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Both fields are written before startBuffTime is called, so the new id and duration are in place
// by then.
void startBuff(const PlayerBufferBean& buff) {
  GlobalData::xiulainBuffSid = buff.buffId;
  GlobalData::xiulianBuffTime = buff.seconds;
  GlobalData::startBuffTime();
}

// Replaces the whole target with deep copies, since the source records die with their message.
// Null records are skipped, so the result can be shorter than the source, and an empty source
// leaves the target empty. The two vectors must be different objects, because the target is
// cleared before the source is read.
template <class T>
void replaceWithClones(std::vector<std::unique_ptr<T>>& target, const std::vector<std::unique_ptr<T>>& source) {
  target.clear();
  for (const auto& record : source) {
    if (record) target.push_back(record->clone());
  }
}

void applyAttribute(const ResAttbuteMessage& message) {
  const int16_t id = message.attrId;
  const int64_t value = message.value;
  // The id decides whether the value is a new total or a change. With 100 stored and 20 received,
  // the first kind passes 20 to setAttribute and the second passes 20 to addAttribute.
  if (isSetByAttributeMessage(id)) {
    PlayerManager::setAttribute(id, value);
  } else {
    PlayerManager::addAttribute(id, value);
  }
  if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) {
    // For this id the value is a change in capacity, added to the bag count in 64 bits and then
    // clamped to int. It goes to EquipManager instead of being mirrored into the player.
    if (id == AttributeId::EquipBagCapacityChange) {
      EquipManager::setBagCount(clampToInt(static_cast<int64_t>(EquipManager::getBagCount()) + value));
    } else {
      mirrorAttributeIntoPlayer(*player, id, value, AttributeChange::Add);
    }
  }
  // Reports the value as received, not a computed difference, and does so even when there is no
  // current player.
  showAttributeTips({AttributeUpgrade{id, value}});
}

// Applies a list of absolute values. Unlike the single-attribute path it does nothing at all
// without a current player, neither storing nor showing a tip.
void applyAttributeList(const ResAttbuteUpMessage& message) {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return;
  std::vector<AttributeUpgrade> changes;
  for (const auto& attribute : message.attributes) {
    if (!attribute) continue;
    // The old value has to be read before setAttribute overwrites it, as the tip shows the
    // difference: 100 stored and 130 received stores 130 and reports 30.
    const int64_t old = PlayerManager::getAttribute(attribute->attrId);
    if (old != attribute->value) {
      changes.push_back(AttributeUpgrade{attribute->attrId, wrappingDifference(attribute->value, old)});
      PlayerManager::setAttribute(attribute->attrId, attribute->value);
    }
    // Runs for unchanged values too, so the player object is brought in line even when the
    // attribute store already held the value.
    mirrorAttributeIntoPlayer(*player, attribute->attrId, attribute->value, AttributeChange::Set);
  }
  // All changes go out in one call, and a list that changed nothing shows no tip.
  if (!changes.empty()) showAttributeTips(changes);
}

// "day:state" parts separated by ","; a state after the colon means the reward was taken.
void applySevenLoginInfo(const std::string& text) {
  GlobalData* global = GlobalData::getInstance();
  for (const std::string& part : Tool::splistStr(text, ",")) {
    if (part.empty()) continue;
    const std::vector<std::string> pieces = Tool::splistStr(part, ":");
    int32_t day = 0;
    if (pieces.size() < 2 || !parseWholeInt(pieces[0], day)) {
      platform::log("seven-day login: skipping a part without a day");
      continue;
    }
    // An empty state is stored as "1" and any other text as "2", whatever that text is. Days the
    // message does not mention keep their earlier entry, since the map is not cleared first.
    global->m_SevenLoginInfo[day] = pieces[1].empty() ? "1" : "2";
  }
}

// Applies one change to the stored fight logs, matching by logId. The message must carry a log
// even for a removal, because the id is taken from it.
void applyFightLogUpdate(const ResUpAreaFightLogsMessage& message) {
  if (!message.log) return;
  auto& logs = GlobalData::myFightLog;
  const int64_t logId = message.log->logId;
  switch (message.op) {
    // Appends without looking for an entry with the same id, so duplicates are possible; removal
    // and replacement below therefore go through the whole list.
    case kLogAdded: logs.push_back(message.log->clone()); break;
    case kLogRemoved:
      // Every entry of that log goes, not only the first.
      logs.erase(std::remove_if(logs.begin(), logs.end(),
                                [logId](const auto& entry) { return entry && entry->logId == logId; }),
                 logs.end());
      break;
    case kLogReplaced:
      for (auto& entry : logs) {
        // Each match gets its own clone, as the entries own their records. When nothing matches,
        // nothing is added.
        if (entry && entry->logId == logId) entry = message.log->clone();
      }
      break;
    default: break;
  }
}

void processBattle(Message* message) {
  // The dispatcher never brings the battle model into being.
  if (BattleManager* battle = BattleManager::peekInstance()) battle->ProcessMsgData(message);
}

}  // namespace

MessageHandleManager* MessageHandleManager::getInstance() {
  static MessageHandleManager instance;
  return &instance;
}

// The hooks are plain function pointers, so each one must be a static or free function taking a
// Message*. The position in this list is the order of execution; moving an entry changes which
// stores are already up to date when a later hook runs.
const std::vector<MessageHandleManager::StoreHook>& MessageHandleManager::storeHooks() {
  static const std::vector<StoreHook> hooks = {
      {"PropsManager", &PropsManager::ProcessMsgData},
      {"EquipManager", &EquipManager::ProcessMsgData},
      {"BattleManager", &processBattle},
      {"PlayerManager", &PlayerManager::ProcessMsgData},
      {"TitleManager", &TitleManager::ProcessMsgData},
      {"TaskManager", &TaskManager::ProcessMsgData},
      {"GangManager", &GangManager::ProcessMsgData},
      {"ActivityManager", &ActivityManager::ProcessMsgData},
      {"MartialManager", &MartialManager::ProcessMsgData},
      {"FriendsManager", &FriendsManager::ProcessMsgData},
      {"SkillManager", &SkillManager::ProcessMsgData},
      {"MailManager", &MailManager::ProcessMsgData},
      {"BrightSummitManager", &BrightSummitManager::ProcessMsgData},
      {"MarketManger", &MarketManger::ProcessMsgData},
  };
  return hooks;
}

void MessageHandleManager::recv(Message* raw) {
  // Owned from here on: every way out destroys it exactly once.
  const std::unique_ptr<Message> message(raw);
  if (!message) return;
  const int32_t id = message->getId();
  platform::log("recv message %d", id);

  // False ends the dispatch here: no hook, tracker, scene or global handler sees the message, but
  // the unique_ptr still destroys it.
  if (!applyCentralEffects(message.get())) return;

  for (const StoreHook& hook : storeHooks()) hook.process(message.get());

  // A request's wait ends before its screen hears the answer, so the screen sees itself idle.
  RequestTracker::deliver(message.get());
  deliverToScene(message.get());

  // Looked up only now, so a handler registered or removed by a hook or the scene during this same
  // dispatch is already taken into account.
  auto global = m_globalMsgHandlers.find(id);
  if (global != m_globalMsgHandlers.end() && global->second) {
    // A copy: the handler may register or remove handlers while it runs.
    const MsgHandler handler = global->second;
    handler(message.get());
  }
}

// Each case may cast statically because the id has identified the concrete type. Ids without a
// case pass through unchanged and still return true.
bool MessageHandleManager::applyCentralEffects(Message* message) {
  switch (message->getId()) {
    case ResHeartMessage::_ID: {
      const auto* heart = static_cast<ResHeartMessage*>(message);
      platform::log("heart:%d", heart->serverTime);
      GlobalData::getInstance()->m_ServerTime = heart->serverTime;
      break;
    }
    case ResErrorMessage::_ID:
      if (static_cast<ResErrorMessage*>(message)->code == kBagFullCode) EquipManager::HintFull = true;
      break;
    case ResServerOpenDayMessage::_ID:
      GlobalData::ServerOpenedDay = static_cast<ResServerOpenDayMessage*>(message)->openDay;
      break;
    case ResPayCardEnabledMessage::_ID: {
      const auto* enabled = static_cast<ResPayCardEnabledMessage*>(message);
      // Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
      GlobalData::iosindex = static_cast<uint8_t>(enabled->featureSwitches);
      GlobalData::Version_OpenTo = enabled->versionOpenTo;
      break;
    }
    case ResAttbuteMessage::_ID: applyAttribute(*static_cast<ResAttbuteMessage*>(message)); break;
    case ResAttbuteUpMessage::_ID: applyAttributeList(*static_cast<ResAttbuteUpMessage*>(message)); break;
    case ResMsgCodeMessage::_ID: {
      PlayerInfo* player = PlayerManager::getCurrentPlayer();
      if (player == nullptr) return false;  // during login and actor creation: no tip, no handler
      const int32_t code = static_cast<ResMsgCodeMessage*>(message)->code;
      if (code == kLevelUpCode) {
        // The cap avoids signed overflow at INT32_MAX. The hint test uses the level after the
        // increment: 24 to 25 raises it, 29 to 30 still does, 34 to 35 does not.
        if (player->level < INT32_MAX) ++player->level;
        if (player->level <= kLastSkillHintLevel && player->level % 5 == 0) GlobalData::HintNewSkill = true;
      }
      auto global = m_globalCodeHandlers.find(code);
      if (global != m_globalCodeHandlers.end() && global->second) {
        // Copied for the same reason as in recv: the handler may replace or clear its own entry
        // while running. It runs before the stores and the scene hear of the code.
        const CodeHandler handler = global->second;
        handler();
      }
      break;
    }
    case ResOnePlayerUpMessage::_ID: {
      const auto* up = static_cast<ResOnePlayerUpMessage*>(message);
      // A message without a record clears the stored one. ResSoloAreaMessage writes the same
      // field, so the later of the two messages wins.
      GlobalData::getInstance()->m_FirstSoloArea = up->first ? up->first->clone() : nullptr;
      break;
    }
    case ResAreaMessage::_ID: {
      const auto* area = static_cast<ResAreaMessage*>(message);
      TeamManager::setFightPower(area->fightPower);
      TeamManager::setTianTiScore(area->ladderScore);
      GlobalData* global = GlobalData::getInstance();
      global->m_FirstTeamArea = area->firstTeam ? area->firstTeam->clone() : nullptr;
      global->m_MyTeamArea = area->myTeam ? area->myTeam->clone() : nullptr;
      // Without a team of one's own the ranking keeps its previous value, although m_MyTeamArea
      // has just been cleared.
      if (area->myTeam) TeamManager::setRanking(area->myTeam->values[2]);
      break;
    }
    case ResSoloAreaMessage::_ID: {
      const auto* solo = static_cast<ResSoloAreaMessage*>(message);
      PlayerManager::setRanking(solo->myRank);
      GlobalData::getInstance()->m_FirstSoloArea = solo->first ? solo->first->clone() : nullptr;
      break;
    }
    case ResAreaMatchingMessage::_ID:
      replaceWithClones(GlobalData::getInstance()->m_SoloMatches,
                        static_cast<ResAreaMatchingMessage*>(message)->candidates);
      break;
    case ResTeamInfoMessage::_ID: {
      const auto* team = static_cast<ResTeamInfoMessage*>(message);
      // The cast reads the level as an unsigned byte, so -56 is passed on as 200.
      TeamManager::setTeam(team->teamId, team->captainId, static_cast<unsigned char>(team->teamLevel),
                           team->secondsToLevelUp, team->members);
      break;
    }
    case ResSellGoodsMessage::_ID:
      MarketManger::updateMarketSellData(static_cast<ResSellGoodsMessage*>(message));
      break;
    case ResExchangeGoodsMessage::_ID:
      ExchangeManager::updateExchangeGoodsData(static_cast<ResExchangeGoodsMessage*>(message));
      break;
    case ResMsgMessage::_ID:
      // The sink gets a pointer that is valid only during the call, because recv destroys the
      // message afterwards.
      if (const auto& sink = screenSinks().chatLine) sink(static_cast<ResMsgMessage*>(message));
      break;
    case ResGuaJiSetingMessage::_ID:
      GlobalData::updateSettings(static_cast<ResGuaJiSetingMessage*>(message)->settings.get(), true);
      break;
    case ResServerLvMessage::_ID:
      GlobalData::serverLv = static_cast<ResServerLvMessage*>(message)->serverLevel;
      break;
    case ResPlayerBufsMessage::_ID: {
      const auto& buffs = static_cast<ResPlayerBufsMessage*>(message)->buffs;
      // Only the first buff in the list is used; an empty list leaves the current buff as it is.
      if (!buffs.empty() && buffs.front()) startBuff(*buffs.front());
      break;
    }
    case ResUpBufMessage::_ID: {
      const auto* update = static_cast<ResUpBufMessage*>(message);
      if (update->op == kBuffAdded || update->op == kBuffUpdated) {
        if (!update->buffs.empty() && update->buffs.front()) startBuff(*update->buffs.front());
      } else if (update->op == kBuffEnded) {
        GlobalData::xiulainBuffSid = 0;
        GlobalData::xiulianBuffTime = 0;
        GlobalData::stopBuffTime();
      }
      break;
    }
    case ResAreaFightLogsMessage::_ID:
      replaceWithClones(GlobalData::myFightLog, static_cast<ResAreaFightLogsMessage*>(message)->logs);
      break;
    case ResUpAreaFightLogsMessage::_ID:
      applyFightLogUpdate(*static_cast<ResUpAreaFightLogsMessage*>(message));
      break;
    case ResSevenLoginInfoMessage::_ID:
      applySevenLoginInfo(static_cast<ResSevenLoginInfoMessage*>(message)->loginDays);
      break;
    case ResSevenPayDayMessage::_ID:
      GlobalData::getInstance()->m_SevenPayDay = static_cast<ResSevenPayDayMessage*>(message)->value1;
      break;
    default: break;
  }
  return true;
}

void MessageHandleManager::deliverToScene(Message* message) {
  // Read at delivery time, so a scene switched by an earlier step receives the message instead of
  // the one it replaced.
  GameMsgRecver* receiver = MessageReciver::Reciver;
  if (receiver == nullptr) return;
  // A scene's receiver is a node: hold it so that a handler that replaces the scene cannot free
  // it half-way through the delivery.
  const platform::RefPtr<platform::Ref> keep(dynamic_cast<platform::Ref*>(receiver));
  receiver->recv(message);
}

// Storing an empty handler is allowed and counts as having none, both in recv and in
// hasGlobalMsgHandle.
void MessageHandleManager::registerGlobalMsgHandle(int32_t msgId, MsgHandler handler, bool /*once*/) {
  m_globalMsgHandlers[msgId] = std::move(handler);
}

void MessageHandleManager::removeGlobalMsgHandle(int32_t msgId) { m_globalMsgHandlers.erase(msgId); }

void MessageHandleManager::registerGlobalMsgCodeHandle(int32_t code, CodeHandler handler, bool /*once*/) {
  m_globalCodeHandlers[code] = std::move(handler);
}

// Leaves an empty handler under the code instead of erasing the entry. Lookups test the handler as
// well as the key, so the code still counts as unregistered.
void MessageHandleManager::removeGlobalMsgCodeHandle(int32_t code) { m_globalCodeHandlers[code] = CodeHandler(); }

MessageHandleManager::MsgHandler MessageHandleManager::getGlobalMsgHandle(int32_t msgId) const {
  auto it = m_globalMsgHandlers.find(msgId);
  return it == m_globalMsgHandlers.end() ? MsgHandler() : it->second;
}

bool MessageHandleManager::hasGlobalMsgHandle(int32_t msgId) const {
  auto it = m_globalMsgHandlers.find(msgId);
  return it != m_globalMsgHandlers.end() && static_cast<bool>(it->second);
}

bool MessageHandleManager::hasGlobalMsgCodeHandle(int32_t code) const {
  auto it = m_globalCodeHandlers.find(code);
  return it != m_globalCodeHandlers.end() && static_cast<bool>(it->second);
}

// The lambda captures nothing and fetches the singleton on each call. The unique_ptr overload of
// recv releases the message into the raw one, which takes ownership again.
void MessageHandleManager::connectReceiveTick(ResPonseThread& thread) {
  thread.setSink([](std::unique_ptr<Message> response) { getInstance()->recv(std::move(response)); });
}

void MessageHandleManager::connectReceiveTick() { connectReceiveTick(*ResPonseThread::getInstance()); }

MessageHandleManager::ScreenSinks& MessageHandleManager::screenSinks() {
  static ScreenSinks sinks;
  return sinks;
}

void MessageHandleManager::setAttributeTipSink(AttributeTipSink sink) { attributeTipSink() = std::move(sink); }
