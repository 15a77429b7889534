/*
 * Connects the battle model to the two long-lived battle views and writes the battle log. build
 * creates the views and puts the static functions below into the model's slots; from then on the
 * model calls them as a battle proceeds, and they add coloured log lines and pass the event on to
 * the header or panel. The three static pointers are the only state kept here, and each callback
 * tests the ones it uses, so a call outside a login draws on no view.
 */
#include "battle/BattleViews.h"

#include <string>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattleKind.h"
#include "battle/BattleLogLine.h"
#include "battle/model/BattleManager.h"
#include "battle/model/BattlePlayer.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/ContestScene.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "hub/GameBattleUI.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "protocol/PlayerMessages.h"
#include "social/model/TeamManager.h"

using platform::Color3B;

namespace {

const Color3B kBlack(0, 0, 0);
const Color3B kBlue(0, 0, 255);
const Color3B kOrange(255, 127, 0);
const Color3B kResult(168, 58, 139);
const Color3B kSold(56, 215, 30);
const Color3B kProp(108, 47, 248);

// Copies of boss fights start above this id.
constexpr int32_t kBossCopyFloor = 109999;

// The colour of an equipment row's quality ("type").
Color3B equipColor(int type) {
  switch (type) {
    case 2:
      return Color3B(40, 224, 49);
    case 3:
      return Color3B(47, 184, 248);
    case 4:
      return Color3B(108, 47, 248);
    case 5:
      return Color3B(255, 160, 40);
    // Any type outside 2 to 5 gets the blue of the ordinary gain lines.
    default:
      return kBlue;
  }
}

// Besides returning the title, the default case writes the guild names and counts into the panel
// when the battle has a map name. The caller must therefore clear the old counts before this call,
// not after it.
std::string sceneNameOf(const BattleData& battle, GameBattleUI* panel) {
  switch (battle.kind) {
    case BattleKind::Copy:
      return configText(configRow(GlobalData::getInstance()->m_GameCopyConfig, battle.fightId), "scean");
    case BattleKind::TeamLadder:
      return "组队PK";
    case BattleKind::SectContest:
      return "门派比武";
    case BattleKind::MartialConvention:
      return "武林大会";
    case BattleKind::SneakAttack:
      return "偷袭";
    case BattleKind::GangCopy:
      return "帮派副本";
    case BattleKind::GangLeaderSeat:
      return "夺帮主之位";
    default:
      if (battle.mapName.empty()) return "个人切磋";
      if (panel != nullptr) {
        panel->setGangName(battle.gangName1, battle.gangName2);
        panel->refreshGangInfo(battle.gangCount1, battle.gangCount2);
      }
      return battle.mapName;
  }
}

// "name " per fighter, the player's own written "你 ".
std::string namesOf(const std::vector<std::unique_ptr<FigtSimpleInfo>>& fighters, int64_t own, bool mark) {
  std::string names;
  for (const auto& fighter : fighters) {
    if (fighter == nullptr) continue;
    names += (mark && fighter->fighterId == own) ? std::string("你") : fighter->name;
    names += " ";
  }
  return names;
}

// Null unless the contest scene is the running one; the new score or rank is then stored without a
// redraw.
ContestScene* runningContest() { return dynamic_cast<ContestScene*>(platform::Director::getInstance()->getRunningScene()); }

// Writes one log line per gain above zero and a shared line for all goods. It also adds to the
// stored ladder score, so a second call for the same battle would count that score twice.
void writeGains(const BattleData& battle) {
  auto gain = [](const char* label, int32_t value, const Color3B& color = kBlue) {
    BattleLogLine::add({{color, std::string(label) + std::to_string(value)}});
  };
  if (battle.silver > 0) gain("获得银两 ", battle.silver);
  if (battle.exp > 0) gain("获得经验 ", battle.exp);
  if (battle.trueQi > 0) gain("获得真气 ", battle.trueQi);
  if (battle.ladderScore > 0) {
    gain("获得天梯积分 ", static_cast<int8_t>(battle.ladderScore));
    // The ladder score is a gain and is added to the total, while the rank below is a new place
    // and replaces the old one: a total of 120 and a gain of 15 give 135, but a rank of 15 is
    // stored as 15.
    if (battle.kind == BattleKind::TeamLadder) {
      TeamManager::setTianTiScore(TeamManager::getTianTiScore() + battle.ladderScore);
      if (ContestScene* contest = runningContest()) contest->refreshMyTeamRealTimeInfo();
    }
  }
  if (battle.rank > 0) {
    gain("获得名次 ", battle.rank);
    if (battle.kind == BattleKind::RankedDuel) {
      PlayerManager::setRanking(battle.rank);
      if (ContestScene* contest = runningContest()) contest->refreshMyRealTimeInfo();
    }
  }
  if (battle.soldSilver > 0) gain("卖出装备获得银两 ", battle.soldSilver, kSold);

  if (battle.goods.empty()) return;
  std::vector<BattleLogPiece> line = {{kBlue, "获得 "}};
  for (const auto& item : battle.goods) {
    if (item == nullptr) continue;
    std::string name;
    Color3B color = kProp;
    // The equipment table is asked first, and only an id it does not know is looked up as a prop.
    // Three of an item named A are written as "A×3 ".
    if (platform::Dictionary* equip = EquipManager::getBaseData(item->itemId)) {
      name = configText(equip, "name");
      color = equipColor(configInt(equip, "type"));
    } else {
      name = configText(PropsManager::getBaseData(item->itemId), "name");
    }
    line.push_back({color, name + "×" + std::to_string(item->count) + " "});
  }
  BattleLogLine::add(line);
}

}  // namespace

