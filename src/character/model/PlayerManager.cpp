/*
 * Keeps the logged-in player's record, attributes, rankings and time stamps in one store, and
 * updates them from server messages. ProcessMsgData routes each message; the player record goes
 * through updatePlayerData, which replaces the old state and requests the backpack and kung-fu
 * lists, before sendRoleInfo reports the role to Java. Message contents are cloned into the store,
 * so the message can be freed afterwards. Record getters return pointers into the store, which
 * stop being valid when a later message or Reset replaces the records.
 */
#include "character/model/PlayerManager.h"

#include <algorithm>

#include "core/AppSettings.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/StoreRecords.h"
#include "core/AttributeId.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/JniHelper.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "core/MacroHelper.h"
#include "social/model/TeamManager.h"

std::atomic<bool> PlayerManager::Logined{false};
StoreInstance<PlayerManager> PlayerManager::instance;

namespace {

constexpr int32_t kLevelUpCode = 3001;

void logSectChallenges(short id) {
  if (id == AttributeId::SectContestChallengesLeft) platform::log("门派挑战剩余次数更新");
}

}  // namespace

PlayerManager::PlayerManager() : m_actorTypes(loadConfigTable("Config/ActorType.xml")) {}

void PlayerManager::init() {
  instance.create([] { return new PlayerManager(); });
}

PlayerManager* PlayerManager::getInstance() { return instance.get(); }

void PlayerManager::Reset() {
  PlayerManager* self = getInstance();
  if (self == nullptr) return;
  self->m_currentPlayer.reset();
  self->m_attributes.clear();
  self->m_attributeOrder.clear();
  self->m_wealthRanks.clear();
  self->m_powerRanks.clear();
  self->m_levelRanks.clear();
  self->m_ranking = 0;
  Logined = false;
}

void PlayerManager::Release() {
  instance.destroy([](PlayerManager* was) {
    // Reset's effect on Logined must hold for the battle thread even without an instance.
    if (was != nullptr) Logined = false;
  });
}

void PlayerManager::ProcessMsgData(Message* message) {
  PlayerManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;

  switch (message->getId()) {
    case ResPlayerInfoMessage::_ID: {
      // This must run before sendRoleInfo below, which reads the record and the attributes it
      // stores.
      updatePlayerData(static_cast<ResPlayerInfoMessage*>(message));
      Logined = true;
      GlobalData::EnableHeart = true;
      GlobalData::setLoginStatus(LOGIN_STATUS_IN_GAME);
      platform::log("recive ResPlayerInfoMessage");
      // Only read the flag: the shell creates GlobalData, not a store's hook.
      GlobalData* global = GlobalData::instance.load(std::memory_order_acquire);
      // A missing GlobalData counts as an existing role, so kind 0 is reported.
      sendRoleInfo(global != nullptr && global->m_IsNewActor ? 1 : 0);
      break;
    }
    case ResMsgCodeMessage::_ID:
      // The dispatcher has already raised the level, so the report carries the new one.
      if (static_cast<ResMsgCodeMessage*>(message)->code == kLevelUpCode) sendRoleInfo(0);
      break;
    case ResRefrensTimeMessage::_ID: {
      const auto& times = static_cast<ResRefrensTimeMessage*>(message)->times;
      // The first time matters only to a player in a team, whose id is then not 0; the second is
      // stored in either case.
      if (TeamManager::getTeamID() != 0) TeamManager::setNextLevelTime(times[0]);
      setAttribute(AttributeId::MarketFreeRefreshSeconds, times[1]);
      break;
    }
    case ResRankingInfosMessage::_ID: {
      auto* ranking = static_cast<ResRankingInfosMessage*>(message);
      // Each list is replaced as a whole, so pointers from an earlier getRankDatas must not be
      // kept across this message.
      replaceWithClones(self->m_wealthRanks, ranking->wealthRanks);
      replaceWithClones(self->m_powerRanks, ranking->powerRanks);
      replaceWithClones(self->m_levelRanks, ranking->levelRanks);
      break;
    }
    default: break;
  }

  // The second switch handles other message ids than the first, so a message takes effect in one
  // of the two at most. A message that neither knows is ignored.
  switch (message->getId()) {
    case ResCustomsRankMessage::_ID:
      replaceWithClones(self->m_summitRanks, static_cast<ResCustomsRankMessage*>(message)->ranks);
      break;
    case ResUpFirstPlayMessage::_ID: {
      const FirstPlay* update = static_cast<ResUpFirstPlayMessage*>(message)->firstPlay.get();
      PlayerInfo* player = self->m_currentPlayer.get();
      if (player == nullptr || update == nullptr) break;
      // Charges are matched by chargeId and null entries are passed over. A charge already held
      // only has its used value changed; an unknown one is appended as a clone.
      auto held = std::find_if(player->firstCharges.begin(), player->firstCharges.end(),
                               [update](const auto& charge) { return charge && charge->chargeId == update->chargeId; });
      if (held != player->firstCharges.end()) {
        (*held)->used = update->used;
      } else {
        player->firstCharges.push_back(update->clone());
      }
      break;
    }
    case ResPassLvGiftMessage::_ID:
      if (PlayerInfo* player = self->m_currentPlayer.get()) {
        player->levelGifts.push_back(static_cast<ResPassLvGiftMessage*>(message)->level);
      }
      break;
    case ResOtherStatusMessage::_ID: {
      auto* status = static_cast<ResOtherStatusMessage*>(message);
      PlayerInfo* player = self->m_currentPlayer.get();
      if (player == nullptr) break;
      auto& list = player->statuses;
      const int32_t value = status->status;
      // The list works as a set: with 3 and 5 held, op 1 for 5 changes nothing, op 1 for 7 adds
      // it, and op 2 for 5 leaves 3 alone. Other op values are ignored.
      if (status->op == 1) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
      } else if (status->op == 2) {
        MacroHelper::VectorRemove(list, [value](int32_t held) { return held == value; });
      }
      break;
    }
    default: break;
  }
}

