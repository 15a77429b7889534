/*
 * Draws the battle from the records it is handed: the search countdown, the fighters of a wave,
 * the log lines and hits of each action, and the picture at the end. `setBattleWave` builds the
 * actors and the name table that `setAttact` looks up by fighter id, so a wave has to come before
 * its actions. `setBattleEnd` and `reset` take the actors down again. The view can be off screen
 * while records arrive; animations are then skipped or replaced by their end result, because
 * actions do not advance on a node that is not running.
 */
#include "battle/BattleSceneHeaderUI.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "battle/BattleActor.h"
#include "battle/BattleLogLine.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleKind.h"
#include "battle/BattleViews.h"
#include "hub/GameBattleUI.h"
#include "battle/BattleScene.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/LoginMessages.h"

using platform::CallFunc;
using platform::Color3B;
using platform::DelayTime;
using platform::FadeIn;
using platform::FadeOut;
using platform::FadeTo;
using platform::RemoveSelf;
using platform::Sequence;
using platform::Vec2;

namespace {

constexpr const char* kHeartKey = "heart";
const Color3B kBlack(0, 0, 0);
const Color3B kEnemyName(0, 131, 25);
const Color3B kOwnName(255, 54, 0);
const Color3B kSkill(0, 130, 158);
const Color3B kValue(255, 0, 0);

float screenWidth() { return static_cast<float>(GlobalData::ScreenWidth); }

// The effects the action gives a fighter: its own as the actor, else as a side target, else as a
// target; null when it takes no part.
const std::vector<std::unique_ptr<FightBuff>>* effectsFor(const FigtLog& action, int64_t id) {
  // The result points into the action's own record, so it may be used only while that action
  // lives.
  if (action.actor != nullptr && action.actor->fighterId == id) return &action.actor->buffs;
  for (const auto& side : action.targets2) {
    if (side != nullptr && side->fighterId == id) return &side->buffs;
  }
  for (const auto& target : action.targets) {
    if (target != nullptr && target->fighterId == id) return &target->buffs;
  }
  return nullptr;
}

}  // namespace

// Gives the actor's top-left corner. Enemies mirror the own side: slot 0 starts 59 from the left
// edge, and its enemy ends 59 from the right, at 581 on a screen 640 wide, which is why the
// actor's width is subtracted too. A slot outside 0 to 2 is clamped, so 5 stands where 2 does.
platform::Vec2 BattleSceneHeaderUI::slotPosition(int slot, bool enemy) {
  static const Vec2 own[] = {Vec2(59, 398), Vec2(0, 588), Vec2(0, 208)};
  const Vec2 at = own[std::clamp(slot, 0, 2)];
  return enemy ? Vec2(screenWidth() - at.x - BattleActor::WIDTH, at.y) : at;
}

// Lower on the screen is drawn in front: slot 1 at y 588 gets 0, slot 0 at 398 gets 10 and slot 2
// at 208 gets 11.
int BattleSceneHeaderUI::slotZOrder(int slot) {
  static const int z[] = {10, 0, 11};
  return z[std::clamp(slot, 0, 2)];
}

int64_t BattleSceneHeaderUI::ownFighterId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->playerId : 0;
}

bool BattleSceneHeaderUI::init() {
  if (!platform::Layer::init()) return false;
  setContentSize(platform::Size(screenWidth(), HEIGHT));
  m_SearchLabel = platform::Label::createWithTTF("正在搜索对手......", "fonts/SIMLI.TTF", 45);
  m_SearchLabel->setTextColor(platform::Color4B(255, 255, 0, 255));
  m_SearchLabel->enableGlow(platform::Color4B(255, 255, 0, 150));
  m_SearchLabel->enableOutline(platform::Color4B(236, 111, 0, 255), 2);
  m_SearchLabel->setPosition(Vec2(screenWidth() / 2, 68));
  // The label is always present but starts transparent; `setCountdown` reveals it.
  m_SearchLabel->setOpacity(0);
  addChild(m_SearchLabel, 50);
  // The victory or defeat picture goes into this layer, so `reset` can clear it without touching
  // the actors.
  m_NumberLayer = platform::Node::create();
  addChild(m_NumberLayer, 100, NUMBER_LAYER_TAG);
  return true;
}