GameBattleUI* BattleViews::m_GameBattleUI = nullptr;
BattleSceneHeaderUI* BattleViews::m_BattleHeaderUI = nullptr;
platform::Node* BattleViews::buffTimeNode = nullptr;

void BattleViews::build() {
  // Either pointer is reason enough to release, because a build that failed halfway leaves just
  // one view.
  if (m_GameBattleUI != nullptr || m_BattleHeaderUI != nullptr) release();
  m_GameBattleUI = GameBattleUI::create();
  // This reference keeps the panel alive while no scene holds it; release gives it back.
  if (m_GameBattleUI != nullptr) m_GameBattleUI->retain();
  m_BattleHeaderUI = BattleSceneHeaderUI::create();
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->retain();
  if (m_GameBattleUI == nullptr || m_BattleHeaderUI == nullptr) {
    platform::log("GlobalData: the battle views could not be built");
  }

  // Installed even if a view is missing, since the callbacks check for that themselves.
  if (BattleManager* battle = BattleManager::getInstance()) installLogCallbacks(*battle);

  buffTimeNode = nullptr;
  if (m_GameBattleUI != nullptr) {
    // Not retained: only the panel's hold on its child keeps the node alive, so release must clear
    // this pointer along with the panel.
    buffTimeNode = platform::Node::create();
    m_GameBattleUI->addChild(buffTimeNode);
  }
}

void BattleViews::release() {
  if (m_BattleHeaderUI != nullptr) {
    // Off the parent first, then the reference is dropped and the pointer cleared, so a later
    // callback skips the header.
    m_BattleHeaderUI->removeFromParentAndCleanup(true);
    m_BattleHeaderUI->release();
    m_BattleHeaderUI = nullptr;
  }
  if (m_GameBattleUI != nullptr) {
    m_GameBattleUI->removeFromParentAndCleanup(true);
    m_GameBattleUI->release();
    m_GameBattleUI = nullptr;
  }
  buffTimeNode = nullptr;
}

void BattleViews::installLogCallbacks(BattleManager& battle) {
  BattlePlayer* player = battle.getBattlePlayer();
  if (player == nullptr) return;
  // These are plain static functions that look up the views when called, so they stay valid across
  // release and the next build.
  player->logBattleStart = &logBattleStart;
  player->showBattleRound = &showBattleRound;
  player->showFightLog = &showFightLog;
  battle.logSearchOpponent = &logSearchOpponent;
  battle.logOpponentNotFound = &logOpponentNotFound;
  battle.showReadySpecialBattle = &showReadySpecialBattle;
  player->showBattleSceneName = &showBattleSceneName;
  player->logBattleResult = &logBattleResult;
  battle.showBattleCountdown = &showBattleCountdown;
}

void BattleViews::startBuffCountdown() {
  if (buffTimeNode == nullptr) return;
  // Stops an earlier countdown first; otherwise a second start would tick twice a second. The
  // first tick comes after one full second.
  buffTimeNode->stopAllActions();
  buffTimeNode->runAction(platform::RepeatForever::create(platform::Sequence::create(
      platform::DelayTime::create(1.0f), platform::CallFunc::create([] { GlobalData::tickBuffTime(); }))));
}

void BattleViews::stopBuffCountdown() {
  if (buffTimeNode == nullptr) return;
  buffTimeNode->stopAllActions();
}

void BattleViews::showBattleCountdown(int32_t seconds) {
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->setCountdown(seconds);
}

