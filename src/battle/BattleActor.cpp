/*
 * Turns battle records into one fighter's animations. updateFighter has to come first, because it
 * builds the body and stores the maxima that bar percentages are worked out from. attact plays the
 * attack and goes on in onAttackEnded when the animation ends; attact and onAttact both hand
 * damage to showHart, which sets off recoil, number, blow, bars and possibly death. Hit numbers
 * wait in m_Numbers and move one per tick to a layer owned by the parent, so they appear only
 * while the actor is on stage under such a parent.
 */
#include "battle/BattleActor.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleSceneHeaderUI.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/sprites/Sprite.h"
#include "uikit/SkeletonDataCache.h"

using platform::CallFunc;
using platform::Color3B;
using platform::DelayTime;
using platform::FadeIn;
using platform::FadeOut;
using platform::MoveBy;
using platform::Node;
using platform::ProgressTo;
using platform::RemoveSelf;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Vec2;

namespace {

constexpr const char* kNumberFont = "fonts/imgWhiteNum.png";
constexpr const char* kNumberTickKey = "battleActorNumbers";
const Color3B kCritical(255, 185, 17);
const Color3B kHit(255, 17, 17);
const Color3B kHeal(65, 243, 98);
const Color3B kDrain(198, 2, 150);

// Types 1 and 2 go to showHart as hits; showBuffImg draws icons for types 3 to 5.
bool isDamage(const FightBuff& buff) { return buff.type == 1 || buff.type == 2; }

// A node that holds one use of a cached skeleton for as long as it lives, however it goes.
class CachedSkeletonHolder : public Node {
 public:
  static CachedSkeletonHolder* create(const std::string& key) {
    auto* holder = platform::createWithInit<CachedSkeletonHolder>();
    if (holder != nullptr) holder->m_key = key;
    return holder;
  }
  // Tying the release to destruction covers an effect that is cut short as well as one that plays
  // out. A holder with an empty key releases nothing.
  ~CachedSkeletonHolder() override {
    if (!m_key.empty()) SkeletonDataCache::releaseSkeletonData(m_key);
  }