// The cast gives null for a missing parent as well as for another kind of parent, so both answer
// false.
bool BattleSceneHeaderUI::inBattleScene() const { return dynamic_cast<BattleScene*>(getParent()) != nullptr; }

// Above 0 the number goes to the overlay in a special battle and to the search label otherwise; 0
// or less ends the search. In an ordinary search 12 is only remembered, 7 is written after the
// text, and 0 fades the label out. The number is kept for `setFindMonsterEnd`.
void BattleSceneHeaderUI::setCountdown(int n) {
  m_LastCountdown = n;
  platform::Node* overlay = getChildByTag(SPECIAL_TAG);
  if (n > 0 && m_IsSpecial) {
    if (overlay == nullptr) return;
    if (auto* number = dynamic_cast<platform::Sprite*>(overlay->getChildByTag(SPECIAL_NUMBER_TAG))) {
      number->setVisible(true);
      // Only 2 and 1 have pictures of their own here; a 5 shows the picture for 3.
      number->setSpriteFrame(n == 2 ? "imgBattleNum2.png" : n == 1 ? "imgBattleNum1.png" : "imgBattleNum3.png");
    }
    return;
  }
  if (n > 0) {
    if (n <= 10) {
      m_SearchLabel->setString("正在搜索对手......" + std::to_string(n));
      m_SearchLabel->setOpacity(255);
    }
    return;
  }
  m_SearchLabel->setOpacity(0);
  setFindedMonster();
  if (overlay != nullptr) {
    // A fade would never finish on a view that is not running and the overlay would stay, so it is
    // then removed directly.
    if (isRunning()) {
      overlay->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
    } else {
      overlay->removeFromParentAndCleanup(true);
    }
  }
}

void BattleSceneHeaderUI::setFindedMonster() {
  // The endless pulse from `setFindMonsterEnd` has to stop first, or it would bring the label back
  // after the fade.
  m_SearchLabel->stopAllActions();
  m_SearchLabel->runAction(FadeOut::create(0.3f));
}

void BattleSceneHeaderUI::setFindMonsterEnd() {
  // The label pulses only if the last countdown was 2 or more, swinging between full opacity and
  // 100 in 0.6 s steps until `setFindedMonster` stops it.
  if (m_LastCountdown > 1) {
    m_SearchLabel->stopAllActions();
    m_SearchLabel->runAction(
        platform::RepeatForever::create(Sequence::create(FadeIn::create(0.6f), FadeTo::create(0.6f, 100))));
  }
  if (auto* scene = dynamic_cast<BattleScene*>(getParent())) scene->setIsSpecialBattle(false, false);
}