// Replaces the whole state instead of merging. A message without a player still sets Logined and
// replaces the attributes, but leaves the current player null, so callers of getCurrentPlayer have
// to check for null even after login.
void PlayerManager::updatePlayerData(ResPlayerInfoMessage* message) {
  PlayerManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  Logined = true;
  if (message->player) GlobalData::UserName = message->player->accountName;
  self->m_currentPlayer = message->player ? message->player->clone() : nullptr;

  self->m_attributes.clear();
  self->m_attributeOrder.clear();
  for (const auto& attribute : message->attributes) {
    if (!attribute) continue;
    // The order is kept apart because the map sorts by id. An id sent twice, say 5 with 10 and
    // then 5 with 20, stands twice in the order and holds 20, so attrib_foreach visits it twice
    // with 20.
    self->m_attributeOrder.push_back(attribute->attrId);
    self->m_attributes[attribute->attrId] = attribute->value;
  }

  // The requests go out once the new record and attributes are in place, so the answers meet the
  // new player's state.
  SocketThread* link = SocketThread::getInstance();
  link->sendOrDestroy(std::make_unique<ReqOpenBackpackMessage>(), false);
  link->sendOrDestroy(std::make_unique<ReqOpenKungfuBackMessage>(), false);
  link->sendOrDestroy(std::make_unique<ReqOpenSelfKungfuBackMessage>(), false);
}

PlayerInfo* PlayerManager::getCurrentPlayer() {
  PlayerManager* self = getInstance();
  return self ? self->m_currentPlayer.get() : nullptr;
}

platform::Dictionary* PlayerManager::getTypeData(int type) {
  PlayerManager* self = getInstance();
  return self ? configRow(self->m_actorTypes, type) : nullptr;
}

int64_t PlayerManager::neededExp(int level) {
  GlobalData* data = GlobalData::getInstance();
  if (data == nullptr) return 0;
  auto it = data->m_LevelExp.find(level);
  return it != data->m_LevelExp.end() ? it->second : 0;
}

int64_t PlayerManager::getAttribute(short id) {
  PlayerManager* self = getInstance();
  return self ? self->m_attributes[id] : 0;
}

// An id first set here, or first touched by getAttribute or addAttribute, enters the map but not
// m_attributeOrder, so attrib_foreach does not visit it.
void PlayerManager::setAttribute(short id, int64_t value) {
  PlayerManager* self = getInstance();
  if (self == nullptr) return;
  self->m_attributes[id] = value;
  logSectChallenges(id);
}