void BattleViews::logSearchOpponent() {
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->setFindMonsterEnd();
  BattleLogLine::add({{kBlack, "开始搜索对手"}});
}

void BattleViews::logOpponentNotFound() { BattleLogLine::add({{kBlack, "没能找到对手（服务器连接失败...）"}}); }

void BattleViews::showReadySpecialBattle() {
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->readySpecailBattle();
}

void BattleViews::showFightLog(FigtLog* action) {
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->setAttact(action);
}

void BattleViews::showBattleRound(Huihe* round) {
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->setBattleRound(round);
}

void BattleViews::logBattleStart(VsInfoLog* wave) {
  if (wave == nullptr) return;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t own = player != nullptr ? player->playerId : 0;
  // Only the left side is marked, so the player's own name is replaced there alone. With the
  // player and A on the left against B, the line reads "你 A 开始了和 B 的战斗".
  std::vector<BattleLogPiece> line = {{kBlue, namesOf(wave->leftFighters, own, true) + "开始了和 "},
                                      {kOrange, namesOf(wave->rightFighters, own, false)},
                                      {kBlue, "的战斗"}};
  if (m_BattleHeaderUI != nullptr) m_BattleHeaderUI->setBattleWave(wave, false);
  BattleLogLine::add(line);
}

void BattleViews::showBattleSceneName(BattleData* battle) {
  if (battle == nullptr) return;
  GameBattleUI* panel = m_GameBattleUI;
  if (panel != nullptr) panel->refreshGangInfo(-1, -1);
  // The comparison is strict: copy 110000 counts as a boss fight, 109999 does not.
  if (battle->kind == BattleKind::Copy && battle->fightId > kBossCopyFloor && panel != nullptr) panel->resetBossChallenge();
  const std::string name = sceneNameOf(*battle, panel);
  if (battle->kind == BattleKind::Copy && panel != nullptr) panel->refreshData();
  if (panel != nullptr) panel->setMapName(name);
  if (m_BattleHeaderUI != nullptr) {
    // Must come before findMonsterAndFight, so that the header already holds this battle's kind,
    // title and guild counts when the fight starts.
    m_BattleHeaderUI->setBattleInfo(battle);
    m_BattleHeaderUI->findMonsterAndFight();
  }
}

// Has three ways out: a battle that neither ended in play nor finds the model playing only updates
// the header, a martial convention logs a neutral end without gains, and the rest log victory or
// defeat and then the gains.
void BattleViews::logBattleResult(BattleData* battle) {
  if (battle == nullptr) return;
  GameBattleUI* panel = m_GameBattleUI;
  BattleSceneHeaderUI* header = m_BattleHeaderUI;
  if (battle->kind == BattleKind::Copy && battle->fightId > kBossCopyFloor && battle->isWin == 0 && panel != nullptr) {
    // The answer restarts the boss panel's countdown; the panel runs the wait, so it dies with it.
    panel->runAction(platform::Sequence::create(platform::DelayTime::create(1.0f), platform::CallFunc::create([] {
                                                  SocketThread::getInstance()->sendOrDestroy(
                                                      std::make_unique<ReqRefrensTimeMessage>());
                                                })));
  }
  if (panel != nullptr) panel->refreshGangInfo(-1, -1);
  if (header != nullptr) header->removeUnusedBuffs(nullptr);

  // A battle that ended in play (by its last action, or cut short by a higher one) writes its
  // result, however far the loop has moved on since; any other, outside play, only clears the
  // header.
  BattleManager* manager = BattleManager::peekInstance();
  // Without a manager the state counts as playing, so the result is still written.
  const int32_t state = manager != nullptr ? manager->getState() : BATTLE_PLAYING;
  if (!battle->endedInPlay && state != BATTLE_PLAYING) {
    if (header != nullptr) header->setBattleEnd(true, battle->kind == BattleKind::RankedDuel);
    return;
  }
  if (battle->kind == BattleKind::MartialConvention) {
    BattleLogLine::add({{kResult, "战斗结束"}});
    if (header != nullptr) header->setBattleEnd(true, false);
    return;
  }
  if (battle->isWin != 0) {
    BattleLogLine::add({{kResult, "战斗胜利"}});
    if (header != nullptr) header->setBattleEnd(true, battle->kind == BattleKind::RankedDuel);
  } else {
    BattleLogLine::add({{kResult, "战斗失败"}});
    if (header != nullptr) header->setBattleEnd(false, false);
  }
  // Runs after a defeat too, as a lost battle may still carry gains. The panel refresh comes last,
  // once the ladder score and ranking are stored.
  writeGains(*battle);
  if (panel != nullptr) panel->refreshData();
}