// Puts up the dark overlay that `setCountdown` later finds by tag. An overlay left from an earlier
// call is replaced, not covered.
void BattleSceneHeaderUI::readySpecailBattle() {
  // The request that led here ended its own wait on its answer; a spinner still up is another's.
  if (getChildByTag(SPECIAL_TAG) != nullptr) removeChildByTag(SPECIAL_TAG, true);
  platform::LayerColor* overlay = platform::LayerColor::create(platform::Color4B(0, 0, 0, 255), screenWidth(), 700);
  if (overlay == nullptr) return;
  // Without cascading, the fades would change only the dark layer and leave the title and number
  // at full strength.
  overlay->setCascadeOpacityEnabled(true);
  overlay->setPosition(Vec2(0, -20));
  overlay->setOpacity(0);
  overlay->runAction(FadeIn::create(0.3f));
  addChild(overlay, 1000, SPECIAL_TAG);
  // From here on `setCountdown` draws on the overlay instead of the label, until `setBattleEnd`
  // clears the flag.
  m_IsSpecial = true;
  if (platform::Sprite* title = platform::Sprite::createWithSpriteFrameName("txtBattleCountDown.png")) {
    title->setPosition(Vec2(screenWidth() / 2, 560));
    title->runAction(platform::MoveTo::create(0.5f, Vec2(screenWidth() / 2, 410)));
    overlay->addChild(title);
  }
  if (platform::Sprite* number = platform::Sprite::createWithSpriteFrameName("imgBattleNum3.png")) {
    number->setPosition(Vec2(screenWidth() / 2, 310));
    // Hidden until the first countdown above 0 picks the right picture.
    number->setVisible(false);
    overlay->addChild(number, 0, SPECIAL_NUMBER_TAG);
  }
  // Under any other parent this is skipped, and `onEnter` makes up for it when the header joins a
  // battle scene.
  if (auto* scene = dynamic_cast<BattleScene*>(getParent())) scene->setIsSpecialBattle(true, false);
}

void BattleSceneHeaderUI::findMonsterAndFight() {
  if (getChildByTag(FIGHT_START_TAG) != nullptr) removeChildByTag(FIGHT_START_TAG, true);
  // An old picture is removed even off screen, but no new one is added there, since its actions
  // could not run to remove it after 0.5 s.
  if (!isRunning()) return;
  platform::Sprite* picture = platform::Sprite::createWithSpriteFrameName("imgFightStart.png");
  if (picture == nullptr) return;
  picture->setName("FS");
  picture->setPosition(Vec2(screenWidth() / 2, 322));
  picture->setOpacity(0);
  picture->runAction(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.4f), RemoveSelf::create()));
  addChild(picture, 1000, FIGHT_START_TAG);
}

// Replaces everything on the field with the fighters of `wave`; null only clears it.
void BattleSceneHeaderUI::setBattleWave(VsInfoLog* wave, bool /*unused*/) {
  m_CurrentWave = wave;
  // This goes through the child nodes, not the map, so it also removes actors that have left the
  // map and are still fading out. It has to run before the map is cleared below.
  clearNodes(true, true);
  m_Actors.clear();
  m_LeftActors.clear();
  m_RightActors.clear();
  m_WaveIds.clear();
  m_Names.clear();
  if (wave == nullptr) return;
  // Names are kept for every fighter of both sides, including those past the third slot who get no
  // actor, so the log can still name them.
  for (const auto* side : {&wave->leftFighters, &wave->rightFighters}) {
    for (const auto& fighter : *side) {
      if (fighter != nullptr) m_Names[fighter->fighterId] = {fighter->name, fighter->ownSkillName};
    }
  }

  // The player's own fighter first, the others in their order.
  const int64_t own = ownFighterId();
  // Two passes put the own fighter into slot 0: with 9 as the player, the order 5, 9, 7 becomes 9,
  // 5, 7.
  std::vector<const FigtSimpleInfo*> left;
  for (const auto& fighter : wave->leftFighters) {
    if (fighter != nullptr && fighter->fighterId == own) left.push_back(fighter.get());
  }
  for (const auto& fighter : wave->leftFighters) {
    if (fighter != nullptr && fighter->fighterId != own) left.push_back(fighter.get());
  }
  std::vector<const FigtSimpleInfo*> right;
  for (const auto& fighter : wave->rightFighters) {
    if (fighter != nullptr) right.push_back(fighter.get());
  }

  auto place = [this](const std::vector<const FigtSimpleInfo*>& side, bool enemy) {
    // Only the first three of a side are drawn. A skipped duplicate still uses up its slot: for 5,
    // 5, 7 the 7 stands in slot 2 and slot 1 stays empty.
    for (size_t slot = 0; slot < side.size() && slot < 3; ++slot) {
      const FigtSimpleInfo* info = side[slot];
      if (m_Actors.count(info->fighterId) != 0) continue;  // one actor per fighter
      BattleActor* actor = BattleActor::create(info->fighterId, enemy);
      if (actor == nullptr) continue;
      actor->setAnchorPoint(Vec2(0, 1));
      actor->setPosition(slotPosition(static_cast<int>(slot), enemy));
      addChild(actor, slotZOrder(static_cast<int>(slot)));
      actor->updateFighter(info);
      actor->stopAllActions();
      m_Actors[info->fighterId] = actor;
      m_WaveIds.push_back(info->fighterId);
      if (enemy) {
        m_RightActors.push_back(info->fighterId);
        platform::log("m_RightActors.push_back %lld", static_cast<long long>(info->fighterId));
      } else {
        m_LeftActors.push_back(info->fighterId);
      }
    }
  };
  // The left side is placed first, so an id found on both sides gets its one actor there.
  place(left, false);
  place(right, true);
}