void PlayerManager::addAttribute(short id, int64_t delta) {
  PlayerManager* self = getInstance();
  if (self == nullptr) return;
  // Wraps instead of overflowing on a forged change.
  int64_t& value = self->m_attributes[id];
  // Unsigned addition wraps modulo 2 to the 64th, so the largest int64_t plus 1 becomes the
  // smallest. Ordinary negative changes still subtract: 100 with a delta of -30 gives 70.
  value = static_cast<int64_t>(static_cast<uint64_t>(value) + static_cast<uint64_t>(delta));
  logSectChallenges(id);
}

void PlayerManager::attrib_foreach(const AttributeVisitor& visitor) {
  PlayerManager* self = getInstance();
  if (self == nullptr || !visitor) return;
  // A copy of the order, so a visitor that reads new ids does not disturb the walk.
  const std::vector<int16_t> order = self->m_attributeOrder;
  // The value is read at each step, so when a visitor changes an attribute further down the order,
  // the new value is what gets visited.
  for (int16_t id : order) visitor(id, self->m_attributes[id]);
}

void PlayerManager::setRanking(int ranking) {
  if (PlayerManager* self = getInstance()) self->m_ranking = ranking;
}

int PlayerManager::getRanking() {
  PlayerManager* self = getInstance();
  return self ? self->m_ranking : 0;
}

// The vector belongs to the caller, but its pointers refer to the store's records and last only
// until the next ranking message, Reset or Release.
std::vector<RankInfo*> PlayerManager::getRankDatas(RankingListKind kind) {
  PlayerManager* self = getInstance();
  if (self == nullptr) return {};
  switch (kind) {
    case RankingListKind::Power: return recordPointers(self->m_powerRanks);
    case RankingListKind::Wealth: return recordPointers(self->m_wealthRanks);
    default: return recordPointers(self->m_levelRanks);
  }
}

std::vector<CustomsRankInfo*> PlayerManager::getBrightSummitRankDatas() {
  PlayerManager* self = getInstance();
  return self ? recordPointers(self->m_summitRanks) : std::vector<CustomsRankInfo*>{};
}

void PlayerManager::setLastTalkTime(int seconds) {
  if (PlayerManager* self = getInstance()) self->m_lastTalkTime = seconds;
}

int PlayerManager::getLastTalkTime() {
  PlayerManager* self = getInstance();
  return self ? self->m_lastTalkTime : 0;
}

void PlayerManager::setLastBassBattleTime(int seconds) {
  if (PlayerManager* self = getInstance()) self->m_lastBossBattleTime = seconds;
}

int PlayerManager::getLastBassBattleTime() {
  PlayerManager* self = getInstance();
  return self ? self->m_lastBossBattleTime : 0;
}

// Searches the status list of the player record, which ResOtherStatusMessage keeps current, and
// not the numbered attributes.
bool PlayerManager::getAttributeStatus(int value) {
  const PlayerInfo* player = getCurrentPlayer();
  if (player == nullptr) return false;
  return std::find(player->statuses.begin(), player->statuses.end(), value) != player->statuses.end();
}

void PlayerManager::sendRoleInfo(int kind) {
  const PlayerInfo* player = getCurrentPlayer();
  if (player == nullptr) return;
  const platform::JavaResult activity =
      platform::JniHelper::callStaticMethod(AppSettings::ActivityClassName, "getObj", "()Ljava/lang/Object;");
  // Without an activity object there is nothing to call, so the report is dropped silently.
  if (!activity.ok() || activity.object.isNull()) return;
  using platform::JavaArg;
  // The signature promises six strings, one int and no result. The argument list has to keep that
  // count and order, ending with the kind, because JNI finds the Java method by this exact
  // signature.
  platform::JniHelper::callMethod(
      activity.object, AppSettings::ActivityClassName, "sendRoleInfo",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
      "Ljava/lang/String;I)V",
      {JavaArg::string(std::to_string(GlobalData::serverID)), JavaArg::string(GlobalData::serverName),
       JavaArg::string(std::to_string(player->playerId)), JavaArg::string(player->name),
       JavaArg::string(std::to_string(player->level)),
       JavaArg::string(std::to_string(getAttribute(AttributeId::ReportedRoleValue))),
       JavaArg::integer(kind)});
}