 private:
  std::string m_key;
};

// Reads the key into the cache when absent; then a node on it (one use), or null.
platform::SkeletonAnimation* loadSkeleton(const std::string& key, const std::string& json, const std::string& atlas) {
  // The files are read only when the lookup gives null. If the read fails too, createFromCache is
  // not reached and no use is taken, so the caller has nothing to release.
  if (SkeletonDataCache::getSkeletonDataFromCache(key, false) == nullptr &&
      SkeletonDataCache::readSkeletonDataToCache(key, json, atlas, 1.0f) == nullptr) {
    return nullptr;
  }
  return SkeletonDataCache::createFromCache(key);
}

platform::ProgressTimer* addBar(platform::Sprite* background, const char* frame, bool mirrored) {
  platform::Sprite* line = platform::Sprite::createWithSpriteFrameName(frame);
  if (background == nullptr || line == nullptr) return nullptr;
  platform::ProgressTimer* bar = platform::ProgressTimer::create(line);
  if (bar == nullptr) return nullptr;
  bar->setType(platform::ProgressTimer::Type::BAR);
  // The midpoint is the edge that stays put as the bar shrinks: at 40 percent a plain bar shows
  // its left 40 percent and a mirrored one its right. The change rate of (1, 0) below limits the
  // change to the width.
  bar->setMidpoint(Vec2(mirrored ? 1.0f : 0.0f, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(100);
  const platform::Size size = background->getContentSize();
  bar->setPosition(Vec2(size.width / 2, size.height / 2));
  background->addChild(bar);
  return bar;
}

// The float every number shares: from opacity 0 and scale 0.7, after `delay` it fades in while
// growing to 1, rises 30, rises 30 more while fading out, and goes.
platform::Action* numberFloat(float delay) {
  return Sequence::create(DelayTime::create(delay), Spawn::create(FadeIn::create(0.2f), ScaleTo::create(0.2f, 1.0f)),
                          MoveBy::create(0.2f, Vec2(0, 30)),
                          Spawn::create(MoveBy::create(0.2f, Vec2(0, 30)), FadeOut::create(0.2f)), RemoveSelf::create());
}

}  // namespace

std::string BattleActor::headKey(int headId) { return std::to_string(headId) + "Key"; }
// Apart from the heads: an effect and a head may share a number.
std::string BattleActor::effectKey(int effectId) { return "effect" + std::to_string(effectId) + "Key"; }

// Ids above 130999 carry the level in their last digit, counted from 0: 131004 gives the own name
// followed by "LV.5", and 131010 gives "LV.1". Levels therefore run from 1 to 10.
std::string BattleActor::skillName(int32_t skillId, const std::string& ownSkillName) {
  if (skillId > 130999) return ownSkillName + "LV." + std::to_string(skillId % 10 + 1);
  return configText(SkillManager::getBaseData(skillId), "name");
}

BattleActor* BattleActor::create(int64_t fighterId, bool isEnemy) {
  return platform::createWithInit<BattleActor>(fighterId, isEnemy);
}

// A missing sprite frame does not fail init. The matching members stay null, with both labels null
// when the level frame is missing, and later methods test them before use.
bool BattleActor::init(int64_t fighterId, bool isEnemy) {
  if (!Layer::init()) return false;
  m_FighterId = fighterId;
  m_IsEnemy = isEnemy;
  setContentSize(platform::Size(WIDTH, HEIGHT));
  setCascadeOpacityEnabled(true);

  m_LevelFrame = platform::Sprite::createWithSpriteFrameName("imgBattleLevelBg.png");
  if (m_LevelFrame != nullptr) {
    m_LevelFrame->setAnchorPoint(Vec2(isEnemy ? 1.0f : 0.0f, 1.0f));
    m_LevelFrame->setPosition(Vec2(isEnemy ? WIDTH : 0.0f, HEIGHT));
    m_LevelFrame->setFlippedX(isEnemy);
    // The buff icons are added to this frame later and are not in the list death fades, so they
    // rely on the cascade to fade with it.
    m_LevelFrame->setCascadeOpacityEnabled(true);
    addChild(m_LevelFrame, 2);
    const platform::Size size = m_LevelFrame->getContentSize();
    m_NameLabel = platform::Label::createWithSystemFont("", "DroidSansFallback", 20);
    m_NameLabel->setPosition(Vec2(size.width / 2, size.height - 14));
    m_LevelFrame->addChild(m_NameLabel);
    m_LevelLabel = platform::Label::createWithSystemFont("", "DroidSansFallback", 19);
    m_LevelLabel->setPosition(Vec2(isEnemy ? size.width - 18 : 18.0f, size.height - 14));
    m_LevelFrame->addChild(m_LevelLabel);
  }
  // The enemy x values mirror the others within WIDTH: 300 - 137 = 163 here, 300 - 90 = 210 for
  // the body and 300 - 100 = 200 for the blow.
  const float barX = isEnemy ? 163.0f : 137.0f;
  const Vec2 anchor(isEnemy ? 1.0f : 0.0f, 1.0f);
  m_HpBg = platform::Sprite::createWithSpriteFrameName("imgBattleProgressBg.png");
  if (m_HpBg != nullptr) {
    m_HpBg->setAnchorPoint(anchor);
    m_HpBg->setPosition(Vec2(barX, 176));
    m_HpBg->setFlippedX(isEnemy);
    addChild(m_HpBg, 1);
    m_HpBar = addBar(m_HpBg, "imgBattleMapBlood.png", isEnemy);
  }
  m_SpiritBg = platform::Sprite::createWithSpriteFrameName("imgBattleProgressBg.png");
  if (m_SpiritBg != nullptr) {
    m_SpiritBg->setAnchorPoint(anchor);
    m_SpiritBg->setPosition(Vec2(barX, 159));
    m_SpiritBg->setFlippedX(isEnemy);
    addChild(m_SpiritBg, 1);
    m_SpiritBar = addBar(m_SpiritBg, "imgBattleMapSpirit.png", isEnemy);
  }
  return true;
}

BattleActor::~BattleActor() {
  dropNumbers();
  platform::log("~BattleActor release %s %s", m_ActorSkeletonKey.c_str(), m_BlowSkeletonKey.c_str());
  // A key is stored only after a node was created from it, so a failed load leaves it empty and no
  // use is given back that was never taken.
  if (!m_ActorSkeletonKey.empty()) SkeletonDataCache::releaseSkeletonData(m_ActorSkeletonKey);
  if (!m_BlowSkeletonKey.empty()) SkeletonDataCache::releaseSkeletonData(m_BlowSkeletonKey);
}

// The product is taken in 64 bits because value * 100 passes the int32 range above 21,474,836. The
// division truncates, so 199 of 200 gives 99 and 1 of 300 gives 0. A maximum of zero or less gives
// 0, and a value above the maximum gives more than 100.
int32_t BattleActor::percentOf(int32_t value, int32_t maximum) const {
  if (maximum <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(value) * 100 / maximum);
}

void BattleActor::updateFighter(const FigtSimpleInfo* info) {
  if (info == nullptr) return;
  if (m_NameLabel != nullptr) {
    m_NameLabel->setString(info->name);
    m_NameLabel->setTextColor(platform::Color4B(255, 255, 255, 255));
  }
  // The body is built once, and later calls keep it even if the record's head differs. After a
  // failed load the key is still empty, so the next call tries again.
  if (m_Body == nullptr && m_ActorSkeletonKey.empty()) {
    // The stats used here are, by index: 0 level, 1 head, 2 maximum HP, 3 maximum spirit, 4
    // current HP, 5 current spirit.
    const int headId = info->stats[1];
    const std::string key = headKey(headId);
    char json[64];
    char atlas[64];
    std::snprintf(json, sizeof json, "actions/acts/%d.json", headId);
    std::snprintf(atlas, sizeof atlas, "actions/acts/%d.atlas", headId);
    platform::log("BattleActor::getSkeletonDataFromCache start");
    platform::log("headId=%d", headId);
    bool cached = SkeletonDataCache::getSkeletonDataFromCache(key, false) != nullptr;
    platform::log("BattleActor::getSkeletonDataFromCache end");
    if (!cached) {
      platform::log("BattleActor::readSkeletonDataToCache start");
      cached = SkeletonDataCache::readSkeletonDataToCache(key, json, atlas, 1.0f) != nullptr;
      platform::log("BattleActor::readSkeletonDataToCache end");
    }
    if (cached) {
      platform::log("BattleActor::createFromCache start");
      m_Body = SkeletonDataCache::createFromCache(key);
      platform::log("BattleActor::createFromCache end");
    }
    if (m_Body != nullptr) {
      m_ActorSkeletonKey = key;
      m_Body->setPosition(Vec2(m_IsEnemy ? 210.0f : 90.0f, 0));
      if (!m_IsEnemy) m_Body->setScaleX(-1.0f);
      // Set once: a listener must not be replaced while it runs.
      m_Body->setEndListener([this](int, const std::string& animation) {
        // The listener hears the end of other animations too, such as "stand", so both the name
        // and the pending flag are checked. The flag is cleared before going on, so a second end
        // event for the same attack does nothing.
        if (animation != "attack" || !m_AttackPending) return;
        m_AttackPending = false;
        m_Body->setTimeScale(1.0f);
        onAttackEnded(m_AttackSkillId, m_OwnSkillName);
      });
      m_Body->setAnimation(0, "stand", true);
      addChild(m_Body, 0);
    }
  }
  m_OwnSkillName = info->ownSkillName;
  if (m_LevelLabel != nullptr) m_LevelLabel->setString(std::to_string(info->stats[0]));
  // The maxima must be stored before moveBars, which divides by them: with stats[2] at 500 and
  // stats[4] at 350 the HP bar moves to 70.
  m_MaxHp = info->stats[2];
  m_MaxSpirit = info->stats[3];
  moveBars(0.0f, info->stats[4], info->stats[5]);
}

// Percentages are worked out at the call, not after the delay, so maxima changed in the meantime
// do not affect a move already started.
void BattleActor::moveBars(float delay, int32_t hp, int32_t spirit) {
  const float hpPercent = static_cast<float>(percentOf(hp, m_MaxHp));
  const float spiritPercent = static_cast<float>(percentOf(spirit, m_MaxSpirit));
  if (m_HpBar != nullptr) {
    m_HpBar->runAction(Sequence::create(DelayTime::create(delay), ProgressTo::create(0.3f, hpPercent)));
  }
  if (m_SpiritBar != nullptr) {
    m_SpiritBar->runAction(Sequence::create(DelayTime::create(delay), ProgressTo::create(0.3f, spiritPercent)));
  }
}

// Looked up on each use, not kept. It is null while the actor has no parent or the parent has no
// such child, and callers then leave out what they would have shown.
platform::Node* BattleActor::numberLayer() const {
  return getParent() != nullptr ? getParent()->getChildByTag(NUMBER_LAYER_TAG) : nullptr;
}

void BattleActor::attact(const FigtLog* action) {
  if (action == nullptr || action->actor == nullptr) return;
  const Oneself* self = action->actor.get();
  int position = 0;
  for (const auto& buff : self->buffs) {
    if (buff == nullptr) continue;
    if (isDamage(*buff)) showHart(buff.get(), 0.0f, nullptr, self);
    // The slot advances for values 1 and 2 only, the same count execAllBuff makes: values 1, 5, 2
    // give positions 1, 1, 2, and the effect with value 5 draws no icon.
    if (buff->value == 1 || buff->value == 2) ++position;
    showBuffImg(buff.get(), 0.0f, position, self, nullptr);
  }
  if (self->spirit != m_MaxSpirit && m_SpiritBar != nullptr) {
    m_SpiritBar->runAction(ProgressTo::create(0.3f, static_cast<float>(percentOf(self->spirit, m_MaxSpirit))));
  }
  // What the end of the attack needs is copied: the battle record may be gone by then.
  const int32_t skillId = self->skillId;
  const std::string ownSkillName = m_OwnSkillName;
  if (m_Body == nullptr) {
    // With no body there is no animation end to wait for, so the follow-up runs at once.
    onAttackEnded(skillId, ownSkillName);
    return;
  }
  // The end listener reads these two members, so they are set before the animation starts.
  m_AttackSkillId = skillId;
  m_AttackPending = true;
  m_Body->setTimeScale(1.5f);
  // If the animation cannot start, its end will not be reported. The flag and speed are put back
  // and the follow-up runs directly.
  if (!m_Body->setAnimation(0, "attack", false)) {
    m_AttackPending = false;
    m_Body->setTimeScale(1.0f);
    onAttackEnded(skillId, ownSkillName);
    return;
  }
  // Queued behind the attack, so the body returns to its idle loop once the attack is done.
  m_Body->addAnimation(0, "stand", true);
}

void BattleActor::onAttackEnded(int32_t skillId, const std::string& ownSkillName) {
  // A self-created kung-fu shows its own name (skillName), with its row's float and effect.
  platform::Dictionary* row = SkillManager::getBaseData(skillId);
  const int category = configInt(row, "category");
  const int effect = configInt(row, "effect");
  Node* layer = numberLayer();
  if (layer == nullptr) return;
  // The layer is a child of the parent, so positions are built from the actor's place in the
  // parent, not from its own inner coordinates.
  const Vec2 at = getPosition();
  if (category != 0) {
    auto* name = platform::Label::createWithSystemFont(skillName(skillId, ownSkillName), "DroidSansFallback", 30);
    name->setTextColor(platform::Color4B(255, 255, 0, 255));
    name->setPosition(Vec2(at.x + WIDTH / 2, at.y - 60));
    name->setOpacity(0);
    // The fade-in of zero length makes the name visible as soon as the sequence runs. It then
    // rises 30 in 0.4 s and another 30 while fading for 1 s.
    name->runAction(Sequence::create(FadeIn::create(0.0f), MoveBy::create(0.4f, Vec2(0, 30)),
                                     Spawn::create(MoveBy::create(1.0f, Vec2(0, 30)), FadeOut::create(1.0f)),
                                     RemoveSelf::create()));
    layer->addChild(name, 500);
  }
  if (effect != 0) {
    const std::string key = effectKey(effect);
    char json[64];
    char atlas[64];
    std::snprintf(json, sizeof json, "actions/effect/%d.json", effect);
    std::snprintf(atlas, sizeof atlas, "actions/effect/%d.atlas", effect);
    platform::SkeletonAnimation* node = loadSkeleton(key, json, atlas);
    if (node == nullptr) return;
    // The holder owns the use: however the effect goes, its key is released once.
    CachedSkeletonHolder* holder = CachedSkeletonHolder::create(key);
    // loadSkeleton has already taken a use of the key. Without a holder to give it back, it has to
    // be released by hand here.
    if (holder == nullptr) {
      SkeletonDataCache::releaseSkeletonData(key);
      return;
    }
    holder->setPosition(Vec2(at.x + 150, at.y - 100));
    // Effects mirror the opposite way from the body: here the enemy's is flipped, while the body
    // and blow are flipped for the other side.
    if (m_IsEnemy) holder->setScaleX(-1.0f);
    holder->addChild(node);
    if (!node->setAnimation(0, "skill", false)) return;  // the holder, never added, goes at once
    layer->addChild(holder, 500);
    node->setEndListener([holder](int, const std::string& animation) {
      if (animation != "skill") return;
      // Removal waits in an action instead of happening here, since removing the holder would take
      // down the skeleton whose listener is still running.
      holder->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
    });
  }
}

void BattleActor::onAttact(const JoinWar* target) {
  if (target == nullptr) return;
  for (const auto& buff : target->buffs) {
    // With this 0.8 the recoil and blow start 1.3 s after the call, the bars move at 1.5 s and a
    // death fades from 1.8 s.
    if (buff != nullptr && isDamage(*buff)) showHart(buff.get(), 0.8f, target, nullptr);
  }
}

void BattleActor::ensureHitEffect() {
  // The blow skeleton is loaded at the first hit and then reused. A failed load leaves both
  // members unset, so the next hit tries again.
  if (m_Blow != nullptr || !m_BlowSkeletonKey.empty()) return;
  m_Blow = loadSkeleton(BLOW_KEY, "actions/effect/shouji.json", "actions/effect/shouji.atlas");
  if (m_Blow == nullptr) return;
  m_BlowSkeletonKey = BLOW_KEY;
  m_Blow->setPosition(Vec2(m_IsEnemy ? 200.0f : 100.0f, -10));
  if (!m_IsEnemy) m_Blow->setScaleX(-1.0f);
  addChild(m_Blow, 5);
}

// Plays one hit, timed from delay: recoil, number and blow at +0.5 s, bars at +0.7 s. subType
// picks the style: 1 is critical, 2 is a dodge with the miss sprite, and others are plain hits.
// The result is read from target if given, else from self; with neither, the animation plays but
// bars and death are left alone.
void BattleActor::showHart(const FightBuff* buff, float delay, const JoinWar* target, const Oneself* self) {
  if (buff == nullptr) return;
  const int style = buff->subType;
  // Away from the other side: enemies stand on the right.
  const float away = m_IsEnemy ? 1.0f : -1.0f;
  Color3B color = kHit;
  if (style == 1) {
    color = kCritical;
  } else if (style == 2) {
    evade(delay);
    runAction(Sequence::create(DelayTime::create(delay + 0.5f), MoveBy::create(0.15f, Vec2(35 * away, 30)),
                               MoveBy::create(0.15f, Vec2(-35 * away, -30))));
  }
  // Numbers are queued only on stage, because the tick that empties the queue is scheduled in
  // onEnter and stopped in onExit.
  if (buff->value > 0 && isRunning()) {
    // A plain hit pushes 25 and a critical one 40. The second move is the exact reverse of the
    // first, so the actor ends where it began: a critical enemy goes 40 right, then 40 back.
    float recoil = 25.0f;
    float rise = 0.0f;
    if (style == 1) recoil += 15.0f;
    if (style == 2) {
      recoil += 10.0f;
      rise = 30.0f;
    }
    runAction(Sequence::create(DelayTime::create(delay + 0.5f), MoveBy::create(0.15f, Vec2(recoil * away, rise)),
                               MoveBy::create(0.15f, Vec2(-recoil * away, -rise))));
    // The font's glyphs start at '.', so '.' and '/' are its first two, just before the digits,
    // and serve as prefixes: a hit of 120 is written "/120".
    auto* number = platform::LabelAtlas::create("/" + std::to_string(buff->value), kNumberFont, 35, 60, '.');
    if (number != nullptr) {
      number->setColor(color);
      number->setAnchorPoint(Vec2(0.5f, 0.5f));
      number->setPosition(Vec2(getPositionX() + WIDTH / 2, getPositionY() - 160));
      floatNumber(number, delay + 0.5f);
      // Queued rather than added at once, so several hits from one record come out one tick apart
      // and do not cover each other.
      queueNumber(number);
    }
  }
  ensureHitEffect();
  if (m_Blow != nullptr) {
    platform::SkeletonAnimation* blow = m_Blow;
    // m_Blow is not replaced once set, so the captured pointer is still the member when the call
    // fires.
    runAction(Sequence::create(DelayTime::create(delay + 0.5f), CallFunc::create([blow] { blow->setAnimation(0, "hit", false); })));
  }
  int32_t hp = 0;
  int32_t spirit = 0;
  int8_t outcome = 0;
  if (target != nullptr) {
    // HP and spirit are totals to move to, not amounts to subtract, so several hits from one
    // record all lead the bars to the same end.
    hp = target->hp;
    spirit = target->spirit;
    outcome = target->value1;
  } else if (self != nullptr) {
    hp = self->hp;
    spirit = self->spirit;
    outcome = self->value1;
  } else {
    return;
  }
  moveBars(delay + 0.7f, hp, spirit);
  // A fighter hit several times by its last action dies once, and its guild counts it once.
  if (outcome == 1 && !m_IsDead) {
    death(delay);
    // The header is told at once, while the fade waits for its delay. Under a parent of another
    // type the cast gives null and nothing is counted.
    if (auto* header = dynamic_cast<BattleSceneHeaderUI*>(getParent())) header->onFighterDied(m_IsEnemy);
  }
}

void BattleActor::floatNumber(platform::Node* number, float delay) {
  number->setOpacity(0);
  number->setScale(0.7f);
  number->runAction(numberFloat(delay));
}

void BattleActor::queueNumber(platform::Node* number) {
  // The number has no parent yet, so this reference keeps it alive in the queue. tickNumbers or
  // dropNumbers gives it back.
  number->retain();
  m_Numbers.push_back(number);
}

void BattleActor::tickNumbers() {
  if (m_Numbers.empty()) return;
  Node* number = m_Numbers.front();
  m_Numbers.erase(m_Numbers.begin());
  if (Node* layer = numberLayer()) layer->addChild(number, 100);
  // Released after addChild, when the layer holds its own reference. Without a layer this drops
  // the number unseen, and the queue still moves on.
  number->release();
}

void BattleActor::dropNumbers() {
  for (Node* number : m_Numbers) number->release();
  // Clearing the list keeps a second call, as when onExit is followed by the destructor, from
  // releasing the same numbers twice.
  m_Numbers.clear();
}

// Does two independent things: an icon for types 3 to 5 with value 1 or 2, and a bar move for
// subtypes 9 and 11 with a nonzero value. One effect can do both: type 3, subType 9, value 2 adds
// the icon "buff_3_9.png" with the badge "buff_value_2.png" and floats ".2".
void BattleActor::showBuffImg(const FightBuff* buff, float delay, int position, const Oneself* self,
                              const JoinWar* target) {
  if (buff == nullptr) return;
  if ((buff->type == 3 || buff->type == 4 || buff->type == 5) && (buff->value == 1 || buff->value == 2)) {
    char frame[48];
    std::snprintf(frame, sizeof frame, "buff_%d_%d.png", buff->type, buff->subType);
    BuffSprite* icon = BuffSprite::createWithSpriteFrameName(frame, buff);
    if (icon != nullptr && m_LevelFrame != nullptr) {
      if (buff->type != 5) {
        char badgeFrame[48];
        std::snprintf(badgeFrame, sizeof badgeFrame, "buff_value_%d.png", buff->value);
        if (platform::Sprite* badge = platform::Sprite::createWithSpriteFrameName(badgeFrame)) {
          const platform::Size size = icon->getContentSize();
          badge->setPosition(Vec2(size.width / 2, size.height / 2 + 2));
          icon->addChild(badge, -1);
        }
      }
      // Slots are 29 apart, starting 20 in from the outer edge: position 1 gives 20 and position 3
      // gives 78, which an enemy measures back from the right.
      const float fromEdge = 29.0f * static_cast<float>(position - 1) + 20.0f;
      const float width = m_LevelFrame->getContentSize().width;
      icon->setPosition(Vec2(m_IsEnemy ? width - fromEdge : fromEdge, 45));
      m_LevelFrame->addChild(icon);
      m_Buffs.push_back(icon);
    }
  }
  if (buff->value != 0 && (buff->subType == 9 || buff->subType == 11)) {
    int32_t hp = 0;
    int32_t spirit = 0;
    if (target != nullptr) {
      hp = target->hp;
      spirit = target->spirit;
    } else if (self != nullptr) {
      hp = self->hp;
      spirit = self->spirit;
    } else {
      return;
    }
    moveBars(delay, hp, spirit);
    // Subtype 11 moves the bars without showing a number.
    if (buff->subType == 9) {
      const bool gain = buff->value >= 0;
      auto* number = platform::LabelAtlas::create((gain ? "." : "/") + std::to_string(buff->value), kNumberFont, 35, 60, '.');
      if (number == nullptr) return;
      number->setColor(gain ? kHeal : kDrain);
      number->setAnchorPoint(Vec2(0.5f, 0.5f));
      number->setPosition(Vec2(getPositionX() + WIDTH / 2, getPositionY() - 140));
      floatNumber(number, delay);
      // Unlike a hit number, this one goes straight to the layer without waiting for a tick, so it
      // needs no extra reference.
      if (Node* layer = numberLayer()) layer->addChild(number, 100);
    }
  }
}

void BattleActor::execAllBuff(const Oneself* self, const JoinWar* target, float delay) {
  // The old icons go before the records are looked at, so passing two nulls simply clears them. If
  // both records are given, target wins, as it does in showBuffImg.
  for (BuffSprite* icon : m_Buffs) icon->removeFromParentAndCleanup(true);
  m_Buffs.clear();
  const std::vector<std::unique_ptr<FightBuff>>* buffs = nullptr;
  if (self != nullptr) buffs = &self->buffs;
  if (target != nullptr) buffs = &target->buffs;
  if (buffs == nullptr) return;
  int position = 0;
  for (const auto& buff : *buffs) {
    if (buff == nullptr) continue;
    if (buff->value == 1 || buff->value == 2) ++position;
    showBuffImg(buff.get(), delay, position, self, target);
  }
}

void BattleActor::removeBuff(BuffSprite* buff) {
  // The pointer is only compared until it is found, so null or an icon already taken off is
  // ignored. It leaves the list before it is detached, since detaching may free it.
  auto found = std::find(m_Buffs.begin(), m_Buffs.end(), buff);
  if (found == m_Buffs.end()) return;
  m_Buffs.erase(found);
  buff->removeFromParentAndCleanup(true);
}

void BattleActor::evade(float delay) {
  Node* layer = numberLayer();
  platform::Sprite* miss = platform::Sprite::createWithSpriteFrameName("imgWhiteMiss.png");
  // Without a number layer there is nowhere to show the sprite, and the dodge goes on without it.
  if (layer == nullptr || miss == nullptr) return;
  miss->setPosition(Vec2(getPositionX() + WIDTH / 2, getPositionY() - 160));
  miss->setOpacity(0);
  miss->runAction(Sequence::create(DelayTime::create(delay + 0.5f), FadeIn::create(0.2f), MoveBy::create(0.5f, Vec2(0, 100)),
                                   FadeOut::create(2.0f), RemoveSelf::create()));
  layer->addChild(miss, 100);
}

void BattleActor::death(float delay) {
  // Set at once, not when the fade starts, so that further hits from the same record do not start
  // a second death.
  m_IsDead = true;
  // The bars are listed beside their backgrounds because the backgrounds are not set to cascade
  // their opacity.
  Node* parts[] = {m_Body, m_LevelFrame, m_NameLabel, m_LevelLabel, m_HpBg, m_SpiritBg, m_HpBar, m_SpiritBar};
  for (Node* part : parts) {
    if (part != nullptr) part->runAction(Sequence::create(DelayTime::create(delay + 1.0f), FadeOut::create(0.5f)));
  }
}

void BattleActor::reset() {
  platform::ProgressTimer* bars[] = {m_HpBar, m_SpiritBar};
  for (platform::ProgressTimer* bar : bars) {
    if (bar == nullptr) continue;
    if (isRunning()) {
      bar->runAction(Sequence::create(DelayTime::create(0.5f), ProgressTo::create(0.2f, 100)));
    } else {
      bar->setPercentage(100);
    }
  }
  if (getChildByTag(NUMBER_LAYER_TAG) != nullptr) removeChildByTag(NUMBER_LAYER_TAG, true);
}

void BattleActor::onEnter() {
  Layer::onEnter();
  // The tick runs only between onEnter and onExit, which stops it by the same key.
  schedule([this](float) { tickNumbers(); }, NUMBER_TICK, kNumberTickKey);
}

void BattleActor::onExit() {
  unschedule(kNumberTickKey);
  // Numbers still waiting are dropped on leaving, so old hits do not appear when the actor enters
  // again.
  dropNumbers();
  Layer::onExit();
}