// Keeps only the buff icons that the round's first action still lists for their fighter. Later
// actions are not looked at, so a fighter with no part in the first one loses every icon, as all
// fighters do when the round is null or empty.
void BattleSceneHeaderUI::removeUnusedBuffs(Huihe* round) {
  const FigtLog* first = nullptr;
  if (round != nullptr && !round->actions.empty()) first = round->actions.front().get();
  for (int64_t id : m_WaveIds) {
    BattleActor* actor = getBattleActor(id);
    // `clearNodes` takes actors out of the map but leaves `m_WaveIds` as it is, so an id here may
    // have no actor.
    if (actor == nullptr) continue;
    const std::vector<std::unique_ptr<FightBuff>>* effects = first != nullptr ? effectsFor(*first, id) : nullptr;
    for (BuffSprite* icon : actor->getBuffs()) {
      bool kept = false;
      if (effects != nullptr) {
        for (const auto& buff : *effects) {
          // A buff with any other value, such as 3, does not keep its icon even when the icon
          // matches it.
          if (buff != nullptr && (buff->value == 1 || buff->value == 2) && icon->shows(*buff)) kept = true;
        }
      }
      if (!kept) actor->removeBuff(icon);
    }
  }
}

// Writes the log lines of one action and, on screen, plays its blows. An action whose actor has no
// figure on the field gives neither.
void BattleSceneHeaderUI::setAttact(FigtLog* action) {
  // The first blow ends the special countdown even if it never reached 0.
  if (getChildByTag(SPECIAL_TAG) != nullptr) removeChildByTag(SPECIAL_TAG, true);
  if (action == nullptr || action->actor == nullptr) return;
  BattleActor* actor = getBattleActor(action->actor->fighterId);
  if (actor == nullptr) return;

  const FighterNames& actorNames = m_Names[action->actor->fighterId];
  const std::string actorName = actorNames.name;
  const std::string skill = BattleActor::skillName(action->actor->skillId, actorNames.ownSkillName);
  const bool enemy = actor->getIsEnemy();
  const Color3B nameColor = enemy ? kEnemyName : kOwnName;
  const Color3B targetColor = enemy ? kOwnName : kEnemyName;
  // On screen the lines wait the same 0.8 s as the buffs below, so text and effect appear
  // together; off screen there is nothing to wait for.
  const float delay = isRunning() ? 0.8f : 0.0f;
  for (const auto& side : action->targets2) {
    if (side == nullptr) continue;
    // Uses `find` so that an unknown id gives an empty name and adds no entry to the table.
    auto named = m_Names.find(side->fighterId);
    const std::string targetName = named != m_Names.end() ? named->second.name : std::string();
    for (const auto& buff : side->buffs) {
      // Only types 1 and 2 make a line. Type 1 with value 30 ends in "使其活力降低 30 点"; other types
      // stay out of the log.
      if (buff == nullptr || (buff->type != 1 && buff->type != 2)) continue;
      BattleLogLine::add({{nameColor, actorName},
                          {kBlack, " 使用"},
                          {kSkill, skill},
                          {kBlack, "对付 "},
                          {targetColor, targetName},
                          {kBlack, " 使其活力降低 "},
                          {kValue, std::to_string(buff->value)},
                          {kBlack, " 点"}},
                         delay);
    }
  }
  // The same two types on the actor itself are logged as damage thrown back at it.
  for (const auto& buff : action->actor->buffs) {
    if (buff == nullptr || (buff->type != 1 && buff->type != 2)) continue;
    BattleLogLine::add({{nameColor, actorName}, {kBlack, " 受到反弹伤害 "}, {kValue, std::to_string(buff->value)}}, delay);
  }

  // The log is complete at this point; the rest is animation and needs a running view.
  if (!isRunning()) return;
  auto showBuffsLater = [this](int64_t id, const JoinWar* target) {
    BattleActor* hit = getBattleActor(id);
    if (hit == nullptr) return;
    // The record may be gone in 0.8 s; the actor takes its own copy now.
    std::shared_ptr<JoinWar> copy(target->clone());
    // Captures the id, not the actor: a new wave may delete the actor within 0.8 s, and the second
    // lookup then finds null or the fighter's new figure.
    runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this, id, copy] {
                                 if (BattleActor* later = getBattleActor(id)) later->execAllBuff(nullptr, copy.get(), 0.0f);
                               })));
  };
  for (const auto& target : action->targets) {
    if (target != nullptr) showBuffsLater(target->fighterId, target.get());
  }
  for (const auto& side : action->targets2) {
    if (side != nullptr) showBuffsLater(side->fighterId, side.get());
  }
  actor->attact(action);
  for (const auto& target : action->targets) {
    if (target == nullptr) continue;
    if (BattleActor* hit = getBattleActor(target->fighterId)) hit->onAttact(target.get());
  }
  for (const auto& side : action->targets2) {
    if (side == nullptr) continue;
    if (BattleActor* hit = getBattleActor(side->fighterId)) hit->onAttact(side.get());
  }
}

// `ranked` makes the actors vanish at once instead of fading. The player's own figure stays on the
// field and is reset.
void BattleSceneHeaderUI::setBattleEnd(bool win, bool ranked) {
  m_CurrentWave = nullptr;
  clearNodes(ranked, false);
  // With battle details set, the picture appears only if the battle has no map name and is not of
  // the `MartialConvention` kind; without details it appears in any case.
  const bool shown = !m_HasBattle || (!m_HasMapName && m_BattleKind != BattleKind::MartialConvention);
  if (shown && isRunning()) {
    if (platform::Sprite* picture = platform::Sprite::createWithSpriteFrameName(win ? "imgVictory.png" : "imgDefeat.png")) {
      picture->setPosition(Vec2(screenWidth() / 2, 322));
      picture->runAction(Sequence::create(DelayTime::create(3.2f), FadeOut::create(0.2f), RemoveSelf::create()));
      m_NumberLayer->addChild(picture, 100);
    }
  }
  m_IsSpecial = false;
}

// Removes the figure at once, or after 1 s of standing and 0.6 s of fading. During those 1.6 s it
// is still a child of this view, though `clearNodes` has already taken it out of the map.
void BattleSceneHeaderUI::removeActor(BattleActor* actor, bool atOnce) {
  if (atOnce || !isRunning()) {
    actor->removeFromParentAndCleanup(true);
    return;
  }
  platform::log("remove battleActor :%lld,clearNodes", static_cast<long long>(actor->getActorID()));
  actor->stopAllActions();
  actor->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(0.6f), RemoveSelf::create()));
}

void BattleSceneHeaderUI::clearNodes(bool atOnce, bool all) {
  const int64_t own = ownFighterId();
  // The actors are collected first because removing one changes the child list, which must not
  // happen while it is being walked.
  std::vector<BattleActor*> actors;
  for (platform::Node* child : getChildren()) {
    if (auto* actor = dynamic_cast<BattleActor*>(child)) actors.push_back(actor);
  }
  for (BattleActor* actor : actors) {
    // The own figure is kept only if it is the one in the map; an older one with the same id that
    // is already fading has to go.
    if (!all && actor->getActorID() == own && m_Actors.count(own) != 0 && m_Actors[own] == actor) {
      actor->reset();
      continue;
    }
    auto found = m_Actors.find(actor->getActorID());
    // The entry is erased only if it holds this very figure, so removing an old one does not
    // unregister its successor with the same id.
    if (found != m_Actors.end() && found->second == actor) m_Actors.erase(found);
    removeActor(actor, atOnce);
  }
}

// Empties the field at once, own figure included. The names stay until the next wave, and the
// battle details and the special flag are not touched.
void BattleSceneHeaderUI::reset() {
  platform::log("BattleSceneHeaderUI::reset");
  m_NumberLayer->removeAllChildrenWithCleanup(true);
  clearNodes(true, true);
  m_Actors.clear();
  m_LeftActors.clear();
  m_RightActors.clear();
  m_WaveIds.clear();
  m_CurrentWave = nullptr;
  if (getChildByTag(FIGHT_START_TAG) != nullptr) removeChildByTag(FIGHT_START_TAG, true);
}

// Copies the few values needed later and keeps no pointer, so the battle may be freed afterwards.
// Null sets both gang counts to -1, which `onFighterDied` takes as no count to show.
void BattleSceneHeaderUI::setBattleInfo(const BattleData* battle) {
  m_HasBattle = battle != nullptr;
  m_BattleKind = battle != nullptr ? battle->kind : 0;
  m_HasMapName = battle != nullptr && !battle->mapName.empty();
  m_GangCount1 = battle != nullptr ? battle->gangCount1 : -1;
  m_GangCount2 = battle != nullptr ? battle->gangCount2 : -1;
}

// Lowers the count of the side that lost a fighter, never below 0, and leaves -1 alone. From 3 and
// 2, an enemy's death shows 3 and 1; the panel is refreshed only when both counts are 0 or more.
void BattleSceneHeaderUI::onFighterDied(bool enemy) {
  int32_t& count = enemy ? m_GangCount2 : m_GangCount1;
  if (count > 0) --count;
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  if (panel != nullptr && m_GangCount1 >= 0 && m_GangCount2 >= 0) panel->refreshGangInfo(m_GangCount1, m_GangCount2);
}

BattleActor* BattleSceneHeaderUI::getBattleActor(int64_t id) const {
  auto found = m_Actors.find(id);
  return found != m_Actors.end() ? found->second : nullptr;
}

void BattleSceneHeaderUI::heartTick(float /*dt*/) {
  // The timer keeps running while this holds; such ticks send nothing, and sending resumes by
  // itself after login.
  if (!GlobalData::EnableHeart || !PlayerManager::Logined) return;
  auto request = std::make_unique<ReqHeartMessage>();
  request->value = 0;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
  platform::log("heart %d", static_cast<int>(std::time(nullptr)));
}

void BattleSceneHeaderUI::onEnter() {
  platform::Layer::onEnter();
  // Covers a special battle that was readied while the header was under another parent. The
  // picture changes without the usual delay, and the cast relies on the `inBattleScene` test
  // before it.
  if (m_IsSpecial && inBattleScene()) static_cast<BattleScene*>(getParent())->setIsSpecialBattle(true, true);
  // One beat goes out now and the next after a full interval. The flag is cleared so that later
  // entries do not start the timer again; it survives a move to the battle scene, which detaches
  // the header without cleanup.
  if (m_IsRestartHeart) {
    heartTick(0);
    schedule([this](float dt) { heartTick(dt); }, HEART_INTERVAL, kHeartKey);
    m_IsRestartHeart = false;
  }
}
